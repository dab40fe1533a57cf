// The cost of writing the completion message in its most expensive look, the
// thick outline of 17 passes a line, against one plain copy of a whole
// surface-sized image onto the surface: on a repaint, and after the text
// changed (a key typed in the message editor).

#include "bench/Ratio.h"
#include "editor/MessageRenderer.h"

#include <QFont>
#include <benchmark/benchmark.h>

namespace {

using namespace tess;

PuzzleSettings ThickOutline(const QString& lastLine) {
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    PuzzleSettings s;
    SetNewMessageDefaults(s);
    s.MessageText = QStringLiteral("おめでとうございます！\r\nパズル完成です\r\n") + lastLine;
    s.TextPattern = 2;
    s.TextTrim = 1;
    s.TextColor2 = 0x0000C0;
    return s;
}

void BM_DrawMessageThickOutline(benchmark::State& state) {
    Surface pict;
    pict.resize(1080, 1080);
    const PuzzleSettings s = ThickOutline(QStringLiteral("Congratulations!"));
    for (auto _ : state)
        DrawMessageText(pict, s);
}
BENCHMARK(BM_DrawMessageThickOutline);

// A key typed in the message editor: the two messages take turns, so the
// last line is drawn afresh each time and the other two are kept.
void BM_DrawMessageThickOutlineNewText(benchmark::State& state) {
    Surface pict;
    pict.resize(1080, 1080);
    const PuzzleSettings messages[] = {ThickOutline(QStringLiteral("Congratulations!")),
                                       ThickOutline(QStringLiteral("Congratulations!!"))};
    int turn = 0;
    for (auto _ : state)
        DrawMessageText(pict, messages[turn ^= 1]);
}
BENCHMARK(BM_DrawMessageThickOutlineNewText);

const tess::bench::Target kT{"DrawMessage, thick ふちどり, 3 lines / surface copy",
                             "BM_DrawMessageThickOutline", "BM_SurfaceCopy", 2};

} // namespace

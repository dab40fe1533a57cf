// The cost of writing the completion message in its most expensive look, the
// thick outline of 17 passes a line, against one plain copy of a whole
// surface-sized image onto the surface: on a repaint, and after the text
// changed (a key typed in the message editor), alone and as the whole preview
// of the message editor.

#include "bench/Ratio.h"
#include "editor/MessageRenderer.h"
#include "tests/support/FakePorts.h"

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

// The message editor's preview after a key typed in the last of ten lines:
// the whole repaint of the board surface, a 4000 x 3000 picture at its own
// size and the message over it.
void BM_MessagePreviewTypedKey10Lines(benchmark::State& state) {
    tess::test::GameRig rig;
    Game& g = *rig.game;
    QImage picture(4000, 3000, QImage::Format_RGB32);
    picture.fill(QColor(90, 140, 60));
    g.Img = picture;
    g.Pict.resize(1080, 1080);
    g.settings = ThickOutline(QStringLiteral("Congratulations!"));
    for (int line = 4; line <= 10; ++line)
        g.settings.MessageText.prepend(QStringLiteral("%1行目のメッセージです\r\n").arg(line));
    g.SetMode(GameMode::EditText);
    const QString texts[] = {g.settings.MessageText, g.settings.MessageText + QStringLiteral("!")};
    int turn = 0;
    for (auto _ : state) {
        g.settings.MessageText = texts[turn ^= 1];
        g.Pict_Paint();
    }
}
BENCHMARK(BM_MessagePreviewTypedKey10Lines);

const tess::bench::Target kPreview{"Preview after a key, thick ふちどり, 10 lines, 4000x3000 / copy",
                                   "BM_MessagePreviewTypedKey10Lines", "BM_SurfaceCopy", 2};

const tess::bench::Target kT{"DrawMessage, thick ふちどり, 3 lines / surface copy",
                             "BM_DrawMessageThickOutline", "BM_SurfaceCopy", 2};

} // namespace

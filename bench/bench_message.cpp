// The cost of writing the completion message in its most expensive look, the
// thick outline of 17 passes a line, against one plain copy of a whole
// surface-sized image onto the surface.

#include "bench/Ratio.h"
#include "editor/MessageRenderer.h"

#include <QFont>
#include <benchmark/benchmark.h>

namespace {

using namespace tess;

void BM_DrawMessageThickOutline(benchmark::State& state) {
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    Surface pict;
    pict.resize(1080, 1080);
    PuzzleSettings s;
    SetNewMessageDefaults(s);
    s.MessageText = QStringLiteral("おめでとうございます！\r\nパズル完成です\r\nCongratulations!");
    s.TextPattern = 2;
    s.TextTrim = 1;
    s.TextColor2 = 0x0000C0;
    for (auto _ : state)
        DrawMessageText(pict, s);
}
BENCHMARK(BM_DrawMessageThickOutline);

const tess::bench::Target kT{"DrawMessage, thick ふちどり, 3 lines / surface copy",
                             "BM_DrawMessageThickOutline", "BM_SurfaceCopy", 2};

} // namespace

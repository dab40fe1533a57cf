// The cost of drawing the board, against one plain copy of a whole
// surface-sized image onto the surface.

#include "bench/BenchPictures.h"
#include "bench/Ratio.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"

#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

using namespace tess;
using namespace tess::test;
using tess::bench::Picture;

constexpr int kSurface = 1080;

// A game dealt on a 1080 x 1080 surface.
struct DealtGame {
    GameRig rig;
    Game& g = *rig.game;

    DealtGame(const QImage& picture, int px, int py, int span, int groupRows = 0) {
        testView(g).img = picture;
        testView(g).settings.Px = px;
        testView(g).settings.Py = py;
        for (int r = 0; r < groupRows; ++r)
            for (int c = 0; c < px; ++c)
                testView(g).settings.ConnectTable(r, c) = 1;
        testView(g).pict.resize(kSurface, kSurface);
        g.BackSetDraw();
        testView(g).geo.PictureSpan = span;
        g.LayoutBoard();
        const int groups = NumberGroups(testView(g).settings.ConnectTable, px, py);
        DealPanels(testView(g).board, testView(g).geo,
                   PanelGrid{px, py, &testView(g).settings.BlindTable, &testView(g).settings.ConnectTable},
                   groups, rig.random);
        SettleJoins(testView(g).board, testView(g).geo,
                    PanelGrid{px, py, &testView(g).settings.BlindTable, &testView(g).settings.ConnectTable});
        testView(g).mode = GameMode::Play;
        g.Pict_Paint();
    }

    QPointF CellCentre(int col, int row) const {
        return QPointF(testView(g).geo.BoardLeft + (col + 0.5) * testView(g).geo.CellW,
                       testView(g).geo.BoardTop + (row + 0.5) * testView(g).geo.CellH);
    }

    // Picks up the group of the first panel found whose group size is `size`
    // (0: any loose panel).
    void PickUp(bool inGroup) {
        for (int r = 0; r < testView(g).geo.BoardRows; ++r)
            for (int c = 0; c < testView(g).geo.BoardCols; ++c) {
                const BoardCell cell = testView(g).board(r, c);
                if (cell.isEmpty() || (cell.flags != 0) == !inGroup) continue;
                g.mousePress(1, 0, CellCentre(c, r).x(), CellCentre(c, r).y());
                return;
            }
    }
};

void BM_SurfaceCopy(benchmark::State& state) {
    Surface pict;
    pict.resize(kSurface, kSurface);
    const QImage image = Picture(kSurface, kSurface);
    for (auto _ : state)
        pict.copy(QPointF(0, 0), image);
}
BENCHMARK(BM_SurfaceCopy);

void BM_RepaintLargestBoard(benchmark::State& state) {
    DealtGame d(Picture(4000, 2000), 16, 16, 160);
    for (auto _ : state)
        d.g.Pict_Paint();
    state.counters["cells"] = double((testView(d.g).geo.BoardCols + 2) * (testView(d.g).geo.BoardRows + 2));
}
BENCHMARK(BM_RepaintLargestBoard);

void BM_Repaint5x5(benchmark::State& state) {
    DealtGame d(Picture(640, 480), 5, 5, 240);
    for (auto _ : state)
        d.g.Pict_Paint();
}
BENCHMARK(BM_Repaint5x5);

void MoveHeld(benchmark::State& state, bool group) {
    DealtGame d(Picture(4000, 2000), 16, 16, 160, group ? 8 : 0);
    d.PickUp(group);
    const QPointF a = d.CellCentre(10, 10), b = d.CellCentre(11, 10);
    bool flip = false;
    for (auto _ : state) {
        const QPointF p = (flip = !flip) ? a : b;
        d.g.mouseMove(0, 0, p.x(), p.y());
    }
    state.counters["held"] = testView(d.g).held.count;
}
void BM_MoveOnePanel(benchmark::State& state) {
    MoveHeld(state, false);
}
void BM_MoveGroupOf128(benchmark::State& state) {
    MoveHeld(state, true);
}
BENCHMARK(BM_MoveOnePanel);
BENCHMARK(BM_MoveGroupOf128);

void BM_ClearAnimationFrame(benchmark::State& state) {
    DealtGame d(Picture(4000, 3000), 16, 16, 240);
    testView(d.g).mode = GameMode::Cleared;
    testView(d.g).pict.resize(kSurface, 810); // the window fitted to the picture on a 1080-pixel screen
    int frame = 0;
    for (auto _ : state) {
        testView(d.g).clearFrame = frame;
        d.g.clearTick();
        frame = frame == 29 ? 1 : frame + 1;
    }
}
// A frame reads across the whole large picture, which makes it the line
// most moved by what else uses the memory: more repetitions find the quiet
// moments.
BENCHMARK(BM_ClearAnimationFrame)->Repetitions(31);

const tess::bench::Target kTargets[] = {
    {"Play repaint, 16x16 on the larger board / surface copy", "BM_RepaintLargestBoard", "BM_SurfaceCopy",
     10},
    {"Play repaint, 5x5 / surface copy", "BM_Repaint5x5", "BM_SurfaceCopy", 3},
    {"move holding one panel / largest repaint", "BM_MoveOnePanel", "BM_RepaintLargestBoard", 1.0 / 50},
    {"move holding 128 panels / largest repaint", "BM_MoveGroupOf128", "BM_RepaintLargestBoard", 0.5},
    {"clear animation frame, 4000x3000 / surface copy", "BM_ClearAnimationFrame", "BM_SurfaceCopy", 3},
    {"deal 16x16 with groups and blind panels / largest repaint", "BM_DealPanels", "BM_RepaintLargestBoard",
     0.5},
};

} // namespace

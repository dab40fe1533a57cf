// The cost of drawing the board, against one plain copy of a whole
// surface-sized image onto the surface, of moving held panels, against
// plain copies of the cells the move changes, and of the arrange commands
// with their repaint, against the largest repaint.

#include "app/CursorFrame.h"
#include "app/Magnifier.h"
#include "bench/BenchPictures.h"
#include "bench/Ratio.h"
#include "board/Artwork.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"

#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

using namespace tess;
using namespace tess::test;
using tess::bench::Picture;

constexpr int kSurface = 1080;

// A game dealt on a 1080 x 1080 surface, at a device pixel ratio.
struct DealtGame {
    GameRig rig;
    Game& g = *rig.game;

    DealtGame(const QImage& picture, int px, int py, int span, int groupRows = 0, double ratio = 1.0) {
        g.setDevicePixelRatio(ratio);
        TestView(g).img = picture;
        TestView(g).settings.Px = px;
        TestView(g).settings.Py = py;
        for (int r = 0; r < groupRows; ++r)
            for (int c = 0; c < px; ++c)
                TestView(g).settings.ConnectTable(r, c) = 1;
        TestView(g).pict.resize(kSurface, kSurface);
        g.BackSetDraw();
        TestView(g).geo.PictureSpan = span;
        g.LayoutBoard();
        const int groups = NumberGroups(TestView(g).settings.ConnectTable, px, py);
        DealPanels(TestView(g).board, TestView(g).geo,
                   PanelGrid{px, py, &TestView(g).settings.BlindTable, &TestView(g).settings.ConnectTable},
                   groups, rig.random);
        SettleJoins(TestView(g).board, TestView(g).geo,
                    PanelGrid{px, py, &TestView(g).settings.BlindTable, &TestView(g).settings.ConnectTable});
        TestView(g).mode = GameMode::Play;
        g.Pict_Paint();
    }

    QPointF cellCentre(int col, int row) const {
        return QPointF(TestView(g).geo.BoardLeft + (col + 0.5) * TestView(g).geo.CellW,
                       TestView(g).geo.BoardTop + (row + 0.5) * TestView(g).geo.CellH);
    }

    // Picks up the group of the first panel found whose group size is `size`
    // (0: any loose panel).
    void pickUp(bool inGroup) {
        for (int r = 0; r < TestView(g).geo.BoardRows; ++r)
            for (int c = 0; c < TestView(g).geo.BoardCols; ++c) {
                const BoardCell cell = TestView(g).board(r, c);
                if (cell.isEmpty() || (cell.flags != 0) == !inGroup) continue;
                g.mousePress(1, 0, cellCentre(c, r).x(), cellCentre(c, r).y());
                return;
            }
    }
};

// Counted for the whole process, as the smooth scalings set against it are.
void BM_SurfaceCopy(benchmark::State& state) {
    Surface pict;
    pict.resize(kSurface, kSurface);
    const QImage image = Picture(kSurface, kSurface);
    for (auto _ : state)
        pict.copy(QPointF(0, 0), image);
}
BENCHMARK(BM_SurfaceCopy)->MeasureProcessCPUTime();

void BM_RepaintLargestBoard(benchmark::State& state) {
    DealtGame d(Picture(4000, 2000), 16, 16, 160);
    for (auto _ : state)
        d.g.Pict_Paint();
    state.counters["cells"] = double((TestView(d.g).geo.BoardCols + 2) * (TestView(d.g).geo.BoardRows + 2));
}
BENCHMARK(BM_RepaintLargestBoard)->MeasureProcessCPUTime();

void BM_Repaint5x5(benchmark::State& state) {
    DealtGame d(Picture(640, 480), 5, 5, 240);
    for (auto _ : state)
        d.g.Pict_Paint();
}
BENCHMARK(BM_Repaint5x5);

// What the board's widget draws into its window's image after a step: the
// board wherever the game asked for it, and the keys' cursor on top.
void RedrawDirty(DealtGame& d, QImage& window, CursorFrame& cursor) {
    QPainter painter(&window);
    const QImage& board = d.g.boardSurface().image();
    for (const QRect& r : d.rig.window.dirty)
        painter.drawImage(r, board, r);
    const QRect frame = d.g.boardCursorFrame();
    if (!frame.isEmpty()) cursor.draw(painter, frame);
    d.rig.window.dirty = QRegion();
}

// The held panels go to and fro between two cells; with redraw, the widget
// draws again what each move changed, as the keys' cursor step below does.
// Each round makes `moves` moves.
void MoveHeld(benchmark::State& state, bool group, bool redraw = false, double ratio = 1.0, int moves = 1) {
    DealtGame d(Picture(4000, 2000), 16, 16, 160, group ? 8 : 0, ratio);
    QImage window(d.g.boardSurface().image().size(), QImage::Format_RGB32);
    CursorFrame cursor;
    d.pickUp(group);
    const QPointF a = d.cellCentre(10, 10), b = d.cellCentre(11, 10);
    bool flip = false;
    for (auto _ : state)
        for (int i = 0; i < moves; ++i) {
            const QPointF p = (flip = !flip) ? a : b;
            d.g.mouseMove(0, 0, p.x(), p.y());
            if (redraw) RedrawDirty(d, window, cursor);
        }
    state.counters["held"] = TestView(d.g).held.count;
}
void BM_MoveOnePanel(benchmark::State& state) {
    MoveHeld(state, false);
}
void BM_MoveGroupOf128(benchmark::State& state) {
    MoveHeld(state, true);
}
void BM_PointerMoveWithRedraw(benchmark::State& state) {
    MoveHeld(state, false, true);
}
BENCHMARK(BM_MoveOnePanel);
BENCHMARK(BM_MoveGroupOf128);
BENCHMARK(BM_PointerMoveWithRedraw);

// What such a move must at least draw, as plain copies on the same board: the
// held panels, cols x rows of them, from the picture scaled to the cells as
// the game scales it, at their new place one cell across, and the column of
// background cells they leave.
void CellCopies(benchmark::State& state, int cols, int rows, int groupRows) {
    DealtGame d(Picture(4000, 2000), 16, 16, 160, groupRows);
    const BoardGeometry& geo = TestView(d.g).geo;
    const QImage panels = TestView(d.g).img.scaled(geo.CellW * 16, geo.CellH * 16, Qt::IgnoreAspectRatio,
                                                   Qt::FastTransformation);
    const Surface& back = d.g.background().surface();
    bool flip = false;
    for (auto _ : state) {
        const int from = (flip = !flip) ? 10 : 11, to = flip ? 11 : 10;
        for (int r = 0; r < rows; ++r) {
            const int top = geo.BoardTop + (10 + r) * geo.CellH;
            for (int c = 0; c < cols; ++c)
                TestView(d.g).pict.blit(geo.BoardLeft + (to + c) * geo.CellW, top, panels,
                                        QRect(c * geo.CellW, r * geo.CellH, geo.CellW, geo.CellH));
            const int left = geo.BoardLeft + (from < to ? from : from + cols - 1) * geo.CellW;
            TestView(d.g).pict.blit(left, top, back, QRect(left, top, geo.CellW, geo.CellH));
        }
    }
}
void BM_CopiesOfOnePanelAndItsCell(benchmark::State& state) {
    CellCopies(state, 1, 1, 0);
}
void BM_CopiesOf128PanelsAndTheirCells(benchmark::State& state) {
    CellCopies(state, 16, 8, 8);
}
BENCHMARK(BM_CopiesOfOnePanelAndItsCell);
BENCHMARK(BM_CopiesOf128PanelsAndTheirCells);

void BM_ClearAnimationFrame(benchmark::State& state) {
    DealtGame d(Picture(4000, 3000), 16, 16, 240);
    TestView(d.g).mode = GameMode::Cleared;
    TestView(d.g).pict.resize(kSurface, 810); // the window fitted to the picture on a 1080-pixel screen
    int frame = 0;
    for (auto _ : state) {
        TestView(d.g).clearFrame = frame;
        d.g.clearTick();
        frame = frame == 29 ? 1 : frame + 1;
    }
}
// A frame reads a halved copy of the picture and reduces it smoothly onto the
// surface, on the threads of Qt's pool as well, so the frame and the copy it
// is set against count the processor time of the whole process; each frame
// is short, so more repetitions find the quiet moments.
BENCHMARK(BM_ClearAnimationFrame)->Repetitions(31)->MeasureProcessCPUTime();

// What the magnifier adds to a pointer move over the board: placing the lens,
// then drawing again where it was and where it is, the board under it and
// the lens, as the board's widget does into its window's image, in device
// pixels. The pointer goes to and fro between two cells, so that each move
// brings the lens anew; each round makes `moves` moves.
void MagnifierMoves(benchmark::State& state, double ratio, int moves) {
    DealtGame d(Picture(4000, 2000), 16, 16, 160, 0, ratio);
    const QImage& board = d.g.boardSurface().image();
    QImage window(board.size(), QImage::Format_RGB32);
    Magnifier lens;
    const BoardGeometry& geo = TestView(d.g).geo;
    const QPoint a = d.cellCentre(7, 9).toPoint(), b = d.cellCentre(8, 9).toPoint();
    bool flip = false;
    for (auto _ : state)
        for (int i = 0; i < moves; ++i) {
            const QPoint p = (flip = !flip) ? a : b;
            const QRect cell(geo.BoardLeft + (flip ? 7 : 8) * geo.CellW, geo.BoardTop + 9 * geo.CellH,
                             geo.CellW, geo.CellH);
            const QRegion dirty = lens.follow(QRect(0, 0, kSurface, kSurface), p, cell);
            QPainter painter(&window);
            for (const QRect& r : dirty.subtracted(lens.lens())) {
                const QRect device = DeviceRect(r, ratio);
                painter.drawImage(device.topLeft(), board, device);
            }
            lens.paint(painter, board, ratio);
        }
}
void BM_MagnifierPointerMove(benchmark::State& state) {
    MagnifierMoves(state, 1.0, 1);
}
BENCHMARK(BM_MagnifierPointerMove);

// The same work at a device pixel ratio of 2 and, for the four times as many
// pixels, four times over at 1: the higher density should cost no more per
// pixel than the board always did.
void BM_RepaintLargestBoardRatio2(benchmark::State& state) {
    DealtGame d(Picture(4000, 2000), 16, 16, 160, 0, 2.0);
    for (auto _ : state)
        d.g.Pict_Paint();
}
void BM_RepaintLargestBoardFourTimes(benchmark::State& state) {
    DealtGame d(Picture(4000, 2000), 16, 16, 160);
    for (auto _ : state)
        for (int i = 0; i < 4; ++i)
            d.g.Pict_Paint();
}
void BM_MoveOnePanelRatio2(benchmark::State& state) {
    MoveHeld(state, false, false, 2.0);
}
void BM_MoveOnePanelFourTimes(benchmark::State& state) {
    MoveHeld(state, false, false, 1.0, 4);
}
void BM_MoveGroupOf128Ratio2(benchmark::State& state) {
    MoveHeld(state, true, false, 2.0);
}
void BM_MoveGroupOf128FourTimes(benchmark::State& state) {
    MoveHeld(state, true, false, 1.0, 4);
}
void BM_MagnifierPointerMoveRatio2(benchmark::State& state) {
    MagnifierMoves(state, 2.0, 1);
}
void BM_MagnifierPointerMoveFourTimes(benchmark::State& state) {
    MagnifierMoves(state, 1.0, 4);
}
BENCHMARK(BM_RepaintLargestBoardRatio2);
BENCHMARK(BM_RepaintLargestBoardFourTimes);
BENCHMARK(BM_MoveOnePanelRatio2);
BENCHMARK(BM_MoveOnePanelFourTimes);
BENCHMARK(BM_MoveGroupOf128Ratio2);
BENCHMARK(BM_MoveGroupOf128FourTimes);
BENCHMARK(BM_MagnifierPointerMoveRatio2);
BENCHMARK(BM_MagnifierPointerMoveFourTimes);

// A step of the keys' cursor with nothing held, with what the widget then
// draws again, to and fro between two cells.
void BM_CursorStep(benchmark::State& state) {
    DealtGame d(Picture(4000, 2000), 16, 16, 160);
    QImage window(d.g.boardSurface().image().size(), QImage::Format_RGB32);
    CursorFrame cursor;
    d.g.boardKey(Game::BoardKey::Right); // the first key shows the cursor
    bool flip = false;
    for (auto _ : state) {
        d.g.boardKey((flip = !flip) ? Game::BoardKey::Right : Game::BoardKey::Left);
        RedrawDirty(d, window, cursor);
    }
}
BENCHMARK(BM_CursorStep);

// An arrange command on a dealt 16 x 16 board of a 4000 x 2000 picture, with
// the settle and the repaint it ends with; the dealt board is laid again,
// untimed, before each one, so that every command has all the loose panels
// to pack.
void Arrange16x16(benchmark::State& state, ArrangeOrder order) {
    DealtGame d(Picture(4000, 2000), 16, 16, 240, 2);
    const Board dealt = TestView(d.g).board;
    const PanelTable blind = TestView(d.g).settings.BlindTable;
    for (auto _ : state) {
        state.PauseTiming();
        TestView(d.g).board = dealt;
        TestView(d.g).settings.BlindTable = blind;
        state.ResumeTiming();
        d.g.arrange(order);
    }
    state.counters["moved"] = d.g.lastArrange().moved;
}
void BM_ArrangeEdge16x16(benchmark::State& state) {
    Arrange16x16(state, ArrangeOrder::Edge);
}
void BM_ArrangeColour16x16(benchmark::State& state) {
    Arrange16x16(state, ArrangeOrder::Colour);
}
BENCHMARK(BM_ArrangeEdge16x16);
BENCHMARK(BM_ArrangeColour16x16);

// Measuring the colours of the 256 panels of a 4000 x 3000 picture, which a
// puzzle does once, at its first 色で整列.
void BM_MeasureColours16x16(benchmark::State& state) {
    const QImage picture = Picture(4000, 3000);
    const QImage faces = BlindFaces();
    for (auto _ : state) {
        PanelColourRanks ranks;
        ranks.update(PanelLook{picture, faces, 16, 16, 0});
        benchmark::DoNotOptimize(ranks(BoardCell{0, 0, 0}));
    }
}
BENCHMARK(BM_MeasureColours16x16);

// The arrange's own work is about a hundredth of the repaint it ends with, and
// a 16 x 16 board on the normal board repaints as many pixels as on the
// larger one, so the command lines read 1.00 give or take the noise of a run:
// their limits leave that noise, and the colours measured afresh for each
// command (three quarters of a repaint) would still be over.
const tess::bench::Target kTargets[] = {
    {"Play repaint, 16x16 on the larger board / surface copy", "BM_RepaintLargestBoard", "BM_SurfaceCopy",
     10},
    {"Play repaint, 5x5 / surface copy", "BM_Repaint5x5", "BM_SurfaceCopy", 3},
    {"move holding one panel / copies of the cells it changes", "BM_MoveOnePanel",
     "BM_CopiesOfOnePanelAndItsCell", 6},
    {"move holding 128 panels / copies of the cells it changes", "BM_MoveGroupOf128",
     "BM_CopiesOf128PanelsAndTheirCells", 2},
    {"clear animation frame, 4000x3000 / surface copy", "BM_ClearAnimationFrame", "BM_SurfaceCopy", 3},
    {"magnifier per pointer move / Play repaint, 16x16 on the larger board", "BM_MagnifierPointerMove",
     "BM_RepaintLargestBoard", 1},
    {"cursor step with its redraw / move holding one panel with its redraw", "BM_CursorStep",
     "BM_PointerMoveWithRedraw", 1},
    {"arrange edge panels 16x16 with its repaint / Play repaint, 16x16 on the larger board",
     "BM_ArrangeEdge16x16", "BM_RepaintLargestBoard", 1.05},
    {"arrange by colour 16x16 with its repaint / Play repaint, 16x16 on the larger board",
     "BM_ArrangeColour16x16", "BM_RepaintLargestBoard", 1.05},
    {"colours of a 16x16 puzzle, once / Play repaint, 16x16 on the larger board", "BM_MeasureColours16x16",
     "BM_RepaintLargestBoard", 1},
    {"Play repaint at ratio 2 / four at ratio 1", "BM_RepaintLargestBoardRatio2",
     "BM_RepaintLargestBoardFourTimes", 1.2},
    {"move holding one panel at ratio 2 / four at ratio 1", "BM_MoveOnePanelRatio2",
     "BM_MoveOnePanelFourTimes", 1.2},
    {"move holding 128 panels at ratio 2 / four at ratio 1", "BM_MoveGroupOf128Ratio2",
     "BM_MoveGroupOf128FourTimes", 1.2},
    {"magnifier per pointer move at ratio 2 / four at ratio 1", "BM_MagnifierPointerMoveRatio2",
     "BM_MagnifierPointerMoveFourTimes", 1.2},
};

} // namespace

// What a move of the largest puzzle now adds on the pointer's thread (its
// undo step recorded, the game handed over to be kept) and what taking a
// move back costs, each against the largest repaint.

#include "app/KeptBoard.h"
#include "bench/BenchPictures.h"
#include "bench/Ratio.h"
#include "board/MoveHistory.h"
#include "board/Play.h"
#include "document/PuzzleFile.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace tess;
using namespace tess::test;

// A 4000 x 2000 picture cut 16 x 16, dealt on the larger board of a
// 1080 x 1080 surface, as the largest repaint draws it.
struct LargestGame {
    GameRig rig;
    Game& g = *rig.game;
    QTemporaryDir data;

    LargestGame() {
        GameTestView v = TestView(g);
        v.img = bench::Picture(4000, 2000);
        v.settings.Px = 16;
        v.settings.Py = 16;
        v.pict.resize(1080, 1080);
        g.BackSetDraw();
        v.geo.PictureSpan = 160;
        g.LayoutBoard();
        DealPanels(v.board, v.geo, PanelGrid{16, 16, &v.settings.BlindTable, &v.settings.ConnectTable}, 0,
                   rig.random);
        v.mode = GameMode::Play;
        g.keepGamesIn(data.path() + QStringLiteral("/"));
        g.SettleBoard(false);
    }
    // The first loose panel in reading order and the first empty cell after it.
    std::pair<QPoint, QPoint> panelAndSpace() {
        GameTestView v = TestView(g);
        QPoint panel(-1, -1);
        for (int r = 0; r < v.geo.BoardRows; ++r)
            for (int c = 0; c < v.geo.BoardCols; ++c) {
                if (panel.x() < 0 && !v.board(r, c).isEmpty()) panel = QPoint(c, r);
                if (panel.x() >= 0 && v.board(r, c).isEmpty() && v.board(r, c + 1).isEmpty() &&
                    v.board(r + 1, c).isEmpty() && (c == 0 || v.board(r, c - 1).isEmpty()) &&
                    (r == 0 || v.board(r - 1, c).isEmpty()))
                    return {panel, QPoint(c, r)};
            }
        return {panel, panel};
    }
};

// One panel moved back and forth between two cells, each time settled as a
// move is: its undo step recorded and the game handed to the kept games.
void BM_KeepAfterMove(benchmark::State& state) {
    LargestGame game;
    GameTestView v = TestView(game.g);
    const auto [from, to] = game.panelAndSpace();
    MoveHistory history;
    history.reset(v.board, v.settings.BlindTable, v.joinCount);
    QTemporaryDir data;
    KeptGames kept(data.path() + QStringLiteral("/"));
    const QByteArray key = PuzzleContentKey("the largest puzzle");
    bool moved = false;
    int moves = 0;
    ManualClock clock;
    for (auto _ : state) {
        const QPoint a = moved ? to : from, b = moved ? from : to;
        std::swap(v.board(a.y(), a.x()), v.board(b.y(), b.x()));
        moved = !moved;
        history.record(v.board, v.settings.BlindTable, v.joinCount, v.geo);
        kept.keep(key,
                  EncodeKeptGame(key, KeepBoard(v.board, v.geo, v.settings, false, ++moves, clock.nowMs())));
        clock.advance(1500);
    }
}
BENCHMARK(BM_KeepAfterMove);

// A move taken back and made again, in turn, with its repaint.
void BM_UndoStep(benchmark::State& state) {
    LargestGame game;
    GameTestView v = TestView(game.g);
    const auto [from, to] = game.panelAndSpace();
    const auto centre = [&](QPoint p) {
        return QPointF(v.geo.BoardLeft + (p.x() + 0.5) * v.geo.CellW,
                       v.geo.BoardTop + (p.y() + 0.5) * v.geo.CellH);
    };
    game.g.mousePress(1, 0, centre(from).x(), centre(from).y());
    game.g.mouseRelease(1, 0, centre(to).x(), centre(to).y());
    if (!game.g.menuState().canUndo) state.SkipWithError("the move was not made");
    bool undone = false;
    for (auto _ : state) {
        if (undone)
            game.g.redoMove();
        else
            game.g.undoMove();
        undone = !undone;
    }
}
BENCHMARK(BM_UndoStep);

const tess::bench::Target kTargets[] = {
    {"undo step and kept game after a move, 16x16 / largest repaint", "BM_KeepAfterMove",
     "BM_RepaintLargestBoard", 0.05},
    {"undo step with its repaint, 16x16 / largest repaint", "BM_UndoStep", "BM_RepaintLargestBoard", 1},
};

} // namespace

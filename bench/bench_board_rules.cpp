// The cost of the board rules on the largest puzzle: a whole deal, the settle
// that follows it, and one pointer move of a held group. The deal is set
// against the plainest deal of the same panels onto the same board: each put
// on a free cell drawn from the same random source, with none of the rules.

#include "bench/Ratio.h"
#include "board/Play.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tess;

// A 4000 x 2000 picture cut 16 x 16 on a 1080 x 1080 surface: a 32 x 60 board.
BoardGeometry LargestBoard() {
    BoardGeometry geo;
    geo.PictureSpan = 240;
    LayoutBoard(geo, LayoutInput{4000, 2000, 15, 15, 16, 16, 1080, 1080});
    return geo;
}

// Sixteen pairs and four L-shaped threes joined by the author, every seventh
// panel blind.
struct LargestPuzzle {
    PanelTable blind{};
    PanelTable connect{};
    int groups = 0;

    LargestPuzzle() {
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c) {
                if ((r * 16 + c) % 7 == 3) blind(r, c) = BlindFree;
                if (r % 4 == 1 && c % 4 < 2) connect(r, c) = 1;
                if (r % 8 == 3 && c % 8 >= 4 && c % 8 < 6) connect(r, c) = 2;
                if (r % 8 == 4 && c % 8 == 4) connect(r, c) = 2;
            }
        groups = NumberGroups(connect, 16, 16);
    }
    PanelGrid grid() { return PanelGrid{16, 16, &blind, &connect}; }
};

void BM_DealPanels(benchmark::State& state) {
    const BoardGeometry geo = LargestBoard();
    LargestPuzzle puzzle;
    Board board;
    SeededRandom random(1);
    std::uint64_t seed = 0;
    for (auto _ : state) {
        random.reseed(++seed);
        if (!DealPanels(board, geo, puzzle.grid(), puzzle.groups, random))
            state.SkipWithError("the deal failed");
    }
}
BENCHMARK(BM_DealPanels);

// The board and its ring emptied, as the deal empties them, then every panel
// of the grid put on the first free cell of the board the random source
// draws.
void BM_RandomCellForEveryPanel(benchmark::State& state) {
    const BoardGeometry geo = LargestBoard();
    Board board;
    SeededRandom random(1);
    std::uint64_t seed = 0;
    for (auto _ : state) {
        random.reseed(++seed);
        for (int row = -1; row <= geo.BoardRows; ++row)
            for (int col = -1; col <= geo.BoardCols; ++col)
                Ainit(board, col, row);
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c)
                for (;;) {
                    const int col = int(random.next() * geo.BoardCols);
                    const int row = int(random.next() * geo.BoardRows);
                    if (!board(row, col).isEmpty()) continue;
                    board(row, col) = BoardCell{std::int16_t(c), std::int16_t(r), 0};
                    break;
                }
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(BM_RandomCellForEveryPanel);

void BM_SettleAfterDeal(benchmark::State& state) {
    const BoardGeometry geo = LargestBoard();
    LargestPuzzle puzzle;
    Board dealt;
    SeededRandom random(1);
    if (!DealPanels(dealt, geo, puzzle.grid(), puzzle.groups, random)) state.SkipWithError("the deal failed");
    const PanelTable blind = puzzle.blind;
    for (auto _ : state) {
        Board board = dealt;
        puzzle.blind = blind;
        benchmark::DoNotOptimize(SettleJoins(board, geo, puzzle.grid()));
    }
}
BENCHMARK(BM_SettleAfterDeal);

// A held 4 x 4 block moved one cell: 16 panels drawn and 4 cells restored.
void BM_MoveHeldGroup(benchmark::State& state) {
    const BoardGeometry geo = LargestBoard();
    Board board;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            board(r, c) = BoardCell{std::int16_t(c), std::int16_t(r), 0};
    PanelTable blind{};
    PanelTable connect{};
    SettleJoins(board, geo, PanelGrid{16, 16, &blind, &connect});
    HeldGroup held;
    PickUpGroup(board, geo, 0, 0, held);
    int col = 0;
    for (auto _ : state) {
        col = col == 0 ? 1 : 0;
        benchmark::DoNotOptimize(MoveHeldGroup(board, geo, held, col, 0));
    }
}
BENCHMARK(BM_MoveHeldGroup);

const tess::bench::Target kDeal{"deal 16x16 with groups and blind panels / a random cell each",
                                "BM_DealPanels", "BM_RandomCellForEveryPanel", 5};

} // namespace

#pragma once

#include "tests/support/GameTestView.h"

#include <QImage>

namespace tess::test {

// What a game must give back exactly when it is resumed, undone or kept: the
// board's own cells (an empty cell is empty whatever panel left it), the
// blind panels, the joins, the mode and the drawn board.
struct GameSnapshot {
    Board board;
    BoardGeometry geo;
    PanelTable blind;
    int joins = 0;
    GameMode mode = GameMode::Play;
    QImage drawn;

    explicit GameSnapshot(const Game& g)
        : board(TestView(g).board), geo(TestView(g).geo), blind(TestView(g).settings.BlindTable),
          joins(TestView(g).joinCount), mode(g.mode()), drawn(TestView(g).pict.image().copy()) {}

    bool operator==(const GameSnapshot& o) const {
        if (geo.BoardCols != o.geo.BoardCols || geo.BoardRows != o.geo.BoardRows) return false;
        for (int r = 0; r < geo.BoardRows; ++r)
            for (int c = 0; c < geo.BoardCols; ++c) {
                const BoardCell a = board(r, c), b = o.board(r, c);
                if (a.isEmpty() != b.isEmpty() || (!a.isEmpty() && !(a == b))) return false;
            }
        return blind == o.blind && joins == o.joins && mode == o.mode && drawn == o.drawn;
    }
};

} // namespace tess::test

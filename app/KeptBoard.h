#pragma once

#include "base/PuzzleSettings.h"
#include "board/BoardModel.h"
#include "board/Geometry.h"
#include "document/KeptGame.h"

#include <optional>

namespace tess {

// The way between the board in play and a kept game's plain numbers. Going
// out is a copy; coming back, the numbers came from a file, and only a board
// that fits this puzzle, is whole and is not yet complete comes back.
KeptGame KeepBoard(const Board& board, const BoardGeometry& geo, const PuzzleSettings& settings, bool viewing,
                   int moves, qint64 elapsedMs);

struct ResumedBoard {
    Board board;
    PanelTable blind{};
    int joins = 0;
};

// The board of a kept game for the puzzle of settings (as read from its
// file), on geo laid out with the kept game's span; nothing when anything
// does not fit.
std::optional<ResumedBoard> ResumeBoard(const KeptGame& kept, const BoardGeometry& geo,
                                        const PuzzleSettings& settings);

} // namespace tess

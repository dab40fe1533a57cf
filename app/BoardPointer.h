#pragma once

#include "app/PlaySession.h"
#include "base/GameMode.h"
#include "base/PuzzleSettings.h"
#include "board/Geometry.h"
#include "board/Play.h"
#include "board/Render.h"

#include <functional>

namespace tess {

// What a press or a release on the board means for the game beyond the cells
// the pointer drew: a group dropped to settle, the whole picture's view to
// close, an edit of the puzzle's tables, or one refused with its reason.
enum class PointerOutcome { None, LeaveView, Dropped, Marked, BlindRefused, ConnectRefused };

// The pointer on the board surface: picking up, carrying and dropping a group
// in play, and marking blind panels and glued groups in the editor's modes.
// It changes the board or the puzzle's tables and draws the cells it touched;
// what that means for the game it hands back, and the game settles, redraws
// or tells.
class BoardPointer {
  public:
    BoardPointer(PlaySession& session, const BoardGeometry& geo, PuzzleSettings& settings,
                 BoardPainter& painter, std::function<BoardView()> view);

    // ctrl adds a panel to the glued group instead of starting a new one.
    PointerOutcome press(GameMode mode, bool ctrl, double x, double y);
    void move(GameMode mode, double x, double y);
    PointerOutcome release(GameMode mode, double x, double y);
    // The group in hand carried to this cell and put down there, without
    // settling.
    void putBack(GameMode mode, int col, int row);
    // The glued-group editor starts with no group being marked.
    void startMarking() { connect_.mark = 0; }

  private:
    friend struct GameTestView;

    PanelGrid grid() const;
    // The picture's cell under the pointer, when the pointer is on the picture.
    bool pictureCell(double x, double y, int& col, int& row) const;

    PlaySession& session_;
    const BoardGeometry& geo_;
    PuzzleSettings& settings_;
    BoardPainter& painter_;
    std::function<BoardView()> view_;
    ConnectDrag connect_;
};

} // namespace tess

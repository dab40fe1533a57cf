#pragma once

#include "app/Game.h"

namespace tess {

// What a test sets up on a game, or reads back from it, that no window can
// reach: the board in play, the geometry, the pictures and the flags the
// dispatchers keep. The game's state is private; this named view is the one
// door to it, so that the game's own code and the windows go through its
// operations and only tests reach past them.
struct GameTestView {
    explicit GameTestView(const Game& game)
        : appDir(mut(game).appDir_), busy(mut(game).busy_), mode(mut(game).mode_),
          settings(mut(game).settings_), geo(mut(game).geo_), board(mut(game).session_.board_),
          held(mut(game).session_.held_), connect(mut(game).pointer_.connect_),
          joinCount(mut(game).session_.joinCount_), clearFrame(mut(game).clearFrame_),
          textChecked(mut(game).textChecked_), boardLaidOut(mut(game).boardLaidOut_),
          docPath(mut(game).document_.path_), cmnDlg(mut(game).boxes_.answer_),
          img(mut(game).document_.picture_), imgBlind(mut(game).screen_.imgBlind_),
          pict(mut(game).screen_.pict_), progress(mut(game).document_.progress()) {}

    QString& appDir;
    BusyFlag& busy;
    GameMode& mode;
    PuzzleSettings& settings;
    BoardGeometry& geo;
    Board& board;
    HeldGroup& held;
    ConnectDrag& connect;
    int& joinCount;
    int& clearFrame;
    bool& textChecked;
    bool& boardLaidOut;
    QString& docPath;
    DialogState& cmnDlg;
    QImage& img;
    QImage& imgBlind;
    Surface& pict;
    PuzzleProgress& progress;

  private:
    // Tests read a const game through the same view they set one up with.
    static Game& mut(const Game& game) { return const_cast<Game&>(game); }
};

inline GameTestView TestView(const Game& game) {
    return GameTestView(game);
}

} // namespace tess

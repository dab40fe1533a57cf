#pragma once

#include "board/BoardCursor.h"

#include <QRect>

namespace tess {

class Game;
class WindowPort;

// The board played with keys. A key does on the board what the left button
// does at the cursor's cell, through the game's own mouse procedures, so
// that the keys can never move a panel the mouse could not; the cursor and
// where a key-held group came from are the keys' own.
class KeyboardPlay {
  public:
    // The keys that play on the board, as the board widget passes them on.
    enum class Key { Left, Right, Up, Down, Space, Enter, Escape, Next, Previous };

    KeyboardPlay(Game& game, WindowPort& window);

    // True when the key was taken.
    bool press(Key key);
    // The mouse is in use again: the cursor goes, and a group the keys hold
    // is the mouse's to carry on.
    void hideCursor();
    const BoardCursor& cursor() const { return cursor_; }
    // Where the cursor's frame is drawn on the board surface; empty while it
    // is hidden or the board is not in play.
    QRect cursorFrame() const;

  private:
    Game& game_;
    WindowPort& window_;
    BoardCursor cursor_;
};

} // namespace tess

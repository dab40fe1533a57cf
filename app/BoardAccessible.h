#pragma once

#include "app/Game.h"

#include <QString>

class QAccessibleInterface;
class QObject;
class QWidget;

namespace tess {

// What a screen reader is told of the board: its name is the puzzle, and its
// description the cell under the keyboard's cursor (the panel there, where
// it belongs and where it is now), the group held, and news of the last
// thing the player did: an arrange and how many panels it moved, a join, the
// completion, a drop that did not fit.
// The news stays until the next key or click, so that a screen reader that
// reads the description late still hears it.
class BoardNarration {
  public:
    static QString name(const Game& game);
    QString description(const Game& game) const;

    // What changed since the last call, for the events a screen reader hears.
    struct Changes {
        bool name = false;
        bool description = false;
    };
    // Takes in the game as an event of the player's left it.
    Changes update(const Game& game);
    // The keys tried to put the held group down where it does not fit.
    void dropRefused() { refused_ = true; }

  private:
    QString news_;
    bool refused_ = false;
    // Only a group put down or an arrange joins: a new deal that counts more
    // joins is no news.
    int joins_ = 0;
    int arranged_ = 0; // the serial of the last arrange told of
    int held_ = 0;
    GameMode mode_ = GameMode::Loading;
    QString name_;
    QString description_;
};

// The board widget as assistive technology sees it; the widget must offer
// narration() (PictWidget). Installed once as a factory of Qt's.
QAccessibleInterface* BoardAccessibleFactory(const QString& className, QObject* object);

// Sends a screen reader the events of what update found changed.
void TellBoardChanges(QWidget* board, BoardNarration::Changes changes);

} // namespace tess

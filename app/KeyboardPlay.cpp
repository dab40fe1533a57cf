#include "app/KeyboardPlay.h"

#include "app/Game.h"
#include "app/WindowPort.h"

namespace tess {

namespace {

// The frame reaches two pixels beyond the cell, so that it shows even where
// the cell's own panel is as dark or as light as one of its rings.
constexpr int kCursorReach = 2;

} // namespace

KeyboardPlay::KeyboardPlay(Game& game, WindowPort& window) : game_(game), window_(window) {}

bool KeyboardPlay::press(Key key) {
    const BoardGeometry& geo = game_.geometry();
    const bool take = key == Key::Space || key == Key::Enter;
    switch (game_.mode()) {
    case GameMode::View:
        // A press anywhere leaves the picture view; it picks nothing up.
        if (!take) return false;
        game_.mousePress(1, 0, 0, 0);
        return true;
    case GameMode::Cleared:
        if (key != Key::Enter) return false;
        game_.doubleClick();
        return true;
    case GameMode::Play:
        break;
    default:
        return false;
    }
    // A group the mouse carries stays the mouse's until it lets it go; a
    // group the keys held is gone once a new deal or the arrange command
    // has emptied the hand.
    if (game_.heldGroup().count > 0 && !cursor_.holding()) return false;
    if (game_.heldGroup().count == 0) cursor_.endHold();
    const QRect before = cursorFrame();
    cursor_.keepOnBoard(geo);
    // The first key shows the cursor and acts from there at once: a player who
    // presses Tab and Space means to pick up a group, not to be shown a frame.
    if (!cursor_.visible()) {
        if (key == Key::Escape) return false;
        cursor_.show(geo);
    }
    const auto centre = [&geo](QPoint cell) {
        const QRect r = CellRect(geo, cell.x(), cell.y());
        return QPointF(r.left() + geo.CellW / 2.0, r.top() + geo.CellH / 2.0);
    };
    const QPoint here(cursor_.col(), cursor_.row());
    switch (key) {
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down: {
        const int dx = key == Key::Left ? -1 : key == Key::Right ? 1 : 0;
        const int dy = key == Key::Up ? -1 : key == Key::Down ? 1 : 0;
        cursor_.step(geo, dx, dy);
        const QPointF to = centre(QPoint(cursor_.col(), cursor_.row()));
        if (cursor_.holding()) game_.mouseMove(1, 0, to.x(), to.y());
        break;
    }
    case Key::Next:
    case Key::Previous:
        if (!cursor_.holding()) cursor_.jumpToLooseGroup(game_.board(), geo, key == Key::Next);
        break;
    case Key::Space:
    case Key::Enter: {
        const QPointF at = centre(here);
        if (!cursor_.holding()) {
            game_.mousePress(1, 0, at.x(), at.y());
            if (game_.heldGroup().count == 0) break;
            cursor_.beginHold();
            // Drawn held at once, as the first move of a drag draws it.
            game_.mouseMove(1, 0, at.x(), at.y());
        } else {
            // A refused drop keeps the group held, as a refused release does.
            game_.mouseRelease(1, 0, at.x(), at.y());
            if (game_.heldGroup().count == 0) cursor_.endHold();
        }
        break;
    }
    case Key::Escape: {
        if (!cursor_.holding()) return false;
        // Back on the cells it left, which nothing else can have taken: the
        // board is as it was before the pick-up, joins and all, and nothing
        // settles or sounds.
        const QPoint origin = cursor_.origin();
        game_.putHeldGroupBack(origin.x(), origin.y());
        cursor_.endHold();
        cursor_.moveTo(geo, origin.x(), origin.y());
        break;
    }
    }
    window_.refresh(before | cursorFrame());
    return true;
}

void KeyboardPlay::hideCursor() {
    if (!cursor_.visible()) return;
    const QRect before = cursorFrame();
    cursor_.hide();
    cursor_.endHold();
    window_.refresh(before);
}

QRect KeyboardPlay::cursorFrame() const {
    const BoardGeometry& geo = game_.geometry();
    if (!cursor_.visible() || game_.mode() != GameMode::Play) return {};
    BoardCursor shown = cursor_;
    shown.keepOnBoard(geo);
    return CellRect(geo, shown.col(), shown.row())
        .adjusted(-kCursorReach, -kCursorReach, kCursorReach, kCursorReach);
}

} // namespace tess

#include "editor/FramedWindow.h"

#include <QEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace tess {

namespace {

// How often a frame that landed elsewhere is moved to its place.
constexpr int kPlaceTries = 3;

// The frame as the window system has it for a window on screen; Qt's widget
// keeps a copy that it updates only when the window moves or is resized, so
// that a window the manager framed in between reads as unframed, or with the
// frame of its last native window. A hidden window keeps Qt's copy.
QMargins FrameAround(const QWidget& window) {
    if (const QWindow* handle = window.windowHandle(); handle && window.isVisible())
        return handle->frameMargins();
    const QRect outer = window.frameGeometry(), inner = window.geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

} // namespace

QPoint KeptOnScreen(QPoint topLeft, QSize outer, const QRect& screen) {
    const QRect room(screen.topLeft(), (screen.size() - outer + QSize(1, 1)).expandedTo(QSize(1, 1)));
    return QPoint(std::clamp(topLeft.x(), room.left(), room.right()),
                  std::clamp(topLeft.y(), room.top(), room.bottom()));
}

FramedWindow::FramedWindow(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags | Qt::Dialog) {}

QMargins FramedWindow::frameWidths() const {
    if (seen_) return *seen_;
    const QWidget* main = mainWindow();
    return main && main->isVisible() ? FrameAround(*main) : QMargins();
}

// Qt counts a window's position as its frame's, before the window is first
// framed as after.
QRect FramedWindow::outerRect() const {
    const QMargins frame = frameOnScreen();
    if (!frame.isNull()) return geometry().marginsAdded(frame);
    return QRect(pos(), size().grownBy(frameWidths()));
}

// A hidden window that has been on screen is given a new native window first:
// Qt hands the first place of a native window to the manager as the frame's,
// whereas a later one would be taken as the inside's, placed by a frame that
// Qt forgot when the window was hidden. The frame is kept on the screen, its
// title bar above all, wherever the place came from: the main window's own
// place, which a first opening starts from, may lie partly off it.
void FramedWindow::moveOuter(QPoint topLeft) {
    if (!isVisible() && testAttribute(Qt::WA_WState_Created)) destroy();
    const QPoint place = KeptOnScreen(topLeft, size().grownBy(frameWidths()), screen()->availableGeometry());
    if (!isVisible()) {
        outerPlace_ = place;
        placeTries_ = 0;
    }
    move(place);
}

void FramedWindow::resizeOuter(QSize outer) {
    if (frameOnScreen().isNull()) outerSize_ = outer;
    resize(outer.shrunkBy(frameWidths()));
}

// Qt tells the window system whose transient a window is when it maps the
// window, and only for a parent that has a native window by then; the main
// window gets one first when it is still to be shown, as at a start with a
// picture.
void FramedWindow::showInFront() {
    QWidget* main = mainWindow();
    if (main) {
        main->winId();
        create();
        windowHandle()->setTransientParent(main->windowHandle());
    }
    showNormal();
    raise();
    if (main && !main->isVisible()) main->installEventFilter(this);
}

QWidget* FramedWindow::mainWindow() const {
    return parentWidget() ? parentWidget()->window() : nullptr;
}

// Shown before the main window, as at a start with a picture, the window was
// mapped transient for a window the manager did not know yet, which a window
// manager takes as no transient at all and reads no more; it is mapped again,
// at the same place, once the main window has been, so that it stays above it.
bool FramedWindow::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Show && watched == mainWindow()) {
        watched->removeEventFilter(this);
        // Queued, so that it follows the main window's own request to be mapped.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!isVisible()) return;
                const QPoint place = outerRect().topLeft();
                hide();
                moveOuter(place);
                showInFront();
            },
            Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, e);
}

bool FramedWindow::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        // The frame seen meanwhile is the maximised window's, often without
        // borders, on which the smallest size would depend.
        if (!maximised_.moved(*this)) noteFrame(true);
        break;
    case QEvent::Show:
        noteFrame(false);
        break;
    case QEvent::Hide:
        noteFrame(false);
        outerSize_.reset();
        outerPlace_.reset();
        maximised_.reset();
        break;
    case QEvent::WindowStateChange:
        // The tool windows have no maximise button, but some window managers
        // offer to maximise any window whatever its hints say.
        if (maximised_.refuse(*this)) maximised_.owe(geometry());
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

namespace {

// A window moved or resized answers with a move and a resize event each time.
constexpr int kUnmaximiseTries = 2 * kPlaceTries;

constexpr Qt::WindowStates kRefused = Qt::WindowMaximized | Qt::WindowFullScreen;

bool FillsScreen(const QWidget& window) {
    const QRect room = window.screen()->availableGeometry(), outer = window.frameGeometry();
    return outer.width() >= room.width() && outer.height() >= room.height();
}

} // namespace

bool MaximiseRefusal::moved(QWidget& window) {
    if (setting_) return true;
    if (window.windowState() & ~Qt::WindowActive) return owed_.has_value();
    if (!owed_) {
        if (FillsScreen(window)) return true;
        own_ = window.geometry();
        return false;
    }
    if (window.geometry() == *owed_ || tries_ >= kUnmaximiseTries) {
        owed_.reset();
        own_ = window.geometry();
        return false;
    }
    ++tries_;
    set(window, *owed_);
    return true;
}

bool MaximiseRefusal::refuse(QWidget& window) {
    if (!(window.windowState() & kRefused)) return false;
    owed_.reset();
    window.setWindowState(window.windowState() & ~kRefused);
    if (own_.isValid() && window.geometry() != own_) set(window, own_);
    return true;
}

void MaximiseRefusal::set(QWidget& window, const QRect& inside) {
    setting_ = true;
    window.setGeometry(inside);
    setting_ = false;
}

QMargins FramedWindow::frameOnScreen() const {
    return FrameAround(*this);
}

// No frame is seen before the manager has framed the window, nor ever
// without a window manager.
//
// A newly mapped frame does not always land where it was asked: when the
// manager gave the window back unframed only after it was hidden, Qt takes
// the place for the inside's, from the frame it saw around the window's last
// native window, and the manager then puts the frame, or the inside, at the
// place or beside it. So the place asked for stays owed until a move seen on
// screen puts the frame there; a frame seen elsewhere is moved there, which
// every manager does for a framed window, a few times at most, so that no
// manager with rules of its own is fought for good.
void FramedWindow::noteFrame(bool moved) {
    const QMargins frame = frameOnScreen();
    if (frame.isNull()) return;
    const bool changed = frame != frameWidths();
    seen_ = frame;
    if (changed) frameChanged();
    if (!isVisible()) return;
    if (outerSize_) {
        const QSize inner = outerSize_->shrunkBy(frame);
        outerSize_.reset();
        if (size() != inner) resize(inner);
    }
    // The move events of the window's own moves tell only what Qt expects.
    if (!outerPlace_ || placing_) return;
    if (outerRect().topLeft() == *outerPlace_) {
        if (moved) outerPlace_.reset();
    } else if (placeTries_ < kPlaceTries) {
        ++placeTries_;
        placing_ = true;
        windowHandle()->setFramePosition(*outerPlace_);
        placing_ = false;
    } else {
        outerPlace_.reset();
    }
}

} // namespace tess

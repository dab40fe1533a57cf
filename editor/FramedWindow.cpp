#include "editor/FramedWindow.h"

#include <QEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace tess {

namespace {

QMargins FrameAround(const QWidget& window) {
    const QRect outer = window.frameGeometry(), inner = window.geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

} // namespace

FramedWindow::FramedWindow(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags | Qt::Dialog) {}

QMargins FramedWindow::frameWidths() const {
    if (seen_) return *seen_;
    const QWidget* main = mainWindow();
    return main && main->isVisible() ? FrameAround(*main) : QMargins();
}

// Qt counts a window's position as its frame's, before the window is first
// framed as after.
QRect FramedWindow::outerRect() const {
    if (!frameOnScreen().isNull()) return frameGeometry();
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
    const QRect screen = this->screen()->availableGeometry();
    const QSize outer = size().grownBy(frameWidths());
    // Where the frame's corner may go; only the screen's corner when the frame is larger.
    const QRect room(screen.topLeft(), (screen.size() - outer + QSize(1, 1)).expandedTo(QSize(1, 1)));
    move(std::clamp(topLeft.x(), room.left(), room.right()),
         std::clamp(topLeft.y(), room.top(), room.bottom()));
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
    case QEvent::Show:
        noteFrame();
        break;
    case QEvent::Hide:
        noteFrame();
        outerSize_.reset();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

QMargins FramedWindow::frameOnScreen() const {
    return FrameAround(*this);
}

// No frame is seen before the manager has framed the window, nor ever
// without a window manager.
void FramedWindow::noteFrame() {
    const QMargins frame = frameOnScreen();
    if (frame.isNull()) return;
    const bool changed = frame != frameWidths();
    seen_ = frame;
    if (changed) frameChanged();
    if (outerSize_ && isVisible()) {
        const QSize inner = outerSize_->shrunkBy(frame);
        outerSize_.reset();
        if (size() != inner) resize(inner);
    }
}

} // namespace tess

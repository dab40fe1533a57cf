#pragma once

#include <QMargins>
#include <QWidget>
#include <functional>
#include <optional>

namespace tess {

// Where a frame of that outer size goes when its corner is asked at topLeft:
// as near to it as keeps the frame on the screen, its title bar above all;
// only the screen's corner when the frame is larger than the screen.
QPoint KeptOnScreen(QPoint topLeft, QSize outer, const QRect& screen);

// A window that a window manager maximises against the program's rules goes
// back to the rectangle it had. The window system reports the maximised
// state, which the program takes back at once, mostly before the maximised
// size and sometimes after it; the manager's maximised size, and then its own
// idea of the size from before (which need not be the window's), may come
// after the state was taken back. Each is answered with the rectangle owed,
// until the window is seen there, a few times at most, and none of them is
// taken for a size of the window's own, nor is a size that fills the screen
// while its state is still to come.
class MaximiseRefusal {
  public:
    // The window moved or was resized: true while the size is none of the
    // window's own (see above); the rectangle owed is asked for again here.
    bool moved(QWidget& window);
    // Takes a maximised state back if the window has it, putting the window
    // back to the rectangle it last had of its own; true if it had. The
    // window is then owed the rectangle it is to have.
    bool refuse(QWidget& window);
    // The window is owed this rectangle (its inside) instead.
    void owe(const QRect& inside) {
        owed_ = inside;
        tries_ = 0;
    }
    void reset() { owed_.reset(); }

  private:
    void set(QWidget& window, const QRect& inside);

    std::optional<QRect> owed_;
    QRect own_; // the window's last rectangle of its own
    int tries_ = 0;
    bool setting_ = false;
};

// A tool window whose place and size mean its outer rectangle, frame
// included, as the player sees it and as the editors remember it between
// openings. Qt places and sizes a window's inside, and learns the frame a
// window manager draws only once the manager has framed the window on screen:
// not before it is first shown, and not while it is hidden, since the manager
// hands a hidden window back unframed. Without a window manager there is no
// frame at all. So the window remembers the frame it last saw (before its
// first showing, the frame of the main window, which the same manager draws),
// has the manager put the frame's corner where it is asked to, and once a
// newly shown window is framed, gives its inside what the outer size asked
// for leaves. It is a dialog-kind window transient for the main window, so
// that a window manager keeps it above the main window however the main
// window is clicked or activated, and minimises it with the main window.
class FramedWindow : public QWidget {
  public:
    // The frame's rectangle; while hidden, the inside grown by the frame last seen.
    QRect outerRect() const;

  protected:
    FramedWindow(QWidget* parent, Qt::WindowFlags flags);

    // The widths of the frame on each side, as last seen.
    QMargins frameWidths() const;
    // Puts the frame's top-left corner there, or as near as keeps the frame
    // on the screen.
    void moveOuter(QPoint topLeft);
    // Sizes the window so that its frame has that size.
    void resizeOuter(QSize outer);
    // Shows the window in its normal state, in front of the main window,
    // also when the main window is shown only after it.
    void showInFront();
    // The main window it stands above, if any.
    QWidget* mainWindow() const;
    // The frame seen has changed.
    virtual void frameChanged() {}

    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    QMargins frameOnScreen() const;
    // moved: the event tells where the window is on screen now.
    void noteFrame(bool moved);

    std::optional<QMargins> seen_;
    // An outer size asked for before the window was framed on screen.
    std::optional<QSize> outerSize_;
    // The frame's place asked for while the window was hidden, until the
    // frame is seen there, and the moves made to get it there.
    std::optional<QPoint> outerPlace_;
    int placeTries_ = 0;
    bool placing_ = false; // while the window moves itself there
    MaximiseRefusal maximised_;
};

// A framed window as a tool window's port: shown in front of the main window
// and given the focus, closed by hiding it, placed and measured by its frame.
template <class Port> class FramedToolWindow : public FramedWindow, public Port {
  public:
    void showWindow() override {
        showInFront();
        activateWindow();
    }
    void closeWindow() override { hide(); }
    bool isMinimized() const override { return QWidget::isMinimized(); }
    QRect windowRect() const override { return outerRect(); }
    void moveTo(QPoint outerTopLeft) override { moveOuter(outerTopLeft); }

  protected:
    using FramedWindow::FramedWindow;
};

} // namespace tess

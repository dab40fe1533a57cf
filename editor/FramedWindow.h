#pragma once

#include <QMargins>
#include <QWidget>
#include <optional>

namespace tess {

// Where a frame of that outer size goes when its corner is asked at topLeft:
// as near to it as keeps the frame on the screen, its title bar above all;
// only the screen's corner when the frame is larger than the screen.
QPoint KeptOnScreen(QPoint topLeft, QSize outer, const QRect& screen);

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
    // A maximised window is given back its normal state and its rectangle.
    void refuseMaximised();
    // True while the rectangle is still owed.
    bool keepUnmaximised();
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
    // The rectangle a maximised window goes back to, until it is seen there.
    std::optional<QRect> unmaximised_;
    int unmaximiseTries_ = 0;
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

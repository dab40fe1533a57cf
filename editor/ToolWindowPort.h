#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

namespace tess {

// What every tool window offers its commands, in the same words for the
// puzzle editor, the message editor and the puzzle menu: showing, closing,
// its outer rectangle (frame included, pixels) and where it goes. Each
// window's own port adds its controls, named as the window names them. The
// real windows implement it with widgets; tests use fakes that record what
// was set.
class ToolWindowPort {
  public:
    virtual ~ToolWindowPort() = default;

    // Shows the window in front of the main window; the puzzle menu's is
    // modal and returns only once it is closed.
    virtual void showWindow() = 0;
    // Closes it without it sending any command.
    virtual void closeWindow() = 0;
    virtual bool isMinimized() const = 0;
    // The outer rectangle, frame included.
    virtual QRect windowRect() const = 0;
    virtual void moveTo(QPoint outerTopLeft) = 0;
    virtual void setEnabled(const QString& control, bool enabled) = 0;
};

// The shared part of the windows that stand in while no window is attached:
// shown, closed or moved, nothing happens, and it reads as a window that is
// not there.
template <class Port> class NoToolWindow : public Port {
  public:
    void showWindow() override {}
    void closeWindow() override {}
    bool isMinimized() const override { return false; }
    QRect windowRect() const override { return {}; }
    void moveTo(QPoint) override {}
    void setEnabled(const QString&, bool) override {}
};

} // namespace tess

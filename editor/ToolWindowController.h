#pragma once

#include "base/BusyGuard.h"
#include "base/WindowSlot.h"
#include "editor/ToolWindowHost.h"

#include <QPoint>
#include <QRect>
#include <functional>
#include <utility>

namespace tess {

// What the commands of every tool window share: the window they fill and read
// (handed in, or built by a maker when first needed), the place it is
// opened at again, which outlives the window for the whole run, and the guard
// held while the commands fill its controls, so that the change events of
// the controls do not come back as commands. Places are twips; the left edge
// is -1 after the window was closed minimised, and the top stays as it was
// then unless the tool keeps that too.
template <class Port, class None> class ToolWindowController {
  public:
    // The window the commands fill and read; without one they change the
    // tool's state alone.
    void setWindow(Port* window) { window_.set(window); }
    void setWindowMaker(std::function<Port*()> make) { window_.setMaker(std::move(make)); }

    // Where the window opens next, twips: its outer rectangle when it was
    // last closed, or the first place the tool gives it.
    const QRect& windowPlace() const { return place_; }

  protected:
    enum class WhenMinimized { KeepTop, TakeTop };

    ToolWindowController(ToolWindowHost& host, WhenMinimized minimized)
        : host_(host), minimized_(minimized) {}

    Port& window() { return window_.get(); }
    // Held while the commands fill controls: the game's dispatchers turn away
    // what the controls send meanwhile.
    BusyGuard quiet() { return host_.holdBusy(); }

    void setPlace(QPoint twips) { place_.moveTopLeft(twips); }
    void setPlace(const QRect& twips) { place_ = twips; }
    // Moves the window to its place.
    void moveToPlace() { window().moveTo(pixels(place_).topLeft()); }
    // The place in pixels of the screen.
    QRect pixels(const QRect& twips) const {
        const int tx = host_.twipsPerPixelX(), ty = host_.twipsPerPixelY();
        return QRect(twips.left() / tx, twips.top() / ty, twips.width() / tx, twips.height() / ty);
    }
    // Remembers where the window is and closes it, quietly.
    void closeAndRemember() {
        Port& w = window();
        const QRect r = w.windowRect();
        const int tx = host_.twipsPerPixelX(), ty = host_.twipsPerPixelY();
        if (w.isMinimized()) {
            const int top = minimized_ == WhenMinimized::TakeTop ? r.top() * ty : place_.top();
            place_ = QRect(-1, top, place_.width(), place_.height());
        } else {
            place_ = QRect(r.left() * tx, r.top() * ty, r.width() * tx, r.height() * ty);
        }
        const BusyGuard busy = quiet();
        w.closeWindow();
    }

  private:
    ToolWindowHost& host_;
    WhenMinimized minimized_;
    WindowSlot<Port, None> window_;
    QRect place_;
};

} // namespace tess

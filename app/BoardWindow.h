#pragma once

#include "app/MenuRules.h"
#include "app/WindowPort.h"
#include "app/WindowSizer.h"
#include "base/BusyGuard.h"
#include "surface/Surface.h"

#include <QSize>
#include <functional>
#include <optional>

namespace tess {

// The main window under its size rules and the board surface that fills it:
// the start-up rectangle, the sizes the window menu asks for, a resize
// followed, and the fit to the picture for the completed view and back. The
// surface is made again whenever the drawable size changes; laying the board
// out and drawing it stay the game's, done when these steps call for them.
class BoardWindow {
  public:
    struct Steps {
        std::function<void()> layOutBoard;
        std::function<void()> layOutBack;
        std::function<void()> paint;
        std::function<QSize()> pictureSize;
    };

    BoardWindow(WindowPort& window, Surface& surface, BusyFlag& busy, Steps steps);

    WindowSizer& sizer() { return sizer_; }
    const WindowSizer& sizer() const { return sizer_; }

    // The screen's resolution and the frame, then the start-up rectangle. A
    // window not yet shown is also given the resize of its first show, so
    // that the first document is laid out and drawn once, at its final size.
    void placeAtStart(bool beforeFirstShow);
    void sizeForFirstShow();
    // The drawable size asked for, under the size rules, laid out and drawn.
    void applySize(int width, int height, bool keepPosition);
    void applySize(QSize size) { applySize(size.width(), size.height(), false); }
    // The window was resized by the player or the window system.
    void resized();
    void fitToPicture();
    // The window system maximised the window, as a title bar's maximise
    // button does: the window takes 最大's rectangle instead (a fitted window
    // its fitted one), and asked again while it is there, it gives back the
    // rectangle it had before, as a maximised window's button would.
    void maximiseAsked();
    // Back to the rectangle the window had before it was fitted, if it was.
    void leaveFit();
    // The window's part of what the menus' rules read: its size against the
    // screen's and whether it is fitted to the picture.
    void describe(MenuState& s) const;

  private:
    void place(const TwipsRect& r);
    // The window under the size rules and the board laid out in it, undrawn.
    void size(int width, int height, bool keepPosition);

    WindowPort& window_;
    Surface& surface_;
    BusyFlag& busy_;
    Steps steps_;
    WindowSizer sizer_;
    // The rectangle the window had when a maximise request gave it 最大's.
    std::optional<TwipsRect> beforeMaximise_;
};

} // namespace tess

#pragma once

#include <QRect>
#include <QSize>
#include <QString>

namespace tess {

// The tool windows a menu command can bring to the front.
enum class ToolWindow { PuzzleEditor, MessageEditor };

// The main window as the game sees it: the screen, the window's outer rectangle
// and the board surface's size, in pixels. The real main window implements it;
// tests use a fake screen and window.
class WindowPort {
  public:
    virtual ~WindowPort() = default;
    virtual QSize screenSize() const = 0;   // pixels of the primary screen
    virtual double logicalDpi() const = 0;  // of the primary screen
    virtual QRect windowRect() const = 0;   // outer rectangle, frame included
    virtual QSize drawableSize() const = 0; // the board surface's drawable area
    virtual void setWindowRect(const QRect& outer) = 0;
    virtual bool isMinimized() const = 0;
    virtual void showNormal() = 0;
    virtual void setTitle(const QString& title) = 0;
    virtual void showPopupMenu() = 0;               // the mode's popup at the pointer
    virtual void refresh(const QRect& changed) = 0; // the surface's kept image changed there
    // Raises and focuses a tool window when it is open; nothing otherwise.
    virtual void activateToolWindow(ToolWindow which) = 0;
};

} // namespace tess

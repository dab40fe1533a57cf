#pragma once

#include "base/GameMode.h"
#include "document/DialogPort.h"

#include <QPoint>
#include <QString>

namespace tess {

// What every tool window's commands see of the game around them: the screen's
// twips, the main window's kept place, the common dialogs, the program folder,
// the mode and opening a puzzle or a picture. Each tool's own host adds what
// only that tool needs; the application implements them all in one adapter,
// so the tools never depend on the game itself.
class ToolWindowHost {
  public:
    virtual ~ToolWindowHost() = default;
    virtual int twipsPerPixelX() const = 0;
    virtual int twipsPerPixelY() const = 0;
    virtual QPoint savedMainWindowPlace() const = 0; // twips
    virtual DialogState& dialog() = 0;
    virtual bool showCommonDialog(const QString& kind) = 0;
    virtual QString appDir() const = 0;
    virtual GameMode mode() const = 0;
    virtual void setMode(GameMode mode) = 0;
    virtual void openDocument(const QString& path) = 0;
};

} // namespace tess

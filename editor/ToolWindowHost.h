#pragma once

#include "base/BusyGuard.h"
#include "base/GameMode.h"
#include "document/DialogPort.h"

#include <QPoint>
#include <QString>

namespace tess {

// What every tool window's commands see of the game around them: the screen's
// twips, the main window's kept place, the game's busy flag, the common
// dialogs, the program folder, the mode and opening a puzzle or a picture. Each tool's own host adds what
// only that tool needs; the application implements each with an adapter over
// the game, and tests with a fake, so the tools never depend on the game
// itself. Hosts offer operations, never references into the game's fields.
class ToolWindowHost {
  public:
    virtual ~ToolWindowHost() = default;
    virtual int twipsPerPixelX() const = 0;
    virtual int twipsPerPixelY() const = 0;
    virtual QPoint savedMainWindowPlace() const = 0; // twips
    // The dispatchers turn commands away while the guard lives.
    virtual BusyGuard holdBusy() = 0;
    // Shows the dialog of a kind; true when the person confirmed it.
    virtual bool showCommonDialog(DialogKind kind) = 0;
    // What the last dialog confirmed: the file, colour or font chosen.
    virtual const DialogState& dialogAnswer() const = 0;
    virtual QString appDir() const = 0;
    virtual GameMode mode() const = 0;
    virtual void setMode(GameMode mode) = 0;
    virtual void openDocument(const QString& path) = 0;
};

} // namespace tess

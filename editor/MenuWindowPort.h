#pragma once

#include "editor/ToolWindowPort.h"

#include <QStringList>

namespace tess {

// The puzzle menu's window as its commands see it: the list of puzzles, the
// status label and the buttons, named as the window names them ("LbStatus",
// "CbRun", ...). The real window is modal, so showing it returns only once it
// is closed; tests answer with a fake whose showing runs a script and
// returns. Places are pixels.
class MenuWindowPort : public ToolWindowPort {
  public:
    // Builds the window afresh, hidden: an empty list and status, the run
    // button enabled, the controls placed by twips turned into pixels.
    virtual void create(int twipsPerPixelX, int twipsPerPixelY) = 0;
    virtual void setListEntries(const QStringList& texts, int selected) = 0;
    virtual int selectedListEntry() const = 0;
    virtual void setText(const QString& control, const QString& text) = 0;
};

// Stands in while no window is attached: what the commands do to it goes
// nowhere, and what they read of it is a window that is not there.
class NoMenuWindow final : public NoToolWindow<MenuWindowPort> {
  public:
    void create(int, int) override {}
    void setListEntries(const QStringList&, int) override {}
    int selectedListEntry() const override { return -1; }
    void setText(const QString&, const QString&) override {}
};

} // namespace tess

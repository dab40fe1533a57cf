#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

namespace tess {

// The puzzle menu's window as its commands see it: the list of puzzles, the
// status label and the run button. The real window is a modal dialog; tests
// answer with a fake whose modal spell runs a script and returns. Places are
// pixels.
class MenuWindowPort {
  public:
    virtual ~MenuWindowPort() = default;

    // Builds the window afresh, hidden: an empty list and status, the run
    // button enabled, the controls placed by twips turned into pixels.
    virtual void create(int twipsPerPixelX, int twipsPerPixelY) = 0;
    // Shows it modally; returns once it is closed.
    virtual void showModal() = 0;
    virtual void close() = 0;
    virtual bool isMinimized() const = 0;
    // The outer rectangle, frame included.
    virtual QRect windowRect() const = 0;
    virtual void moveTo(QPoint outerTopLeft) = 0;
    virtual void setListEntries(const QStringList& texts, int selected) = 0;
    virtual int selectedListEntry() const = 0;
    virtual void setRunEnabled(bool enabled) = 0;
    virtual void setStatus(const QString& text) = 0;
};

// Stands in while no window is attached: what the commands do to it goes
// nowhere, and what they read of it is a window that is not there.
class NoMenuWindow final : public MenuWindowPort {
  public:
    void create(int, int) override {}
    void showModal() override {}
    void close() override {}
    bool isMinimized() const override { return false; }
    QRect windowRect() const override { return {}; }
    void moveTo(QPoint) override {}
    void setListEntries(const QStringList&, int) override {}
    int selectedListEntry() const override { return -1; }
    void setRunEnabled(bool) override {}
    void setStatus(const QString&) override {}
};

} // namespace tess

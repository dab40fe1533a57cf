#pragma once

#include "base/BusyGuard.h"
#include "base/PuzzleSettings.h"
#include "base/WindowSlot.h"
#include "document/ToolWindowHost.h"
#include "editor/TextWindowPort.h"

#include <QString>
#include <functional>

namespace tess {

// What the message editor needs of the game beyond every tool's share: the
// settings it edits, the game's busy flag held while it fills its controls,
// the colour dialog, the message boxes, the repaint of the preview and the
// puzzle editor's dispatcher.
class MessageEditorHost : public ToolWindowHost {
  public:
    // The puzzle being made: the editors' commands write into it at once.
    virtual PuzzleSettings& settings() = 0;
    // The dispatchers turn commands away while the guard lives.
    virtual BusyGuard holdBusy() = 0;
    // The colour dialog, opened at colour; true, with colour changed, when the
    // person chose one.
    virtual bool chooseColor(std::int32_t& colour) = 0;
    virtual int showMessage(const QString& key) = 0;
    virtual void paint() = 0;
    virtual void makeMain(const QString& command) = 0;
};

// The line breaks of the text box ("\n") as the message keeps them ("\r\n"),
// and back.
QString MessageFromBoxText(const QString& boxText);
QString BoxTextFromMessage(const QString& message);

// The commands of the message editor window ("TextMain"): opening and closing
// the window, and each control writing its message setting at once and
// repainting the preview. The window's last place outlives its closing, for
// the whole run. Commands it does not know do nothing.
class MessageEditor {
  public:
    explicit MessageEditor(MessageEditorHost& host);

    // The caller has already checked Busy.
    void command(const QString& command);
    // No window (nullptr) leaves the commands working on the settings alone;
    // a maker builds the window when a command first needs it.
    void setWindow(TextWindowPort* window);
    void setWindowMaker(std::function<TextWindowPort*()> make);
    void bringToFront();

    // The window's last rectangle, twips; TextEditorLeft is -1 after the
    // window was closed while minimised.
    int TextEditorLeft = 0;
    int TextEditorTop = 0;
    int TextEditorWidth = 0;
    int TextEditorHeight = 0;

  private:
    void init();
    void open();
    void close();
    void textChanged();
    void chooseFont();
    void chooseColor(std::int32_t& color, const QString& swatch);
    void applyEnablingRule();

    MessageEditorHost& host_;
    TextWindowPort& window();

    WindowSlot<TextWindowPort, NoTextWindow> window_;
    // The text box's text as the last command left it, and where in it the
    // characters are that a puzzle file cannot hold.
    QString box_;
    QList<QPair<int, int>> unheld_;
};

} // namespace tess

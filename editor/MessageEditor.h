#pragma once

#include "base/PuzzleSettings.h"
#include "editor/TextWindowPort.h"
#include "editor/ToolWindowController.h"
#include "editor/ToolWindowHost.h"

#include <QString>

namespace tess {

// What the message editor needs of the game beyond every tool's share: the
// settings it edits, the colour dialog, the message boxes, the repaint of the
// preview and the puzzle editor's dispatcher.
class MessageEditorHost : public ToolWindowHost {
  public:
    // The puzzle being made: the editors' commands write into it at once.
    virtual PuzzleSettings& settings() = 0;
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
// repainting the preview. The window's last rectangle, place and size,
// outlives its closing. Commands it does not know do nothing.
class MessageEditor : public ToolWindowController<TextWindowPort, NoTextWindow> {
  public:
    explicit MessageEditor(MessageEditorHost& host);

    // The caller has already checked Busy.
    void command(const QString& command);
    void bringToFront();

  private:
    void init();
    void open();
    void close();
    void textChanged();
    void chooseFont();
    void chooseColor(std::int32_t& color, const QString& swatch);
    void applyEnablingRule();

    MessageEditorHost& host_;
    // The text box's text as the last command left it, and where in it the
    // characters are that a puzzle file cannot hold.
    QString box_;
    QList<QPair<int, int>> unheld_;
};

} // namespace tess

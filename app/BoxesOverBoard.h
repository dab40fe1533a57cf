#pragma once

#include "app/Messages.h"
#include "base/PuzzleSettings.h"
#include "document/DialogPort.h"
#include "surface/Surface.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace tess {

// The message boxes and the common dialogs as they come up over the board.
// While one is up the board shows as a still picture without its live parts;
// as it closes, its outline goes into the kept picture and the board is
// drawn over it again, so that the outline never stays on screen (the dialog
// wrap). The answer of the last dialog (file, colour or font) is kept here.
class BoxesOverBoard {
  public:
    // drawStill draws the board as it shows under a box; redraw draws it
    // again once the box is gone. puzzleFolder is where a puzzle dialog
    // opens when no puzzle file is open.
    BoxesOverBoard(MessageBoxes& boxes, DialogPort& dialogs, Surface& surface, QString puzzleFolder,
                   std::function<void()> drawStill, std::function<void()> redraw);

    // The catalogue's message for key, with args filling %1, %2, ... in
    // order, inside the wrap.
    int showMessage(const QString& key, const QStringList& args, const PuzzleSettings& settings);
    int showText(const MessageText& m);
    // A box shown as it is, without the catalogue or the wrap.
    int showDirect(const QString& text, int style);
    // The dialog of a kind inside the wrap; true when the person confirmed it
    // and, for an open dialog, the file passed the extension test. A file
    // that did not is told, and no file is the answer.
    bool showDialog(DialogKind kind, const QString& docPath, const PuzzleSettings& settings);
    // A colour chosen in the colour dialog, starting from colour.
    bool chooseColor(std::int32_t& colour, const QString& docPath, const PuzzleSettings& settings);
    const DialogState& answer() const { return answer_; }

  private:
    friend struct GameTestView;

    void begin();
    void end();

    MessageBoxes& boxes_;
    DialogPort& dialogs_;
    Surface& surface_;
    QString puzzleFolder_;
    std::function<void()> drawStill_;
    std::function<void()> redraw_;
    DialogState answer_;
};

} // namespace tess

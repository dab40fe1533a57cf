#pragma once

#include "base/PuzzleSettings.h"
#include "document/DialogPort.h"

namespace tess {

// How each kind of dialog is shown: which dialog, its type list, and which
// extensions an open dialog accepts.
struct DialogSetup {
    enum class Shape { Open, Save, Color, Font };
    Shape shape = Shape::Open;
    QList<FileFilter> filters;
    QString acceptedExtensions; // ".tsn.bmp.jpg.gif": searched for the name's last four characters
    bool presetDocPath = false;
    // Puzzle dialogs start in the open puzzle's folder, or the puzzle folder.
    bool inPuzzleFolder = false;
    // What a saved name is given when it has no such extension (no dot).
    QString saveSuffix;
};

DialogSetup DialogSetupOf(DialogKind kind);

// Turns a "description|*.a;*.b|..." type list into file filters. "*.*" means
// every file, which on this system is "*".
QList<FileFilter> ParseFilterList(const QString& list);

// Whether an open dialog's file name passes its kind's extension test: the
// last four characters, lower-cased, found in the accepted string. An empty
// name always passes.
bool ExtensionAccepted(const QString& fileName, const QString& acceptedExtensions);

// fileName with "." + suffix added unless it ends so already, in any letter
// case: a puzzle saved as "Plasma" is listed and opened as "Plasma.tsn".
QString WithSuffix(const QString& fileName, const QString& suffix);

enum class DialogOutcome { Confirmed, Cancelled, Rejected };

// Shows the dialog of a kind through the port, with what it starts from taken
// from the state (the colour), the document path and the message's font, and
// leaves the answer in the state. The puzzle dialogs start in the document's
// folder, or puzzleFolder when there is no document.
DialogOutcome RunCommonDialog(DialogKind kind, DialogPort& port, DialogState& state, const QString& docPath,
                              const PuzzleSettings& settings, const QString& puzzleFolder = QString());

} // namespace tess

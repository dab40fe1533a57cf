#pragma once

#include "app/PuzzleDocument.h"
#include "document/DialogPort.h"
#include "editor/PuzzleEditor.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tess {

// The file commands as the player meets them: opening a puzzle file or a
// picture, saving, and the question about edits not saved, each with its
// messages. The open puzzle changes only once a step has succeeded; what
// follows a success (the puzzle read dealt or resumed, the editor started on
// a picture, the game going on under the saved file's key) the host does.
class DocumentCommands {
  public:
    // What the commands ask of the game around them.
    class Host {
      public:
        virtual ~Host() = default;
        virtual int showMessage(const QString& key, const QStringList& args = {}) = 0;
        // The dialog of a kind; its file is dialogAnswer().fileName.
        virtual bool showCommonDialog(DialogKind kind) = 0;
        virtual const DialogState& dialogAnswer() const = 0;
        // The game in play is kept before the puzzle is replaced.
        virtual void keepGame() = 0;
        // The puzzle just read is made ready for play.
        virtual void playPuzzleRead() = 0;
        // The picture just read goes to the editor as a new puzzle.
        virtual void editPictureRead() = 0;
        // The open puzzle was written to its file.
        virtual void puzzleSaved() = 0;
    };

    DocumentCommands(PuzzleDocument& document, PuzzleEditor& editor, Host& host);

    // A puzzle file or a picture, told apart by the name's extension.
    void open(const QString& path);
    // A file that fails to load leaves the game exactly as it was.
    void loadPuzzleFile(const QString& path);
    // False when the picture could not be used at all (unreadable, or a later
    // step failed); a picture refused by the size rules is not a failure.
    bool importPicture(const QString& path);
    // True when the puzzle was written.
    bool saveFile(const QString& fileName, bool makeFlg);
    // To the file the puzzle came from or was last saved to, asking for a
    // name when it has none; false when the dialog was cancelled or the save
    // failed.
    bool saveDocument();
    // When the puzzle has edits not saved, asks once whether to save them.
    // True to go on (saved, or the edits given up); false to stay.
    bool settleUnsavedEdits();

  private:
    // Tells the player the scratch files moved, why and where.
    void tellScratchMoved(const std::optional<PuzzleDocument::ScratchMove>& moved);

    PuzzleDocument& document_;
    PuzzleEditor& editor_;
    Host& host_;
};

} // namespace tess

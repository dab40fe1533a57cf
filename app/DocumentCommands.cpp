/*
 * Carries out the file commands by calling PuzzleDocument for the work and Host for everything the
 * player sees. A load or an import first reports any scratch move the document made, then either
 * shows its failure message and stops, or hands on to the host, and for a puzzle to the editor,
 * for what follows. Both saveDocument and settleUnsavedEdits end in saveFile, so every save
 * reports success and failure the same way.
 */
#include "app/DocumentCommands.h"

#include "app/CommandLine.h"
#include "app/Messages.h"
#include "base/MessageKeys.h"

namespace tess {

DocumentCommands::DocumentCommands(PuzzleDocument& document, PuzzleEditor& editor, Host& host)
    : document_(document), editor_(editor), host_(host) {}

void DocumentCommands::tellScratchMoved(const std::optional<PuzzleDocument::ScratchMove>& moved) {
    if (moved) host_.showMessage(msg::ScratchDir, {moved->left, moved->why, moved->now});
}

void DocumentCommands::open(const QString& path) {
    switch (ClassifyPath(path)) {
    case PathKind::Puzzle:
        loadPuzzleFile(path);
        break;
    case PathKind::Picture:
        if (!importPicture(path)) host_.showMessage(msg::NotOpen);
        break;
    case PathKind::Unsupported:
        host_.showMessage(msg::NotOpen);
        break;
    }
}

void DocumentCommands::loadPuzzleFile(const QString& path) {
    host_.keepGame();
    std::optional<PuzzleDocument::ScratchMove> moved;
    const LoadedPuzzle loaded = document_.load(path, &moved);
    tellScratchMoved(moved);
    if (loaded.status != LoadStatus::Ok) {
        // The document's result names its own message key, which is Latin-1 text.
        host_.showMessage(QString::fromLatin1(loaded.messageKey()));
        return;
    }
    // The host readies the puzzle for play before the editor is begun on it.
    host_.playPuzzleRead();
    editor_.beginPuzzle(true);
}

bool DocumentCommands::importPicture(const QString& path) {
    QString refusal;
    std::optional<PuzzleDocument::ScratchMove> moved;
    const bool read = document_.importPicture(path, &refusal, &moved);
    tellScratchMoved(moved);
    if (!read) return false;
    // A picture read but refused still counts as read: the refusal is shown in place of
    // editPictureRead, and the call returns true.
    if (!refusal.isEmpty()) {
        host_.showMessage(refusal);
        return true;
    }
    host_.editPictureRead();
    return true;
}

bool DocumentCommands::saveFile(const QString& fileName, bool makeFlg) {
    if (!document_.save(fileName, makeFlg)) {
        host_.showMessage(msg::SaveErr);
        return false;
    }
    // The editor hears of the save before the host, and only a save that succeeded reaches either.
    editor_.puzzleSaved();
    host_.puzzleSaved();
    host_.showMessage(msg::Save);
    return true;
}

// A save that fails leaves the document unnamed, so that the next save asks
// for a name again rather than writing silently to a name that never took.
bool DocumentCommands::saveDocument() {
    QString path = document_.path();
    if (path.isEmpty()) {
        // A cancelled dialog returns before any write, so the document stays unnamed.
        if (!host_.showCommonDialog(DialogKind::Save)) return false;
        path = host_.dialogAnswer().fileName;
    }
    return saveFile(path, true);
}

bool DocumentCommands::settleUnsavedEdits() {
    if (!editor_.unsavedEdits()) return true;
    switch (host_.showMessage(msg::SaveEdits)) {
    case AnswerYes:
        return saveDocument();
    case AnswerNo:
        editor_.dismissUnsavedEdits();
        return true;
    // Any answer other than yes or no, such as cancel, keeps the edits unsaved and tells the
    // caller to stay.
    default:
        return false;
    }
}

} // namespace tess

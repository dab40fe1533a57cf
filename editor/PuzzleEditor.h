#pragma once

#include "document/FileList.h"
#include "editor/EditHistory.h"
#include "editor/EditorWindowPort.h"
#include "editor/MessageEditor.h"
#include "editor/ToolWindowController.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <array>
#include <optional>

namespace tess {

// What the puzzle editor needs of the game beyond the message editor's share:
// the board's span and layout, the background, the music and the sound, the
// message editor's dispatcher, the window fitted to the picture, a new deal and
// saving.
class PuzzleEditorHost : public MessageEditorHost {
  public:
    // 240 on the normal board, 160 on the larger one.
    virtual int pictureSpan() const = 0;
    virtual void setPictureSpan(int span) = 0;
    virtual void layoutBoard() = 0;
    virtual void backSet() = 0;
    virtual const QImage& blindFaces() const = 0;
    virtual void playBgm(int which, bool loop) = 0;
    virtual void closeMidi() = 0;
    virtual void playWave() = 0;
    virtual void textMain(const QString& command) = 0;
    virtual void fitWindowToPicture() = 0;
    virtual void startGame(bool largerBoard) = 0;
    // The editor closed by its own 閉じる: the game it interrupted goes on
    // when the puzzle is as it was, else a new game is dealt.
    virtual void returnToPlay() = 0;
    virtual void saveFile(const QString& fileName, bool makeFlg) = 0;
    // Before the editor is left for a game or another picture: asks whether
    // to save edits not saved yet; false when the person chose to stay.
    virtual bool settleUnsavedEdits() = 0;
};

// The puzzle editor's commands: what each control of the editor window does
// to the puzzle being made. The window sends its command strings through the
// game's MakeMain, which passes them here unless the game is busy; every change
// is live, written into the game's settings and repainted on the board at once.
// Commands that are steps of others go back through MakeMain, so that
// the busy guard applies to them as it does to the window's own. Of the
// window, the editor keeps only its place between openings, and the tab it
// showed, for the way back from the message editor.
//
// Every edit of the puzzle is a step the editor can take back ("Undo") and
// make again ("Redo"): a command of either editor, or a click or drag on the
// board in the marking sub-modes, that changes the puzzle. The game tells the
// editor after each of them (noteEdit), and when a puzzle is opened or saved.
class PuzzleEditor : public ToolWindowController<EditorWindowPort, NoEditorWindow> {
  public:
    explicit PuzzleEditor(PuzzleEditorHost& host);

    void command(const QString& c);
    // Leaves the marking sub-modes and forgets every blind and joined panel.
    void ClearSpecialPanels();
    // Closes the window and deals a game of the puzzle, without asking about
    // unsaved edits: what "Run" does once they are settled.
    void leave();

    // ---- Steps and saving ----
    // Records the puzzle as a step when a command, a click or a drag has
    // changed it; within a command, only once the outermost one is done.
    // Edits of one nonzero run that follow each other are one step.
    void noteEdit(int run = 0);
    // A puzzle opened from its file (saved) or made from a picture: no step
    // to take back yet.
    void beginPuzzle(bool saved);
    void puzzleSaved();
    // Changed since it was last saved, or never saved, and not yet answered
    // with "いいえ" to the question whether to save it.
    bool unsavedEdits() const;
    void dismissUnsavedEdits();
    const EditHistory& history() const { return history_; }

  private:
    struct MediaList;
    static const std::array<MediaList, 4> kMediaLists;

    void send(const QString& c);
    void init();
    void open();
    void close();
    void dispatch(const QString& c);
    // Takes a step back or forward and shows it in the window and on the board.
    void step(bool forward);
    // The window's controls show the settings and the mode as they are.
    void showSettings();
    void PxPyPut();
    void fitWidth();
    void pickMedia(int list);
    void showBlindFace();

    PuzzleEditorHost& host_;
    // Where the main window started, until the editor first opens.
    std::optional<QPoint> startPlace_;
    std::array<FileList, 4> lists_;
    EditHistory history_;
    int depth_ = 0;    // commands under way, one inside another
    int shownTab_ = 0; // the tab the window showed when it last closed
    // The command under way changed the grid of a puzzle that had marked panels.
    bool marksCleared_ = false;
};

// The face a blind panel wears, as the editor shows it: the 31 x 31 square of
// face blindNo in the strip, scaled to 21 x 21 logical pixels, made at the
// device pixel ratio (and marked with it) so that a high-density screen shows
// it sharp. A number outside the strip shows an empty grey square.
QImage BlindFaceThumbnail(const QImage& strip, int blindNo, double ratio = 1.0);

} // namespace tess

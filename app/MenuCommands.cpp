/*
 * Carries out the menu's commands on the game. run dispatches each command to a Game call or to a
 * helper here. Commands that leave the current document (open, new, drop and the puzzle menu)
 * first ask settleUnsavedEdits and stop when it refuses, then close the editors. Undo and redo go
 * to the puzzle editor's history while the mode edits the puzzle, and to the game's moves
 * otherwise.
 */
#include "app/MenuCommands.h"

#include "app/Game.h"
#include "app/Language.h"
#include "base/MessageKeys.h"
#include "editor/CommandNames.h"
#include "editor/MenuNames.h"

namespace tess {

void MenuCommands::run(MenuCommand command) {
    Game& g = game_;
    switch (command) {
    case MenuCommand::None:
    case MenuCommand::Close:
        break;
    case MenuCommand::Open:
        openChosen(DialogKind::Tsn);
        break;
    case MenuCommand::New:
        openChosen(DialogKind::Bmp);
        break;
    case MenuCommand::PuzzleMenu:
        openPuzzleMenu();
        break;
    case MenuCommand::Edit:
        openEditor();
        break;
    case MenuCommand::SaveAs:
        saveAs();
        break;
    case MenuCommand::Save:
        save();
        break;
    case MenuCommand::View:
        toggleView();
        break;
    case MenuCommand::Arrange:
        g.arrange();
        break;
    case MenuCommand::ArrangeEdge:
        g.arrange(ArrangeOrder::Edge);
        break;
    case MenuCommand::ArrangeColour:
        g.arrange(ArrangeOrder::Colour);
        break;
    case MenuCommand::Text:
        toggleText();
        break;
    case MenuCommand::Properties:
        g.showProperties();
        break;
    case MenuCommand::Replay:
        replay();
        break;
    case MenuCommand::Undo:
        step(false);
        break;
    case MenuCommand::Redo:
        step(true);
        break;
    case MenuCommand::Sound:
        g.setSoundOn(!g.soundOn());
        break;
    case MenuCommand::WindowStandard:
        g.windowStandard();
        break;
    case MenuCommand::WindowSmaller:
        g.windowSmaller();
        break;
    case MenuCommand::WindowBigger:
        g.windowBigger();
        break;
    case MenuCommand::WindowLargest:
        g.windowLargest();
        break;
    case MenuCommand::Magnifier:
        g.setMagnifierOn(!g.magnifierOn());
        break;
    case MenuCommand::Outline:
        g.setStrongOutlines(!g.strongOutlines());
        break;
    case MenuCommand::Help:
        // The path is plain concatenation, so appDir must end with a separator for this to name a
        // file inside the program folder.
        help_.showHelp(g.appDir() + HelpFileName());
        break;
    case MenuCommand::About:
        g.ShowMessage(msg::About);
        break;
    case MenuCommand::ReturnToEditing:
        returnToEditing();
        break;
    case MenuCommand::StartGame:
        startGame();
        break;
    }
}

void MenuCommands::dropFiles(const QStringList& paths) {
    // Only the first dropped path is opened, and nothing opens when unsaved edits are not settled.
    if (paths.isEmpty() || !game_.settleUnsavedEdits()) return;
    game_.CloseEditors();
    game_.OpenDocument(paths.first());
}

// While the puzzle editor is open the steps are the editor's, whichever
// window has the focus: a click on the board leaves it in the main window.
MenuState MenuCommands::state() const {
    MenuState s = game_.menuState();
    if (EditsPuzzle(s.mode)) {
        // Only the undo and redo flags are replaced with the editor history's; every other field
        // stays the game's.
        s.canUndo = game_.editor().history().canUndo();
        s.canRedo = game_.editor().history().canRedo();
    }
    return s;
}

void MenuCommands::step(bool forward) {
    if (EditsPuzzle(game_.mode()))
        game_.MakeMain(forward ? make_cmd::Redo : make_cmd::Undo);
    else if (forward)
        game_.redoMove();
    else
        game_.undoMove();
}

void MenuCommands::openPuzzleMenu() {
    if (!game_.settleUnsavedEdits()) return;
    game_.CloseEditors();
    game_.MenuMain(menu_cmd::Open);
}

void MenuCommands::openEditor() {
    // Unlike the opening commands, this closes the editors without asking about unsaved edits.
    game_.CloseEditors();
    game_.MakeMain(make_cmd::Open);
}

// ゲーム開始 of the editing popup: editing ends and play goes on.
void MenuCommands::startGame() {
    // When unsaved edits are not settled, the editors stay open and editing goes on.
    if (game_.settleUnsavedEdits()) game_.CloseEditors();
}

void MenuCommands::openChosen(DialogKind kind) {
    if (!game_.settleUnsavedEdits()) return;
    game_.CloseEditors();
    // A cancelled dialog opens nothing, though the editors were already closed before it was
    // shown.
    if (game_.ShowCommonDialog(kind)) game_.OpenDocument(game_.dialogAnswer().fileName);
}

void MenuCommands::saveAs() {
    game_.CloseEditors();
    // A cancelled dialog saves nothing.
    if (game_.ShowCommonDialog(DialogKind::Save)) game_.SaveFile(game_.dialogAnswer().fileName, true);
}

void MenuCommands::save() {
    game_.CloseEditors();
    game_.saveDocument();
}

void MenuCommands::toggleView() {
    // Play becomes View, and any other mode becomes Play. The picture is repainted at once so the
    // switch shows.
    game_.SetMode(game_.mode() == GameMode::Play ? GameMode::View : GameMode::Play);
    game_.Pict_Paint();
}

void MenuCommands::toggleText() {
    game_.setTextChecked(!game_.textChecked());
}

void MenuCommands::replay() {
    // The game starts over only when the player answers yes.
    if (game_.ShowMessage(msg::Replay) == AnswerYes) game_.startOver();
}

void MenuCommands::returnToEditing() {
    // While text is being edited, the message editor is only brought forward and the mode stays.
    // Otherwise the mode becomes Edit, the puzzle editor comes forward, its BlindConnect command
    // runs and the board is repainted.
    if (game_.mode() == GameMode::EditText) {
        window_.activateToolWindow(ToolWindow::MessageEditor);
        return;
    }
    game_.SetMode(GameMode::Edit);
    window_.activateToolWindow(ToolWindow::PuzzleEditor);
    game_.MakeMain(make_cmd::BlindConnect);
    game_.Pict_Paint();
}

} // namespace tess

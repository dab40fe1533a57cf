#include "app/MenuCommands.h"

#include "app/Game.h"
#include "app/Language.h"
#include "base/MessageKeys.h"
#include "editor/CommandNames.h"
#include "editor/MenuNames.h"

#include <utility>

namespace tess {

void MenuCommands::run(const QString& item) {
    Game& g = game_;
    // Menu items and the popup items that do the same share one entry.
    static const std::pair<const char*, void (*)(MenuCommands&, Game&)> table[] = {
        {"mOpen", [](MenuCommands& m, Game&) { m.openChosen(QStringLiteral("Tsn")); }},
        {"mNew", [](MenuCommands& m, Game&) { m.openChosen(QStringLiteral("Bmp")); }},
        {"mMenu pMenu pMenu2",
         [](MenuCommands&, Game& g) {
             if (!g.settleUnsavedEdits()) return;
             g.CloseEditors();
             g.MenuMain(menu_cmd::Open);
         }},
        {"mMake pMake pMake2",
         [](MenuCommands&, Game& g) {
             g.CloseEditors();
             g.MakeMain(make_cmd::Open);
         }},
        {"mSave1", [](MenuCommands& m, Game&) { m.saveAs(); }},
        {"mSave2", [](MenuCommands& m, Game&) { m.save(); }},
        {"mView pView", [](MenuCommands& m, Game&) { m.toggleView(); }},
        {"mPanel pPanel", [](MenuCommands&, Game& g) { g.Arrange(); }},
        {"mPanelEdge pPanelEdge", [](MenuCommands&, Game& g) { g.arrange(ArrangeOrder::Edge); }},
        {"mPanelColour pPanelColour", [](MenuCommands&, Game& g) { g.arrange(ArrangeOrder::Colour); }},
        {"mText pText2", [](MenuCommands& m, Game&) { m.toggleText(); }},
        {"mProp pProp", [](MenuCommands&, Game& g) { g.showProperties(); }},
        {"mReplay pReplay pReplay2", [](MenuCommands& m, Game&) { m.replay(); }},
        {"mUndo", [](MenuCommands& m, Game&) { m.step(false); }},
        {"mRedo", [](MenuCommands& m, Game&) { m.step(true); }},
        {"mSound", [](MenuCommands&, Game& g) { g.setSoundOn(!g.soundOn()); }},
        {"mWindowMin pWinMin pWinMin2", [](MenuCommands&, Game& g) { g.windowStandard(); }},
        {"mWindowSmall", [](MenuCommands&, Game& g) { g.windowSmaller(); }},
        {"mWindowBig", [](MenuCommands&, Game& g) { g.windowBigger(); }},
        {"mWindowMax pWinMax pWinMax2", [](MenuCommands&, Game& g) { g.windowLargest(); }},
        {"mMagnifier", [](MenuCommands&, Game& g) { g.setMagnifierOn(!g.magnifierOn()); }},
        {"mOutline", [](MenuCommands&, Game& g) { g.setStrongOutlines(!g.strongOutlines()); }},
        {"mHelp", [](MenuCommands& m, Game& g) { m.help_.showHelp(g.appDir() + HelpFileName()); }},
        {"mAbout", [](MenuCommands&, Game& g) { g.ShowMessage(msg::About); }},
        {"pReturn3", [](MenuCommands& m, Game&) { m.returnToEditing(); }},
        {"pReplay3",
         [](MenuCommands&, Game& g) {
             if (g.settleUnsavedEdits()) g.CloseEditors();
         }},
    };
    for (const auto& [names, command] : table)
        if (QString::fromLatin1(names).split(QLatin1Char(' ')).contains(item)) {
            command(*this, g);
            return;
        }
}

void MenuCommands::dropFiles(const QStringList& paths) {
    if (paths.isEmpty() || !game_.settleUnsavedEdits()) return;
    game_.CloseEditors();
    game_.OpenDocument(paths.first());
}

// While the puzzle editor is open the steps are the editor's, whichever
// window has the focus: a click on the board leaves it in the main window.
MenuState MenuCommands::state() const {
    MenuState s = game_.menuState();
    if (EditsPuzzle(s.mode)) {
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

void MenuCommands::openChosen(const QString& kind) {
    if (!game_.settleUnsavedEdits()) return;
    game_.CloseEditors();
    if (game_.ShowCommonDialog(kind)) game_.OpenDocument(game_.dialogAnswer().fileName);
}

void MenuCommands::saveAs() {
    game_.CloseEditors();
    if (game_.ShowCommonDialog(QStringLiteral("Save"))) game_.SaveFile(game_.dialogAnswer().fileName, true);
}

void MenuCommands::save() {
    game_.CloseEditors();
    game_.saveDocument();
}

void MenuCommands::toggleView() {
    game_.SetMode(game_.mode() == GameMode::Play ? GameMode::View : GameMode::Play);
    game_.Pict_Paint();
}

void MenuCommands::toggleText() {
    game_.setTextChecked(!game_.textChecked());
}

void MenuCommands::replay() {
    if (game_.ShowMessage(msg::Replay) == AnswerYes) game_.startOver();
}

void MenuCommands::returnToEditing() {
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

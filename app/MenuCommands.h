#pragma once

#include "app/HelpPort.h"
#include "app/MenuRules.h"
#include "app/WindowPort.h"
#include "document/DialogPort.h"

#include <QString>
#include <QStringList>

namespace tess {

class Game;

// What the items of the menus and popups do, and what the menus' rules see.
// The main window sends an item's command here when it is chosen; most
// commands close an open editor and then call into the game.
class MenuCommands {
  public:
    MenuCommands(Game& game, WindowPort& window, HelpPort& help)
        : game_(game), window_(window), help_(help) {}

    // Carries out a command of the menus. The window closes itself on
    // MenuCommand::Close, which does nothing here.
    void run(MenuCommand command);
    // Files dropped onto the board: the first one is opened, the rest ignored.
    void dropFiles(const QStringList& paths);

    // What the menu rules read, as the game and the window stand now.
    MenuState state() const;

  private:
    void openChosen(DialogKind kind);
    void saveAs();
    void save();
    void toggleView();
    void toggleText();
    void replay();
    // 元に戻す (back) or やり直し (forward): the editor's steps while it is
    // open, else the moves of play.
    void step(bool forward);
    void returnToEditing();
    void openPuzzleMenu();
    void openEditor();
    void startGame();

    Game& game_;
    WindowPort& window_;
    HelpPort& help_;
};

} // namespace tess

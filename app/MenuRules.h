#pragma once

#include "base/GameMode.h"

#include <QString>
#include <vector>

namespace tess {

// What an item of the menus or popups does when it is chosen. A popup item
// that does what a menu item does carries the same command.
enum class MenuCommand {
    None, // a separator
    Open,
    PuzzleMenu,
    New,
    Edit,
    SaveAs,
    Save,
    Close, // the window closes itself
    View,
    Arrange,
    ArrangeEdge,
    ArrangeColour,
    Text,
    Properties,
    Replay,
    Undo,
    Redo,
    Sound,
    WindowStandard,
    WindowSmaller,
    WindowBigger,
    WindowLargest,
    Magnifier,
    Outline,
    Help,
    About,
    ReturnToEditing,
    StartGame,
};

// The marks one rule sets on one item; items a rule does not name keep their
// start marks (enabled, visible, unchecked). Within one menu an item is
// known by its command, which no two items of a menu share.
struct ItemMarks {
    MenuCommand item = MenuCommand::None;
    bool enabled = true;
    bool checked = false;
    bool visible = true;
    bool operator==(const ItemMarks&) const = default;
};
using Marks = std::vector<ItemMarks>;

struct MenuState;

// The menus of the main window as data: the four menus of the menu bar and
// the three popups, each item with its name (the action's object name), its
// command, its caption and its shortcut key. A separator's caption is "-".
// The window builds its menus from this table and connects each item to its
// command, and the help file is checked against it.
struct MenuRow {
    QString name;
    MenuCommand command = MenuCommand::None;
    QString caption;
    QString shortcut; // in QKeySequence's portable text, empty for none
    bool checkable = false;
    QString alternate; // a second key for the same item, empty for none
};

struct MenuTable {
    QString name;
    QString caption;
    bool popup = false; // never shown in the menu bar
    std::vector<MenuRow> items;
    // The rules of the menu's marks; none for the help menu.
    Marks (*rules)(const MenuState&) = nullptr;

    // The item of this menu that carries a command; null for none.
    const MenuRow* row(MenuCommand command) const;
};

const std::vector<MenuTable>& MenuLayout();

// A caption of the table as the menus show it, in the interface's language;
// the table itself keeps the Japanese, which the translation is keyed by.
QString ShownCaption(const QString& caption);

// Everything the marks of the menus depend on. Sizes are twips, as the window
// size rules count them.
struct MenuState {
    GameMode mode = GameMode::Play;
    bool viewAllowed = false;
    bool editAllowed = false;
    bool textFlg = false;
    bool textChecked = false; // the message is shown over a solved puzzle
    bool clearRunning = false;
    int fitState = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    int screenHeight = 0;
    int twipsPerPixelX = 15;
    int frameWidth = 0;
    // A step can be taken back, or one taken back made again: a move in
    // play, or an edit while the puzzle editor is open.
    bool canUndo = false;
    bool canRedo = false;
    bool soundOn = true;         // the music and the effect are heard
    bool magnifierOn = false;    // the lens follows the pointer over the board
    bool strongOutlines = false; // panel edges drawn with light and dark bands
};

// The rules of a menu or popup by its name, as its table holds them; the
// help menu has none. The window sets its items' marks by them whenever what
// they read may have changed, when a menu drops down, before a popup is
// shown, and before a key is matched against the items' shortcuts.
Marks MarksOf(const QString& menu, const MenuState& s);

// The puzzle editor is open, showing the puzzle as it is made: its steps are
// the ones the game menu's 元に戻す and やり直し take.
bool EditsPuzzle(GameMode mode);

// The popup a right press opens in a mode; empty while a box is being
// prepared or a file is read.
QString PopupForMode(GameMode mode);

} // namespace tess

#pragma once

#include "base/GameMode.h"

#include <QString>
#include <vector>

namespace tess {

// The menus of the main window as data: the four menus of the menu bar and
// the three popups, each item with its name (the action's object name), its
// caption and its shortcut key. A separator's caption is "-". The window
// builds its menus from this table, and the help file is checked against it.
struct MenuRow {
    QString name;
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

// The marks one rule sets on one item; items a rule does not name keep their
// start marks (enabled, visible, unchecked).
struct ItemMarks {
    QString item;
    bool enabled = true;
    bool checked = false;
    bool visible = true;
    bool operator==(const ItemMarks&) const = default;
};
using Marks = std::vector<ItemMarks>;

// The rules of each menu. The window sets its items' marks by them whenever
// what they read may have changed, when the menu drops down, and before a
// key is matched against the items' shortcuts.
Marks FileMenuMarks(const MenuState& s);
Marks GameMenuMarks(const MenuState& s);
Marks WindowMenuMarks(const MenuState& s);

// The rules of each popup, run before it is shown.
Marks MainPopupMarks(const MenuState& s);
Marks ClearPopupMarks(const MenuState& s);
Marks ReturnPopupMarks(const MenuState& s);

// The rules of a menu or popup by its name; the help menu has none.
Marks MarksOf(const QString& menu, const MenuState& s);

// The puzzle editor is open, showing the puzzle as it is made: its steps are
// the ones the game menu's 元に戻す and やり直し take.
bool EditsPuzzle(GameMode mode);

// The popup a right press opens in a mode; empty while a box is being
// prepared or a file is read.
QString PopupForMode(GameMode mode);

} // namespace tess

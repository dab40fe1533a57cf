#pragma once

#include "base/WindowSlot.h"
#include "document/FileList.h"
#include "document/MenuWindowPort.h"
#include "document/PuzzleFormat.h"
#include "document/ToolWindowHost.h"

#include <functional>
#include <optional>

namespace tess {

// What the puzzle menu needs of the game beyond every tool's share: its own
// dispatcher and loading the chosen puzzle.
class PuzzleMenuHost : public ToolWindowHost {
  public:
    virtual void menuMain(const QString& command) = 0;
    virtual void loadPuzzleFile(const QString& path) = 0;
};

// The puzzle menu's commands: the puzzles of the TSN folder in a list, the
// summary of the chosen one, and opening it. The menu window sends its
// command strings through the game's MenuMain, which passes them here unless the
// game is busy. The chosen puzzle and the window's place (twips; left -1 after
// it was closed minimized) outlive the window.
class PuzzleMenu {
  public:
    explicit PuzzleMenu(PuzzleMenuHost& host);

    // The window the commands fill and read; without one they change the
    // menu's state alone. A maker builds the window when a command first
    // needs it.
    void setWindow(MenuWindowPort* window);
    void setWindowMaker(std::function<MenuWindowPort*()> make);
    void command(const QString& c);

    QString MenuFile;
    int MenuLeft = 0;
    int MenuTop = 0;

  private:
    MenuWindowPort& window() { return window_.get(); }
    void send(const QString& c);
    void open();
    void list();
    void close();

    PuzzleMenuHost& host_;
    WindowSlot<MenuWindowPort, NoMenuWindow> window_;
    FileList list_;
};

// The five lines the menu shows for a puzzle, from its header: the grid and
// the four flags, each label five full-width characters wide.
QString MenuStatusText(const PuzzleHeader& header);

// The header record of the puzzle file at path; none when it cannot be read.
std::optional<PuzzleHeader> ReadPuzzleHeader(const QString& path);

} // namespace tess

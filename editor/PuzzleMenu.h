#pragma once

#include "document/FileList.h"
#include "document/PuzzleFormat.h"
#include "editor/MenuWindowPort.h"
#include "editor/ToolWindowController.h"
#include "editor/ToolWindowHost.h"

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
// game is busy. The chosen puzzle and the window's place outlive the window;
// a menu closed minimised keeps the top it had then.
class PuzzleMenu : public ToolWindowController<MenuWindowPort, NoMenuWindow> {
  public:
    explicit PuzzleMenu(PuzzleMenuHost& host);

    void command(const QString& c);
    // The puzzle chosen in the list, or none.
    const QString& chosenFile() const { return chosenFile_; }

  private:
    void send(const QString& c);
    void open();
    void list();
    void close();

    PuzzleMenuHost& host_;
    FileList list_;
    QString chosenFile_;
};

// The five lines the menu shows for a puzzle, from its header: the grid and
// the four flags, each label five full-width characters wide.
QString MenuStatusText(const PuzzleHeader& header);

// The header record of the puzzle file at path; none when it cannot be read.
std::optional<PuzzleHeader> ReadPuzzleHeader(const QString& path);

} // namespace tess

/*
 * Adapts the Game to the host interfaces that the puzzle editor, the message editor and the puzzle
 * menu call back through. A template base forwards the operations every tool shares, and two final
 * classes add each tool's own. Every call goes straight to the matching Game member, and the
 * adapters keep no state beyond the Game reference, so the Game must outlive them.
 */
#pragma once

#include "app/Game.h"
#include "editor/PuzzleEditor.h"
#include "editor/PuzzleMenu.h"

namespace tess {

// Every tool's share of the game, over the host interface of one tool: the
// adapters below add each tool's own operations on top.
template <class Host> class GameToolHost : public Host {
  public:
    // The Game is held by reference, not owned.
    explicit GameToolHost(Game& game) : g_(game) {}

    int twipsPerPixelX() const override { return g_.windowSizer().twipsPerPixelX(); }
    int twipsPerPixelY() const override { return g_.windowSizer().twipsPerPixelY(); }
    // Only the top-left corner of the rectangle the sizer saved, in twips as the sizer keeps it.
    QPoint savedMainWindowPlace() const override {
        const TwipsRect saved = g_.windowSizer().savedRect();
        return QPoint(saved.left, saved.top);
    }
    // While the returned guard lives, the Game counts as busy and its dispatchers turn commands
    // away.
    BusyGuard holdBusy() override { return g_.holdBusy(); }
    bool showCommonDialog(DialogKind kind) override { return g_.ShowCommonDialog(kind); }
    const DialogState& dialogAnswer() const override { return g_.dialogAnswer(); }
    QString appDir() const override { return g_.appDir(); }
    GameMode mode() const override { return g_.mode(); }
    void setMode(GameMode mode) override { g_.SetMode(mode); }
    void openDocument(const QString& path) override { g_.OpenDocument(path); }

  protected:
    Game& g_;
};

// The game as the puzzle editor and the message editor see it.
class GameEditorHost final : public GameToolHost<PuzzleEditorHost> {
  public:
    using GameToolHost::GameToolHost;

    PuzzleSettings& settings() override { return g_.document().puzzle(); }
    bool chooseColor(std::int32_t& colour) override { return g_.chooseColor(colour); }
    // Passes no arguments, so the message's %1, %2 placeholders stay unfilled.
    int showMessage(const QString& key) override { return g_.ShowMessage(key); }
    void paint() override { g_.Pict_Paint(); }
    // Goes back through the Game's dispatcher, so a command sent while the Game is busy is
    // dropped.
    void makeMain(const QString& command) override { g_.MakeMain(command); }

    // Read straight from the board's geometry; setPictureSpan below writes the same field.
    int pictureSpan() const override { return g_.geometry().PictureSpan; }
    void setPictureSpan(int span) override { g_.setPictureSpan(span); }
    void layoutBoard() override { g_.LayoutBoard(); }
    void backSet() override { g_.BackSet(); }
    const QImage& blindFaces() const override { return g_.blindStrip(); }
    void playBgm(int which, bool loop) override { g_.PlayBgm(which, loop); }
    void closeMidi() override { g_.CloseMidi(); }
    void playWave() override { g_.PlayWave(); }
    void textMain(const QString& command) override { g_.TextMain(command); }
    void fitWindowToPicture() override { g_.FitWindowToPicture(); }
    void startGame(bool largerBoard) override { g_.StartGame(largerBoard); }
    void returnToPlay() override { g_.returnToPlay(); }
    void saveFile(const QString& fileName, bool makeFlg) override { g_.SaveFile(fileName, makeFlg); }
    bool settleUnsavedEdits() override { return g_.settleUnsavedEdits(); }
};

// The game as the puzzle menu sees it.
class GameMenuHost final : public GameToolHost<PuzzleMenuHost> {
  public:
    using GameToolHost::GameToolHost;

    void menuMain(const QString& command) override { g_.MenuMain(command); }
    void loadPuzzleFile(const QString& path) override { g_.LoadPuzzleFile(path); }
};

} // namespace tess

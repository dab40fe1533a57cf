#pragma once

#include "app/Game.h"
#include "document/PuzzleMenu.h"
#include "editor/PuzzleEditor.h"

namespace tess {

// The game as its tool windows see it: one adapter behind the hosts of the
// puzzle editor, the message editor and the puzzle menu.
class GameHost final : public PuzzleEditorHost, public PuzzleMenuHost {
  public:
    explicit GameHost(Game& game) : g_(game) {}

    // Every tool's share.
    int twipsPerPixelX() const override { return g_.windowSizer().twipsPerPixelX(); }
    int twipsPerPixelY() const override { return g_.windowSizer().twipsPerPixelY(); }
    QPoint savedMainWindowPlace() const override {
        const TwipsRect saved = g_.windowSizer().savedRect();
        return QPoint(saved.left, saved.top);
    }
    DialogState& dialog() override { return g_.cmnDlg_; }
    bool showCommonDialog(const QString& kind) override { return g_.ShowCommonDialog(kind); }
    QString appDir() const override { return g_.appDir_; }
    GameMode mode() const override { return g_.mode_; }
    void setMode(GameMode mode) override { g_.SetMode(mode); }
    void openDocument(const QString& path) override { g_.OpenDocument(path); }

    // The message editor's.
    PuzzleSettings& settings() override { return g_.settings_; }
    bool& busy() override { return g_.busy_; }
    int showMessage(const QString& key) override { return g_.ShowMessage(key); }
    void paint() override { g_.Pict_Paint(); }
    void makeMain(const QString& command) override { g_.MakeMain(command); }

    // The puzzle editor's.
    int& pictureSpan() override { return g_.geo_.PictureSpan; }
    void layoutBoard() override { g_.LayoutBoard(); }
    void backSet() override { g_.BackSet(); }
    const QImage& blindFaces() const override { return g_.BlindStrip(); }
    void playBgm(int which, bool loop) override { g_.PlayBgm(which, loop); }
    void closeMidi() override { g_.CloseMidi(); }
    void playWave() override { g_.PlayWave(); }
    void textMain(const QString& command) override { g_.TextMain(command); }
    void fitWindowToPicture() override { g_.FitWindowToPicture(); }
    void startGame(bool largerBoard) override { g_.StartGame(largerBoard); }
    void saveFile(const QString& fileName, bool makeFlg) override { g_.SaveFile(fileName, makeFlg); }

    // The puzzle menu's.
    void menuMain(const QString& command) override { g_.MenuMain(command); }
    void loadPuzzleFile(const QString& path) override { g_.LoadPuzzleFile(path); }

  private:
    Game& g_;
};

} // namespace tess

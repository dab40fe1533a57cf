/*
 * Adapts the Game to the message editor's host interface: each override forwards directly to a
 * Game member or procedure, so the editor reads and writes the game's own settings, busy flag,
 * dialog state and saved window place.
 */
#pragma once

#include "app/Game.h"
#include "editor/MessageEditor.h"

namespace tess {

// The game as the message editor sees it.
class GameTextHost : public MessageEditorHost {
  public:
    explicit GameTextHost(Game& game) : g_(game) {}
    PuzzleSettings& settings() override { return g_.settings; }
    bool& busy() override { return g_.Busy; }
    int twipsPerPixelX() const override { return g_.TwipsPerPixelX; }
    int twipsPerPixelY() const override { return g_.TwipsPerPixelY; }
    QPoint savedMainWindowPlace() const override { return QPoint(g_.SavedLeft, g_.SavedTop); }
    DialogState& dialog() override { return g_.CmnDlg; }
    bool showCommonDialog(const QString& kind) override { return g_.ShowCommonDialog(kind); }
    int showMessage(const QString& key) override { return g_.ShowMessage(key); }
    void paint() override { g_.Pict_Paint(); }
    void makeMain(const QString& command) override { g_.MakeMain(command); }

  private:
    // This is held by reference, so the host must not outlive the Game it was built from.
    Game& g_;
};

} // namespace tess

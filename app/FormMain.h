#pragma once

#include "app/Game.h"
#include "app/QtMessageBoxes.h"
#include "app/WindowPort.h"
#include "board/Random.h"
#include "board/Timer.h"
#include "document/QtDialogs.h"
#include "sound/Music.h"
#include "sound/SoundSystem.h"

#include <QMainWindow>
#include <QWidget>
#include <memory>

namespace tess {

// The board surface on screen: shows the surface's kept image and forwards the
// mouse to the game.
class PictWidget : public QWidget {
    Q_OBJECT
  public:
    explicit PictWidget(QWidget* parent = nullptr);
    void setGame(Game* game) { game_ = game; }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

  private:
    Game* game_ = nullptr;
};

// The main window: a menu bar over the board surface. It owns the game and the
// real timers and boxes the game talks to, and forwards window events.
class FormMain : public QMainWindow, public WindowPort {
    Q_OBJECT
  public:
    // boxes and seed stand in for the real message boxes and the clock's seed in tests.
    FormMain(const QString& appDir, std::unique_ptr<MessageBoxes> boxes = nullptr, std::uint64_t seed = 0);
    ~FormMain() override;

    Game& game() { return *game_; }
    // Start-up, then the resize event a window receives when it is first
    // shown, which brings the start-up rectangle under the size rules.
    void startUp(const QStringList& arguments);
    PictWidget* pict() { return pict_; }

    // WindowPort
    QSize screenSize() const override;
    double logicalDpi() const override;
    QRect windowRect() const override;
    QSize drawableSize() const override;
    void setWindowRect(const QRect& outer) override;
    bool isMinimized() const override;
    void showNormal() override;
    void setTitle(const QString& title) override;
    void showPopupMenu() override;
    void refresh(const QRect& changed) override;

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void buildMenus();

    PictWidget* pict_;
    std::unique_ptr<MessageBoxes> boxes_;
    SeededRandom random_;
    std::unique_ptr<QtIntervalTimer> timClear_;
    std::unique_ptr<QtIntervalTimer> timBgm_;
    std::unique_ptr<DialogPort> dialogs_;
    std::unique_ptr<SoundSystem> sound_;
    std::unique_ptr<Music> music_;
    std::unique_ptr<Game> game_;
};

} // namespace tess

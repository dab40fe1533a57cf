#pragma once

#include "app/BoardAccessible.h"
#include "app/CursorFrame.h"
#include "app/FormMenu.h"
#include "app/Game.h"
#include "app/HelpPort.h"
#include "app/Magnifier.h"
#include "app/MenuCommands.h"
#include "app/QtDialogs.h"
#include "app/QtMessageBoxes.h"
#include "app/WindowPort.h"
#include "base/Clock.h"
#include "base/Timer.h"
#include "board/Random.h"
#include "document/PlayerChoices.h"
#include "editor/FormMake.h"
#include "editor/FormText.h"
#include "editor/FramedWindow.h"
#include "sound/Music.h"
#include "sound/SoundSystem.h"

#include <QHash>
#include <QMainWindow>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QMenu;

namespace tess {

// The board surface on screen: shows the surface's kept image with the
// keyboard's cursor and, when the player has it on, the magnifier's lens over
// it, forwards the mouse and the board's keys to the game, and tells a screen
// reader what they changed.
class PictWidget : public QWidget {
    Q_OBJECT
  public:
    explicit PictWidget(QWidget* parent = nullptr);
    // The game whose board is shown; its surface takes the widget's device
    // pixel ratio.
    void setGame(Game* game);
    const Game* game() const { return game_; }
    const BoardNarration& narration() const { return narration_; }
    // Tells a screen reader what changed since it was last told.
    void narrate();
    // The game drew this part of the surface, or turned the magnifier on or
    // off (the whole surface).
    void boardChanged(const QRect& changed);
    const Magnifier& magnifier() const { return magnifier_; }

  protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // Tab and Shift+Tab walk the board's loose groups rather than the focus:
    // the board is the window's only place that takes the focus.
    bool focusNextPrevChild(bool) override { return false; }
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

  signals:
    // Local files dropped onto the board, in the order they came.
    void filesDropped(const QStringList& paths);
    // The game has taken a press, a release or a double-click, any of which
    // may change its mode or fit the window to a solved picture.
    void acted();
    // The widget has drawn itself for the first time.
    void firstPainted();

  private:
    // The lens goes to the pointer, or to the keyboard's cell while the keys
    // are in use; it goes away when the magnifier is off or the pointer has
    // left the board without the keys' cursor to show.
    void moveLens(std::optional<QPoint> pointer = std::nullopt);
    void followRatio();

    Game* game_ = nullptr;
    bool painted_ = false;
    BoardNarration narration_;
    Magnifier magnifier_;
    CursorFrame cursorFrame_;
    bool lensOn_ = false; // the magnifier as last seen on or off
};

// The main window: a menu bar over the board surface. It owns the game and the
// real timers and boxes the game talks to, and forwards window events. Every
// menu is built whole at start and each item holds its own shortcut, so that
// assistive technology reads the menus, keys included, without opening them;
// the items' marks are set anew by the menu rules after everything the window
// hands to the game, so that a key does just what the opened menu would allow.
// Closing the window ends the program, whatever tool window is open.
class FormMain : public QMainWindow, public WindowPort {
    Q_OBJECT
  public:
    // boxes, seed, dialogs, help and choices stand in for the real message
    // boxes, the clock's seed, the dialogs, the help viewer and the player's
    // settings file in tests.
    FormMain(const QString& appDir, std::unique_ptr<MessageBoxes> boxes = nullptr, std::uint64_t seed = 0,
             std::unique_ptr<DialogPort> dialogs = nullptr, std::unique_ptr<HelpPort> help = nullptr,
             std::unique_ptr<PlayerChoices> choices = nullptr);
    ~FormMain() override;

    Game& game() { return *game_; }
    // Start-up, then the resize event a window receives when it is first
    // shown, which brings the start-up rectangle under the size rules. Run
    // before the first show, it leaves the dealt board ready for the first frame.
    void startUp(const QStringList& arguments);
    PictWidget* pict() { return pict_; }
    MenuCommands& commands() { return *commands_; }
    // The sound devices, which stay closed while the sound is off.
    SoundSystem& soundSystem() { return *sound_; }
    // A menu or popup by its name ("mFileMenu", "pMainMenu").
    QMenu* menu(const QString& name) const { return menus_.value(name); }
    // The message editor's window, built now if it has not been yet (after
    // start-up, which measures the twips its places are given in).
    FormText* formText();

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
    void activateToolWindow(ToolWindow which) override;

  protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void buildMenus();
    void syncMarks();
    // Sends a tool window's command to one of the game's dispatchers.
    std::function<void(const QString&)> dispatcher(void (Game::*dispatch)(const QString&));
    void filesDropped(const QStringList& paths);
    void correctFrame();

    PictWidget* pict_;
    std::unique_ptr<MessageBoxes> boxes_;
    SeededRandom random_;
    SteadyClock clock_;
    std::unique_ptr<PlayerChoices> choices_;
    std::unique_ptr<QtIntervalTimer> timClear_;
    std::unique_ptr<QtIntervalTimer> timBgm_;
    std::unique_ptr<DialogPort> dialogs_;
    std::unique_ptr<HelpPort> help_;
    std::unique_ptr<MenuCommands> commands_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, QAction*> items_;
    std::unique_ptr<SoundSystem> sound_;
    std::unique_ptr<Music> music_;
    std::unique_ptr<Game> game_;
    QSize startFrame_;
    bool frameCorrected_ = false;
    MaximiseRefusal maximised_;
    // The tool windows, gone before the game they send their commands to.
    std::unique_ptr<FormText> formText_;
    std::unique_ptr<FormMake> make_;
    std::unique_ptr<FormMenu> menu_;
};

} // namespace tess

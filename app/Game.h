#pragma once

#include "app/BoardPointer.h"
#include "app/BoardScreen.h"
#include "app/BoardWindow.h"
#include "app/BoxesOverBoard.h"
#include "app/DocumentCommands.h"
#include "app/KeyboardPlay.h"
#include "app/MediaAndChoices.h"
#include "app/MenuRules.h"
#include "app/Messages.h"
#include "app/PlaySession.h"
#include "app/PuzzleDocument.h"
#include "app/WindowGeometry.h"
#include "app/WindowPort.h"
#include "app/WindowSizer.h"
#include "base/BusyGuard.h"
#include "base/Clock.h"
#include "base/GameMode.h"
#include "base/PuzzleSettings.h"
#include "base/Timer.h"
#include "board/Background.h"
#include "board/BoardCursor.h"
#include "board/BoardModel.h"
#include "board/Geometry.h"
#include "board/Play.h"
#include "board/Random.h"
#include "board/Render.h"
#include "document/DialogPort.h"
#include "document/PlayerChoices.h"
#include "editor/MessageEditor.h"
#include "editor/PuzzleEditor.h"
#include "editor/PuzzleMenu.h"
#include "sound/Music.h"
#include "surface/Surface.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace tess {

class GameEditorHost;
class GameMenuHost;
class TextWindowPort;

// The outside world the game talks to, each behind a small interface so that
// tests can answer boxes, fix the chance and drive the timers by hand.
struct GamePorts {
    MessageBoxes& boxes;
    WindowPort& window;
    Random& random;
    Timer& timClear;
    Music& music;
    DialogPort& dialogs;
    Clock& clock;
    PlayerChoices& choices;
};

// The hub of one run: the mode machine, the dispatchers of the tool windows
// and the wiring between the open puzzle (PuzzleDocument), the game in play
// (PlaySession), the board's geometry and surface, and the windows. The main
// window forwards its events here and shows the board surface; nothing in
// here knows about widgets.
class Game : private DocumentCommands::Host {
  public:
    Game(GamePorts ports, const QString& appDir);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // ---- Start-up and shutdown ----
    // beforeFirstShow: the window is not on screen yet, and the size rules
    // apply to the start-up rectangle at once rather than on the first show.
    void startUp(const QStringList& arguments, bool beforeFirstShow = false);
    // From now on the game in play is kept in folder after every move, and a
    // puzzle opened resumes the game kept for it. Without this call nothing
    // is kept or resumed.
    void keepGamesIn(const QString& folder) { document_.progress().keepGamesIn(folder); }
    // From now on each completion of a puzzle file is added to its record in
    // folder, and プロパティ shows the record. Without this call there are none.
    void keepRecordsIn(const QString& folder) { document_.progress().keepRecordsIn(folder); }
    // The window's frame as it is now.
    void measureFrame() { sizer_.measureFrame(); }
    // The end of the program: closes an open editor, stops the music and the
    // clear animation, deletes the scratch picture; the dispatchers do
    // nothing from then on.
    void shutDown();

    // ---- Modes and messages ----
    void SetMode(GameMode mode);
    // args fill the message's %1, %2, ... in order.
    int ShowMessage(const QString& key, const QStringList& args = {}) {
        return boxes_.showMessage(key, args, settings_);
    }
    // A box shown as it is, without the catalogue or the dialog wrap.
    int showDirect(const QString& text, int style) { return boxes_.showDirect(text, style); }
    void CloseEditors();

    // ---- Command dispatchers of the tool windows ----
    void MakeMain(const QString& command) {
        if (!busy_.isSet()) editor_.command(command);
    }
    void MenuMain(const QString& command) {
        if (!busy_.isSet()) menu_.command(command);
    }
    void TextMain(const QString& command);
    // The message editor's window; nullptr detaches it.
    void setTextWindow(TextWindowPort* window) { textEditor_->setWindow(window); }
    MessageEditor& messageEditor() { return *textEditor_; }
    // The tool windows the dispatchers fill and read; the main window
    // attaches the real ones, tests their fakes.
    void setEditorWindow(EditorWindowPort* window) { editor_.setWindow(window); }
    const PuzzleEditor& editor() const { return editor_; }
    void setMenuWindow(MenuWindowPort* window) { menu_.setWindow(window); }
    // The real windows, each built when its dispatcher first needs it.
    void setWindowMakers(std::function<EditorWindowPort*()> editor, std::function<MenuWindowPort*()> menu,
                         std::function<TextWindowPort*()> text);
    const PuzzleMenu& menu() const { return menu_; }

    // ---- The board ----
    void StartGame(bool largerBoard);
    // 最初から: a new deal, kept at once in place of the game in progress.
    void startOver();
    // The puzzle editor closed by 閉じる or Esc: the game it interrupted
    // goes on as it was when the puzzle is what it was then, else a deal.
    void returnToPlay();
    void LayoutBoard();
    void Pict_Paint();
    void SettleBoard(bool userMove);
    void BeginClear();
    void clearTick();
    // パネル整列 packs the loose panels in board order; 端のパネルを整列 and
    // 色で整列 share its steps in another order. Each is one move.
    void arrange(ArrangeOrder order = ArrangeOrder::Board);
    const PanelArranger::Result& lastArrange() const { return arranger_.last(); }
    bool clearRunning() const { return ports_.timClear.isActive(); } // the clear animation is still playing
    // Takes back the last move of a group, or makes the last move taken back
    // again, while the board is in play and no group is held.
    void undoMove() { stepMove(false); }
    void redoMove() { stepMove(true); }

    // ---- Play time, moves and records ----
    // A move is a settled move of a group (a drop that changed the board,
    // joins included), a パネル整列, and each step taken back or made
    // again. The time runs while the board is in play: not while the
    // completed picture is on view, an editor is open, the puzzle is
    // complete or the window is minimised; the window reports a change of
    // its state here.
    void windowStateChanged();
    qint64 playedMs() const { return session_.playedMs(); }
    int moves() const { return session_.moves(); }
    // The open puzzle file's record, once completions are recorded.
    std::optional<PuzzleRecord> puzzleRecord() { return document_.progress().record(); }
    // プロパティ: the puzzle's settings, the game's time and moves and the
    // puzzle's record.
    void showProperties();

    // ---- Sound ----
    // Switches the music and the effect together and remembers the choice.
    void setSoundOn(bool on) { media_.setSoundOn(on); }
    bool soundOn() const { return media_.soundOn(); }

    // ---- Mouse on the board surface (button 1 left, 2 right; shift bit 2 = Ctrl) ----
    void mousePress(int button, int shift, double x, double y);
    void mouseMove(int, int, double x, double y) { pointer_.move(mode_, x, y); }
    void mouseRelease(int, int, double x, double y) { pointerDone(pointer_.release(mode_, x, y)); }
    void doubleClick() {
        if (mode_ == GameMode::Cleared) StartGame(false);
    }

    // ---- Keyboard ----
    // The keys play through the mouse procedures above (app/KeyboardPlay.h).
    using BoardKey = KeyboardPlay::Key;
    bool boardKey(BoardKey key) { return keys_.press(key); }
    void hideBoardCursor() { keys_.hideCursor(); }
    const BoardCursor& boardCursor() const { return keys_.cursor(); }
    QRect boardCursorFrame() const { return keys_.cursorFrame(); }
    // Puts the group in hand back down with its top-left panel on this cell,
    // redrawn, without settling: the cells it left, which nothing else can
    // have taken since.
    void putHeldGroupBack(int col, int row) {
        pointer_.putBack(mode_, col, row);
        Pict_Paint();
    }
    const BoardGeometry& geometry() const { return geo_; }
    // The panels joined so far and the panels the pointer or the keys hold,
    // for a screen reader's account of the board.
    int joinCount() const { return session_.joinCount(); }
    const HeldGroup& heldGroup() const { return session_.held(); }
    const Board& board() const { return session_.board(); }

    // ---- How the player sees the board, kept among the player's choices ----
    // The magnifier is the window's to draw; the game keeps whether it is on.
    bool magnifierOn() const { return media_.magnifierOn(); }
    void setMagnifierOn(bool on);
    bool strongOutlines() const { return media_.strongOutlines(); }
    void setStrongOutlines(bool on) {
        media_.setStrongOutlines(on);
        Pict_Paint();
    }

    // ---- Window sizes ----
    // The window and its board surface under the size rules (app/BoardWindow.h).
    void ApplyWindowSize(int width, int height, bool keepPosition) {
        boardWindow_.applySize(width, height, keepPosition);
    }
    void onResize() { boardWindow_.resized(); }
    void FitWindowToPicture() { boardWindow_.fitToPicture(); }
    void windowMaximised() { boardWindow_.maximiseAsked(); }
    void windowStandard() { boardWindow_.applySize(sizer_.standardSize()); }
    void windowSmaller() { boardWindow_.applySize(sizer_.smallerSize()); }
    void windowBigger() { boardWindow_.applySize(sizer_.biggerSize()); }
    void windowLargest() { boardWindow_.applySize(sizer_.largestSize()); }
    // The size rules and what they remember: the twips per pixel, the frame,
    // the rectangle a window fitted to the picture goes back to.
    const WindowSizer& windowSizer() const { return sizer_; }
    WindowSizer& windowSizer() { return sizer_; }

    // ---- Background, music, message (filled by their subsystems) ----
    void BackSet() { screen_.loadBack(settings_); }
    void BackSetDraw() { screen_.layOutBack(settings_); }
    // Lets the decoded background go once it is laid out: start-up calls
    // this when the first frame is out, so that it is not held while the
    // sound gets ready. The next layout (a resize, a new layout mode)
    // decodes it again and keeps it.
    void releaseBackPicture() { screen_.background().release(); }
    const Background& background() const { return screen_.background(); }
    Background& background() { return screen_.background(); }
    void DrawMessage();
    void PlayBgm(int which, bool loop) { media_.playBgm(which, loop); }
    void CloseMidi() { media_.closeMidi(); }
    void PlayWave() { media_.playWave(); }

    // ---- Documents ----
    // The open puzzle; the editor edits its settings.
    PuzzleDocument& document() { return document_; }
    // The file commands (app/DocumentCommands.h).
    void OpenDocument(const QString& path) { files_.open(path); }
    void LoadPuzzleFile(const QString& path) { files_.loadPuzzleFile(path); }
    bool SaveFile(const QString& fileName, bool makeFlg) { return files_.saveFile(fileName, makeFlg); }
    bool saveDocument() { return files_.saveDocument(); }
    bool ImportPicture(const QString& path) { return files_.importPicture(path); }
    // Before the puzzle is left (another file opened or dropped, a new one,
    // the puzzle menu, the editor closed, the program ended).
    bool settleUnsavedEdits() { return files_.settleUnsavedEdits(); }
    // Shows the dialog of a kind inside the dialog wrap; true when the person
    // confirmed it and, for an open dialog, the file passed the extension
    // test. The answer is in dialogAnswer().
    bool ShowCommonDialog(DialogKind kind) { return boxes_.showDialog(kind, document_.path(), settings_); }
    QString PictureScratch() const { return document_.pictureScratch(); }
    // The folder of the scratch files: this game's own below Dat, or a
    // private folder once Dat could not take them.
    QString scratchDir() const { return document_.scratchDir(); }

    const QImage& blindStrip() { return screen_.blindStrip(); }
    // A colour chosen in the colour dialog, starting from colour.
    bool chooseColor(std::int32_t& colour) { return boxes_.chooseColor(colour, document_.path(), settings_); }
    void setPictureSpan(int span) { geo_.PictureSpan = span; }

    // ---- What the windows and the menu rules read ----
    GameMode mode() const { return mode_; }
    // A command waits on a box or fills controls: the dispatchers turn
    // commands away.
    bool busy() const { return busy_.isSet(); }
    BusyGuard holdBusy() { return BusyGuard(busy_); }
    const PuzzleSettings& settings() const { return document_.puzzle(); }
    const QString& appDir() const { return appDir_; }
    // The puzzle file the game was opened from or last saved to; empty for a
    // picture not saved yet.
    const QString& docPath() const { return document_.path(); }
    // The answer of the last common dialog: the file, colour or font chosen.
    const DialogState& dialogAnswer() const override { return boxes_.answer(); }
    // The board surface the main window shows.
    const Surface& boardSurface() const { return screen_.surface(); }
    // The screen's device pixels per logical pixel: the board surface and the
    // background are made again at that resolution and the board redrawn;
    // the board's geometry stays in logical pixels.
    void setDevicePixelRatio(double ratio) {
        if (screen_.setRatio(ratio, settings_)) Pict_Paint();
    }
    // The check mark of the message menu items: the message is shown over a
    // solved puzzle.
    bool textChecked() const { return textChecked_; }
    void setTextChecked(bool on) {
        textChecked_ = on;
        Pict_Paint();
    }
    // What the menus' rules read, as the game and its window stand now.
    MenuState menuState() const;

  private:
    BoardView boardView();
    PanelGrid panelGrid();
    // Outside play no move can be made, and a group held by the pointer has
    // left its cells: no step is taken back or made again then, and the
    // board is not kept.
    bool movesBlocked() const;
    // Takes a step back or forward and draws what it changed.
    void stepMove(bool forward);
    // The play clock runs exactly while the board is in play and on screen.
    void updatePlayClock() {
        session_.setClockRunning(mode_ == GameMode::Play && !ports_.window.isMinimized());
    }
    bool messageShown() const;
    // What a press or a release of the pointer means for the game.
    void pointerDone(PointerOutcome outcome);
    // Draws the board as it shows under a box: no live parts.
    void drawUnderBox();
    // Hands the game in play to the kept games, while it is in play and
    // between moves.
    void keepGame() override;
    // Takes up the game kept for the puzzle just read; false when there is
    // none that fits it, and nothing has been dealt.
    bool resumeGame();
    // Every game begins here, dealt or resumed: a new session.
    void beginPlay();
    // Takes up the game the editor interrupted; false, with nothing
    // changed, when there is none or the puzzle has changed since.
    bool resumeInterrupted();
    // The key the game in play would be kept under, the puzzle as it is now.
    QByteArray currentKey();
    // The document's name, and whether the game in play is not kept.
    void showTitle();

    // The file commands' side of the game.
    int showMessage(const QString& key, const QStringList& args) override { return ShowMessage(key, args); }
    bool showCommonDialog(DialogKind kind) override { return ShowCommonDialog(kind); }
    void playPuzzleRead() override;
    void editPictureRead() override;
    void puzzleSaved() override;

    // Tests set up and read the state through their named view of it.
    friend struct GameTestView;

    QString appDir_;
    BusyFlag busy_;
    GameMode mode_ = GameMode::Play;
    GamePorts ports_;
    PuzzleDocument document_;
    PuzzleSettings& settings_ = document_.puzzle();
    PlaySession session_;
    // What the session alone does not hold of a game the editor
    // interrupted: the board it was laid out on, whether the whole picture
    // was on view, the tables as play had left them, and the puzzle and key
    // it was played under. The session itself stays as it was while the
    // editor is open; any new game forgets this.
    struct InterruptedGame {
        int pictureSpan = 0;
        GameMode mode = GameMode::Play;
        PanelTable blind{};
        PanelTable connect{};
        QByteArray key;
        PuzzleSettings puzzle;
    };
    std::optional<InterruptedGame> interrupted_;
    // The settings file that could not be read is named once a run.
    bool toldChoicesUnreadable_ = false;
    BoardGeometry geo_;
    PanelArranger arranger_; // keeps the panels' colours for 色で整列
    int clearFrame_ = 0;
    bool textChecked_ = false;
    bool boardLaidOut_ = false;
    BoardScreen screen_;
    Surface& pict_ = screen_.surface();
    BoardPainter& painter_ = screen_.painter();
    MediaAndChoices media_;
    BoxesOverBoard boxes_;
    BoardPointer pointer_;
    BoardWindow boardWindow_;
    WindowSizer& sizer_ = boardWindow_.sizer();
    std::unique_ptr<GameEditorHost> editorHost_;
    std::unique_ptr<GameMenuHost> menuHost_;
    std::unique_ptr<MessageEditor> textEditor_;
    PuzzleEditor editor_;
    PuzzleMenu menu_;
    DocumentCommands files_{document_, editor_, *this};
    KeyboardPlay keys_{*this, ports_.window};
};

} // namespace tess

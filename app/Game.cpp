#include "app/Game.h"

#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "base/MessageKeys.h"
#include "editor/CommandNames.h"
#include "editor/EditHistory.h"
#include "editor/MenuNames.h"
#include "editor/MessageRenderer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace tess {

namespace {

// How often a deal that found no place for a group starts again on the larger
// board before the puzzle is given up as one that cannot be dealt.
constexpr int kMaxDealRestarts = 100;

} // namespace

Game::Game(GamePorts ports, const QString& appDir)
    : appDir_(appDir.endsWith(QLatin1Char('/')) ? appDir : appDir + QLatin1Char('/')), ports_(ports),
      document_(appDir_), session_(document_.progress(), settings_, appDir_, ports_.clock),
      media_(ports_.music, ports_.choices, settings_, painter_),
      boxes_(
          ports_.boxes, ports_.dialogs, pict_, appDir_ + QStringLiteral("TSN/"), [this] { drawUnderBox(); },
          [this] { Pict_Paint(); }),
      pointer_(session_, geo_, settings_, painter_, [this] { return boardView(); }),
      boardWindow_(ports_.window, pict_, busy_,
                   {[this] { LayoutBoard(); }, [this] { BackSetDraw(); }, [this] { Pict_Paint(); },
                    [this] { return document_.pictureSize(); }}),
      editorHost_(std::make_unique<GameEditorHost>(*this)), menuHost_(std::make_unique<GameMenuHost>(*this)),
      textEditor_(std::make_unique<MessageEditor>(*editorHost_)), editor_(*editorHost_), menu_(*menuHost_) {
    pict_.setChangedHandler([this](const QRect& r) { ports_.window.refresh(r); });
}

Game::~Game() = default;

// After the clear and under the message editor the picture is shown at its
// own size, so a photo decoded smaller is decoded whole for them.
BoardView Game::boardView() {
    const bool ownSize = mode_ == GameMode::Cleared || mode_ == GameMode::EditText;
    return screen_.view(settings_, geo_, session_.board(),
                        ownSize ? document_.wholePicture() : document_.shownPicture());
}

PanelGrid Game::panelGrid() {
    return PanelGrid{settings_.Px, settings_.Py, &settings_.BlindTable, &settings_.ConnectTable};
}

// ---- Start-up and shutdown ----------------------------------------------------

void Game::startUp(const QStringList& arguments, bool beforeFirstShow) {
    {
        const BusyGuard busy(busy_);
        document_.claimScratch();
        boardWindow_.placeAtStart(beforeFirstShow);
    }
    // The first background is laid out by the document, or by the first
    // paint when none opens.
    if (beforeFirstShow) {
        boardWindow_.sizeForFirstShow();
        screen_.background().setPending();
    }

    MenuMain(menu_cmd::Init);
    MakeMain(make_cmd::Init);
    TextMain(text_cmd::Init);

    QString path;
    switch (CommandLineDocument(arguments, &path)) {
    case PathKind::Puzzle:
        LoadPuzzleFile(path);
        return;
    case PathKind::Picture:
        if (ImportPicture(path)) return;
        break;
    case PathKind::Unsupported:
        if (!path.isEmpty())
            showDirect(QCoreApplication::translate("tess::Game", "このファイルは読み込めません"),
                       StyleWarning);
        break;
    }
    const QString defaultPuzzle = DefaultPuzzlePath(appDir_);
    if (QFileInfo::exists(defaultPuzzle)) {
        LoadPuzzleFile(defaultPuzzle);
        return;
    }
    StartGame(false);
}

// The program ends here. An open editor is closed first, as CloseEditors
// would close it but without dealing a game nobody would see; then the game
// turns deaf: the dispatchers return at once (a tool window's late command
// cannot reopen anything or write the scratch files again) and the clear
// animation stops.
void Game::shutDown() {
    keepGame();
    // What could not be written (a full disk) is lost with the run: the
    // player hears of it while the window is still there.
    const QStringList lost = document_.progress().settle();
    if (!lost.isEmpty()) ShowMessage(msg::KeepErr, {lost.join(QStringLiteral("\r\n"))});
    switch (mode_) {
    case GameMode::Edit:
    case GameMode::EditBlind:
    case GameMode::EditConnect:
        editor_.command(make_cmd::Close);
        break;
    case GameMode::EditText:
        textEditor_->command(text_cmd::Close);
        break;
    default:
        break;
    }
    busy_.holdForGood();
    ports_.timClear.stop();
    CloseMidi();
    QFile::remove(PictureScratch());
}

// ---- Modes and messages -------------------------------------------------------

void Game::SetMode(GameMode mode) {
    const GameMode old = mode_;
    const auto inPlay = [](GameMode m) { return m == GameMode::Play || m == GameMode::View; };
    if (inPlay(old) && !inPlay(mode) && mode != GameMode::Dialog) CloseMidi();
    if (old == GameMode::Cleared) {
        CloseMidi();
        ports_.timClear.stop();
    }
    // The game in play is kept as the editor finds it, and remembered so
    // that closing the editor on the same puzzle goes on with it. A picture
    // made into a puzzle is another puzzle already.
    if (inPlay(old) && IsEditMode(mode)) {
        keepGame();
        const QByteArray key = currentKey();
        if (!movesBlocked() && document_.progress().gameKey() == key)
            interrupted_ = InterruptedGame{geo_.PictureSpan,       old, settings_.BlindTable,
                                           settings_.ConnectTable, key, PuzzleContent(settings_)};
    }
    boardWindow_.leaveFit();
    mode_ = mode;
    if (mode == GameMode::EditConnect) pointer_.startMarking();
    updatePlayClock();
}

// A minimised game is often left there until the session ends: it is kept
// as it stands, time included.
void Game::windowStateChanged() {
    updatePlayClock();
    if (ports_.window.isMinimized()) keepGame();
}

void Game::showProperties() {
    MessageText m = LookUpMessage(msg::Prop, settings_);
    m.text += PlayLines(session_.playedMs(), session_.moves(), puzzleRecord());
    boxes_.showText(m);
}

void Game::drawUnderBox() {
    if (mode_ == GameMode::Play) SetMode(GameMode::Dialog);
    Pict_Paint();
    if (mode_ == GameMode::Dialog) SetMode(GameMode::Play);
}

void Game::CloseEditors() {
    switch (mode_) {
    case GameMode::Edit:
    case GameMode::EditBlind:
    case GameMode::EditConnect:
        // "Run" without its question: whoever closes the editors here has
        // settled the edits already, or saves them next.
        if (!busy_.isSet()) editor_.leave();
        break;
    case GameMode::EditText:
        TextMain(text_cmd::Close);
        StartGame(false);
        break;
    default:
        break;
    }
}

// ---- Dispatchers ---------------------------------------------------------------

void Game::TextMain(const QString& command) {
    if (busy_.isSet()) return;
    textEditor_->command(command);
    // The keys typed one after another into the message are one step.
    editor_.noteEdit(command == text_cmd::Text ? 1 : 0);
}

void Game::setWindowMakers(std::function<EditorWindowPort*()> editor, std::function<MenuWindowPort*()> menu,
                           std::function<TextWindowPort*()> text) {
    editor_.setWindowMaker(std::move(editor));
    menu_.setWindowMaker(std::move(menu));
    textEditor_->setWindowMaker(std::move(text));
}

// ---- The board -----------------------------------------------------------------

void Game::LayoutBoard() {
    LayoutInput in;
    const QSize picture = document_.pictureSize();
    in.pictureWidth = picture.width();
    in.pictureHeight = picture.height();
    in.twipsPerPixelX = sizer_.twipsPerPixelX();
    in.twipsPerPixelY = sizer_.twipsPerPixelY();
    in.px = settings_.Px;
    in.py = settings_.Py;
    in.surfaceWidth = pict_.width();
    in.surfaceHeight = pict_.height();
    tess::LayoutBoard(geo_, in);
    boardLaidOut_ = true;
}

void Game::StartGame(bool largerBoard) {
    beginPlay();
    const PanelGrid grid = panelGrid();
    bool dealt = false;
    for (int restart = 0; restart <= kMaxDealRestarts && !dealt; ++restart) {
        SetMode(settings_.ViewAllowed ? GameMode::View : GameMode::Play);
        geo_.PictureSpan = largerBoard ? 160 : 240;
        session_.held().count = 0;
        LayoutBoard();
        // The background does not depend on the board's size: a restart
        // would only read the same file again.
        if (restart == 0) BackSet();
        const int groups = NumberGroups(settings_.ConnectTable, settings_.Px, settings_.Py);
        CloseMidi();
        dealt = DealPanels(session_.board(), geo_, grid, groups, ports_.random);
        largerBoard = true;
    }
    if (!dealt) {
        session_.board().fill(BoardCell{});
        Pict_Paint();
        ShowMessage(msg::DealErr);
        return;
    }
    PlayBgm(1, true);
    SettleBoard(false);
}

void Game::returnToPlay() {
    if (!resumeInterrupted()) StartGame(false);
}

QByteArray Game::currentKey() {
    return document_.progress().keyFor(settings_, appDir_);
}

bool Game::resumeInterrupted() {
    std::optional<InterruptedGame> was = std::exchange(interrupted_, std::nullopt);
    if (!was || was->key != currentKey() || !SamePuzzle(was->puzzle, settings_)) return false;
    // The mode first: it gives back the window the message editor fitted to
    // the picture, and the board is laid out on that.
    SetMode(was->mode);
    geo_.PictureSpan = was->pictureSpan;
    LayoutBoard();
    // The board's size follows from the span and the grid alone; a board
    // that does not fill it is no game to go on with, and a deal follows.
    if (!IsWholeBoard(session_.board(), geo_,
                      PanelGrid{settings_.Px, settings_.Py, &was->blind, &was->connect}))
        return false;
    settings_.BlindTable = was->blind;
    settings_.ConnectTable = was->connect;
    BackSet();
    PlayBgm(1, true);
    showTitle();
    Pict_Paint();
    return true;
}

void Game::startOver() {
    StartGame(false);
    session_.keepAtOnce(geo_, settings_, mode_ == GameMode::View);
}

// Every game begins here, dealt or resumed, whichever way it was started: a
// new session, kept after each move unless another running game keeps the
// same puzzle.
void Game::beginPlay() {
    interrupted_.reset();
    session_ = PlaySession(document_.progress(), settings_, appDir_, ports_.clock);
    updatePlayClock();
    showTitle();
    if (const std::optional<QStringList> left = document_.progress().takeUnreadableNotice())
        ShowMessage(msg::Unreadable, *left);
    if (!toldChoicesUnreadable_ && ports_.choices.unreadable()) {
        toldChoicesUnreadable_ = true;
        ShowMessage(msg::Unreadable, {ports_.choices.location(), ports_.choices.unreadableReason()});
    }
}

void Game::showTitle() {
    QString title = document_.caption();
    if (session_.keptElsewhere())
        title = QCoreApplication::translate("tess::Game", "%1（別のウィンドウで進行中のため保存しません）")
                    .arg(title);
    else if (session_.claimImpossible())
        title = QCoreApplication::translate("tess::Game", "%1（ロックファイルを使えないため保存しません）")
                    .arg(title);
    ports_.window.setTitle(title);
}

void Game::Pict_Paint() {
    if (screen_.background().pending()) BackSetDraw();
    screen_.paint(mode_, boardView(), ports_.timClear.isActive(), sizer_.fitState(), messageShown());
}

// The message shows over a completed picture once the animation is over and
// while its menu item is checked; the message editor always shows it.
bool Game::messageShown() const {
    return mode_ != GameMode::Cleared || (settings_.TextFlg && !ports_.timClear.isActive() && textChecked_);
}

void Game::DrawMessage() {
    if (messageShown()) DrawMessageText(pict_, settings_);
}

// A settled move is a step of the history; a deal starts the history afresh.
void Game::SettleBoard(bool userMove) {
    const PanelGrid grid = panelGrid();
    if (!settings_.Joint && userMove) {
        const bool complete = IsCompleteAsBlock(session_.board(), geo_, grid);
        PlayWave();
        session_.settled(settings_.BlindTable, session_.joinCount(), geo_);
        if (complete) BeginClear();
        keepGame();
        Pict_Paint();
        return;
    }
    const int count = SettleJoins(session_.board(), geo_, grid);
    if (userMove && count != session_.joinCount()) PlayWave();
    if (userMove)
        session_.settled(settings_.BlindTable, count, geo_);
    else
        session_.dealt(settings_.BlindTable, count);
    Pict_Paint();
    if (count == 2 * settings_.Px * settings_.Py) BeginClear();
    keepGame();
}

void Game::BeginClear() {
    session_.complete();
    clearFrame_ = 0;
    SetMode(GameMode::Cleared);
    FitWindowToPicture();
    ports_.timClear.start();
    textChecked_ = true;
}

void Game::clearTick() {
    screen_.clearFrame(clearFrame_, boardView());
    if (clearFrame_ >= 30) {
        ports_.timClear.stop();
        PlayBgm(2, false);
        Pict_Paint();
    } else {
        ++clearFrame_;
    }
}

bool Game::movesBlocked() const {
    return (mode_ != GameMode::Play && mode_ != GameMode::View) || session_.held().count > 0;
}

// A step taken back or made again is a move of its own: the completed
// picture's view closes as it does for any move, and no sound plays. On the
// board in play only the cells it changed are drawn again; each cell draws
// within its own square, so the board comes out as a whole repaint draws it.
void Game::stepMove(bool forward) {
    if (movesBlocked()) return;
    if (!session_.step(forward, settings_.BlindTable)) return;
    if (mode_ == GameMode::Play && !screen_.background().pending()) {
        const BoardView v = boardView();
        for (const auto& [col, row] : session_.changedCells())
            painter_.DrawCell(v, session_.board()(row, col), col, row, false);
    } else {
        SetMode(GameMode::Play);
        Pict_Paint();
    }
    keepGame();
}

MenuState Game::menuState() const {
    MenuState s;
    boardWindow_.describe(s);
    s.mode = mode_;
    s.viewAllowed = settings_.ViewAllowed;
    s.editAllowed = settings_.EditAllowed;
    s.textFlg = settings_.TextFlg;
    s.textChecked = textChecked_;
    s.clearRunning = clearRunning();
    s.canUndo = !movesBlocked() && session_.canUndo();
    s.canRedo = !movesBlocked() && session_.canRedo();
    s.magnifierOn = magnifierOn();
    s.strongOutlines = strongOutlines();
    s.soundOn = soundOn();
    return s;
}

// The window is told the whole surface changed, so that it shows or takes
// away the lens at once.
void Game::setMagnifierOn(bool on) {
    media_.setMagnifierOn(on);
    ports_.window.refresh(QRect(0, 0, pict_.width(), pict_.height()));
}

void Game::arrange(ArrangeOrder order) {
    SetMode(GameMode::Play);
    const BoardView v = boardView();
    arranger_.arrange(session_.board(), geo_, order,
                      PanelLook{v.picture, v.blindFaces, settings_.Px, settings_.Py, settings_.BlindNo});
    SettleBoard(true);
}

// ---- Mouse -----------------------------------------------------------------------

void Game::mousePress(int button, int shift, double x, double y) {
    if (button == 2)
        ports_.window.showPopupMenu();
    else
        pointerDone(pointer_.press(mode_, (shift & 2) != 0, x, y));
}

void Game::pointerDone(PointerOutcome outcome) {
    switch (outcome) {
    case PointerOutcome::LeaveView:
        SetMode(GameMode::Play);
        Pict_Paint();
        break;
    case PointerOutcome::Dropped:
        SettleBoard(true);
        break;
    case PointerOutcome::BlindRefused:
    case PointerOutcome::ConnectRefused:
        ShowMessage(outcome == PointerOutcome::BlindRefused ? msg::Blind : msg::Connect);
        editor_.noteEdit();
        break;
    case PointerOutcome::Marked:
        editor_.noteEdit();
        break;
    case PointerOutcome::None:
        break;
    }
}

// ---- Documents --------------------------------------------------------------------------

// The clear animation of the puzzle left stops; a kept game that fits the
// puzzle read is taken up, else it is dealt.
void Game::playPuzzleRead() {
    mode_ = GameMode::Loading;
    ports_.timClear.stop();
    if (!resumeGame()) StartGame(false);
}

void Game::editPictureRead() {
    ports_.window.setTitle(document_.caption());
    MakeMain(make_cmd::Start);
}

// A game in play goes on under the saved file's key, and is found again when
// the file is opened.
void Game::puzzleSaved() {
    session_.rekey(settings_, appDir_);
    showTitle();
    keepGame();
}

// Kept while in play and between moves: a held group has left its cells, and
// the last settled board is kept already.
void Game::keepGame() {
    if (!movesBlocked()) session_.keep(geo_, settings_, mode_ == GameMode::View);
}

// The board is laid out with the kept game's span first, so that its size
// can be compared; a kept game that does not fit leaves the deal to do.
bool Game::resumeGame() {
    beginPlay();
    const std::optional<KeptGame> k = document_.progress().keptGame();
    if (!k || k->px != settings_.Px || k->py != settings_.Py) return false;
    SetMode(GameMode::Play);
    geo_.PictureSpan = k->pictureSpan;
    LayoutBoard();
    if (!session_.resume(*k, geo_, settings_)) return false;
    if (k->viewing && settings_.ViewAllowed) SetMode(GameMode::View);
    BackSet();
    CloseMidi();
    PlayBgm(1, true);
    Pict_Paint();
    return true;
}

} // namespace tess

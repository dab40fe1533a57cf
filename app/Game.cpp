#include "app/Game.h"

#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/KeptBoard.h"
#include "base/MessageKeys.h"
#include "board/Arith.h"
#include "board/Artwork.h"
#include "document/CommonDialog.h"
#include "document/MediaFile.h"
#include "document/PuzzleFile.h"
#include "document/picture/PictureDecoding.h"
#include "editor/CommandNames.h"
#include "editor/MenuNames.h"
#include "editor/MessageEditor.h"
#include "editor/MessageRenderer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tess {

namespace {

// How often a deal that found no place for a group starts again on the larger
// board before the puzzle is given up as one that cannot be dealt.
constexpr int kMaxDealRestarts = 100;

} // namespace

Game::Game(GamePorts ports, const QString& appDir)
    : appDir_(appDir.endsWith(QLatin1Char('/')) ? appDir : appDir + QLatin1Char('/')), ports_(ports),
      document_(appDir_), session_(document_.progress(), settings_, appDir_, ports_.clock),
      sizer_(ports.window), editorHost_(std::make_unique<GameEditorHost>(*this)),
      menuHost_(std::make_unique<GameMenuHost>(*this)),
      textEditor_(std::make_unique<MessageEditor>(*editorHost_)), editor_(*editorHost_), menu_(*menuHost_) {
    ports_.music.setSoundOn(ports_.choices.isOn(choice::kSound, true));
    pict_.setChangedHandler([this](const QRect& r) { ports_.window.refresh(r); });
    magnifierOn_ = ports_.choices.isOn(choice::kMagnifier, false);
    painter_.setStrongOutlines(ports_.choices.isOn(choice::kStrongOutlines, false));
}

Game::~Game() = default;

BoardView Game::boardView() {
    return screen_.view(settings_, geo_, session_.board(), document_.picture());
}

PanelGrid Game::panelGrid() {
    return PanelGrid{settings_.Px, settings_.Py, &settings_.BlindTable, &settings_.ConnectTable};
}

// ---- Start-up and shutdown ----------------------------------------------------

void Game::startUp(const QStringList& arguments, bool beforeFirstShow) {
    {
        const BusyGuard busy(busy_);
        document_.claimScratch();

        const double dpi = ports_.window.logicalDpi();
        if (dpi > 0) {
            sizer_.setDotsPerInch(dpi);
            Surface::setDotsPerInch(dpi);
        }
        measureFrame();

        const TwipsRect first = sizer_.startUpRect();
        // A window not yet shown is sized below, and its surface made once, then.
        if (beforeFirstShow)
            sizer_.placeWindow(first);
        else
            moveWindow(first);
    }
    // A window not yet on screen gets the resize of its first show now, so
    // that the first document is laid out and drawn once, at its final size:
    // its background is laid out by the document, or by the first paint when
    // none opens.
    if (beforeFirstShow) {
        const QSize drawable = sizer_.drawableTwips();
        sizeWindow(drawable.width(), drawable.height(), true);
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

void Game::keepGamesIn(const QString& folder) {
    document_.progress().keepGamesIn(folder);
}

void Game::keepRecordsIn(const QString& folder) {
    document_.progress().keepRecordsIn(folder);
}

void Game::measureFrame() {
    sizer_.measureFrame();
}

// The program ends here. An open editor is closed first, as CloseEditors
// would close it but without dealing a game nobody would see; then the game
// turns deaf: the dispatchers return at once (a tool window's late command
// cannot reopen anything or write the scratch files again) and the clear
// animation stops.
void Game::shutDown() {
    keepGame();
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
    // The game in play is kept as the editor finds it: the editor deals
    // afresh on the way back, and the game is there to resume from the file.
    if (inPlay(old) && IsEditMode(mode)) keepGame();
    if (sizer_.fitState() != 0) {
        const TwipsRect saved = sizer_.leaveFit();
        ports_.window.showNormal();
        moveWindow(saved);
        onResize();
    }
    mode_ = mode;
    if (mode == GameMode::EditConnect) connect_.mark = 0;
    updatePlayClock();
}

void Game::updatePlayClock() {
    session_.setClockRunning(mode_ == GameMode::Play && !ports_.window.isMinimized());
}

// A minimised game is often left there until the session ends: it is kept
// as it stands, time included.
void Game::windowStateChanged() {
    updatePlayClock();
    if (ports_.window.isMinimized()) keepGame();
}

std::optional<PuzzleRecord> Game::puzzleRecord() {
    return document_.progress().record();
}

void Game::showProperties() {
    MessageText m = LookUpMessage(msg::Prop, settings_);
    m.text += PlayLines(session_.playedMs(), session_.moves(), puzzleRecord());
    showMessageText(m);
}

void Game::setSoundOn(bool on) {
    ports_.music.setSoundOn(on);
    ports_.choices.setOn(choice::kSound, on);
}

void Game::dialogWrapBegin() {
    pict_.setPersistent(true);
    if (mode_ == GameMode::Play) SetMode(GameMode::Dialog);
    Pict_Paint();
    if (mode_ == GameMode::Dialog) SetMode(GameMode::Play);
}

// The outline goes into the kept image while the box closes; the board is
// then drawn over it again, so that it never stays on screen.
void Game::dialogWrapEnd() {
    pict_.box();
    pict_.setPersistent(false);
    Pict_Paint();
}

int Game::ShowMessage(const QString& key, const QStringList& args) {
    MessageText m = LookUpMessage(key, settings_);
    for (const QString& arg : args)
        m.text = m.text.arg(arg);
    return showMessageText(m);
}

int Game::showMessageText(const MessageText& m) {
    dialogWrapBegin();
    const int answer = ports_.boxes.show(m.text, m.style, MessageTitle());
    dialogWrapEnd();
    return answer;
}

int Game::showDirect(const QString& text, int style) {
    return ports_.boxes.show(text, style, MessageTitle());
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

bool Game::settleUnsavedEdits() {
    if (!editor_.unsavedEdits()) return true;
    switch (ShowMessage(msg::SaveEdits)) {
    case AnswerYes:
        return saveDocument();
    case AnswerNo:
        editor_.dismissUnsavedEdits();
        return true;
    default:
        return false;
    }
}

// ---- Dispatchers ---------------------------------------------------------------

void Game::MakeMain(const QString& command) {
    if (!busy_.isSet()) editor_.command(command);
}

void Game::MenuMain(const QString& command) {
    if (!busy_.isSet()) menu_.command(command);
}

void Game::TextMain(const QString& command) {
    if (busy_.isSet()) return;
    textEditor_->command(command);
    // The keys typed one after another into the message are one step.
    editor_.noteEdit(command == text_cmd::Text ? 1 : 0);
}

void Game::setTextWindow(TextWindowPort* window) {
    textEditor_->setWindow(window);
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
    in.pictureWidth = document_.picture().width();
    in.pictureHeight = document_.picture().height();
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
        session_.board() = Board();
        Pict_Paint();
        ShowMessage(msg::DealErr);
        return;
    }
    PlayBgm(1, true);
    SettleBoard(false);
}

void Game::startOver() {
    StartGame(false);
    session_.keepAtOnce(geo_, settings_, mode_ == GameMode::View);
}

// Every game begins here, dealt or resumed, whichever way it was started: a
// new session, kept after each move unless another running game keeps the
// same puzzle.
void Game::beginPlay() {
    session_ = PlaySession(document_.progress(), settings_, appDir_, ports_.clock);
    updatePlayClock();
    showTitle();
}

void Game::showTitle() {
    QString title = document_.caption();
    if (session_.keptElsewhere())
        title = QCoreApplication::translate("tess::Game", "%1（別のウィンドウで進行中のため保存しません）")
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

bool Game::clearRunning() const {
    return ports_.timClear.isActive();
}

bool Game::movesBlocked() const {
    return (mode_ != GameMode::Play && mode_ != GameMode::View) || session_.held().count > 0;
}

void Game::undoMove() {
    stepMove(false);
}

void Game::redoMove() {
    stepMove(true);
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

void Game::setTextChecked(bool on) {
    textChecked_ = on;
    Pict_Paint();
}

MenuState Game::menuState() const {
    const QRect window = ports_.window.windowRect();
    MenuState s;
    s.mode = mode_;
    s.viewAllowed = settings_.ViewAllowed;
    s.editAllowed = settings_.EditAllowed;
    s.textFlg = settings_.TextFlg;
    s.textChecked = textChecked_;
    s.clearRunning = clearRunning();
    s.fitState = sizer_.fitState();
    s.windowWidth = window.width() * sizer_.twipsPerPixelX();
    s.windowHeight = window.height() * sizer_.twipsPerPixelY();
    s.screenHeight = ports_.window.screenSize().height() * sizer_.twipsPerPixelY();
    s.twipsPerPixelX = sizer_.twipsPerPixelX();
    s.frameWidth = sizer_.frameWidth();
    s.canUndo = !movesBlocked() && session_.canUndo();
    s.canRedo = !movesBlocked() && session_.canRedo();
    s.magnifierOn = magnifierOn_;
    s.strongOutlines = strongOutlines();
    s.soundOn = soundOn();
    return s;
}

// The window is told the whole surface changed, so that it shows or takes
// away the lens at once.
void Game::setMagnifierOn(bool on) {
    magnifierOn_ = on;
    ports_.choices.setOn(choice::kMagnifier, on);
    ports_.window.refresh(QRect(0, 0, pict_.width(), pict_.height()));
}

void Game::setStrongOutlines(bool on) {
    painter_.setStrongOutlines(on);
    ports_.choices.setOn(choice::kStrongOutlines, on);
    Pict_Paint();
}

void Game::Arrange() {
    arrange(ArrangeOrder::Board);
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
    if (button == 2) {
        ports_.window.showPopupMenu();
        return;
    }
    switch (mode_) {
    case GameMode::Play:
        PickUpGroup(session_.board(), geo_, PointerColumn(geo_, x), PointerRow(geo_, y), session_.held());
        break;
    case GameMode::View:
        SetMode(GameMode::Play);
        Pict_Paint();
        break;
    case GameMode::EditBlind:
    case GameMode::EditConnect: {
        const int c = PictureColumn(geo_, x), r = PictureRow(geo_, y);
        if (!IsPictureCell(panelGrid(), c, r)) break;
        if (mode_ == GameMode::EditBlind) {
            if (!ToggleBlindPanel(panelGrid(), c, r)) ShowMessage(msg::Blind);
            editor_.noteEdit();
        } else {
            ConnectPress(panelGrid(), connect_, c, r, (shift & 2) != 0);
        }
        painter_.DrawPictureGrid(boardView(), mode_);
        break;
    }
    default:
        break;
    }
}

void Game::mouseMove(int, int, double x, double y) {
    if (mode_ == GameMode::Play && session_.held().count > 0) {
        const BoardView v = boardView();
        for (const CellDraw& d : MoveHeldGroup(session_.board(), geo_, session_.held(),
                                               PointerColumn(geo_, x), PointerRow(geo_, y)))
            painter_.DrawCell(v, d.cell, d.col, d.row, d.selected);
    } else if (mode_ == GameMode::EditConnect && connect_.dragging) {
        const int c = PictureColumn(geo_, x), r = PictureRow(geo_, y);
        if (!IsPictureCell(panelGrid(), c, r)) return;
        ConnectMove(panelGrid(), connect_, c, r);
        painter_.DrawPictureGrid(boardView(), mode_);
    }
}

void Game::mouseRelease(int, int, double x, double y) {
    if (mode_ == GameMode::Play && session_.held().count > 0) {
        if (DropHeldGroup(session_.board(), geo_, session_.held(), PointerColumn(geo_, x),
                          PointerRow(geo_, y)))
            SettleBoard(true);
    } else if (mode_ == GameMode::EditConnect && connect_.dragging) {
        if (!ConnectRelease(panelGrid(), connect_)) ShowMessage(msg::Connect);
        editor_.noteEdit();
    }
}

void Game::doubleClick() {
    if (mode_ == GameMode::Cleared) StartGame(false);
}

// ---- Keyboard ----------------------------------------------------------------------

void Game::putHeldGroupBack(int col, int row) {
    const QRect r = CellRect(geo_, col, row);
    mouseMove(1, 0, r.left() + geo_.CellW / 2.0, r.top() + geo_.CellH / 2.0);
    DropHeldGroup(session_.board(), geo_, session_.held(), col, row);
    Pict_Paint();
}

// ---- Window sizes -----------------------------------------------------------------

void Game::moveWindow(const TwipsRect& r) {
    sizer_.placeWindow(r);
    resizeSurfaceToWindow();
}

void Game::resizeSurfaceToWindow() {
    const QSize size = sizer_.drawablePixels();
    if (pict_.width() != size.width() || pict_.height() != size.height() || pict_.image().isNull())
        pict_.resize(size.width(), size.height());
}

void Game::sizeWindow(int width, int height, bool keepPosition) {
    moveWindow(sizer_.sizedRect(width, height, keepPosition));
    LayoutBoard();
}

void Game::ApplyWindowSize(int width, int height, bool keepPosition) {
    const BusyGuard busy(busy_);
    sizeWindow(width, height, keepPosition);
    BackSetDraw();
    Pict_Paint();
}

void Game::onResize() {
    if (ports_.window.isMinimized()) return;
    if (sizer_.fitState() != 0) {
        FitWindowToPicture();
        return;
    }
    if (busy_.isSet()) return;
    const QSize drawable = sizer_.drawableTwips();
    ApplyWindowSize(drawable.width(), drawable.height(), true);
}

void Game::FitWindowToPicture() {
    if (ports_.window.isMinimized()) ports_.window.showNormal();
    const BusyGuard busy(busy_);
    const FitResult fit = sizer_.beginFit(document_.picture().width(), document_.picture().height());
    moveWindow(fit.rect);
    sizer_.endFit(fit.fitState);
    BackSetDraw();
}

// ---- Background, music, message ------------------------------------------------------

void Game::BackSet() {
    screen_.loadBack(settings_);
}

void Game::releaseBackPicture() {
    screen_.background().release();
}

void Game::BackSetDraw() {
    screen_.layOutBack(settings_);
}

void Game::setDevicePixelRatio(double ratio) {
    if (screen_.setRatio(ratio, settings_)) Pict_Paint();
}

void Game::PlayBgm(int which, bool loop) {
    ports_.music.PlayBgm(which, loop, settings_.Bgm1, settings_.Bgm2);
}

void Game::CloseMidi() {
    ports_.music.CloseMidi();
}

void Game::PlayWave() {
    ports_.music.PlayWave(settings_.Wave);
}

// ---- Documents --------------------------------------------------------------------------

void Game::tellScratchMoved(const std::optional<PuzzleDocument::ScratchMove>& moved) {
    if (moved) ShowMessage(msg::ScratchDir, {moved->left, moved->why, moved->now});
}

void Game::OpenDocument(const QString& path) {
    switch (ClassifyPath(path)) {
    case PathKind::Puzzle:
        LoadPuzzleFile(path);
        break;
    case PathKind::Picture:
        if (!ImportPicture(path)) ShowMessage(msg::NotOpen);
        break;
    case PathKind::Unsupported:
        ShowMessage(msg::NotOpen);
        break;
    }
}

bool Game::ShowCommonDialog(DialogKind kind) {
    dialogWrapBegin();
    const DialogOutcome outcome = RunCommonDialog(kind, ports_.dialogs, cmnDlg_, document_.path(), settings_,
                                                  appDir_ + QStringLiteral("TSN/"));
    dialogWrapEnd();
    if (outcome == DialogOutcome::Rejected) {
        ShowMessage(msg::NotOpen);
        cmnDlg_.fileName.clear();
    }
    return outcome == DialogOutcome::Confirmed;
}

bool Game::chooseColor(std::int32_t& colour) {
    cmnDlg_.color = colour;
    if (!ShowCommonDialog(DialogKind::Color)) return false;
    colour = cmnDlg_.color;
    return true;
}

// The game in progress is kept before the puzzle is replaced; a file that
// fails to load leaves it exactly as it was.
void Game::LoadPuzzleFile(const QString& path) {
    keepGame();
    std::optional<PuzzleDocument::ScratchMove> moved;
    const LoadedPuzzle loaded = document_.load(path, &moved);
    tellScratchMoved(moved);
    if (loaded.status != LoadStatus::Ok) {
        ShowMessage(QString::fromLatin1(loaded.messageKey()));
        return;
    }
    mode_ = GameMode::Loading;
    ports_.timClear.stop();
    if (!resumeGame()) StartGame(false);
    editor_.beginPuzzle(true);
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
    std::optional<ResumedBoard> resumed = ResumeBoard(*k, geo_, settings_);
    if (!resumed) return false;

    NumberGroups(settings_.ConnectTable, settings_.Px, settings_.Py);
    settings_.BlindTable = resumed->blind;
    session_.resume(*resumed, k->moves, k->elapsedMs);
    if (k->viewing && settings_.ViewAllowed) SetMode(GameMode::View);
    BackSet();
    CloseMidi();
    PlayBgm(1, true);
    Pict_Paint();
    return true;
}

// A game in play goes on under the saved file's key, and is found again when
// the file is opened.
bool Game::SaveFile(const QString& fileName, bool makeFlg) {
    if (!document_.save(fileName, makeFlg)) {
        ShowMessage(msg::SaveErr);
        return false;
    }
    editor_.puzzleSaved();
    session_.rekey(settings_, appDir_);
    showTitle();
    keepGame();
    ShowMessage(msg::Save);
    return true;
}

// A save that fails leaves the document unnamed, so that the next save asks
// for a name again rather than writing silently to a name that never took.
bool Game::saveDocument() {
    QString path = document_.path();
    if (path.isEmpty()) {
        if (!ShowCommonDialog(DialogKind::Save)) return false;
        path = cmnDlg_.fileName;
    }
    return SaveFile(path, true);
}

bool Game::ImportPicture(const QString& path) {
    QString refusal;
    std::optional<PuzzleDocument::ScratchMove> moved;
    const bool read = document_.importPicture(path, &refusal, &moved);
    tellScratchMoved(moved);
    if (!read) return false;
    if (!refusal.isEmpty()) {
        ShowMessage(refusal);
        return true;
    }
    ports_.window.setTitle(document_.caption());
    MakeMain(make_cmd::Start);
    return true;
}

} // namespace tess

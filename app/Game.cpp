#include "app/Game.h"

#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "base/MessageKeys.h"
#include "board/Arith.h"
#include "board/Artwork.h"
#include "document/CommonDialog.h"
#include "document/MediaFile.h"
#include "document/PuzzleFile.h"
#include "document/picture/PictureDecoding.h"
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

// The background's picture decoded again from its file's bytes, once it was let go.
QImage DecodeBackground(const QByteArray& bytes) {
    QImage image;
    QByteArray format;
    QString reason;
    DecodePicture(bytes, &image, &format, &reason);
    return image;
}

} // namespace

Game::Game(GamePorts ports, const QString& appDir)
    : AppDir(appDir.endsWith(QLatin1Char('/')) ? appDir : appDir + QLatin1Char('/')), ports_(ports),
      sizer_(ports.window), background_(DecodeBackground), painter_(Pict, background_.surface()),
      scratch_(AppDir), host_(std::make_unique<GameHost>(*this)),
      textEditor_(std::make_unique<MessageEditor>(*host_)), editor_(*host_), menu_(*host_) {
    Img = BuiltinPicture();
    Pict.setChangedHandler([this](const QRect& r) { ports_.window.refresh(r); });
}

Game::~Game() = default;

BoardView Game::View() {
    bool blind = false;
    for (int r = 0; r < settings.Py && !blind; ++r)
        for (int c = 0; c < settings.Px && !blind; ++c)
            blind = settings.BlindTable(r, c) != 0;
    return BoardView{settings, geo, board, Img, blind ? BlindStrip() : ImgBlind};
}

const QImage& Game::BlindStrip() {
    if (ImgBlind.isNull()) ImgBlind = BlindFaces();
    return ImgBlind;
}

PanelGrid Game::Grid() {
    return PanelGrid{settings.Px, settings.Py, &settings.BlindTable, &settings.ConnectTable};
}

// ---- Start-up and shutdown ----------------------------------------------------

void Game::StartUp(const QStringList& arguments, bool beforeFirstShow) {
    Busy = true;
    scratch_.claim();

    const double dpi = ports_.window.logicalDpi();
    if (dpi > 0) {
        sizer_.SetDotsPerInch(dpi);
        Surface::setDotsPerInch(dpi);
    }
    MeasureFrame();

    const TwipsRect first = sizer_.StartUpRect();
    // A window not yet shown is sized below, and its surface made once, then.
    if (beforeFirstShow)
        sizer_.PlaceWindow(first);
    else
        MoveWindow(first);
    Busy = false;
    // A window not yet on screen gets the resize of its first show now, so
    // that the first document is laid out and drawn once, at its final size:
    // its background is laid out by the document, or by the first paint when
    // none opens.
    if (beforeFirstShow) {
        const QSize drawable = sizer_.DrawableTwips();
        SizeWindow(drawable.width(), drawable.height(), true);
        background_.SetPending();
    }

    MenuMain(QStringLiteral("Init"));
    MakeMain(QStringLiteral("Init"));
    TextMain(QStringLiteral("Init"));

    const QString raw = RawCommandLine(arguments);
    if (!raw.isEmpty()) {
        const QString path = ParseCommandLine(raw);
        switch (ClassifyPath(path)) {
        case PathKind::Puzzle:
            LoadPuzzleFile(path);
            return;
        case PathKind::Picture:
            if (ImportPicture(path)) return;
            break;
        case PathKind::Unsupported:
            ShowDirect(QCoreApplication::translate("tess::Game", "このファイルは読み込めません"),
                       StyleWarning);
            break;
        }
    }
    const QString defaultPuzzle = DefaultPuzzlePath(AppDir);
    if (QFileInfo::exists(defaultPuzzle)) {
        LoadPuzzleFile(defaultPuzzle);
        return;
    }
    StartGame(false);
}

void Game::MeasureFrame() {
    sizer_.MeasureFrame();
}

// The program ends here. An open editor is closed first, as CloseEditors
// would close it but without dealing a game nobody would see; then the game
// turns deaf: the dispatchers return at once (a tool window's late command
// cannot reopen anything or write the scratch files again) and the clear
// animation stops.
void Game::ShutDown() {
    switch (Mode) {
    case GameMode::Edit:
    case GameMode::EditBlind:
    case GameMode::EditConnect:
        editor_.command(QStringLiteral("Close"));
        break;
    case GameMode::EditText:
        textEditor_->command(QStringLiteral("Close"));
        break;
    default:
        break;
    }
    Busy = true;
    ports_.timClear.stop();
    CloseMidi();
    QFile::remove(PictureScratch());
}

// ---- Modes and messages -------------------------------------------------------

void Game::SetMode(GameMode mode) {
    const GameMode old = Mode;
    const auto inPlay = [](GameMode m) { return m == GameMode::Play || m == GameMode::View; };
    if (inPlay(old) && !inPlay(mode) && mode != GameMode::Dialog) CloseMidi();
    if (old == GameMode::Cleared) {
        CloseMidi();
        ports_.timClear.stop();
    }
    if (sizer_.fitState() != 0) {
        const TwipsRect saved = sizer_.LeaveFit();
        ports_.window.showNormal();
        MoveWindow(saved);
        OnResize();
    }
    Mode = mode;
    if (mode == GameMode::EditConnect) connect.mark = 0;
}

void Game::DialogWrapBegin() {
    Pict.setPersistent(true);
    if (Mode == GameMode::Play) SetMode(GameMode::Dialog);
    Pict_Paint();
    if (Mode == GameMode::Dialog) SetMode(GameMode::Play);
}

// The outline goes into the kept image while the box closes; the board is
// then drawn over it again, so that it never stays on screen.
void Game::DialogWrapEnd() {
    Pict.box();
    Pict.setPersistent(false);
    Pict_Paint();
}

int Game::ShowMessage(const QString& key, const QStringList& args) {
    DialogWrapBegin();
    MessageText m = LookUpMessage(key, settings);
    for (const QString& arg : args)
        m.text = m.text.arg(arg);
    const int answer = ports_.boxes.show(m.text, m.style, MessageTitle());
    DialogWrapEnd();
    return answer;
}

int Game::ShowDirect(const QString& text, int style) {
    return ports_.boxes.show(text, style, MessageTitle());
}

void Game::CloseEditors() {
    switch (Mode) {
    case GameMode::Edit:
    case GameMode::EditBlind:
    case GameMode::EditConnect:
        MakeMain(QStringLiteral("Run"));
        break;
    case GameMode::EditText:
        TextMain(QStringLiteral("Close"));
        StartGame(false);
        break;
    default:
        break;
    }
}

// ---- Dispatchers ---------------------------------------------------------------

void Game::MakeMain(const QString& command) {
    if (!Busy) editor_.command(command);
}

void Game::MenuMain(const QString& command) {
    if (!Busy) menu_.command(command);
}

void Game::TextMain(const QString& command) {
    if (!Busy) textEditor_->command(command);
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
    in.pictureWidth = Img.width();
    in.pictureHeight = Img.height();
    in.twipsPerPixelX = sizer_.twipsPerPixelX();
    in.twipsPerPixelY = sizer_.twipsPerPixelY();
    in.px = settings.Px;
    in.py = settings.Py;
    in.surfaceWidth = Pict.width();
    in.surfaceHeight = Pict.height();
    tess::LayoutBoard(geo, in);
    BoardLaidOut = true;
}

void Game::StartGame(bool largerBoard) {
    const PanelGrid grid = Grid();
    bool dealt = false;
    for (int restart = 0; restart <= kMaxDealRestarts && !dealt; ++restart) {
        SetMode(settings.ViewAllowed ? GameMode::View : GameMode::Play);
        geo.PictureSpan = largerBoard ? 160 : 240;
        held.count = 0;
        LayoutBoard();
        // The background does not depend on the board's size: a restart
        // would only read the same file again.
        if (restart == 0) BackSet();
        const int groups = NumberGroups(settings.ConnectTable, settings.Px, settings.Py);
        CloseMidi();
        dealt = DealPanels(board, geo, grid, groups, ports_.random);
        largerBoard = true;
    }
    if (!dealt) {
        board = Board();
        Pict_Paint();
        ShowMessage(msg::DealErr);
        return;
    }
    PlayBgm(1, true);
    SettleBoard(false);
}

void Game::Pict_Paint() {
    if (background_.pending()) BackSetDraw();
    const BoardView v = View();
    switch (Mode) {
    case GameMode::Play:
    case GameMode::Dialog:
        painter_.PaintBoard(v);
        break;
    case GameMode::View:
    case GameMode::Edit:
    case GameMode::EditBlind:
    case GameMode::EditConnect:
        painter_.CopyBackBuffer();
        painter_.DrawPictureGrid(v, Mode);
        painter_.DrawStatusBanner(Mode);
        break;
    case GameMode::Cleared:
    case GameMode::EditText:
        if (ports_.timClear.isActive()) break;
        if (sizer_.fitState() == 1) painter_.CopyBackBuffer();
        // Unscaled at a whole pixel: only the rows that land on the surface are copied.
        Pict.blit(int(idiv(Pict.width() - Img.width(), 2)), int(idiv(Pict.height() - Img.height(), 2)), Img,
                  Img.rect());
        DrawMessage();
        break;
    case GameMode::Loading:
        break;
    }
}

void Game::SettleBoard(bool userMove) {
    const PanelGrid grid = Grid();
    if (!settings.Joint && userMove) {
        const bool complete = IsCompleteAsBlock(board, geo, grid);
        PlayWave();
        if (complete) BeginClear();
        Pict_Paint();
        return;
    }
    const int count = SettleJoins(board, geo, grid);
    if (userMove && count != JoinCount) PlayWave();
    JoinCount = count;
    Pict_Paint();
    if (count == 2 * settings.Px * settings.Py) BeginClear();
}

void Game::BeginClear() {
    ClearFrame = 0;
    SetMode(GameMode::Cleared);
    FitWindowToPicture();
    ports_.timClear.start();
    TextChecked = true;
}

void Game::ClearTick() {
    const ClearFrameRect f = ClearAnimationFrame(ClearFrame, settings.Px, settings.Py, geo.CellW, geo.CellH,
                                                 Img.width(), Img.height(), Pict.width(), Pict.height());
    if (f.clearBackground) painter_.CopyBackBuffer();
    const QImage& source =
        clearLevels_.ForTarget(Img, QSize(f.width, f.height), QSize(Pict.width(), Pict.height()));
    Pict.copy(QRectF(f.left, f.top, f.width, f.height), source);
    if (ClearFrame >= 30) {
        ports_.timClear.stop();
        PlayBgm(2, false);
        Pict_Paint();
    } else {
        ++ClearFrame;
    }
}

bool Game::ClearRunning() const {
    return ports_.timClear.isActive();
}

void Game::Arrange() {
    SetMode(GameMode::Play);
    ArrangePanels(board, geo);
    SettleBoard(true);
}

// ---- Mouse -----------------------------------------------------------------------

void Game::MousePress(int button, int shift, double x, double y) {
    if (button == 2) {
        ports_.window.showPopupMenu();
        return;
    }
    switch (Mode) {
    case GameMode::Play:
        PickUpGroup(board, geo, PointerColumn(geo, x), PointerRow(geo, y), held);
        break;
    case GameMode::View:
        SetMode(GameMode::Play);
        Pict_Paint();
        break;
    case GameMode::EditBlind:
    case GameMode::EditConnect: {
        const int c = PictureColumn(geo, x), r = PictureRow(geo, y);
        if (!IsPictureCell(Grid(), c, r)) break;
        if (Mode == GameMode::EditBlind) {
            if (!ToggleBlindPanel(Grid(), c, r)) ShowMessage(msg::Blind);
        } else {
            ConnectPress(Grid(), connect, c, r, (shift & 2) != 0);
        }
        painter_.DrawPictureGrid(View(), Mode);
        break;
    }
    default:
        break;
    }
}

void Game::MouseMove(int, int, double x, double y) {
    if (Mode == GameMode::Play && held.count > 0) {
        const BoardView v = View();
        for (const CellDraw& d : MoveHeldGroup(board, geo, held, PointerColumn(geo, x), PointerRow(geo, y)))
            painter_.DrawCell(v, d.cell, d.col, d.row, d.selected);
    } else if (Mode == GameMode::EditConnect && connect.dragging) {
        const int c = PictureColumn(geo, x), r = PictureRow(geo, y);
        if (!IsPictureCell(Grid(), c, r)) return;
        ConnectMove(Grid(), connect, c, r);
        painter_.DrawPictureGrid(View(), Mode);
    }
}

void Game::MouseRelease(int, int, double x, double y) {
    if (Mode == GameMode::Play && held.count > 0) {
        if (DropHeldGroup(board, geo, held, PointerColumn(geo, x), PointerRow(geo, y))) SettleBoard(true);
    } else if (Mode == GameMode::EditConnect && connect.dragging) {
        if (!ConnectRelease(Grid(), connect)) ShowMessage(msg::Connect);
    }
}

void Game::DoubleClick() {
    if (Mode == GameMode::Cleared) StartGame(false);
}

// ---- Window sizes -----------------------------------------------------------------

void Game::MoveWindow(const TwipsRect& r) {
    sizer_.PlaceWindow(r);
    ResizeSurfaceToWindow();
}

void Game::ResizeSurfaceToWindow() {
    const QSize size = sizer_.DrawablePixels();
    if (Pict.width() != size.width() || Pict.height() != size.height() || Pict.image().isNull())
        Pict.resize(size.width(), size.height());
}

void Game::SizeWindow(int width, int height, bool keepPosition) {
    MoveWindow(sizer_.SizedRect(width, height, keepPosition));
    LayoutBoard();
}

void Game::ApplyWindowSize(int width, int height, bool keepPosition) {
    Busy = true;
    SizeWindow(width, height, keepPosition);
    BackSetDraw();
    Pict_Paint();
    Busy = false;
}

void Game::OnResize() {
    if (ports_.window.isMinimized()) return;
    if (sizer_.fitState() != 0) {
        FitWindowToPicture();
        return;
    }
    if (Busy) return;
    const QSize drawable = sizer_.DrawableTwips();
    ApplyWindowSize(drawable.width(), drawable.height(), true);
    Busy = false;
}

void Game::FitWindowToPicture() {
    if (ports_.window.isMinimized()) ports_.window.showNormal();
    Busy = true;
    const FitResult fit = sizer_.BeginFit(Img.width(), Img.height());
    MoveWindow(fit.rect);
    sizer_.EndFit(fit.fitState);
    BackSetDraw();
    Busy = false;
}

void Game::WindowStandard() {
    const QSize size = sizer_.StandardSize();
    ApplyWindowSize(size.width(), size.height(), false);
}

void Game::WindowSmaller() {
    const QSize size = sizer_.SmallerSize();
    ApplyWindowSize(size.width(), size.height(), false);
}

void Game::WindowBigger() {
    const QSize size = sizer_.BiggerSize();
    ApplyWindowSize(size.width(), size.height(), false);
}

void Game::WindowLargest() {
    const QSize size = sizer_.LargestSize();
    ApplyWindowSize(size.width(), size.height(), false);
}

// ---- Background, music, message ------------------------------------------------------

void Game::BackSet() {
    if (!settings.Back.isEmpty()) {
        const std::optional<QByteArray> bytes = ReadRegularFile(settings.Back, kMaxPictureFileBytes);
        QImage loaded;
        QByteArray format;
        QString reason;
        if (bytes && DecodePicture(*bytes, &loaded, &format, &reason)) {
            background_.SetPicture(loaded, *bytes);
            BackSetDraw();
            return;
        }
    }
    settings.Back.clear();
    BackSetDraw();
}

void Game::ReleaseBackPicture() {
    background_.Release();
}

void Game::BackSetDraw() {
    background_.LayOut(settings, Pict.width(), Pict.height());
}

void Game::DrawMessage() {
    if (Mode == GameMode::Cleared && !(settings.TextFlg && !ports_.timClear.isActive() && TextChecked))
        return;
    DrawMessageText(Pict, settings);
}

void Game::PlayBgm(int which, bool loop) {
    ports_.music.PlayBgm(which, loop, settings.Bgm1, settings.Bgm2);
}

void Game::CloseMidi() {
    ports_.music.CloseMidi();
}

void Game::PlayWave() {
    ports_.music.PlayWave(settings.Wave);
}

// ---- Documents --------------------------------------------------------------------------

QString Game::PictureScratch() const {
    return scratch_.pictureScratch();
}

QString Game::ScratchDir() const {
    return scratch_.folder();
}

bool Game::MoveScratchAside(const QString& why) {
    const QString left = scratch_.moveAside();
    if (left.isEmpty()) return false;
    ShowMessage(msg::ScratchDir, {left, why, scratch_.folder()});
    return true;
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

bool Game::ShowCommonDialog(const QString& kind) {
    DialogWrapBegin();
    const DialogOutcome outcome =
        RunCommonDialog(kind, ports_.dialogs, CmnDlg, DocPath, settings, AppDir + QStringLiteral("TSN/"));
    DialogWrapEnd();
    if (outcome == DialogOutcome::Rejected) {
        ShowMessage(msg::NotOpen);
        CmnDlg.fileName.clear();
    }
    return outcome == DialogOutcome::Confirmed;
}

// A file that fails to load leaves the game in progress exactly as it was:
// the whole file is read and checked before anything changes.
void Game::LoadPuzzleFile(const QString& path) {
    LoadedPuzzle loaded = ReadPuzzleFile(path, AppDir, settings, ScratchDir());
    if (loaded.scratchFailed && MoveScratchAside(loaded.reason))
        loaded = ReadPuzzleFile(path, AppDir, settings, ScratchDir());
    if (loaded.status != LoadStatus::Ok) {
        ShowMessage(QString::fromLatin1(loaded.messageKey()));
        return;
    }
    Mode = GameMode::Loading;
    ports_.timClear.stop();
    settings = loaded.settings;
    Img = loaded.picture;
    SetDocumentTitle(path);
    StartGame(false);
}

void Game::SaveFile(const QString& fileName, bool makeFlg) {
    QString reason;
    if (!WritePuzzleFile(fileName, settings, makeFlg, AppDir, &reason, ScratchDir())) {
        ShowMessage(msg::SaveErr);
        return;
    }
    SetDocumentTitle(fileName);
    ShowMessage(msg::Save);
}

bool Game::ImportPicture(const QString& path) {
    // Only what a puzzle file can carry is a picture, whatever the name says;
    // the bytes that were checked are the ones the scratch copy keeps.
    const std::optional<QByteArray> bytes = ReadRegularFile(path, kMaxPictureFileBytes);
    QImage work;
    QByteArray format;
    QString reason;
    if (!bytes || !DecodePicture(*bytes, &work, &format, &reason)) return false;
    const QString refusal = PictureRefusalKey(work.size());
    if (!refusal.isEmpty()) {
        ShowMessage(refusal);
        return true;
    }
    // The scratch file is replaced only once the copy is whole, so that a
    // failed copy leaves the open puzzle's picture there for its next save.
    if (!ReplaceScratchCopy(PictureScratch(), *bytes, &reason) &&
        !(MoveScratchAside(reason) && ReplaceScratchCopy(PictureScratch(), *bytes, &reason)))
        return false;
    Img = work;
    DocPath.clear();
    ports_.window.setTitle(QStringLiteral("Tessarune"));
    MakeMain(QStringLiteral("Start"));
    return true;
}

void Game::SetDocumentTitle(const QString& path) {
    DocPath = path;
    ports_.window.setTitle(DocumentCaption(path));
}

} // namespace tess

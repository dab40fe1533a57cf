#include "app/FormMain.h"

#include "app/QtHelp.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <chrono>
#include <cmath>
#include <optional>

namespace tess {

namespace {

int ButtonCode(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int ButtonsCode(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

int ShiftCode(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

// The keys of the board; Ctrl and Alt keys are the menus'.
std::optional<Game::BoardKey> BoardKeyOf(const QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
    switch (e->key()) {
    case Qt::Key_Left:
        return Game::BoardKey::Left;
    case Qt::Key_Right:
        return Game::BoardKey::Right;
    case Qt::Key_Up:
        return Game::BoardKey::Up;
    case Qt::Key_Down:
        return Game::BoardKey::Down;
    case Qt::Key_Space:
        return Game::BoardKey::Space;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Game::BoardKey::Enter;
    case Qt::Key_Escape:
        return Game::BoardKey::Escape;
    case Qt::Key_Tab:
        return e->modifiers() & Qt::ShiftModifier ? Game::BoardKey::Previous : Game::BoardKey::Next;
    case Qt::Key_Backtab:
        return Game::BoardKey::Previous;
    default:
        return std::nullopt;
    }
}

} // namespace

PictWidget::PictWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);
}

void PictWidget::setGame(Game* game) {
    game_ = game;
    followRatio();
}

// The board is drawn at the screen's device pixels; a window moved to a
// screen of another density gets a board drawn afresh at the new one.
void PictWidget::followRatio() {
    if (game_) game_->setDevicePixelRatio(devicePixelRatioF());
}

bool PictWidget::event(QEvent* e) {
    if (e->type() == QEvent::ScreenChangeInternal) followRatio();
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (e->type() == QEvent::DevicePixelRatioChange) followRatio();
#endif
    return QWidget::event(e);
}

void PictWidget::paintEvent(QPaintEvent* e) {
    if (!game_) return;
    // A ratio that changed with no event to say so (the screen's scale set
    // anew) shows at the latest here, since the window is painted afresh.
    if (devicePixelRatioF() != game_->boardSurface().ratio()) followRatio();
    QPainter p(this);
    const Surface& board = game_->boardSurface();
    const double ratio = board.ratio();
    // From here on the painter works in the surface's device pixels, which
    // go to the screen as they are.
    if (ratio != 1.0) p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    // Part by part: the lens's old and new places may lie far apart. Each
    // part takes every device pixel it touches. Under the lens the board is
    // not drawn, as the lens covers it whole.
    const bool lens = magnifier_.shown() && magnifier_.lens().intersects(e->rect());
    for (const QRect& r : lens ? e->region().subtracted(magnifier_.lens()) : e->region()) {
        const QRect d = ratio == 1.0
                            ? r
                            : QRect(QPoint(int(std::floor(r.x() * ratio)), int(std::floor(r.y() * ratio))),
                                    QPoint(int(std::ceil((r.x() + r.width()) * ratio)) - 1,
                                           int(std::ceil((r.y() + r.height()) * ratio)) - 1))
                                  .intersected(board.image().rect());
        p.drawImage(d.topLeft(), board.image(), d);
    }
    const QRect frame = game_->boardCursorFrame();
    if (frame.intersects(e->rect())) cursorFrame_.draw(p, frame, ratio);
    if (lens) magnifier_.paint(p, board.image(), ratio);
    if (!painted_) {
        painted_ = true;
        emit firstPainted();
    }
}

void PictWidget::mousePressEvent(QMouseEvent* e) {
    if (!game_) return;
    game_->hideBoardCursor();
    game_->mousePress(ButtonCode(e->button()), ShiftCode(e->modifiers()), e->position().x(),
                      e->position().y());
    moveLens(e->position().toPoint());
    narrate();
    emit acted();
}

void PictWidget::mouseMoveEvent(QMouseEvent* e) {
    if (!game_) return;
    game_->hideBoardCursor();
    game_->mouseMove(ButtonsCode(e->buttons()), ShiftCode(e->modifiers()), e->position().x(),
                     e->position().y());
    moveLens(e->position().toPoint());
}

void PictWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (!game_) return;
    game_->hideBoardCursor();
    game_->mouseRelease(ButtonCode(e->button()), ShiftCode(e->modifiers()), e->position().x(),
                        e->position().y());
    narrate();
    emit acted();
}

void PictWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!game_ || e->button() != Qt::LeftButton) return;
    game_->hideBoardCursor();
    game_->doubleClick();
    narrate();
    emit acted();
}

void PictWidget::keyPressEvent(QKeyEvent* e) {
    const std::optional<Game::BoardKey> key = BoardKeyOf(e);
    if (!game_ || !key) {
        QWidget::keyPressEvent(e);
        return;
    }
    const bool dropping =
        game_->boardCursor().holding() && (*key == Game::BoardKey::Space || *key == Game::BoardKey::Enter);
    if (!game_->boardKey(*key)) {
        QWidget::keyPressEvent(e);
        return;
    }
    if (dropping && game_->boardCursor().holding()) narration_.dropRefused();
    moveLens();
    narrate();
    emit acted();
}

void PictWidget::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    if (magnifier_.shown() && game_ && game_->boardCursorFrame().isEmpty()) update(magnifier_.hide());
}

void PictWidget::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    update(magnifier_.hide());
}

void PictWidget::moveLens(std::optional<QPoint> pointer) {
    if (!game_ || !game_->magnifierOn()) {
        if (magnifier_.shown()) update(magnifier_.hide());
        return;
    }
    std::optional<LensAim> aim = AimAtKeys(*game_, rect());
    if (!aim && !pointer) {
        const QPoint at = mapFromGlobal(QCursor::pos());
        if (rect().contains(at) && underMouse()) pointer = at;
    }
    if (!aim && pointer) aim = AimAtPointer(*game_, *pointer, rect());
    update(aim ? magnifier_.follow(rect(), aim->hot, aim->keep, aim->landing) : magnifier_.hide());
}

// A lens that shows the changed part is drawn again with it; the magnifier
// turned on or off shows or takes away the lens.
void PictWidget::boardChanged(const QRect& changed) {
    update(changed);
    if (!game_) return;
    if (game_->magnifierOn() != lensOn_) {
        lensOn_ = game_->magnifierOn();
        moveLens();
    } else if (magnifier_.shows(changed))
        update(magnifier_.lens());
}

void PictWidget::narrate() {
    if (game_) TellBoardChanges(this, narration_.update(*game_));
}

namespace {

QStringList LocalFiles(const QMimeData* data) {
    QStringList paths;
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile()) paths.push_back(url.toLocalFile());
    return paths;
}

} // namespace

// Only a drag that carries files is taken; text and the like are refused at
// the door.
void PictWidget::dragEnterEvent(QDragEnterEvent* e) {
    if (!LocalFiles(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void PictWidget::dropEvent(QDropEvent* e) {
    const QStringList paths = LocalFiles(e->mimeData());
    if (paths.isEmpty()) return;
    e->acceptProposedAction();
    emit filesDropped(paths);
}

FormMain::FormMain(const QString& appDir, std::unique_ptr<MessageBoxes> boxes, std::uint64_t seed,
                   std::unique_ptr<DialogPort> dialogs, std::unique_ptr<HelpPort> help,
                   std::unique_ptr<PlayerChoices> choices)
    : pict_(new PictWidget(this)), boxes_(boxes ? std::move(boxes) : std::make_unique<QtMessageBoxes>(this)),
      random_(seed ? seed : std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count())),
      choices_(choices ? std::move(choices) : std::make_unique<SettingsPlayerChoices>()),
      dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtDialogs>(this)),
      help_(help ? std::move(help) : std::make_unique<QtHelp>(this)) {
    setWindowTitle(QStringLiteral("Tessarune"));
    // The board's own account for assistive technology, installed once for
    // every main window.
    static const bool boardAccessible = (QAccessible::installFactory(BoardAccessibleFactory), true);
    Q_UNUSED(boardAccessible);
    // No maximise button: the window keeps its own square sizes (the window
    // menu's "最大" among them) and is resized by its border.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setCentralWidget(pict_);
    timClear_ = std::make_unique<QtIntervalTimer>(30, [this] {
        game_->clearTick();
        syncMarks();
    });
    timBgm_ = std::make_unique<QtIntervalTimer>(30, [this] { music_->tick(); });
    // The sound gets ready once the first frame is out, so that nothing of it
    // stands between the start and the board on screen; the decoded
    // background, laid out by then, is let go first. With the sound switched
    // off the device waits until it is switched on.
    sound_ = SoundSystem::createIdle([] { QApplication::beep(); });
    connect(
        pict_, &PictWidget::firstPainted, this,
        [this] {
            game_->releaseBackPicture();
            sound_->start();
        },
        Qt::QueuedConnection);
    music_ = std::make_unique<Music>(sound_->midi(), sound_->wave(), *timBgm_, sound_.get());
    game_ = std::make_unique<Game>(
        GamePorts{*boxes_, *this, random_, *timClear_, *music_, *dialogs_, clock_, *choices_}, appDir);
    pict_->setGame(game_.get());
    commands_ = std::make_unique<MenuCommands>(*game_, *this, *help_);
    buildMenus();
    connect(pict_, &PictWidget::filesDropped, this, &FormMain::filesDropped);
    connect(pict_, &PictWidget::acted, this, &FormMain::syncMarks);
    pict_->setFocus();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::geometryChanged, this, &FormMain::syncMarks);
    // The tool windows are built when first opened: most sessions open few
    // of them, and none is needed before the first frame.
    game_->setWindowMakers(
        [this] {
            make_ = std::make_unique<FormMake>(dispatcher(&Game::MakeMain), this);
            return make_.get();
        },
        [this] {
            menu_ = std::make_unique<FormMenu>(dispatcher(&Game::MenuMain), this);
            return menu_.get();
        },
        [this] { return formText(); });
    resize(480, 480 + menuBar()->sizeHint().height());
    syncMarks();
}

// The members, the game among them, are gone before QObject's own destructor
// would cut the connection from the screen: it is cut first, so that it never
// reaches a window half destroyed.
FormMain::~FormMain() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) disconnect(screen, nullptr, this, nullptr);
}

void FormMain::startUp(const QStringList& arguments) {
    // Before the window is first shown the menu bar and the board have no
    // places yet; the layout gives them theirs, so that the frame can be
    // measured and the window maps once, at its final size, with the board.
    const bool beforeFirstShow = !isVisible();
    if (beforeFirstShow) layout()->activate();
    game_->startUp(arguments, beforeFirstShow);
    if (!beforeFirstShow) game_->onResize();
    startFrame_ = frameGeometry().size() - geometry().size();
    syncMarks();
}

// Its places are twips, known once start-up has measured the screen.
FormText* FormMain::formText() {
    if (!formText_)
        formText_ = std::make_unique<FormText>(
            dispatcher(&Game::TextMain),
            QSize(game_->windowSizer().twipsPerPixelX(), game_->windowSizer().twipsPerPixelY()), this);
    return formText_.get();
}

// What a tool window's control changes may be what the menu rules read: the
// mode, the puzzle's flags, the window fitted to the picture.
std::function<void(const QString&)> FormMain::dispatcher(void (Game::*dispatch)(const QString&)) {
    return [this, dispatch](const QString& command) {
        (game_.get()->*dispatch)(command);
        syncMarks();
    };
}

// A window manager adds its frame only once the window is on screen; the
// frame measured before then is corrected once, when it turns up.
void FormMain::correctFrame() {
    if (frameCorrected_ || !isVisible() || !game_) return;
    if (frameGeometry().size() - geometry().size() == startFrame_) return;
    frameCorrected_ = true;
    game_->measureFrame();
    game_->onResize();
}

// Every menu gets all of its items at once, each holding its own shortcut,
// which the menu shows at the item's right. The popups are built with them;
// they are never shown in the menu bar.
void FormMain::buildMenus() {
    for (const MenuTable& table : MenuLayout()) {
        auto* m = new QMenu(ShownCaption(table.caption), this);
        m->setObjectName(table.name);
        menus_.insert(table.name, m);
        for (const MenuRow& item : table.items) {
            if (item.caption == QStringLiteral("-")) {
                m->addSeparator()->setObjectName(item.name);
                continue;
            }
            QAction* action = m->addAction(ShownCaption(item.caption));
            action->setObjectName(item.name);
            action->setShortcut(QKeySequence(item.shortcut));
            if (!item.alternate.isEmpty())
                action->setShortcuts({QKeySequence(item.shortcut), QKeySequence(item.alternate)});
            action->setCheckable(item.checkable);
            items_.insert(item.name, action);
            if (item.command == MenuCommand::Close)
                connect(action, &QAction::triggered, this, &QWidget::close);
            else
                connect(action, &QAction::triggered, this, [this, c = item.command] {
                    commands_->run(c);
                    syncMarks();
                    pict_->narrate();
                });
        }
        if (table.popup) continue;
        connect(m, &QMenu::aboutToShow, this, &FormMain::syncMarks);
        menuBar()->addMenu(m);
    }
}

// Every item's marks as the menu rules give them for the game's state now.
// Setting a mark to what it is already costs nothing, so this runs after
// anything that may have changed what the rules read.
void FormMain::syncMarks() {
    const MenuState state = commands_->state();
    for (const MenuTable& table : MenuLayout()) {
        if (!table.rules) continue;
        for (const ItemMarks& marks : table.rules(state)) {
            const MenuRow* row = table.row(marks.item);
            QAction* action = row ? items_.value(row->name) : nullptr;
            if (!action) continue;
            action->setEnabled(marks.enabled);
            action->setChecked(marks.checked);
            action->setVisible(marks.visible);
        }
    }
}

void FormMain::filesDropped(const QStringList& paths) {
    activateWindow();
    pict_->setFocus();
    commands_->dropFiles(paths);
    syncMarks();
}

QSize FormMain::screenSize() const {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->size() : QSize(1024, 768);
}

double FormMain::logicalDpi() const {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInch() : 96.0;
}

QRect FormMain::windowRect() const {
    return frameGeometry();
}

QSize FormMain::drawableSize() const {
    return pict_->size();
}

void FormMain::setWindowRect(const QRect& outer) {
    const QSize frame = frameGeometry().size() - geometry().size();
    move(outer.topLeft());
    resize(outer.size() - frame);
}

bool FormMain::isMinimized() const {
    return QMainWindow::isMinimized();
}

void FormMain::showNormal() {
    QMainWindow::showNormal();
}

void FormMain::setTitle(const QString& title) {
    setWindowTitle(title);
    pict_->narrate();
}

void FormMain::showPopupMenu() {
    const QString name = PopupForMode(game_->mode());
    if (name.isEmpty()) return;
    syncMarks();
    menu(name)->popup(QCursor::pos());
}

void FormMain::activateToolWindow(ToolWindow which) {
    QWidget* tool = which == ToolWindow::PuzzleEditor ? static_cast<QWidget*>(make_.get()) : formText_.get();
    if (!tool || !tool->isVisible()) return;
    tool->raise();
    tool->activateWindow();
}

void FormMain::refresh(const QRect& changed) {
    pict_->boardChanged(changed);
}

// A key is matched against the shortcuts only after the window has been
// offered it as a shortcut override: the rules run then, as they do when a
// menu drops down, so that an item's key acts exactly when the item would be
// enabled in its opened menu.
bool FormMain::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) syncMarks();
    return QMainWindow::event(e);
}

void FormMain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // A maximised window is given its own size in changeEvent, which the
    // sizes the window manager gives it on the way are no size of the
    // player's.
    if (game_ && isVisible() && !maximised_.moved(*this)) game_->onResize();
    correctFrame();
    syncMarks();
}

void FormMain::moveEvent(QMoveEvent* e) {
    QMainWindow::moveEvent(e);
    if (maximised_.moved(*this)) return;
    correctFrame();
}

// Minimised and restored: the play time stops and goes on. The window has no
// maximise button, but a window manager may maximise it all the same (some
// offer it whatever the window's hints say): the maximised state is taken
// back at once, and the window gets the size the game gives a maximise.
void FormMain::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange || !game_) return;
    if (maximised_.refuse(*this)) {
        game_->windowMaximised();
        maximised_.owe(geometry());
        syncMarks();
    }
    game_->windowStateChanged();
}

// Closing the main window, by its close box or by 終了, ends the program
// whatever tool window is open: the game shuts down, closing an open editor
// first, and the application quits; no window is left to refuse or to act.
// Only a question about unsaved edits answered キャンセル keeps it open.
void FormMain::closeEvent(QCloseEvent* e) {
    if (!game_->settleUnsavedEdits()) {
        e->ignore();
        return;
    }
    game_->shutDown();
    e->accept();
    QCoreApplication::quit();
}

} // namespace tess

#include "app/FormMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <chrono>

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

} // namespace

PictWidget::PictWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);
}

void PictWidget::paintEvent(QPaintEvent* e) {
    if (!game_) return;
    QPainter p(this);
    p.drawImage(e->rect(), game_->Pict.image(), e->rect());
}

void PictWidget::mousePressEvent(QMouseEvent* e) {
    if (game_)
        game_->MousePress(ButtonCode(e->button()), ShiftCode(e->modifiers()), e->position().x(),
                          e->position().y());
}

void PictWidget::mouseMoveEvent(QMouseEvent* e) {
    if (game_)
        game_->MouseMove(ButtonsCode(e->buttons()), ShiftCode(e->modifiers()), e->position().x(),
                         e->position().y());
}

void PictWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (game_)
        game_->MouseRelease(ButtonCode(e->button()), ShiftCode(e->modifiers()), e->position().x(),
                            e->position().y());
}

void PictWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    if (game_ && e->button() == Qt::LeftButton) game_->DoubleClick();
}

FormMain::FormMain(const QString& appDir, std::unique_ptr<MessageBoxes> boxes, std::uint64_t seed)
    : pict_(new PictWidget(this)), boxes_(boxes ? std::move(boxes) : std::make_unique<QtMessageBoxes>(this)),
      random_(seed ? seed : std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count())) {
    setWindowTitle(QStringLiteral("Tessarune"));
    setCentralWidget(pict_);
    buildMenus();
    timClear_ = std::make_unique<QtIntervalTimer>(30, [this] { game_->ClearTick(); });
    timBgm_ = std::make_unique<QtIntervalTimer>(30, [this] { music_->tick(); });
    dialogs_ = std::make_unique<QtDialogs>(this);
    sound_ = SoundSystem::create([] { QApplication::beep(); });
    music_ = std::make_unique<Music>(sound_->midi(), sound_->wave(), *timBgm_);
    game_ =
        std::make_unique<Game>(GamePorts{*boxes_, *this, random_, *timClear_, *music_, *dialogs_}, appDir);
    pict_->setGame(game_.get());
    resize(480, 480 + menuBar()->sizeHint().height());
}

FormMain::~FormMain() = default;

void FormMain::startUp(const QStringList& arguments) {
    game_->StartUp(arguments);
    game_->OnResize();
}

void FormMain::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    QAction* close = file->addAction(QStringLiteral("終了(&X)"));
    close->setObjectName(QStringLiteral("mClose"));
    close->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    connect(close, &QAction::triggered, this, &QWidget::close);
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
}

void FormMain::showPopupMenu() {}

void FormMain::refresh(const QRect& changed) {
    pict_->update(changed);
}

void FormMain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    if (game_ && isVisible()) game_->OnResize();
}

void FormMain::closeEvent(QCloseEvent* e) {
    game_->ShutDown();
    e->accept();
}

} // namespace tess

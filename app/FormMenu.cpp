#include "app/FormMenu.h"

#include "editor/FramedWindow.h"
#include "editor/KeyboardControls.h"
#include "editor/MenuNames.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace tess {

namespace {

QRect Pixels(int left, int top, int width, int height, int tppX, int tppY) {
    return QRect(left / tppX, top / tppY, width / tppX, height / tppY);
}

} // namespace

FormMenu::FormMenu(std::function<void(const QString&)> sink, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      send_(std::move(sink)), list_(new QListWidget(this)),
      open_(new QPushButton(QCoreApplication::translate("tess::FormMenu", "参照(&O)"), this)),
      status_(new QLabel(this)),
      run_(new QPushButton(QCoreApplication::translate("tess::FormMenu", "決定(&R)"), this)),
      close_(new QPushButton(QCoreApplication::translate("tess::FormMenu", "閉じる(&C)"), this)) {
    setObjectName(QStringLiteral("FormMenu"));
    setWindowTitle(QCoreApplication::translate("tess::FormMenu", "メニュー"));
    setModal(true);
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    list_->setObjectName(form_menu::LstMenu);
    open_->setObjectName(form_menu::CbOpen);
    status_->setObjectName(form_menu::LbStatus);
    run_->setObjectName(form_menu::CbRun);
    close_->setObjectName(form_menu::CbClose);
    status_->setFrameShape(QFrame::Box);
    status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A framed label's own indent (half an "x") goes on its top edge too;
    // a fixed one lets the height below count it.
    status_->setIndent(2);
    status_->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    open_->setAutoDefault(false);
    close_->setAutoDefault(false);
    run_->setDefault(true);
    list_->setAccessibleName(QCoreApplication::translate("tess::FormMenu", "パズルの一覧"));
    NameButtonsByCaption(*this);
    connect(list_, &QListWidget::currentRowChanged, this, [this] { send_(menu_cmd::List); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { send_(menu_cmd::Run); });
    connect(open_, &QPushButton::clicked, this, [this] { send_(menu_cmd::Sansyo); });
    connect(run_, &QPushButton::clicked, this, [this] { send_(menu_cmd::Run); });
    connect(close_, &QPushButton::clicked, this, [this] { send_(menu_cmd::Close); });
}

void FormMenu::create(int tppX, int tppY) {
    list_->clear();
    status_->clear();
    run_->setEnabled(true);
    list_->setGeometry(Pixels(120, 120, 1800, 2760, tppX, tppY));
    open_->setGeometry(Pixels(2040, 120, 1815, 495, tppX, tppY));
    // The five lines of the status always show, in whatever line spacing the
    // fixed-pitch font has here. The Japanese glyphs may come from another
    // font than the Latin ones, with taller lines, so the height is measured
    // on Japanese lines rather than taken from the font's own spacing; there
    // is room above the run button.
    QRect status = Pixels(2040, 720, 1815, 1020, tppX, tppY);
    const QString fiveLines = QStringLiteral("ピース\n完成図表示\nパネル結合\nメッセージ\n編集");
    const int needed = status_->fontMetrics()
                           .boundingRect(QRect(0, 0, status.width(), 1000), Qt::AlignLeft, fiveLines)
                           .height();
    status.setHeight(std::max(status.height(), needed + 2 * status_->frameWidth() + status_->indent()));
    status_->setGeometry(status);
    run_->setGeometry(Pixels(2040, 1830, 1815, 495, tppX, tppY));
    close_->setGeometry(Pixels(2040, 2400, 1815, 495, tppX, tppY));
    // The inside holds the controls with their margins; the frame comes on top.
    setFixedSize(3900 / tppX, 3000 / tppY);
}

void FormMenu::showWindow() {
    list_->setFocus();
    exec();
}

void FormMenu::closeWindow() {
    done(QDialog::Accepted);
}

bool FormMenu::isMinimized() const {
    return QDialog::isMinimized();
}

QRect FormMenu::windowRect() const {
    return frameGeometry();
}

// The place is the frame's, as windowRect gives it. Qt hands the first place
// of a native window to the window manager as the frame's, but takes a later
// one as the inside's, placed by a frame it forgot when the menu was last
// closed; so a menu that has been on screen gets a new native window first.
// The frame, taken to be as wide as the main window's, is kept on the screen:
// the main window's place, which the first opening starts from, may lie
// partly off it.
void FormMenu::moveTo(QPoint outerTopLeft) {
    if (!isVisible() && testAttribute(Qt::WA_WState_Created)) destroy();
    const QWidget* main = parentWidget() ? parentWidget()->window() : this;
    move(KeptOnScreen(outerTopLeft, size() + main->frameGeometry().size() - main->size(),
                      screen()->availableGeometry()));
}

void FormMenu::setEnabled(const QString& control, bool enabled) {
    if (auto* w = findChild<QWidget*>(control)) w->setEnabled(enabled);
}

void FormMenu::setListEntries(const QStringList& texts, int selected) {
    list_->clear();
    list_->addItems(texts);
    list_->setCurrentRow(selected);
}

int FormMenu::selectedListEntry() const {
    return list_->currentRow();
}

// The status is the one label whose text the commands set.
void FormMenu::setText(const QString& control, const QString& text) {
    if (control != form_menu::LbStatus) return;
    QString shown = text;
    status_->setText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// The menu has no minimise or maximise box, but some window managers offer
// both whatever the window's hints say. Minimised, the modal menu would take
// the main window with it and leave an empty screen, with no task bar perhaps
// to bring them back: both are shown again at once.
void FormMenu::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    constexpr Qt::WindowStates refused = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (e->type() != QEvent::WindowStateChange || !(windowState() & refused)) return;
    if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr; main && main->isMinimized())
        main->showNormal();
    setWindowState(windowState() & ~refused);
}

void FormMenu::keyPressEvent(QKeyEvent* e) {
    if (PressFocusedButton(*this, *e)) return;
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close_->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace tess

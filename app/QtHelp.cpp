/*
 * A help window shows a file read as plain text, with a find bar that stays hidden until the find
 * key opens it. keyPressEvent routes the find keys and Esc, and findNext searches from the cursor
 * and wraps once round the text. QtHelp makes the window on first use, reuses it, and reads the
 * file again each time it is shown.
 */
#include "app/QtHelp.h"

#include "document/MediaFile.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tess {

namespace {

// Far more than any help text; the window holds the whole of it.
constexpr qint64 kMaxHelpFileBytes = qint64(4) << 20;

// The context matches the one QT_TRANSLATE_NOOP marks the strings with, so the catalogue finds
// them.
QString Tr(const char* source) {
    return QCoreApplication::translate("tess::QtHelp", source);
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), text_(new QTextBrowser(this)), findBar_(new QWidget(this)),
      findEdit_(new QLineEdit(findBar_)),
      notFound_(new QLabel(Tr(QT_TRANSLATE_NOOP("tess::QtHelp", "見つかりません")), findBar_)) {
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(Tr(QT_TRANSLATE_NOOP("tess::QtHelp", "ヘルプ - Tessarune")));
    text_->setObjectName(QStringLiteral("HelpText"));
    // Fixed pitch, with full-width letters two columns wide, so that the
    // file's columns line up as written.
    QFont font(QStringLiteral("IPAGothic"));
    font.setStyleHint(QFont::TypeWriter);
    text_->setFont(font);

    auto* label = new QLabel(Tr(QT_TRANSLATE_NOOP("tess::QtHelp", "検索(&F):")), findBar_);
    label->setBuddy(findEdit_);
    findEdit_->setObjectName(QStringLiteral("HelpFind"));
    auto* next = new QPushButton(Tr(QT_TRANSLATE_NOOP("tess::QtHelp", "次を検索(&N)")), findBar_);
    next->setAutoDefault(false);
    notFound_->setObjectName(QStringLiteral("HelpNotFound"));
    // Shown only after a search that found nothing.
    notFound_->hide();
    auto* bar = new QHBoxLayout(findBar_);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(label);
    bar->addWidget(findEdit_, 1);
    bar->addWidget(next);
    bar->addWidget(notFound_);
    findBar_->hide();
    connect(findEdit_, &QLineEdit::returnPressed, this, [this] { findNext(false); });
    // Editing the words clears the last search's notice.
    connect(findEdit_, &QLineEdit::textEdited, notFound_, &QWidget::hide);
    connect(next, &QPushButton::clicked, this, [this] { findNext(false); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_, 1);
    layout->addWidget(findBar_);
    resize(640, 560);
}

// Each call replaces the text; a file that cannot be read leaves a line naming its path instead.
void HelpWindow::showFile(const QString& path) {
    // Read like any file from outside: a pipe put in its place would stall
    // the game, and a device would never end.
    if (const std::optional<QByteArray> text = ReadRegularFile(path, kMaxHelpFileBytes))
        text_->setPlainText(QString::fromUtf8(*text));
    else
        text_->setPlainText(Tr(QT_TRANSLATE_NOOP("tess::QtHelp", "ヘルプファイルを開けませんでした: ")) +
                            path);
}

void HelpWindow::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Find)) {
        openFindBar();
    } else if (e->matches(QKeySequence::FindNext) || e->matches(QKeySequence::FindPrevious)) {
        // With no words yet, the find-next key opens the bar rather than searching for nothing.
        if (findEdit_->text().isEmpty())
            openFindBar();
        else
            findNext(e->matches(QKeySequence::FindPrevious));
    } else if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Esc with the focus in the find bar only closes the bar; elsewhere it closes the window.
        if (findBar_->isVisible() && findBar_->isAncestorOf(focusWidget()))
            closeFindBar();
        else
            close();
    } else {
        QWidget::keyPressEvent(e);
    }
}

void HelpWindow::openFindBar() {
    findBar_->show();
    findEdit_->setFocus(Qt::ShortcutFocusReason);
    // Selected, so that typing replaces the last words.
    findEdit_->selectAll();
}

void HelpWindow::closeFindBar() {
    findBar_->hide();
    // The focus goes back to the text, so that a second Esc closes the window.
    text_->setFocus(Qt::OtherFocusReason);
}

void HelpWindow::findNext(bool backward) {
    const QString words = findEdit_->text();
    if (words.isEmpty()) return;
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    bool found = text_->find(words, flags);
    // When nothing is found past the cursor, the search runs once more from the start, or from the
    // end when going backward; for example, words that appear only above the cursor are found on
    // the second try.
    if (!found) {
        const QTextCursor was = text_->textCursor();
        QTextCursor from = was;
        from.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
        text_->setTextCursor(from);
        found = text_->find(words, flags);
        // Found nowhere: the cursor goes back where it was, so the view does not jump.
        if (!found) text_->setTextCursor(was);
    }
    notFound_->setVisible(!found);
}

void QtHelp::showHelp(const QString& path) {
    // Made once, as a window of its own over parent_; later calls reuse it.
    if (!window_) window_ = new HelpWindow(parent_);
    window_->showFile(path);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

} // namespace tess

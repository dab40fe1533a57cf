#include "app/QtHelp.h"

#include "document/MediaFile.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPlainTextEdit>

namespace tess {

namespace {

// Far more than any help text; the viewer holds the whole of it.
constexpr qint64 kMaxHelpFileBytes = qint64(4) << 20;

} // namespace

QtHelp::QtHelp(QWidget* parent, Opener open)
    : parent_(parent),
      open_(open ? std::move(open) : Opener([](const QUrl& u) { return QDesktopServices::openUrl(u); })) {}

void QtHelp::showHelp(const QString& path) {
    if (IsRegularFile(path) && open_(QUrl::fromLocalFile(path))) return;
    showViewer(path);
}

void QtHelp::showViewer(const QString& path) {
    if (!viewer_) {
        viewer_ = new QPlainTextEdit(parent_);
        viewer_->setWindowFlag(Qt::Window);
        viewer_->setObjectName(QStringLiteral("HelpViewer"));
        viewer_->setWindowTitle(QCoreApplication::translate("tess::QtHelp", "ヘルプ - Tessarune"));
        viewer_->setReadOnly(true);
        // Fixed pitch, with full-width letters two columns wide, so that the
        // file's columns line up as written.
        QFont font(QStringLiteral("IPAGothic"));
        font.setStyleHint(QFont::TypeWriter);
        viewer_->setFont(font);
        viewer_->resize(640, 560);
    }
    // Read like any file from outside: a pipe put in its place would stall
    // the game, and a device would never end.
    if (const std::optional<QByteArray> text = ReadRegularFile(path, kMaxHelpFileBytes))
        viewer_->setPlainText(QString::fromUtf8(*text));
    else
        viewer_->setPlainText(
            QCoreApplication::translate("tess::QtHelp", "ヘルプファイルを開けませんでした: ") + path);
    viewer_->show();
    viewer_->raise();
    viewer_->activateWindow();
}

} // namespace tess

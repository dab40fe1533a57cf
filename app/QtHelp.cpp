#include "app/QtHelp.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>

namespace tess {

QtHelp::QtHelp(QWidget* parent, Opener open)
    : parent_(parent),
      open_(open ? std::move(open) : Opener([](const QUrl& u) { return QDesktopServices::openUrl(u); })) {}

void QtHelp::showHelp(const QString& path) {
    if (QFileInfo(path).isFile() && open_(QUrl::fromLocalFile(path))) return;
    showViewer(path);
}

void QtHelp::showViewer(const QString& path) {
    if (!viewer_) {
        viewer_ = new QPlainTextEdit(parent_);
        viewer_->setWindowFlag(Qt::Window);
        viewer_->setObjectName(QStringLiteral("HelpViewer"));
        viewer_->setWindowTitle(QStringLiteral("ヘルプ - Tessarune"));
        viewer_->setReadOnly(true);
        // Fixed pitch, with full-width letters two columns wide, so that the
        // file's columns line up as written.
        QFont font(QStringLiteral("IPAGothic"));
        font.setStyleHint(QFont::TypeWriter);
        viewer_->setFont(font);
        viewer_->resize(640, 560);
    }
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        viewer_->setPlainText(QString::fromUtf8(file.readAll()));
    else
        viewer_->setPlainText(QStringLiteral("ヘルプファイルを開けませんでした: ") + path);
    viewer_->show();
    viewer_->raise();
    viewer_->activateWindow();
}

} // namespace tess

#include "app/QtDialogs.h"

#include "app/FontDialog.h"
#include "document/CommonDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

namespace tess {

namespace {

// The window the box or dialog that closed last gave the focus back to, until
// the program is back in its event loop. A box that follows another at once
// is that window's too: the window manager may not have handed it the focus
// yet, and the active window then is the closed box, none or another.
QPointer<QWidget> returningTo;

} // namespace

DialogOpener::DialogOpener(QWidget* mainWindow) {
    QWidget* active = QApplication::activeWindow();
    if (returningTo && returningTo->isVisible())
        opener_ = returningTo;
    else
        opener_ = active && active->isVisible() ? active : mainWindow;
    if (opener_) focus_ = opener_->focusWidget();
}

DialogOpener::~DialogOpener() {
    if (!opener_ || !opener_->isVisible()) return;
    opener_->activateWindow();
    if (focus_ && focus_->window() == opener_) focus_->setFocus(Qt::ActiveWindowFocusReason);
    returningTo = opener_;
    QTimer::singleShot(0, qApp, [] { returningTo = nullptr; });
}

QStringList QtNameFilters(const QList<FileFilter>& filters) {
    QStringList names;
    for (const FileFilter& f : filters) {
        const QString patterns = f.patterns.join(QLatin1Char(' '));
        names.push_back(f.description == patterns
                            ? patterns
                            : f.description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return names;
}

QString FileTypeNames::type(const QFileInfo& info) const {
    if (info.isDir()) return QCoreApplication::translate("tess::QtDialogs", "フォルダ");
    const QString suffix = info.suffix().toUpper();
    if (suffix.isEmpty()) return QCoreApplication::translate("tess::QtDialogs", "ファイル");
    return QCoreApplication::translate("tess::QtDialogs", "%1 ファイル").arg(suffix);
}

QString FileTimeText(const QDateTime& time) {
    return time.toString(QCoreApplication::translate("tess::QtDialogs", "yyyy/MM/dd H:mm"));
}

namespace {

// The detail view's time column, written by FileTimeText.
class FileTimes : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QString path = index.data(QFileSystemModel::FilePathRole).toString();
        if (!path.isEmpty()) option->text = FileTimeText(QFileInfo(path).lastModified());
    }
};

// Qt sizes the detail view's columns for English texts in the dialog's own
// font ("128.88 GB", "mp3Folder"); the sizes, names and times shown here are
// cut at those widths. Each column gets at least the room of its widest
// likely text, measured in the view's font.
void ShowDetailColumns(QFileDialog& dialog, const FileTypeNames& names) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view) return;
    const QLocale system = QLocale::system();
    QStringList sizes, types;
    for (qint64 unit = 1024; unit <= qint64(1024) * 1024 * 1024; unit *= 1024)
        sizes << system.formattedDataSize(unit * 1000 - 1);
    for (const char* suffix : {"x.JPEG", "x.MMMM", "x"})
        types << names.type(QFileInfo(QString::fromLatin1(suffix)));
    view->setItemDelegateForColumn(3, new FileTimes(view));
    const QStringList dates{FileTimeText(QDateTime(QDate(2000, 12, 28), QTime(23, 58)))};
    const QFontMetrics metrics(view->font());
    // The cell's own margins, and the sort arrow a header may show.
    const int margins = 4 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) +
                        view->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, view);
    QHeaderView* header = view->header();
    const std::pair<int, const QStringList*> columns[] = {{1, &sizes}, {2, &types}, {3, &dates}};
    int grown = 0;
    for (const auto& [column, texts] : columns) {
        int widest = 0;
        for (const QString& text : *texts)
            widest = std::max(widest, metrics.horizontalAdvance(text));
        const int before = header->sectionSize(column);
        header->resizeSection(column, std::max(before, widest + margins));
        grown += header->sectionSize(column) - before;
    }
    // The dialog widens with its columns, so that no more of them is scrolled away.
    dialog.resize(dialog.width() + grown, dialog.height());
}

} // namespace

void PrepareFileDialog(QFileDialog& dialog, const QString& fileName, const QList<FileFilter>& filters,
                       bool save, const QString& folder) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    static FileTypeNames names;
    dialog.setIconProvider(&names);
    ShowDetailColumns(dialog, names);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(QtNameFilters(filters));
    if (!fileName.isEmpty()) {
        const QFileInfo preset(fileName);
        dialog.setDirectory(preset.absolutePath());
        dialog.selectFile(preset.fileName());
    } else if (!folder.isEmpty()) {
        dialog.setDirectory(folder);
    }
}

void FileDialog::accept() {
    const QStringList chosen = selectedFiles();
    // A folder typed as the name is opened by the dialog, not saved to.
    if (acceptMode() == AcceptSave && !chosen.isEmpty() && !QFileInfo(chosen.constFirst()).isDir()) {
        const QString named = WithSuffix(chosen.constFirst(), suffix_);
        if (named != chosen.constFirst()) selectFile(named);
    }
    QFileDialog::accept();
}

namespace {

bool RunFileDialog(QWidget* parent, QString& fileName, const QList<FileFilter>& filters, bool save,
                   const QString& folder, const QString& suffix) {
    const DialogOpener opener(parent);
    FileDialog dialog(opener.window());
    PrepareFileDialog(dialog, fileName, filters, save, folder);
    dialog.setSaveSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = dialog.selectedFiles().constFirst();
    return true;
}

} // namespace

bool QtDialogs::openFile(QString& fileName, const QList<FileFilter>& filters, const QString& folder) {
    return RunFileDialog(parent_, fileName, filters, false, folder, QString());
}

bool QtDialogs::saveFile(QString& fileName, const QList<FileFilter>& filters, const QString& folder,
                         const QString& suffix) {
    return RunFileDialog(parent_, fileName, filters, true, folder, suffix);
}

void PrepareColorDialog(QColorDialog& dialog, std::int32_t bgr) {
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setCurrentColor(QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
}

bool QtDialogs::chooseColor(std::int32_t& bgr) {
    const DialogOpener opener(parent_);
    QColorDialog dialog(opener.window());
    PrepareColorDialog(dialog, bgr);
    if (dialog.exec() != QDialog::Accepted) return false;
    const QColor picked = dialog.currentColor();
    bgr = std::int32_t(picked.red() | (picked.green() << 8) | (picked.blue() << 16));
    return true;
}

void PrepareFontDialog(FontDialog& dialog, const FontChoice& font) {
    QFont start(font.name);
    if (font.size > 0) start.setPointSizeF(font.size);
    start.setBold(font.bold);
    start.setItalic(font.italic);
    dialog.setCurrentFont(start);
}

FontChoice ChosenFont(const FontChoice& asked, const QString& shownFamily, const QFont& picked) {
    const QString family = picked.family() == shownFamily ? asked.name : picked.family();
    return FontChoice{family, picked.pointSizeF(), picked.bold(), picked.italic()};
}

bool QtDialogs::chooseFont(FontChoice& font) {
    const DialogOpener opener(parent_);
    FontDialog dialog(opener.window());
    PrepareFontDialog(dialog, font);
    const QString shown = dialog.currentFont().family();
    if (dialog.exec() != QDialog::Accepted) return false;
    font = ChosenFont(font, shown, dialog.currentFont());
    return true;
}

} // namespace tess

#include "app/QtDialogs.h"

#include "document/CommonDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>

namespace tess {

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

void PrepareFileDialog(QFileDialog& dialog, const QString& fileName, const QList<FileFilter>& filters,
                       bool save, const QString& folder) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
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
    FileDialog dialog(parent);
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
    QColorDialog dialog(parent_);
    PrepareColorDialog(dialog, bgr);
    if (dialog.exec() != QDialog::Accepted) return false;
    const QColor picked = dialog.currentColor();
    bgr = std::int32_t(picked.red() | (picked.green() << 8) | (picked.blue() << 16));
    return true;
}

// The message has no underline or strike-out, so the dialog's effects box,
// which Qt offers no option to leave out, is hidden.
void PrepareFontDialog(QFontDialog& dialog, const FontChoice& font) {
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    QFont start(font.name);
    if (font.size > 0) start.setPointSizeF(font.size);
    start.setBold(font.bold);
    start.setItalic(font.italic);
    dialog.setCurrentFont(start);
    for (QCheckBox* effect : dialog.findChildren<QCheckBox*>())
        if (auto* box = qobject_cast<QGroupBox*>(effect->parentWidget())) box->hide();
}

FontChoice ChosenFont(const FontChoice& asked, const QString& shownFamily, const QFont& picked) {
    const QString family = picked.family() == shownFamily ? asked.name : picked.family();
    return FontChoice{family, picked.pointSizeF(), picked.bold(), picked.italic()};
}

bool QtDialogs::chooseFont(FontChoice& font) {
    QFontDialog dialog(parent_);
    PrepareFontDialog(dialog, font);
    const QString shown = dialog.currentFont().family();
    if (dialog.exec() != QDialog::Accepted) return false;
    font = ChosenFont(font, shown, dialog.selectedFont());
    return true;
}

} // namespace tess

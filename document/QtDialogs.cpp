/*
 * Shows the game's dialogs as Qt's modal dialogs, converting between the game's forms and Qt's:
 * type lists to name filter strings, 0x00BBGGRR colours to QColor, and font choices to QFont. Each
 * method returns false when the user cancels, leaving its argument unchanged.
 */
#include "document/QtDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>

namespace tess {

QStringList QtNameFilters(const QList<FileFilter>& filters) {
    QStringList names;
    for (const FileFilter& f : filters)
        names.push_back(f.description + QStringLiteral(" (") + f.patterns.join(QLatin1Char(' ')) +
                        QLatin1Char(')'));
    return names;
}

bool QtDialogs::runFileDialog(QString& fileName, const QList<FileFilter>& filters, bool save) {
    QFileDialog dialog(parent_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(QtNameFilters(filters));
    // A preset name opens the dialog in its folder with that name selected; an empty one leaves
    // Qt's starting folder.
    if (!fileName.isEmpty()) {
        const QFileInfo preset(fileName);
        dialog.setDirectory(preset.absolutePath());
        dialog.selectFile(preset.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = dialog.selectedFiles().constFirst();
    return true;
}

bool QtDialogs::openFile(QString& fileName, const QList<FileFilter>& filters) {
    return runFileDialog(fileName, filters, false);
}

bool QtDialogs::saveFile(QString& fileName, const QList<FileFilter>& filters) {
    return runFileDialog(fileName, filters, true);
}

bool QtDialogs::chooseColor(std::int32_t& bgr) {
    // Red is taken from the low byte, blue from bits 16 to 23.
    const QColor start(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    const QColor picked = QColorDialog::getColor(start, parent_);
    if (!picked.isValid()) return false;
    bgr = std::int32_t(picked.red() | (picked.green() << 8) | (picked.blue() << 16));
    return true;
}

bool QtDialogs::chooseFont(FontChoice& font) {
    QFont start(font.name);
    // A size of 0 or less keeps QFont's default size.
    if (font.size > 0) start.setPointSizeF(font.size);
    start.setBold(font.bold);
    start.setItalic(font.italic);
    bool ok = false;
    const QFont picked = QFontDialog::getFont(&ok, start, parent_, QString(), QFontDialog::ScalableFonts);
    if (!ok) return false;
    font = FontChoice{picked.family(), picked.pointSizeF(), picked.bold(), picked.italic()};
    return true;
}

} // namespace tess

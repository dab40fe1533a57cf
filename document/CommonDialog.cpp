#include "document/CommonDialog.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tess {

namespace {

// The filters' descriptions in the interface's language.
QString Pictures() {
    return QCoreApplication::translate("tess::CommonDialog", "ピクチャファイル") +
           QStringLiteral("|*.bmp;*.jpg;*.gif");
}

QString All() {
    return QCoreApplication::translate("tess::CommonDialog", "すべて(*.*)") + QStringLiteral("|*.*");
}

DialogKind OpenKind(const QString& filter, const QString& accepted, bool puzzle = false) {
    return DialogKind{DialogKind::Shape::Open, ParseFilterList(filter), accepted, puzzle, puzzle, {}};
}

} // namespace

DialogKind DialogKindNamed(const QString& kind) {
    const QString pictureOrPuzzle = QStringLiteral(".tsn.bmp.jpg.gif");
    if (kind == QStringLiteral("Tsn"))
        return OpenKind(QStringLiteral("*.tsn|*.tsn|") + Pictures() + QLatin1Char('|') + All(),
                        pictureOrPuzzle, true);
    if (kind == QStringLiteral("Bmp"))
        return OpenKind(Pictures() + QStringLiteral("|*.tsn|*.tsn|") + All(), pictureOrPuzzle);
    if (kind == QStringLiteral("Back")) return OpenKind(Pictures(), QStringLiteral(".bmp.jpg.gif"));
    if (kind == QStringLiteral("Bgm1") || kind == QStringLiteral("Bgm2"))
        return OpenKind(QCoreApplication::translate("tess::CommonDialog", "MIDIファイル") +
                            QStringLiteral("|*.mid"),
                        QStringLiteral(".mid"));
    if (kind == QStringLiteral("Wave"))
        return OpenKind(QCoreApplication::translate("tess::CommonDialog", "WAVEファイル") +
                            QStringLiteral("|*.wav"),
                        QStringLiteral(".wav"));
    if (kind == QStringLiteral("Save"))
        return DialogKind{
            DialogKind::Shape::Save, ParseFilterList(QStringLiteral("*.tsn|*.tsn|") + All()), {}, true, true,
            QStringLiteral("tsn")};
    if (kind == QStringLiteral("Color"))
        return DialogKind{DialogKind::Shape::Color, {}, {}, false, false, {}};
    if (kind == QStringLiteral("Font")) return DialogKind{DialogKind::Shape::Font, {}, {}, false, false, {}};
    return DialogKind{};
}

QList<FileFilter> ParseFilterList(const QString& list) {
    const QStringList parts = list.split(QLatin1Char('|'));
    QList<FileFilter> filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            if (p == QStringLiteral("*.*")) p = QStringLiteral("*");
        filters.push_back(FileFilter{parts[i], patterns});
    }
    return filters;
}

bool ExtensionAccepted(const QString& fileName, const QString& acceptedExtensions) {
    if (fileName.isEmpty()) return true;
    return acceptedExtensions.contains(fileName.right(4).toLower());
}

QString WithSuffix(const QString& fileName, const QString& suffix) {
    if (fileName.isEmpty() || suffix.isEmpty() || fileName.endsWith(u'.' + suffix, Qt::CaseInsensitive))
        return fileName;
    return fileName + u'.' + suffix;
}

DialogOutcome RunCommonDialog(const QString& kind, DialogPort& port, DialogState& state,
                              const QString& docPath, const PuzzleSettings& settings,
                              const QString& puzzleFolder) {
    const DialogKind k = DialogKindNamed(kind);
    // The toolkit would start in the folder the program was started from,
    // where no puzzle is listed.
    const QString folder = !k.inPuzzleFolder   ? QString()
                           : docPath.isEmpty() ? puzzleFolder
                                               : QFileInfo(docPath).absolutePath();
    bool confirmed = false;
    switch (k.shape) {
    case DialogKind::Shape::None:
        return DialogOutcome::Cancelled;
    case DialogKind::Shape::Open:
        state.fileName = k.presetDocPath ? docPath : QString();
        confirmed = port.openFile(state.fileName, k.filters, folder);
        // The test runs on cancel too: a preset name the kind does not accept
        // is refused even when nothing was chosen.
        if (!ExtensionAccepted(state.fileName, k.acceptedExtensions)) return DialogOutcome::Rejected;
        break;
    case DialogKind::Shape::Save:
        state.fileName = docPath;
        confirmed = port.saveFile(state.fileName, k.filters, folder, k.saveSuffix);
        if (confirmed) state.fileName = WithSuffix(state.fileName, k.saveSuffix);
        break;
    case DialogKind::Shape::Color:
        confirmed = port.chooseColor(state.color);
        break;
    case DialogKind::Shape::Font:
        state.font =
            FontChoice{settings.FontName, double(settings.FontSize), settings.FontBold, settings.FontItalic};
        confirmed = port.chooseFont(state.font);
        break;
    }
    return confirmed ? DialogOutcome::Confirmed : DialogOutcome::Cancelled;
}

} // namespace tess

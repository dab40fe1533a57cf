/*
 * Turns each dialog kind into a setup: its shape, a parsed type list, the extensions an open
 * dialog accepts, whether the document path is preset, and whether it starts in the puzzle folder.
 * RunCommonDialog then shows that setup through the port. Type lists are built as
 * "description|patterns" pairs joined by '|', and ParseFilterList splits them into FileFilter
 * entries. A name returned by an open dialog is checked against the accepted extensions, and a
 * confirmed save name gets the save suffix. The answer is left in the DialogState.
 */
#include "document/CommonDialog.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tess {

namespace {

// The filters' descriptions in the interface's language.
QString Pictures() {
    // The '|' makes the translated text and its patterns one pair of the type list.
    return QCoreApplication::translate("tess::CommonDialog", "ピクチャファイル") +
           QStringLiteral("|*.bmp;*.jpg;*.gif");
}

QString All() {
    return QCoreApplication::translate("tess::CommonDialog", "すべて(*.*)") + QStringLiteral("|*.*");
}

DialogSetup OpenSetup(const QString& filter, const QString& accepted, bool puzzle = false) {
    // The puzzle flag sets both presetDocPath and inPuzzleFolder; open dialogs never get a save
    // suffix.
    return DialogSetup{DialogSetup::Shape::Open, ParseFilterList(filter), accepted, puzzle, puzzle, {}};
}

QString Music() {
    return QCoreApplication::translate("tess::CommonDialog", "MIDIファイル") + QStringLiteral("|*.mid");
}

} // namespace

DialogSetup DialogSetupOf(DialogKind kind) {
    // Each extension is four characters, matching the four-character test in ExtensionAccepted.
    const QString pictureOrPuzzle = QStringLiteral(".tsn.bmp.jpg.gif");
    switch (kind) {
    case DialogKind::Tsn:
        return OpenSetup(QStringLiteral("*.tsn|*.tsn|") + Pictures() + QLatin1Char('|') + All(),
                         pictureOrPuzzle, true);
    case DialogKind::Bmp:
        return OpenSetup(Pictures() + QStringLiteral("|*.tsn|*.tsn|") + All(), pictureOrPuzzle);
    case DialogKind::Back:
        return OpenSetup(Pictures(), QStringLiteral(".bmp.jpg.gif"));
    case DialogKind::Bgm1:
    case DialogKind::Bgm2:
        return OpenSetup(Music(), QStringLiteral(".mid"));
    case DialogKind::Wave:
        return OpenSetup(QCoreApplication::translate("tess::CommonDialog", "WAVEファイル") +
                             QStringLiteral("|*.wav"),
                         QStringLiteral(".wav"));
    case DialogKind::Save:
        return DialogSetup{
            DialogSetup::Shape::Save, ParseFilterList(QStringLiteral("*.tsn|*.tsn|") + All()), {}, true, true,
            QStringLiteral("tsn")};
    case DialogKind::Color:
        return DialogSetup{DialogSetup::Shape::Color, {}, {}, false, false, {}};
    case DialogKind::Font:
        return DialogSetup{DialogSetup::Shape::Font, {}, {}, false, false, {}};
    }
    // Reached only for a value outside the enumeration.
    Q_UNREACHABLE();
    return {};
}

QList<FileFilter> ParseFilterList(const QString& list) {
    const QStringList parts = list.split(QLatin1Char('|'));
    QList<FileFilter> filters;
    // Walks the list in pairs; a trailing description without patterns is dropped, so "A|*.a|B"
    // gives one filter.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // SkipEmptyParts turns "*.bmp;;*.jpg" into two patterns.
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            if (p == QStringLiteral("*.*")) p = QStringLiteral("*");
        filters.push_back(FileFilter{parts[i], patterns});
    }
    return filters;
}

bool ExtensionAccepted(const QString& fileName, const QString& acceptedExtensions) {
    if (fileName.isEmpty()) return true;
    // "Photo.JPG" gives ".jpg", which is found in ".tsn.bmp.jpg.gif"; "x.jpeg" gives "jpeg", which
    // is not.
    return acceptedExtensions.contains(fileName.right(4).toLower());
}

QString WithSuffix(const QString& fileName, const QString& suffix) {
    // "Plasma.TSN" comes back unchanged, and "Plasma" becomes "Plasma.tsn".
    if (fileName.isEmpty() || suffix.isEmpty() || fileName.endsWith(u'.' + suffix, Qt::CaseInsensitive))
        return fileName;
    return fileName + u'.' + suffix;
}

DialogOutcome RunCommonDialog(DialogKind kind, DialogPort& port, DialogState& state, const QString& docPath,
                              const PuzzleSettings& settings, const QString& puzzleFolder) {
    const DialogSetup k = DialogSetupOf(kind);
    // The toolkit would start in the folder the program was started from,
    // where no puzzle is listed.
    const QString folder = !k.inPuzzleFolder   ? QString()
                           : docPath.isEmpty() ? puzzleFolder
                                               : QFileInfo(docPath).absolutePath();
    bool confirmed = false;
    switch (k.shape) {
    case DialogSetup::Shape::Open:
        // Only the Tsn kind starts from the document path; every other open dialog starts with an
        // empty name.
        state.fileName = k.presetDocPath ? docPath : QString();
        confirmed = port.openFile(state.fileName, k.filters, folder);
        // The test runs on cancel too: a preset name the kind does not accept
        // is refused even when nothing was chosen.
        if (!ExtensionAccepted(state.fileName, k.acceptedExtensions)) return DialogOutcome::Rejected;
        break;
    case DialogSetup::Shape::Save:
        state.fileName = docPath;
        confirmed = port.saveFile(state.fileName, k.filters, folder, k.saveSuffix);
        // The suffix is added only on confirm, so a cancelled save leaves the preset path as it
        // was.
        if (confirmed) state.fileName = WithSuffix(state.fileName, k.saveSuffix);
        break;
    case DialogSetup::Shape::Color:
        confirmed = port.chooseColor(state.color);
        break;
    case DialogSetup::Shape::Font:
        // The font dialog starts from the settings each time, while the colour dialog starts from
        // whatever colour the state already holds.
        state.font =
            FontChoice{settings.FontName, double(settings.FontSize), settings.FontBold, settings.FontItalic};
        confirmed = port.chooseFont(state.font);
        break;
    }
    // Rejected comes only from the open branch above.
    return confirmed ? DialogOutcome::Confirmed : DialogOutcome::Cancelled;
}

} // namespace tess

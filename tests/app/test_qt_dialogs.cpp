/*
 * Checks how the program's helpers set up real Qt file, font and colour dialogs, without ever
 * running one modally. The helpers are the filter conversion, the Prepare… functions, ChosenFont
 * and FileTimeText. Each test builds a dialog, passes it through a helper, then reads the dialog's
 * state or its child widgets, found by object name. The file tests cover name filters from dialog
 * kinds, the open or save mode, the start folder, case of extensions, detail columns and adding
 * the save suffix. The font tests depend on the substitution registered in initTestCase, because
 * they expect the puzzles' preset family to appear as the substitute family.
 */
#include "app/FontDialog.h"
#include "app/Language.h"
#include "app/QtDialogs.h"
#include "document/CommonDialog.h"

#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using namespace tess;

// The real dialogs, set up as they would be shown, looked at without opening.
class QtDialogsTest : public QObject {
    Q_OBJECT
  private slots:
    // Registered once for the whole run so that QFont resolves the preset family to the
    // substitute. chosenFontKeepsThePuzzlesName and the preset row of
    // fontDialogOffersTheFourStyles expect exactly that family as the one shown.
    void initTestCase() {
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    }

    // QtNameFilters turns a dialog kind's filters into Qt's "description (patterns)" strings. A
    // bare pattern such as "*.tsn" is passed through unchanged, as the first expected entry shows.
    void typeListsReadAsTheirDescriptions() {
        QCOMPARE(QtNameFilters(DialogSetupOf(DialogKind::Tsn).filters),
                 (QStringList{"*.tsn", "ピクチャファイル (*.bmp *.jpg *.gif)", "すべて(*.*) (*)"}));
        QCOMPARE(QtNameFilters(DialogSetupOf(DialogKind::Bgm1).filters), QStringList{"MIDIファイル (*.mid)"});
    }

    // All files are created empty. Only the three pictures, with upper-, mixed- and lower-case
    // extensions, may be listed, so the Back filters must match extensions regardless of case and
    // hide the .txt and .tsn files.
    void openDialogListsPicturesWhateverTheirCase() {
        QTemporaryDir dir;
        for (const char* name : {"PHOTO.BMP", "scan.Jpg", "anim.gif", "notes.txt", "puzzle.tsn"}) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QFileDialog dialog;
        // An empty preset name and false give an open dialog that accepts one existing file, as
        // the checks below show.
        PrepareFileDialog(dialog, QString(), DialogSetupOf(DialogKind::Back).filters, false);
        dialog.setDirectory(dir.path());
        // The non-native dialog is required, since only it has the child views this test and the
        // detail-view test read.
        QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialog.fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptOpen);
        auto* list = dialog.findChild<QListView*>("listView");
        QVERIFY(list);
        // Reads the names the list currently shows under its root, sorted so that the comparison
        // does not depend on the model's row order.
        const auto listed = [&] {
            QStringList names;
            for (int r = 0; r < list->model()->rowCount(list->rootIndex()); ++r)
                names << list->model()->index(r, 0, list->rootIndex()).data().toString();
            names.sort();
            return names;
        };
        // Polled, because the file system model fills its rows asynchronously after setDirectory.
        QTRY_COMPARE(listed(), (QStringList{"PHOTO.BMP", "anim.gif", "scan.Jpg"}));
    }

    // The detail view names the kinds of entry and writes times in the
    // interface's language, and each column is wide enough for its texts.
    void detailViewSpeaksTheInterfacesLanguage() {
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("sub");
        for (const char* name : {"PHOTO.BMP", "big.tsn", "README"}) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Each file gets 98400 bytes, so the size column holds a real size text whose width
            // the column is then checked against.
            f.write(QByteArray(98400, 'x'));
        }
        QFileDialog dialog;
        PrepareFileDialog(dialog, QString(), DialogSetupOf(DialogKind::Tsn).filters, false, dir.path());
        // "*" replaces the Tsn filters, so the folder and the extensionless README are listed
        // alongside the other files.
        dialog.setNameFilter("*");
        auto* view = dialog.findChild<QTreeView*>("treeView");
        QVERIFY(view);
        // Collects the first four columns (name, size, type, time) of the row with that name. An
        // unknown name gives an empty list; value(2) then returns an empty string, so the
        // comparison fails instead of crashing.
        const auto row = [&](const QString& name) {
            QStringList cells;
            for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
                const QModelIndex first = view->model()->index(r, 0, view->rootIndex());
                if (first.data().toString() != name) continue;
                for (int c = 0; c < 4; ++c)
                    cells << view->model()->index(r, c, view->rootIndex()).data().toString();
            }
            return cells;
        };
        // Expected type texts: "フォルダ" for a folder, the extension in capitals followed by " ファイル"
        // for a file, and plain "ファイル" when there is no extension. The first two are polled
        // because rows and their types arrive late.
        QTRY_COMPARE(row("sub").value(2), QStringLiteral("フォルダ"));
        QTRY_COMPARE(row("PHOTO.BMP").value(2), QStringLiteral("BMP ファイル"));
        QCOMPARE(row("big.tsn").value(2), QStringLiteral("TSN ファイル"));
        QCOMPARE(row("README").value(2), QStringLiteral("ファイル"));
        // Widths are measured with the view's own font; each column must be strictly wider than
        // its text, so nothing is elided.
        const QFontMetrics metrics(view->font());
        const QString size = row("big.tsn").value(1);
        QVERIFY(!size.isEmpty());
        QVERIFY2(view->header()->sectionSize(1) > metrics.horizontalAdvance(size), qPrintable(size));
        QVERIFY(view->header()->sectionSize(2) > metrics.horizontalAdvance(QStringLiteral("JPEG ファイル")));
        // The time text is year/month/day with an unpadded hour and two-digit minutes, so 3:02
        // stays "3:02" and not "03:02".
        const QString time = FileTimeText(QDateTime(QDate(2026, 12, 14), QTime(3, 2)));
        QCOMPARE(time, QStringLiteral("2026/12/14 3:02"));
        QVERIFY(view->header()->sectionSize(3) > metrics.horizontalAdvance(time));
        // Column 3 is expected to have a delegate installed on it.
        QVERIFY(view->itemDelegateForColumn(3));
    }

    void saveDialogAsksBeforeReplacing() {
        QTemporaryDir dir;
        QFileDialog dialog;
        // A preset name makes the dialog open in that name's folder; true selects saving, with the
        // replace question left on.
        PrepareFileDialog(dialog, dir.filePath("old.tsn"), DialogSetupOf(DialogKind::Save).filters, true);
        QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
        QVERIFY(!dialog.testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(dialog.directory().absolutePath(), QDir(dir.path()).absolutePath());
        QCOMPARE(dialog.nameFilters(), (QStringList{"*.tsn", "すべて(*.*) (*)"}));
    }

    // Without a preset name a dialog starts in the folder it is given.
    void fileDialogStartsInItsFolder() {
        QTemporaryDir dir;
        QFileDialog dialog;
        // The fifth argument is the start folder, used here because the preset name is empty.
        PrepareFileDialog(dialog, QString(), DialogSetupOf(DialogKind::Tsn).filters, false, dir.path());
        QCOMPARE(dialog.directory().absolutePath(), QDir(dir.path()).absolutePath());
    }

    // The extension is added to the typed name before the dialog accepts it,
    // so that the replace question is asked of the name that is saved.
    void saveDialogAddsTheExtensionBeforeAccepting_data() {
        // ".tsn" is appended unless the typed name already ends in it; "plasma.v2" keeps ".v2" and
        // gets ".tsn" after it.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("a bare name") << "Plasma"
                                     << "Plasma.tsn";
        QTest::newRow("with the extension") << "Plasma.tsn"
                                            << "Plasma.tsn";
        QTest::newRow("another extension") << "plasma.v2"
                                           << "plasma.v2.tsn";
    }

    void saveDialogAddsTheExtensionBeforeAccepting() {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QTemporaryDir dir;
        // The program's FileDialog is used rather than QFileDialog because setSaveSuffix is its
        // member.
        FileDialog dialog(nullptr);
        PrepareFileDialog(dialog, QString(), DialogSetupOf(DialogKind::Save).filters, true, dir.path());
        dialog.setSaveSuffix("tsn");
        dialog.selectFile(typed);
        // accept() is called directly, so result() and selectedFiles() show what it settled on;
        // the folder is empty, so no replace question comes up.
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedFiles(), QStringList{QDir(dir.path()).absoluteFilePath(saved)});
    }

    // A puzzle keeps its own font name when the dialog could only show a
    // stand-in for it and the person changed something else.
    void chosenFontKeepsThePuzzlesName_data() {
        // Picking the family the dialog showed for the preset name keeps the puzzle's own name;
        // any other family replaces it.
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("kept");
        QTest::newRow("the stand-in, another size") << "IPAPGothic"
                                                    << "ＭＳ Ｐゴシック";
        QTest::newRow("another family") << "DejaVu Serif"
                                        << "DejaVu Serif";
    }

    void chosenFontKeepsThePuzzlesName() {
        QFETCH(QString, picked);
        QFETCH(QString, kept);
        QFont font(picked);
        font.setPointSizeF(30);
        font.setBold(true);
        // Arguments are the puzzle's current choice, the family the dialog showed for it, and the
        // picked QFont. Size 30 and bold come from the picked font in both rows, and italic stays
        // false.
        const FontChoice chosen =
            ChosenFont(FontChoice{"ＭＳ Ｐゴシック", 24, false, false}, "IPAPGothic", font);
        QCOMPARE(chosen, (FontChoice{kept, 30, true, false}));
    }

    void colourDialogStartsOnThePresetColour() {
        QColorDialog dialog;
        PrepareColorDialog(dialog, 0x00336699); // 0x00BBGGRR
        // With 0x00BBGGRR, 0x00336699 splits into red 0x99, green 0x66 and blue 0x33, hence
        // QColor(0x99, 0x66, 0x33).
        QCOMPARE(dialog.currentColor(), QColor(0x99, 0x66, 0x33));
    }

    // The style list holds exactly the four styles a message can have, by
    // the interface's names, for the puzzles' preset font (which has one face
    // here, shown by the IPA font that stands in for it) and for a family
    // with faces of its own; the dialog starts on the message's font.
    void fontDialogOffersTheFourStyles_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("styles");
        // The four names are in the order regular, italic, bold, bold italic; the English row
        // checks that the names follow the interface language.
        const QStringList japanese{"標準", "斜体", "太字", "太字 斜体"};
        QTest::newRow("the preset font") << Language::Japanese << "ＭＳ Ｐゴシック"
                                         << "IPAPGothic" << japanese;
        QTest::newRow("a family with four faces") << Language::Japanese << "DejaVu Serif"
                                                  << "DejaVu Serif" << japanese;
        QTest::newRow("in English") << Language::English << "DejaVu Sans"
                                    << "DejaVu Sans"
                                    << QStringList{"Regular", "Italic", "Bold", "Bold Italic"};
    }
    void fontDialogOffersTheFourStyles() {
        QFETCH(Language, language);
        QFETCH(QString, family);
        QFETCH(QString, shown);
        QFETCH(QStringList, styles);
        // The row's language is set up before the dialog is built and prepared; the style names
        // are then expected in it.
        const InterfaceLanguage speaking(language);
        FontDialog dialog;
        PrepareFontDialog(dialog, FontChoice{family, 20, true, false});
        auto* list = dialog.findChild<QListWidget*>("FontStyles");
        QVERIFY(list);
        QStringList listed;
        for (int row = 0; row < list->count(); ++row)
            listed << list->item(row)->text();
        QCOMPARE(listed, styles);
        // Index 2 is the bold entry, matching the choice's bold true and italic false.
        QCOMPARE(list->currentItem()->text(), styles[2]);
        const QFont start = dialog.currentFont();
        // For the preset row the shown family is the substitute, not the puzzle's name.
        QCOMPARE(start.family(), shown);
        QCOMPARE(start.pointSize(), 20);
        QVERIFY(start.bold() && !start.italic());
    }

    // The sample shows its text in the font chosen, and changes with each
    // choice of family, style and size.
    void fontDialogSampleShowsTheChosenFont() {
        FontDialog dialog;
        PrepareFontDialog(dialog, FontChoice{"DejaVu Sans", 20, false, false});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* sample = dialog.findChild<QLabel*>("FontSample");
        QVERIFY(sample && !sample->text().isEmpty());
        // Counts the pixels that differ from the top-left one, which is taken as the paper. Bold
        // strokes cover more pixels than regular ones at the same size, so ink() > plain shows the
        // style change reached the sample.
        const auto ink = [&] {
            const QImage shot = sample->grab().toImage();
            const QColor paper = shot.pixelColor(0, 0);
            int dark = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    dark += shot.pixelColor(x, y) != paper;
            return dark;
        };
        // QFontInfo reports the font actually resolved, so a family the system lacks fails the
        // check instead of passing on the requested name.
        const auto shows = [&](const QString& family, int size, bool bold, bool italic) {
            const QFontInfo drawn(sample->font());
            return drawn.family() == family && drawn.pointSize() == size && drawn.bold() == bold &&
                   drawn.italic() == italic;
        };
        QVERIFY(shows("DejaVu Sans", 20, false, false));
        const int plain = ink();
        QVERIFY(plain > 0);
        // Row 2 is bold in the style order above.
        dialog.findChild<QListWidget*>("FontStyles")->setCurrentRow(2);
        QVERIFY(shows("DejaVu Sans", 20, true, false));
        QVERIFY(ink() > plain);
        auto* size = dialog.findChild<QLineEdit*>("FontSizeEdit");
        // The field is cleared first; typing into "20" would otherwise give "2036".
        size->clear();
        QTest::keyClicks(size, "36");
        QVERIFY(shows("DejaVu Sans", 36, true, false));
        auto* families = dialog.findChild<QListWidget*>("FontFamilies");
        // Changing the family keeps the size and style already chosen, as the next check requires.
        families->setCurrentItem(families->findItems("DejaVu Serif", Qt::MatchExactly).value(0));
        QVERIFY(shows("DejaVu Serif", 36, true, false));
        // Row 3 is bold italic.
        dialog.findChild<QListWidget*>("FontStyles")->setCurrentRow(3);
        QVERIFY(shows("DejaVu Serif", 36, true, true));
        QCOMPARE(dialog.currentFont().family(), QStringLiteral("DejaVu Serif"));
    }
};

// QTEST_MAIN creates a full application object, since these tests build widgets.
QTEST_MAIN(QtDialogsTest)
#include "test_qt_dialogs.moc"

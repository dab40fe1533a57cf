/*
 * Checks that the helpers preparing Qt's file, colour and font dialogs set up real dialog objects
 * as the program needs, inspecting each one without showing it. A dialog kind's filter list is
 * turned into Qt name filters, PrepareFileDialog sets the mode, start folder and filters, and
 * PrepareColorDialog and PrepareFontDialog preset the current choice. The file test fills a
 * temporary folder and reads what the dialog's own list view shows.
 */
#include "document/CommonDialog.h"
#include "document/QtDialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

using namespace tess;

// The real dialogs, set up as they would be shown, looked at without opening.
class QtDialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void typeListsReadAsTheirDescriptions() {
        // The expected strings show the two forms a Qt filter can take: a bare pattern, or a
        // description followed by its patterns in brackets.
        QCOMPARE(QtNameFilters(DialogKindNamed("Tsn").filters),
                 (QStringList{"*.tsn", "ピクチャファイル (*.bmp *.jpg *.gif)", "すべて(*.*) (*)"}));
        QCOMPARE(QtNameFilters(DialogKindNamed("Bgm1").filters), QStringList{"MIDIファイル (*.mid)"});
    }

    void openDialogListsPicturesWhateverTheirCase() {
        QTemporaryDir dir;
        for (const char* name : {"PHOTO.BMP", "scan.Jpg", "anim.gif", "notes.txt", "puzzle.tsn"}) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QFileDialog dialog;
        // False asks for an open dialog, as the mode checks below confirm; only the non-native
        // dialog has a list view that findChild can reach by name.
        PrepareFileDialog(dialog, QString(), DialogKindNamed("Back").filters, false);
        dialog.setDirectory(dir.path());
        QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialog.fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptOpen);
        auto* list = dialog.findChild<QListView*>("listView");
        QVERIFY(list);
        const auto listed = [&] {
            QStringList names;
            for (int r = 0; r < list->model()->rowCount(list->rootIndex()); ++r)
                names << list->model()->index(r, 0, list->rootIndex()).data().toString();
            names.sort();
            return names;
        };
        // QTRY_COMPARE retries because the dialog's file system model fills in asynchronously;
        // upper- and mixed-case picture names must match, while notes.txt and puzzle.tsn must not.
        QTRY_COMPARE(listed(), (QStringList{"PHOTO.BMP", "anim.gif", "scan.Jpg"}));
    }

    void saveDialogAsksBeforeReplacingAndAddsNoExtension() {
        QTemporaryDir dir;
        QFileDialog dialog;
        PrepareFileDialog(dialog, dir.filePath("old.tsn"), DialogKindNamed("Save").filters, true);
        QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
        // Overwrite confirmation must stay on, and no default suffix may be appended to the typed
        // name.
        QVERIFY(!dialog.testOption(QFileDialog::DontConfirmOverwrite));
        QVERIFY(dialog.defaultSuffix().isEmpty());
        QCOMPARE(dialog.directory().absolutePath(), QDir(dir.path()).absolutePath());
        QCOMPARE(dialog.nameFilters(), (QStringList{"*.tsn", "すべて(*.*) (*)"}));
    }

    void colourDialogStartsOnThePresetColour() {
        QColorDialog dialog;
        // With 0x00BBGGRR the bytes read blue 0x33, green 0x66 and red 0x99, so the dialog must
        // show QColor(0x99, 0x66, 0x33).
        PrepareColorDialog(dialog, 0x00336699); // 0x00BBGGRR
        QCOMPARE(dialog.currentColor(), QColor(0x99, 0x66, 0x33));
    }

    void fontDialogStartsOnTheMessageFontWithoutEffects() {
        QFontDialog dialog;
        // A family with a real bold face: the dialog offers only the faces a family has.
        PrepareFontDialog(dialog, FontChoice{"DejaVu Sans", 20, true, false});
        QCOMPARE(dialog.currentFont().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(dialog.currentFont().pointSizeF(), 20.0);
        QVERIFY(dialog.currentFont().bold());
        QVERIFY(!dialog.currentFont().italic());
        // QFontDialog's check boxes are its effect options; the loop requires that at least one
        // exists and that each is hidden within the dialog.
        const QList<QCheckBox*> effects = dialog.findChildren<QCheckBox*>();
        QVERIFY(!effects.isEmpty());
        for (const QCheckBox* box : effects)
            QVERIFY(!box->isVisibleTo(&dialog));
    }
};

QTEST_MAIN(QtDialogsTest)
#include "test_qt_dialogs.moc"

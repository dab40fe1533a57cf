/*
 * Tests FillFileList, which lists one media folder of a program folder into a FileList and returns
 * the value the setting should take, and PickListedFile, which turns the selected entry back into
 * a path and calls a ChooseOtherFile for the その他 entry. Each test builds its own MediaFolders: a
 * temporary program folder with a folder beside it for files outside. Data rows name files by the
 * markers "in:" and "out:", which MediaFolders::path turns into real paths both for the setting
 * passed in and for the expected result.
 */
#include "document/FileList.h"
#include "tests/support/ByteNames.h"
#include "tests/support/PuzzleFiles.h"
#include "tests/support/SocketFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace tess;

namespace {

// The texts of the two entries that close every list filled with withOthers.
const QString kSep = QStringLiteral("------------------");
const QString kOther = QStringLiteral("その他");

// A program folder with a media folder and, beside the program folder, a
// folder of files that lie outside it.
struct MediaFolders {
    QTemporaryDir root;
    const test::EmptiedAtEnd emptied{root.path()};
    QString appDir() const { return root.path() + "/app/"; }
    QString outside() const { return root.path() + "/elsewhere/"; }

    MediaFolders() {
        QDir().mkpath(appDir());
        QDir().mkpath(outside());
        // Rows that set "out:sky.jpg" need a file that exists outside the program folder;
        // "out:gone.jpg" is one that does not.
        touch(outside() + "sky.jpg");
    }
    static void touch(const QString& path) { QVERIFY(test::WriteFile(path, "x")); }
    void addFiles(const QString& folder, const QStringList& names) const {
        QDir().mkpath(appDir() + folder);
        for (const QString& n : names)
            touch(appDir() + folder + "/" + n);
    }
    // "in:NAME" names a file of the media folder, "out:NAME" one outside the
    // program folder, anything else is taken as it is.
    QString path(const QString& folder, const QString& marker) const {
        // The prefix is cut off, so in folder Back "in:a.jpg" becomes appDir() + "Back/a.jpg". An
        // empty marker stays empty and stands for no setting.
        if (marker.startsWith("in:")) return appDir() + folder + "/" + marker.mid(3);
        if (marker.startsWith("out:")) return outside() + marker.mid(4);
        return marker;
    }
};

} // namespace

// The file lists of the puzzle menu and the editor: one folder, sorted by
// extension and then by name without regard to case, the setting's entry
// selected, and what each entry stands for.
class TestFileList : public QObject {
    Q_OBJECT
  private slots:
    void fill_data();
    void fill();
    void pick_data();
    void pick();
    void pickFromAnEmptyList();
    void onlyRegularFilesAreListed();
};

void TestFileList::fill_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("extensions");
    QTest::addColumn<bool>("withOthers");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("returned");

    const QStringList back = {"x.gif", "a.jpg", "c.bmp"};
    const QString pictures = "bmp,jpg,gif";
    QTest::newRow("A before b") << "TSN" << QStringList{"b.tsn", "A.tsn"} << "tsn" << false << ""
                                << QStringList{"A", "b"} << 0 << "in:A.tsn";
    // Extensions sort in the order the extensions string gives them, not by letter: c.bmp, then
    // a.jpg, then x.gif. With withOthers the list opens with an empty entry, which is selected
    // when no setting is given.
    QTest::newRow("each extension on its own") << "Back" << back << pictures << true << ""
                                               << QStringList{"", "c", "a", "x", kSep, kOther} << 0 << "";
    QTest::newRow("setting in the folder") << "Back" << back << pictures << true << "in:a.jpg"
                                           << QStringList{"", "c", "a", "x", kSep, kOther} << 2 << "in:a.jpg";
    // An existing setting outside the folder selects その他 at index 5 and is returned unchanged.
    QTest::newRow("setting outside the folder shows as その他")
        << "Back" << back << pictures << true << "out:sky.jpg" << QStringList{"", "c", "a", "x", kSep, kOther}
        << 5 << "out:sky.jpg";
    // A setting whose file is gone falls back to the empty entry and an empty value.
    QTest::newRow("setting that vanished from the folder")
        << "Back" << back << pictures << true << "in:old.jpg" << QStringList{"", "c", "a", "x", kSep, kOther}
        << 0 << "";
    QTest::newRow("setting that vanished outside") << "Back" << back << pictures << true << "out:gone.jpg"
                                                   << QStringList{"", "c", "a", "x", kSep, kOther} << 0 << "";
    QTest::newRow("extension in any letter case, the file's own name")
        << "Back" << QStringList{"Sky.JPG", "moon.jpg", "sun.Bmp"} << pictures << true << "in:Sky.JPG"
        << QStringList{"", "sun", "moon", "Sky", kSep, kOther} << 3 << "in:Sky.JPG";
    QTest::newRow("setting found whatever its letter case")
        << "Bgm1" << QStringList{"Theme.MID"} << "mid" << true << "in:theme.mid"
        << QStringList{"", "Theme", kSep, kOther} << 1 << "in:Theme.MID";
    // Without the other entries there is no empty entry, so a gone setting gives way to the first
    // listed file, p before q.
    QTest::newRow("remembered puzzle gone: the first one")
        << "TSN" << QStringList{"q.tsn", "p.tsn"} << "tsn" << false << "in:gone.tsn" << QStringList{"p", "q"}
        << 0 << "in:p.tsn";
    // An empty list selects -1. With withOthers, the three fixed entries are listed even so, and
    // the empty one is selected.
    QTest::newRow("no folder") << "TSN" << QStringList{} << "tsn" << false << "" << QStringList{} << -1 << "";
    QTest::newRow("no folder, with the other entries")
        << "Wave" << QStringList{} << "wav" << true << "" << QStringList{"", kSep, kOther} << 0 << "";
    // A name is the system's bytes: one that is not text is listed, shown
    // with a replacement mark, and stands for its own file, not for the
    // file whose name is the shown one.
    const QString mark(QChar::ReplacementCharacter);
    // Two entries show only the mark. Index 2 must be the one whose name is the byte \xff, and the
    // value returned is that file's own path.
    QTest::newRow("names that are not text")
        << "TSN"
        << QStringList{test::Bytes("\xff.tsn"), test::Bytes("caf\xe9.tsn"), "a\nb.tsn", mark + ".tsn"}
        << "tsn" << false << "in:" + test::Bytes("\xff.tsn") << QStringList{"a\nb", "caf" + mark, mark, mark}
        << 2 << "in:" + test::Bytes("\xff.tsn");
    // Left out are a hidden name, another extension, a name that is only the extension and an
    // extension that merely begins with wav.
    QTest::newRow("other files, hidden files and folders are not listed")
        << "Wave" << QStringList{"ding.wav", ".secret.wav", "notes.txt", "wav", "x.wave"} << "wav" << true
        << "" << QStringList{"", "ding", kSep, kOther} << 0 << "";
}

void TestFileList::fill() {
    QFETCH(QString, folder);
    QFETCH(QStringList, files);
    QFETCH(QString, extensions);
    QFETCH(bool, withOthers);
    QFETCH(QString, current);
    QFETCH(QStringList, texts);
    QFETCH(int, selected);
    QFETCH(QString, returned);
    MediaFolders m;
    m.addFiles(folder, files);
    // This folder is made for every row but only seen by the Wave rows, where a folder whose name
    // ends in .wav must not be listed.
    QDir().mkpath(m.appDir() + "Wave/folder.wav");
    FileList list;
    const QString value =
        FillFileList(list, m.appDir(), folder, extensions, m.path(folder, current), withOthers);
    QCOMPARE(list.texts(), texts);
    QCOMPARE(list.selected, selected);
    QCOMPARE(value, m.path(folder, returned));
}

void TestFileList::pick_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("answer"); // the dialog's: "cancel" or a path marker
    // A file deleted after the list is filled and before picking, so that its entry outlives the
    // file.
    QTest::addColumn<QString>("removeFirst");
    QTest::addColumn<QString>("expected");

    // The list reads: "", c, a, x, separator, その他.
    QTest::newRow("a file") << 1 << ""
                            << "cancel"
                            << ""
                            << "in:c.bmp";
    // The empty entry and the separator give an empty value whatever the setting.
    QTest::newRow("the empty entry") << 0 << "in:c.bmp"
                                     << "cancel"
                                     << ""
                                     << "";
    QTest::newRow("the separator") << 4 << "in:c.bmp"
                                   << "cancel"
                                   << ""
                                   << "";
    QTest::newRow("a file that vanished") << 2 << ""
                                          << "cancel"
                                          << "a.jpg"
                                          << "";
    QTest::newRow("その他 chosen") << 5 << "in:c.bmp"
                                   << "out:sky.jpg"
                                   << ""
                                   << "out:sky.jpg";
    // A cancelled choice keeps the setting only when it is an existing file outside the folder. A
    // setting inside the folder, even in other letter case, is dropped, as are a gone file and no
    // setting.
    QTest::newRow("その他 cancelled, setting inside") << 5 << "in:c.bmp"
                                                      << "cancel"
                                                      << ""
                                                      << "";
    QTest::newRow("その他 cancelled, setting inside in another case") << 5 << "IN"
                                                                      << "cancel"
                                                                      << ""
                                                                      << "";
    QTest::newRow("その他 cancelled, setting outside") << 5 << "out:sky.jpg"
                                                       << "cancel"
                                                       << ""
                                                       << "out:sky.jpg";
    QTest::newRow("その他 cancelled, setting outside vanished") << 5 << "out:gone.jpg"
                                                                << "cancel"
                                                                << ""
                                                                << "";
    QTest::newRow("その他 cancelled, no setting") << 5 << ""
                                                  << "cancel"
                                                  << ""
                                                  << "";
}

void TestFileList::pick() {
    QFETCH(int, selected);
    QFETCH(QString, current);
    QFETCH(QString, answer);
    QFETCH(QString, removeFirst);
    QFETCH(QString, expected);
    MediaFolders m;
    m.addFiles("Back", {"x.gif", "a.jpg", "c.bmp"});
    FileList list;
    FillFileList(list, m.appDir(), "Back", "bmp,jpg,gif", QString(), true);
    list.selected = selected;
    if (!removeFirst.isEmpty()) QVERIFY(QFile::remove(m.appDir() + "Back/" + removeFirst));
    // "IN" stands for c.bmp's whole path in capitals.
    const QString setting = current == "IN" ? m.appDir().toUpper() + "BACK/C.BMP" : m.path("Back", current);
    QStringList asked;
    // Records each folder it is asked about. The check below expects a call only for その他 at index
    // 5, and with the folder's name, not a path.
    const ChooseOtherFile choose = [&](const QString& folder, QString* chosen) {
        asked << folder;
        if (answer == "cancel") return false;
        *chosen = m.path("Back", answer);
        return true;
    };
    QCOMPARE(PickListedFile(list, m.appDir(), "Back", setting, choose), m.path("Back", expected));
    QCOMPARE(asked, selected == 5 ? QStringList{"Back"} : QStringList{});
}

void TestFileList::pickFromAnEmptyList() {
    MediaFolders m;
    FileList list;
    // The TSN folder was never made, so the list is empty and nothing is selected. No chooser is
    // given, since neither pick may call one.
    FillFileList(list, m.appDir(), "TSN", "tsn", QString(), false);
    QCOMPARE(PickListedFile(list, m.appDir(), "TSN", QString(), nullptr), QString());
    list.selected = 0; // a selection past the end stands for nothing either
    QCOMPARE(PickListedFile(list, m.appDir(), "TSN", QString(), nullptr), QString());
}

// A link is listed only when it leads to a regular file: a device or a pipe
// behind a name would stall or never end when chosen.
void TestFileList::onlyRegularFilesAreListed() {
    MediaFolders m;
    m.addFiles("TSN", {"ok.tsn"});
    const QString folder = m.appDir() + "TSN/";
    QVERIFY(test::MakeSocketFile(m.root.path() + "/socket"));
    QVERIFY(QFile::link(m.root.path() + "/socket", folder + "to a socket.tsn"));
    // A pipe in the folder itself, and below it a link to one outside; the socket link above is
    // the same case for a socket.
    QCOMPARE(mkfifo(QFile::encodeName(folder + "pipe.tsn").constData(), 0600), 0);
    QCOMPARE(mkfifo(QFile::encodeName(m.root.path() + "/fifo").constData(), 0600), 0);
    QVERIFY(QFile::link(m.root.path() + "/fifo", folder + "to a pipe.tsn"));
    QVERIFY(QFile::link(folder + "ok.tsn", folder + "linked.tsn"));
    FileList list;
    FillFileList(list, m.appDir(), "TSN", "tsn", QString(), false);
    // Only the link to ok.tsn is listed, under its own name, beside ok.tsn; sorting puts linked
    // before ok.
    QCOMPARE(list.texts(), (QStringList{"linked", "ok"}));
}

QTEST_MAIN(TestFileList)
#include "test_file_list.moc"

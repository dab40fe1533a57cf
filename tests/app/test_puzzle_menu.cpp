/*
 * Tests the puzzle menu: the five-line status summary that MenuStatusText builds from a puzzle
 * header, and the menu window driven through Game::MenuMain commands ("Open", "List", "Run",
 * "Close", "Sansyo"). MenuRig starts a game with fake menu and editor windows and writes puzzle
 * files into the app's TSN folder. Its open() stores a callback that the fake window runs while
 * the menu is up, so later commands are sent from inside the open menu. Checks afterwards read the
 * fake window's recorded fields, the game's mode and title, and the menu's remembered file and
 * place.
 */
#include "base/SystemNames.h"
#include "editor/PuzzleMenu.h"
#include "tests/support/ByteNames.h"
#include "tests/support/FakeEditorWindow.h"
#include "tests/support/FakeMenuWindow.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"
#include "tests/support/PuzzleFiles.h"

#include <QDir>
#include <QTest>

using namespace tess;
using namespace tess::test;

namespace {

// A started game with the fake menu window attached, and puzzles of the given
// grids in its TSN folder.
struct MenuRig {
    GameRig rig;
    FakeMenuWindow window;
    FakeEditorWindow editor;
    // Bound to the game owned by rig, so it must stay declared after rig, which is built first.
    Game& g = *rig.game;

    MenuRig() {
        g.setMenuWindow(&window);
        g.setEditorWindow(&editor);
        g.startUp({});
    }
    QString tsn(const QString& name) const { return rig.appDir() + "TSN/" + name; }
    void addPuzzle(const QString& name, int px, int py, bool view = false) const {
        // Creates the TSN folder if it is missing, so the first puzzle of a rig can be written.
        QDir().mkpath(rig.appDir() + "TSN");
        PuzzleSettings s;
        s.Px = px;
        s.Py = py;
        s.ViewAllowed = view;
        // Every puzzle written here allows editing; only viewing is chosen per call.
        s.EditAllowed = true;
        // A failing QVERIFY here leaves only this helper, but the test is still marked failed.
        QVERIFY(WriteFile(tsn(name), PuzzleBytes(rig.appDir(), s, BmpBytes(60, 40, Qt::darkYellow))));
    }
    // Opens the menu and, while it is up, sends the commands.
    void open(const std::function<void()>& whileOpen) {
        // Must be stored before "Open", because the fake window runs it while the menu is open.
        window.whileOpen = whileOpen;
        g.MenuMain("Open");
    }
};

} // namespace

// The puzzle menu: the puzzles of the TSN folder, the summary of the chosen
// one, and opening it.
class TestPuzzleMenu : public QObject {
    Q_OBJECT
  private slots:
    void statusOfA5x4PuzzleCharacterByCharacter();
    void statusText_data();
    void statusText();
    void initPlacesTheMenuLeftOfTheMainWindow();
    void listShowsThePuzzlesAndTheirStatus();
    void runPlaysTheChosenPuzzleAndReopeningRemembers();
    void emptyFolder();
    void unreadableHeader();
    void namesThatAreNotText_data();
    void namesThatAreNotText();
    void sansyo();
    void closedMinimizedAndBusy();
};

void TestPuzzleMenu::statusOfA5x4PuzzleCharacterByCharacter() {
    PuzzleHeader h;
    h.px = 5;
    h.py = 4;
    // The message flag is left out, so its line must read なし.
    h.flags = FlagViewAllowed | FlagJoint | FlagEditAllowed;
    const QString expected = QString::fromUtf16(u"ピース\u3000\u3000:5 x 4\r\n"
                                                u"完成図表示:あり\r\n"
                                                u"パネル結合:する\r\n"
                                                u"メッセージ:なし\r\n"
                                                u"編集\u3000\u3000\u3000:可");
    const QString status = MenuStatusText(h);
    // Sizes are compared first so the loop below stays within both strings.
    QCOMPARE(status.size(), expected.size());
    // Compares one UTF-16 unit at a time and reports both code points in hex, so a U+0020 space in
    // place of U+3000 shows plainly.
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(status[i] == expected[i],
                 qPrintable(QString("character %1: U+%2 instead of U+%3")
                                .arg(i)
                                .arg(status[i].unicode(), 4, 16, QLatin1Char('0'))
                                .arg(expected[i].unicode(), 4, 16, QLatin1Char('0'))));
    // The colons stand one under another: every label is five characters.
    for (const QString& line : status.split("\r\n"))
        QCOMPARE(line.indexOf(':'), 5);
}

void TestPuzzleMenu::statusText_data() {
    QTest::addColumn<int>("px");
    QTest::addColumn<int>("py");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("values");

    // With no flag set, each yes/no line takes its negative value.
    QTest::newRow("no flags") << 3 << 3 << 0 << QStringList{"3 x 3", "なし", "しない", "なし", "不可"};
    // A flags value of 4 turns on only the message line.
    QTest::newRow("message only") << 16 << 12 << 4
                                  << QStringList{"16 x 12", "なし", "しない", "あり", "不可"};
    // 0xFF also sets bits that have no line; the text must be the same as with just the known
    // flags.
    QTest::newRow("every flag and unknown bits")
        << 9 << 10 << 0xFF << QStringList{"9 x 10", "あり", "する", "あり", "可"};
}

void TestPuzzleMenu::statusText() {
    QFETCH(int, px);
    QFETCH(int, py);
    QFETCH(int, flags);
    QFETCH(QStringList, values);
    PuzzleHeader h;
    // Header fields are bytes, so the ints are narrowed; every value in the table fits.
    h.px = std::uint8_t(px);
    h.py = std::uint8_t(py);
    h.flags = std::uint8_t(flags);
    QStringList shown;
    // mid(6) drops the five-character label and its colon, leaving only the value.
    for (const QString& line : MenuStatusText(h).split("\r\n"))
        shown << line.mid(6);
    QCOMPARE(shown, values);
}

void TestPuzzleMenu::initPlacesTheMenuLeftOfTheMainWindow() {
    MenuRig m;
    // No puzzle is chosen before the menu has been opened.
    QCOMPARE(m.g.menu().chosenFile(), QString());
    // The menu starts 3900 left of the saved main window, clamped at 0: a saved left of 5000 gives
    // 1100, and 2000 gives 0.
    QCOMPARE(m.g.menu().windowPlace().left(), std::max(0, m.g.windowSizer().savedRect().left - 3900));
    QCOMPARE(m.g.menu().windowPlace().top(), m.g.windowSizer().savedRect().top);
}

void TestPuzzleMenu::listShowsThePuzzlesAndTheirStatus() {
    MenuRig m;
    m.addPuzzle("b.tsn", 5, 4, true);
    // Written after "b.tsn" but listed first, and both are shown without ".tsn".
    m.addPuzzle("A.tsn", 3, 6);
    QStringList statuses;
    m.open([&] {
        // On opening, the status is that of entry 0, the 3 x 6 puzzle "A".
        statuses << m.window.status;
        m.window.selected = 1;
        // "List" is what makes the menu react to the new selection, updating both the status and
        // the chosen file.
        m.g.MenuMain("List");
        statuses << m.window.status;
        m.g.MenuMain("Close");
    });
    QCOMPARE(m.window.shownModal, 1);
    QCOMPARE(m.window.texts, (QStringList{"A", "b"}));
    QVERIFY(m.window.runEnabled);
    QVERIFY(statuses[0].startsWith(QString::fromUtf16(u"ピース\u3000\u3000:3 x 6\r\n完成図表示:なし")));
    QVERIFY(statuses[1].startsWith(QString::fromUtf16(u"ピース\u3000\u3000:5 x 4\r\n完成図表示:あり")));
    QCOMPARE(m.g.menu().chosenFile(), m.tsn("b.tsn"));
    // Closing changes neither the mode nor the window title.
    QCOMPARE(m.g.mode(), GameMode::Play); // closing the menu opens nothing
    QCOMPARE(m.rig.window.title, QStringLiteral("Tessarune"));
}

void TestPuzzleMenu::runPlaysTheChosenPuzzleAndReopeningRemembers() {
    MenuRig m;
    m.addPuzzle("one.tsn", 4, 4);
    m.addPuzzle("two.tsn", 6, 3, true);
    m.open([&] {
        // The place is stored when the menu closes, as the window position times 15.
        m.window.moveTo(QPoint(40, 70));
        m.window.selected = 1;
        m.g.MenuMain("List");
        m.g.MenuMain("Run");
        QVERIFY(!m.window.open);
    });
    QCOMPARE(TestView(m.g).settings.Px, 6);
    QCOMPARE(TestView(m.g).settings.Py, 3);
    // two.tsn allows viewing, and running it puts the game in View mode.
    QCOMPARE(m.g.mode(), GameMode::View);
    QCOMPARE(m.rig.window.title, QStringLiteral("two.tsn - Tessarune"));
    QCOMPARE(m.g.menu().windowPlace().left(), 40 * 15);
    QCOMPARE(m.g.menu().windowPlace().top(), 70 * 15);
    int selectedWhenOpen = -1;
    // On reopening, the remembered selection and the stored place (600 / 15 = 40) are restored.
    m.open([&] {
        selectedWhenOpen = m.window.selected;
        QCOMPARE(m.window.rect.topLeft(), QPoint(40, 70));
        m.g.MenuMain("Close");
    });
    QCOMPARE(selectedWhenOpen, 1);
    // Each opening creates a new window.
    QCOMPARE(m.window.created, 2);
    // A remembered puzzle that is gone: the first one is chosen.
    QVERIFY(QFile::remove(m.tsn("two.tsn")));
    // The remembered file is gone, so the choice falls back to entry 0.
    m.open([&] { m.g.MenuMain("Close"); });
    QCOMPARE(m.window.selected, 0);
    QCOMPARE(m.g.menu().chosenFile(), m.tsn("one.tsn"));
}

void TestPuzzleMenu::emptyFolder() {
    MenuRig m;
    m.open([&] { m.g.MenuMain("Close"); });
    QCOMPARE(m.window.texts, QStringList{});
    // With no entries, Run is disabled and no status is shown.
    QVERIFY(!m.window.runEnabled);
    QCOMPARE(m.window.status, QString());
    QCOMPARE(m.g.menu().chosenFile(), QString());
}

void TestPuzzleMenu::unreadableHeader() {
    MenuRig m;
    m.addPuzzle("good.tsn", 4, 4);
    // Three bytes are too few to hold a header; it sorts after "good.tsn", so it is entry 1.
    QVERIFY(WriteFile(m.tsn("short.tsn"), "abc"));
    m.open([&] {
        QVERIFY(!m.window.status.isEmpty());
        m.window.selected = 1;
        m.g.MenuMain("List");
        // An unreadable header gives an empty status, not an error.
        QCOMPARE(m.window.status, QString());
        m.g.MenuMain("Run"); // still tried, and reported by the load
    });
    // The failure comes from the load and appears as the last message box.
    QCOMPARE(m.rig.boxes.shown.back().text, QStringLiteral("このファイルは読み込めません"));
}

// A puzzle's name is the system's bytes: one that is not text is listed,
// shown with a replacement mark, and opens its own file, while the file
// whose name is the shown one is left as it was.
void TestPuzzleMenu::namesThatAreNotText_data() {
    QTest::addColumn<QByteArray>("stem");
    // A lone 0xff byte and a lone é byte are not valid UTF-8; a newline cannot be shown on one
    // line.
    QTest::newRow("0xff") << QByteArray("\xff");
    QTest::newRow("Latin-1") << QByteArray("caf\xe9");
    QTest::newRow("a newline") << QByteArray("a\nb");
}

void TestPuzzleMenu::namesThatAreNotText() {
    QFETCH(QByteArray, stem);
    MenuRig m;
    const EmptiedAtEnd emptied(m.rig.appDir() + "TSN");
    // name keeps the raw bytes, while decoy is the name Qt decodes them to; where the two match,
    // no second file is written.
    const QString name = Bytes(stem + ".tsn");
    const QString decoy = QtDecoded(name);
    m.addPuzzle(name, 4, 3);
    // The decoy has a different size, so the status alone tells the two entries apart.
    if (decoy != name) m.addPuzzle(decoy, 6, 5);
    // Saved so that the end of the test can show that the decoy was not changed.
    const QByteArray decoyBytes = ReadFile(m.tsn(decoy));
    m.open([&] {
        for (int i = 0; i < m.window.texts.size(); ++i) {
            m.window.selected = i;
            m.g.MenuMain("List");
            // Both entries show the same text, so the real one is found by its 4 x 3 status;
            // returning here skips "Close".
            if (m.window.status.contains("4 x 3")) return m.g.MenuMain("Run");
        }
        m.g.MenuMain("Close");
    });
    const QString shown = ShownName(Bytes(stem));
    // With a decoy present, the menu lists two entries with the same shown name.
    QCOMPARE(m.window.texts, decoy != name ? (QStringList{shown, shown}) : QStringList{shown});
    QCOMPARE(m.g.menu().chosenFile(), m.tsn(name));
    QCOMPARE(TestView(m.g).settings.Px, 4);
    QCOMPARE(TestView(m.g).settings.Py, 3);
    QCOMPARE(m.rig.window.title, ShownName(name) + " - Tessarune");
    QCOMPARE(ReadFile(m.tsn(decoy)), decoyBytes);
}

void TestPuzzleMenu::sansyo() {
    MenuRig m;
    const QString picture = m.rig.appDir() + "photo.bmp";
    QVERIFY(WriteFile(picture, BmpBytes(80, 60, Qt::cyan)));
    // The answers are used in order: the first "Sansyo" is cancelled, the second gets the picture.
    m.rig.dialogs.answers = {ScriptedDialogs::cancel(), ScriptedDialogs::file(picture)};
    bool openAfterCancel = false;
    m.open([&] {
        m.g.MenuMain("Sansyo");
        // Cancelling the file dialog leaves the menu open.
        openAfterCancel = m.window.open;
        m.g.MenuMain("Sansyo");
        QVERIFY(!m.window.open);
    });
    QVERIFY(openAfterCancel);
    QCOMPARE(m.rig.dialogs.shown.front().filters.first().patterns, QStringList{"*.tsn"});
    // A picture chosen there becomes a new puzzle in the editor.
    QCOMPARE(m.g.mode(), GameMode::Edit);
    // The editor's image takes the size of the chosen bitmap, 80 x 60.
    QCOMPARE(TestView(m.g).img.size(), QSize(80, 60));
    QVERIFY(m.editor.open);
}

void TestPuzzleMenu::closedMinimizedAndBusy() {
    MenuRig m;
    m.addPuzzle("one.tsn", 4, 4);
    m.open([&] {
        m.window.minimized = true;
        m.window.moveTo(QPoint(10, 20));
        m.g.MenuMain("Close");
    });
    // Closing while minimized stores -1 as left, but the top is still stored scaled as 20 * 15.
    QCOMPARE(m.g.menu().windowPlace().left(), -1);
    QCOMPARE(m.g.menu().windowPlace().top(), 20 * 15);
    {
        // While the guard is alive the view is busy; it ends at the closing brace, before the
        // check.
        const BusyGuard busy(TestView(m.g).busy);
        m.g.MenuMain("Open");
    }
    // The "Open" sent while busy showed no menu, so the count stays at 1.
    QCOMPARE(m.window.shownModal, 1);
}

QTEST_MAIN(TestPuzzleMenu)
#include "test_puzzle_menu.moc"

/*
 * Checks the main window's menus against the menu table: their names, captions and keys, what
 * assistive technology reads of them, which items are enabled and checked as the game changes, the
 * popup each mode shows on a right press, and that each key is held by one action only. It also
 * opens, saves, reopens and drops puzzle files through scripted dialogs and a recording
 * message-box port. Last, it exercises the help port and the help window's reading, finding and
 * refusal of files that are not regular. Most tests start a WindowRig, which writes puzzles and
 * sends keys; the help-window tests build a QtHelp on their own.
 */
#include "app/FormMain.h"
#include "app/Language.h"
#include "app/QtHelp.h"
#include "tests/app/MenuBarTable.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"
#include "tests/support/MainWindowRig.h"
#include "tests/support/PuzzleFiles.h"
#include "tests/support/SocketFile.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <sys/stat.h>

using namespace tess;
using namespace tess::test;

namespace {

// The shared main window, started on the built-in picture, with the
// puzzles and keys of the menus' tests.
struct WindowRig : MainWindowRig {
    // Starts on the built-in picture, whose editing and saving items stay disabled until a test
    // changes its settings.
    WindowRig() : MainWindowRig(nullptr, 5) { startOnBuiltInPicture(); }
    // A 4 x 3 puzzle file in the program folder.
    QString writePuzzle(const QString& name, int px, bool editAllowed = true) {
        // Only the column count varies; each puzzle has 3 rows and the same 96 x 72 picture, so
        // tests tell the files apart by Px.
        PuzzleSettings s;
        s.Px = px;
        s.Py = 3;
        s.EditAllowed = editAllowed;
        const QString path = appDir() + name;
        WriteFile(path, PuzzleBytes(appDir(), s, BmpBytes(96, 72, Qt::darkYellow)));
        return path;
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        // Events are processed after the click, so anything the key queued has happened before the
        // test reads the game.
        QTest::keyClick(w.get(), Qt::Key(key), modifiers);
        QCoreApplication::processEvents();
    }
};

// "mOpen 開く(&O) Ctrl+O", one line per item with the key its action holds,
// "-" for a separator.
QStringList Items(const QMenu* menu) {
    // A separator keeps its object name followed by " -"; trimmed() drops the trailing space of an
    // item with no shortcut, so such an item reads as its name and caption alone.
    QStringList lines;
    for (const QAction* a : menu->actions())
        lines << (a->isSeparator()
                      ? a->objectName() + " -"
                      : (a->objectName() + ' ' + a->text() + ' ' + a->shortcut().toString()).trimmed());
    return lines;
}

// A menu's items in the table of menus, as Items() lists them.
QStringList TabledItems(const TabledMenu& menu) {
    // Builds the same line format from the table, so the two lists compare directly; a caption of
    // "-" is the table's separator.
    QStringList lines;
    for (const TabledRow& item : menu.items)
        lines << (item.caption == QStringLiteral("-")
                      ? item.name + " -"
                      : (item.name + ' ' + item.caption + ' ' + item.key).trimmed());
    return lines;
}

// The menu bar as assistive technology reads it from the table: each menu's
// title, then its items' captions and keys, the access keys' marks gone,
// separators and popups left out. An item with no shortcut is bound to Alt
// and its access key.
QStringList TabledReading() {
    QStringList read;
    for (const TabledMenu& menu : TabledMenus()) {
        if (menu.popup) continue;
        read << QString(menu.title.caption).remove(QLatin1Char('&'));
        for (const TabledRow& item : menu.items) {
            if (item.caption == QStringLiteral("-")) continue;
            // An item with no key falls back to Alt and the character after its '&', so a caption
            // ending in "(&O)" reads as Alt+O; with no '&', indexOf gives -1 and the first
            // character is taken.
            const QString key =
                !item.key.isEmpty()
                    ? item.key
                    : QStringLiteral("Alt+") + item.caption.at(item.caption.indexOf(QLatin1Char('&')) + 1);
            read << "  " + QString(item.caption).remove(QLatin1Char('&')) + ' ' + key;
        }
    }
    return read;
}

QMimeData* Files(const QStringList& paths) {
    // The data is allocated here and handed to Drop, which deletes it after both events.
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    data->setUrls(urls);
    return data;
}

// Drags data onto the board surface and drops it; true when the board took
// the drag.
bool Drop(FormMain& w, QMimeData* data) {
    const QPoint at(20, 20);
    // The drop is sent even when the enter is refused; the result reports only whether the enter
    // was accepted.
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w.pict(), &enter);
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w.pict(), &drop);
    // The events do not take the data, so it is freed only after both have been delivered.
    delete data;
    return enter.isAccepted();
}

} // namespace

class MainWindowMenusTest : public QObject {
    Q_OBJECT
  private slots:
    void menusAreAsTabled() {
        WindowRig rig;
        QStringList bar;
        for (const QAction* a : rig.w->menuBar()->actions())
            bar << a->menu()->objectName() + ' ' + a->text();
        // The bar's order must equal the table's order of non-popup menus; popups stay off the bar
        // but must still exist by name with their tabled title and items.
        QStringList expectedBar;
        for (const TabledMenu& menu : TabledMenus()) {
            if (!menu.popup) expectedBar << menu.title.name + ' ' + menu.title.caption;
            QVERIFY2(rig.w->menu(menu.title.name), qPrintable(menu.title.name));
            QCOMPARE(rig.w->menu(menu.title.name)->title(), menu.title.caption);
            QCOMPARE(Items(rig.w->menu(menu.title.name)), TabledItems(menu));
        }
        QCOMPARE(bar, expectedBar);
        // An unknown menu name gives null rather than some other menu.
        QCOMPARE(rig.w->menu("mNoSuchMenu"), nullptr);
    }

    // What assistive technology is told of each item of the menu bar, no
    // menu opened: its caption without the "&" as its name, and its key.
    void assistiveTechnologyReadsEveryItem() {
        WindowRig rig;
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(rig.w->menuBar());
        QVERIFY(bar);
        QStringList read;
        for (int m = 0; m < bar->childCount(); ++m) {
            // Each child of the bar is a menu title whose first child is the menu itself, read
            // without opening it.
            QAccessibleInterface* title = bar->child(m);
            read << title->text(QAccessible::Name);
            QAccessibleInterface* menu = title->child(0);
            QVERIFY(menu);
            for (int i = 0; i < menu->childCount(); ++i) {
                QAccessibleInterface* item = menu->child(i);
                // Separators are skipped and each line is trimmed, in the format TabledReading
                // builds.
                if (item->role() != QAccessible::Separator)
                    read << "  " +
                                (item->text(QAccessible::Name) + ' ' + item->text(QAccessible::Accelerator))
                                    .trimmed();
            }
        }
        QCOMPARE(read, TabledReading());
    }

    // A change the window was not told of is caught when the menu drops down.
    void droppingDownAMenuRunsItsRules() {
        WindowRig rig;
        QVERIFY(!rig.item("mSave2")->isEnabled()); // the built-in picture
        // This changes the settings behind the window's back, with no signal to tell it, so only
        // the menu's own rules on popping up can enable the items.
        TestView(rig.g()).settings.EditAllowed = true;
        QMenu* file = rig.w->menu("mFileMenu");
        file->popup(QPoint(0, 0));
        QVERIFY(rig.item("mMake")->isEnabled());
        QVERIFY(rig.item("mSave2")->isEnabled());
        file->close();
    }

    // The marks follow the game whenever it changes, with no menu opened:
    // assistive technology reads them as the menus would show them, and a
    // key finds its item as the opened menu would.
    void marksFollowTheGameWithNoMenuOpen_data() {
        // Each row holds a list of steps, the space-separated menus to read, and the item names
        // expected enabled and checked after the steps.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("menus");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("checked");
        // The sound is on in the test's settings, and may always be switched.
        const QStringList always{"mOpen", "mMenu", "mNew", "mClose", "mSound"};
        // A puzzle that allows editing adds making and both saves to the items that are always
        // enabled.
        const QStringList editable = always + QStringList{"mMake", "mSave1", "mSave2"};
        QTest::newRow("the built-in picture")
            << QStringList{} << "mFileMenu mGameMenu"
            << always + QStringList{"mPanel", "mPanelEdge", "mPanelColour", "mProp", "mReplay"}
            << QStringList{"mSound"};
        // After a drop, mView is both enabled and checked; the next row shows that a press on the
        // board clears the check but leaves the item enabled.
        QTest::newRow("a dropped puzzle, its picture viewable and editing allowed")
            << QStringList{"drop"} << "mFileMenu mGameMenu"
            << editable + QStringList{"mView", "mPanel", "mPanelEdge", "mPanelColour", "mProp", "mReplay"}
            << QStringList{"mView", "mSound"};
        QTest::newRow("a press on the viewed picture")
            << QStringList{"drop", "press"} << "mFileMenu mGameMenu"
            << editable + QStringList{"mView", "mPanel", "mPanelEdge", "mPanelColour", "mProp", "mReplay"}
            << QStringList{"mSound"};
        QTest::newRow("the editor opened by its key")
            << QStringList{"drop", "Ctrl+E"} << "mFileMenu mGameMenu" << editable << QStringList{"mSound"};
        // While the clear animation runs, only the always-on items and replay are enabled; once it
        // is over, a puzzle with a message has its editing items back too.
        QTest::newRow("solved, the animation running")
            << QStringList{"solve"} << "mFileMenu mGameMenu" << always + QStringList{"mReplay"}
            << QStringList{"mText", "mSound"};
        QTest::newRow("solved with a message, the animation over")
            << QStringList{"drop with a message", "solve", "wait"} << "mFileMenu mGameMenu"
            << editable + QStringList{"mText", "mReplay"} << QStringList{"mText", "mSound"};
        // Each size row expects the sizes other than the current one to be enabled: standard
        // leaves Big and Max, largest leaves Min and Small, and the fitted row leaves none.
        QTest::newRow("the standard size by its key")
            << QStringList{"Ctrl+F"} << "mWindowMenu"
            << QStringList{"mWindowBig", "mWindowMax", "mMagnifier", "mOutline"} << QStringList{};
        QTest::newRow("the largest size by its key")
            << QStringList{"Ctrl+X"} << "mWindowMenu"
            << QStringList{"mWindowMin", "mWindowSmall", "mMagnifier", "mOutline"} << QStringList{};
        QTest::newRow("fitted to the solved picture")
            << QStringList{"solve"} << "mWindowMenu" << QStringList{"mMagnifier", "mOutline"}
            << QStringList{};
    }
    void marksFollowTheGameWithNoMenuOpen() {
        QFETCH(QStringList, steps);
        QFETCH(QString, menus);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, checked);
        WindowRig rig;
        QVERIFY(QTest::qWaitForWindowActive(rig.w.get()));
        // Steps are dispatched by name: any step starting with "drop" writes and drops a puzzle,
        // and any step not recognised, such as "Ctrl+E", is sent as a key sequence.
        for (const QString& step : steps) {
            if (step.startsWith("drop")) {
                PuzzleSettings s;
                s.Px = 4;
                s.Py = 3;
                s.EditAllowed = true;
                // A plain "drop" makes the picture viewable with no message; "drop with a message"
                // is the reverse.
                s.ViewAllowed = step == "drop";
                s.TextFlg = step != "drop";
                const QString path = rig.appDir() + "dropped.tsn";
                WriteFile(path, PuzzleBytes(rig.appDir(), s, BmpBytes(96, 72, Qt::darkYellow)));
                QVERIFY(Drop(*rig.w, Files({path})));
            } else if (step == "press") {
                QTest::mousePress(rig.w->pict(), Qt::LeftButton, {}, QPoint(5, 5));
            } else if (step == "solve") {
                // The solve stops at 60 moves, so a stuck solve fails rather than spins.
                for (int moves = 0; rig.g().mode() == GameMode::Play && moves < 60; ++moves)
                    QVERIFY(MoveOnePanelHome(*rig.w));
                QCOMPARE(rig.g().mode(), GameMode::Cleared);
            } else if (step == "wait") {
                QTRY_VERIFY(!rig.g().clearRunning());
            } else {
                QTest::keySequence(rig.w.get(), QKeySequence(step));
            }
        }
        QStringList isEnabled, isChecked;
        for (const QString& menu : menus.split(' '))
            for (const QAction* a : rig.w->menu(menu)->actions()) {
                if (a->isSeparator()) continue;
                if (a->isEnabled()) isEnabled << a->objectName();
                if (a->isChecked()) isChecked << a->objectName();
            }
        // Enabled names are sorted on both sides because the expected lists are not in menu order;
        // checked names are compared in the order the menus hold them.
        isEnabled.sort();
        enabled.sort();
        QCOMPARE(isEnabled, enabled);
        QCOMPARE(isChecked, checked);
    }

    // Every item holds its own shortcut, and no key is held twice: an item
    // and a window shortcut of the same key would be ambiguous, and Qt would
    // carry out neither. The menus have all of their items from the start.
    void everyItemHoldsItsOwnKey() {
        QTemporaryDir dir;
        FormMain w(dir.path() + "/", std::make_unique<RecordingBoxes>(), 5);
        QVERIFY(w.findChildren<QShortcut*>().isEmpty());
        QStringList keys;
        for (const MenuTable& table : MenuLayout()) {
            // Action counts include separators, so each menu must hold every one of its table rows
            // from construction, before any menu is opened.
            QCOMPARE(w.menu(table.name)->actions().size(), qsizetype(table.items.size()));
            for (const MenuRow& item : table.items) {
                const QAction* a = w.menu(table.name)->findChild<QAction*>(item.name);
                QVERIFY2(a, qPrintable(item.name));
                QCOMPARE(a->shortcut(), QKeySequence(item.shortcut));
                // An item with an alternate key holds both keys, its main shortcut first.
                if (!item.alternate.isEmpty())
                    QCOMPARE(a->shortcuts(), (QList<QKeySequence>{QKeySequence(item.shortcut),
                                                                  QKeySequence(item.alternate)}));
                for (const QString& key : {item.shortcut, item.alternate}) {
                    if (key.isEmpty()) continue;
                    // Each key string may appear only once across all menus; the total of 24
                    // matches the count the keys test also expects.
                    QVERIFY2(!keys.contains(key), qPrintable(key));
                    keys << key;
                }
            }
        }
        QCOMPARE(keys.size(), 24);
    }

    // A shortcut runs its menu's rules first: an item they disable does
    // nothing, whatever the marks were when the menu last dropped down.
    void shortcutOfADisabledItemDoesNothing() {
        WindowRig rig;
        QVERIFY(QTest::qWaitForWindowActive(rig.w.get()));
        // With the built-in picture both items are disabled, so Ctrl+S opens no dialog and Ctrl+V
        // leaves the mode in Play.
        rig.key(Qt::Key_S);
        QVERIFY(rig.dialogs->shown.empty());
        rig.key(Qt::Key_V);
        QCOMPARE(rig.g().mode(), GameMode::Play);

        // Allowing both directly, with no menu dropped down, must be enough for the shortcuts to
        // work: Ctrl+S shows one save dialog, and Ctrl+V toggles into View and back.
        TestView(rig.g()).settings.EditAllowed = true;
        TestView(rig.g()).settings.ViewAllowed = true;
        rig.key(Qt::Key_S);
        QCOMPARE(rig.dialogs->shown.size(), size_t(1));
        QCOMPARE(rig.dialogs->shown[0].shape, QStringLiteral("save"));
        rig.key(Qt::Key_V);
        QCOMPARE(rig.g().mode(), GameMode::View);
        rig.key(Qt::Key_V);
        QCOMPARE(rig.g().mode(), GameMode::Play);

        // With editing disallowed again, the dialog count stays at one.
        TestView(rig.g()).settings.EditAllowed = false;
        rig.key(Qt::Key_S);
        QCOMPARE(rig.dialogs->shown.size(), size_t(1));

        // F1 takes no modifier and reaches the help port with the program folder's Help.txt.
        rig.key(Qt::Key_F1, Qt::NoModifier);
        QCOMPARE(rig.help->shown, QStringList{rig.appDir() + "Help.txt"});
    }

    void rightPressShowsTheModesPopup_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("popup");
        QTest::addColumn<QStringList>("shown");
        // Each row gives a mode, the object name of the popup expected and its visible items in
        // menu order; Loading expects no popup at all.
        QTest::newRow("play") << int(GameMode::Play) << "pMainMenu"
                              << QStringList{"pView",  "pWinMax",    "pProp",       "pSepa1", "pPanel",
                                             "pSepa2", "pReplay",    "pSepa3",      "pMenu",  "pMake",
                                             "pSepa7", "pPanelEdge", "pPanelColour"};
        QTest::newRow("cleared") << int(GameMode::Cleared) << "pClearMenu"
                                 << QStringList{"pText2", "pSepa4", "pReplay2", "pSepa5", "pMenu2", "pMake2"};
        QTest::newRow("editing") << int(GameMode::EditConnect) << "pReturnMenu"
                                 << QStringList{"pReturn3", "pWinMax2", "pSepa6", "pReplay3"};
        QTest::newRow("loading") << int(GameMode::Loading) << "" << QStringList{};
    }
    void rightPressShowsTheModesPopup() {
        QFETCH(int, mode);
        QFETCH(QString, popup);
        QFETCH(QStringList, shown);
        WindowRig rig;
        rig.g().windowStandard(); // leaves room to grow: the largest size is offered
        // The mode is set straight on the game, so the popup chosen depends on the mode alone.
        TestView(rig.g()).mode = GameMode(mode);
        QTest::mousePress(rig.w->pict(), Qt::RightButton, {}, QPoint(30, 30));
        QWidget* open = QApplication::activePopupWidget();
        // With no popup open, the name compared is empty, which matches the Loading row, and the
        // test ends there.
        QCOMPARE(open ? open->objectName() : QString(), popup);
        if (!open) return;
        QStringList visible;
        for (const QAction* a : static_cast<QMenu*>(open)->actions())
            if (a->isVisible()) visible << a->objectName();
        QCOMPARE(visible, shown);
        open->close();
    }

    void returnBringsTheEditorToTheFront() {
        WindowRig rig;
        rig.g().MakeMain("Open");
        QWidget* editor = rig.w->findChild<QWidget*>("FormMake");
        QVERIFY(editor && QTest::qWaitForWindowExposed(editor));
        rig.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(rig.w.get()));
        // The editor is shown, but the main window is active and the game is in EditBlind; the
        // return item must switch to Edit and hand activation back to the editor, which QTRY polls
        // for.
        TestView(rig.g()).mode = GameMode::EditBlind;
        rig.w->menu("pReturnMenu")->findChild<QAction*>("pReturn3")->trigger();
        QCOMPARE(rig.g().mode(), GameMode::Edit);
        QTRY_COMPARE(QApplication::activeWindow(), editor);
    }

    void openPlaySaveUnderANewNameAndReopen() {
        WindowRig rig;
        const QString path = rig.writePuzzle("start.tsn", 4);
        // Each dialog answer is scripted in advance; here the file dialog returns this path.
        rig.dialogs->answers = {ScriptedDialogs::file(path)};
        rig.item("mOpen")->trigger();
        QCOMPARE(rig.w->windowTitle(), QStringLiteral("start.tsn - Tessarune"));
        QCOMPARE(rig.g().mode(), GameMode::Play);
        const int joins = TestView(rig.g()).joinCount;
        const Board dealt = TestView(rig.g()).board;
        QVERIFY(MoveOnePanelHome(*rig.w));
        // One move must change the board and must never lower the join count.
        QVERIFY(!(TestView(rig.g()).board == dealt));
        QVERIFY(TestView(rig.g()).joinCount >= joins);

        const QString copy = rig.appDir() + "copy of start.tsn";
        rig.dialogs->answers = {ScriptedDialogs::file(copy)};
        rig.item("mSave1")->trigger();
        // The save is reported through a message box, the title follows the new name, and the save
        // dialog was preset to the file the puzzle came from.
        QCOMPARE(rig.boxes->shown.back().text, QStringLiteral("保存しました"));
        QCOMPARE(rig.w->windowTitle(), QStringLiteral("copy of start.tsn - Tessarune"));
        QCOMPARE(rig.dialogs->shown.back().preset, path);

        TestView(rig.g()).settings.Px = 7; // proves the reopened puzzle comes from the file
        rig.dialogs->answers = {ScriptedDialogs::file(copy)};
        rig.item("mOpen")->trigger();
        // Once reopened, the open dialog is preset to the copy, and Px, the picture size and the
        // mode all come back from the file; the save's box is still the only one shown.
        QCOMPARE(rig.dialogs->shown.back().preset, copy);
        QCOMPARE(TestView(rig.g()).docPath, copy);
        QCOMPARE(TestView(rig.g()).settings.Px, 4);
        QCOMPARE(TestView(rig.g()).img.size(), QSize(96, 72));
        QCOMPARE(rig.g().mode(), GameMode::Play);
        QCOMPARE(rig.boxes->shown.size(), size_t(1));
    }

    void onlyTheFirstOfThreeDroppedFilesOpens() {
        WindowRig rig;
        const QString first = rig.writePuzzle("first.tsn", 4);
        const QString second = rig.writePuzzle("second.tsn", 6);
        const QString third = rig.writePuzzle("third.tsn", 8);
        // Three files in one drop: only the first opens, recognised by its 4 columns, and no box
        // complains about the others.
        QVERIFY(Drop(*rig.w, Files({first, second, third})));
        QCOMPARE(rig.w->windowTitle(), QStringLiteral("first.tsn - Tessarune"));
        QCOMPARE(TestView(rig.g()).settings.Px, 4);
        QVERIFY(rig.boxes->shown.empty());

        // Text carries no file list: the board refuses it and nothing opens.
        auto* text = new QMimeData;
        text->setText(second);
        // Drop returns false because the enter is refused, and the document stays the first file.
        QVERIFY(!Drop(*rig.w, text));
        QCOMPARE(TestView(rig.g()).docPath, first);
        QVERIFY(rig.boxes->shown.empty());
    }

    void aDroppedPictureThatDoesNotDecodeLeavesThePuzzle() {
        WindowRig rig;
        const QString puzzle = rig.writePuzzle("kept.tsn", 5);
        QVERIFY(Drop(*rig.w, Files({puzzle})));
        const QString broken = rig.appDir() + "broken.gif";
        // The board accepts this drop, yet its contents fail to decode.
        WriteFile(broken, "GIF89a but nothing more");
        const Board board = TestView(rig.g()).board;
        QVERIFY(Drop(*rig.w, Files({broken})));
        // The failure is reported in a box, and both the document path and the board are left as
        // they were.
        QCOMPARE(rig.boxes->shown.back().text, QStringLiteral("このファイルは読み込めません"));
        QCOMPARE(TestView(rig.g()).docPath, puzzle);
        QVERIFY(TestView(rig.g()).board == board);
    }

    void helpReachesItsPort() {
        WindowRig rig;
        rig.item("mHelp")->trigger();
        QCOMPARE(rig.help->shown, QStringList{rig.appDir() + "Help.txt"});
    }

    // The help command shows the help file of the player's language in the
    // game's own window, with its title in that language too.
    void helpShowsInThePlayersLanguage_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::newRow("Japanese") << Language::Japanese << "Help.txt"
                                  << "ヘルプ - Tessarune";
        QTest::newRow("English") << Language::English << "Help_en.txt"
                                 << "Help - Tessarune";
    }
    void helpShowsInThePlayersLanguage() {
        QFETCH(Language, language);
        QFETCH(QString, file);
        QFETCH(QString, title);
        // This object is held for the whole test, so the window built below uses this language.
        const InterfaceLanguage speaking(language);
        MainWindowRig rig;
        const QString program = qEnvironmentVariable("TESS_PROGRAM_DIR") + "/";
        // The shipped help files are copied from the folder named by TESS_PROGRAM_DIR into this
        // window's program folder, so the window reads the real files.
        for (const char* name : {"Help.txt", "Help_en.txt"})
            QVERIFY(QFile::copy(program + name, rig.appDir() + name));
        rig.startPlaying();
        rig.item("mHelp")->trigger();
        QWidget* window = rig.window("HelpViewer");
        QVERIFY(window && window->isVisible() && window->isWindow());
        QCOMPARE(window->windowTitle(), title);
        QFile shipped(program + file);
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        // The viewer must show the file exactly as its UTF-8 bytes decode.
        QCOMPARE(window->findChild<QTextBrowser*>("HelpText")->toPlainText(),
                 QString::fromUtf8(shipped.readAll()));
    }

    // The help window is read-only; Ctrl+F opens its find bar, whose Enter
    // selects the next place the words are found, round again from the top,
    // and says when they are nowhere; Esc closes the bar, then the window;
    // the next help command brings the same window back.
    void helpWindowFindsAndCloses() {
        QTemporaryDir dir;
        const QString path = dir.path() + "/Help.txt";
        const QString text = QStringLiteral("遊び方\nパネルを動かします。\nパネルをはめます。\n");
        WriteFile(path, text.toUtf8());
        QWidget parent;
        QtHelp help(&parent);
        help.showHelp(path);
        HelpWindow* window = help.window();
        QVERIFY(window && window->isVisible() && window->isWindow());
        auto* shown = window->findChild<QTextBrowser*>("HelpText");
        auto* find = window->findChild<QLineEdit*>("HelpFind");
        auto* notFound = window->findChild<QLabel*>("HelpNotFound");
        QVERIFY(shown && find && notFound);
        QVERIFY(shown->isReadOnly());
        // A typed character and a Delete must leave the read-only text unchanged.
        QTest::keyClicks(shown, "x");
        QTest::keyClick(shown, Qt::Key_Delete);
        QCOMPARE(shown->toPlainText(), text);

        QVERIFY(!find->isVisible());
        QTest::keyClick(shown, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(find->isVisible());
        QCOMPARE(window->focusWidget(), find);
        find->insert(QStringLiteral("パネル")); // as an input method types it
        QList<qsizetype> found;
        // Three Returns walk the two matches and wrap: 遊び方 and its newline take 4 characters, so
        // the first match starts at 4; the second line is 10 characters plus a newline, which puts
        // the second match at 15; the third Return comes back to 4.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(find, Qt::Key_Return);
            QCOMPARE(shown->textCursor().selectedText(), QStringLiteral("パネル"));
            found << shown->textCursor().selectionStart();
        }
        QCOMPARE(found, (QList<qsizetype>{text.indexOf("パネル"), text.lastIndexOf("パネル"),
                                          text.indexOf("パネル")}));
        QVERIFY(!notFound->isVisible());
        // A word that is not in the text shows the not-found label and leaves the last selection,
        // at 4, in place.
        find->setText(QStringLiteral("ジグソー"));
        QTest::keyClick(find, Qt::Key_Return);
        QVERIFY(notFound->isVisible());
        QCOMPARE(shown->textCursor().selectionStart(), text.indexOf("パネル"));

        // Esc works in two stages: the first closes only the find bar, the second closes the
        // window.
        QTest::keyClick(find, Qt::Key_Escape);
        QVERIFY(!find->isVisible());
        QVERIFY(window->isVisible());
        QTest::keyClick(shown, Qt::Key_Escape);
        QVERIFY(!window->isVisible());

        // A missing file still brings back the same window, which then names that file in its
        // text.
        help.showHelp(dir.path() + "/missing.txt");
        QCOMPARE(help.window(), window); // one window, brought back
        QVERIFY(window->isVisible());
        QVERIFY(shown->toPlainText().contains("missing.txt"));
    }

    // A help file that is not a regular file, or is far too long, is never
    // opened nor read: the help window says it cannot open it, at once.
    void helpThatIsNoFileIsNotRead_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("link to a socket") << "socket";
        QTest::newRow("folder") << "folder";
        QTest::newRow("too long") << "long";
    }

    void helpThatIsNoFileIsNotRead() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.path() + "/Help.txt";
        // A FIFO with no writer would block an open for reading, so this row would hang if the
        // help were opened.
        if (kind == "pipe") QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (kind == "socket")
            QVERIFY(MakeSocketFile(dir.path() + "/socket") && QFile::link(dir.path() + "/socket", path));
        if (kind == "folder") QVERIFY(QDir().mkpath(path));
        // 5 << 20 is 5 * 1,048,576 = 5,242,880 bytes of 'a'.
        if (kind == "long") QVERIFY(WriteFile(path, QByteArray(5 << 20, 'a')));
        QWidget parent;
        QtHelp help(&parent);
        help.showHelp(path);
        QVERIFY(help.window() && help.window()->isVisible());
        const QString shown = help.window()->findChild<QTextBrowser*>("HelpText")->toPlainText();
        QVERIFY(shown.contains("Help.txt"));
        // The text must name the file and stay under 1000 characters, which the 5 MB file's
        // content could not.
        QVERIFY(shown.size() < 1000);
    }

    // The help file ships in the program folder, in UTF-8, and tells about
    // every menu item and media folder.
    void helpFileCoversEveryMenu() {
        const QString dir = qEnvironmentVariable("TESS_PROGRAM_DIR");
        // The program folder comes from TESS_PROGRAM_DIR, which must be set for the rest of the
        // test to run.
        QVERIFY(!dir.isEmpty());
        QFile file(dir + "/Help.txt");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(file.readAll());
        // The decoder's error flag catches any byte sequence that is not valid UTF-8.
        QVERIFY(!utf8.hasError());
        for (const MenuTable& menu : MenuLayout())
            for (const MenuRow& item : menu.items) {
                if (item.caption == "-") continue;
                // A trailing access key in parentheses is cut, so a caption ending in "(&O)" is
                // searched for without it; a caption without that ending is searched for whole.
                const QString caption = QString(item.caption).remove(QRegularExpression("\\(&.\\)$"));
                QVERIFY2(text.contains(caption), qPrintable(caption));
            }
        // Each media folder name may be followed by either kind of slash.
        for (const char* folder : {"TSN", "Back", "Bgm1", "Bgm2", "Wave", "Dat"})
            QVERIFY2(text.contains(QString::fromLatin1(folder) + "/") ||
                         text.contains(QString::fromLatin1(folder) + "\\"),
                     folder);
    }
};

QTEST_MAIN(MainWindowMenusTest)
#include "test_main_window_menus.moc"

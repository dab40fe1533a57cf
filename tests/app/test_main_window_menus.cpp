#include "app/FormMain.h"
#include "app/QtHelp.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"
#include "tests/support/PuzzleFiles.h"
#include "tests/support/WindowDriving.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace tess;
using namespace tess::test;

namespace {

// The real main window in a temporary program folder, with boxes, dialogs and
// the help viewer answered by the test, started on the built-in picture.
struct WindowRig {
    QTemporaryDir dir;
    RecordingBoxes* boxes = new RecordingBoxes;
    ScriptedDialogs* dialogs = new ScriptedDialogs;
    RecordingHelp* help = new RecordingHelp;
    FormMain w{appDir(), std::unique_ptr<MessageBoxes>(boxes), 5, std::unique_ptr<DialogPort>(dialogs),
               std::unique_ptr<HelpPort>(help)};

    WindowRig() {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.startUp({});
        QCoreApplication::processEvents();
    }
    QString appDir() const { return dir.path() + QLatin1Char('/'); }
    Game& g() { return w.game(); }
    // An item by its name.
    QAction* action(const QString& name) {
        for (const MenuTable& table : MenuLayout())
            for (const MenuRow& item : table.items)
                if (item.name == name) return w.menu(table.name)->findChild<QAction*>(name);
        return nullptr;
    }
    // A 4 x 3 puzzle file in the program folder.
    QString writePuzzle(const QString& name, int px, bool editAllowed = true) {
        PuzzleSettings s;
        s.Px = px;
        s.Py = 3;
        s.EditAllowed = editAllowed;
        const QString path = appDir() + name;
        WriteFile(path, PuzzleBytes(appDir(), s, BmpBytes(96, 72, Qt::darkYellow)));
        return path;
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(&w, Qt::Key(key), modifiers);
        QCoreApplication::processEvents();
    }
};

// "mOpen 開く(&O) Ctrl+O", one line per item with the key its action holds,
// "-" for a separator.
QStringList Items(const QMenu* menu) {
    QStringList lines;
    for (const QAction* a : menu->actions())
        lines << (a->isSeparator()
                      ? a->objectName() + " -"
                      : (a->objectName() + ' ' + a->text() + ' ' + a->shortcut().toString()).trimmed());
    return lines;
}

// A menu of the table of menus the tests share, as Items() lists it, with
// the Japanese captions.
struct ExpectedMenu {
    QString name;
    QString caption;
    bool popup = false;
    QStringList items;
};

QList<ExpectedMenu> ExpectedMenus() {
    QFile file(QStringLiteral(TESS_MENU_BAR));
    if (!file.open(QIODevice::ReadOnly)) qFatal("no table of menus");
    QList<ExpectedMenu> menus;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList fields = line.trimmed().split(QLatin1Char('\t'));
        if (!line.startsWith(QLatin1Char(' '))) {
            menus << ExpectedMenu{fields[0], fields[1], fields.value(3) == QStringLiteral("popup"), {}};
            continue;
        }
        menus.last().items << (fields[1] == QStringLiteral("-")
                                   ? fields[0] + " -"
                                   : (fields[0] + ' ' + fields[1] + ' ' + fields.value(3)).trimmed());
    }
    return menus;
}

QMimeData* Files(const QStringList& paths) {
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
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w.pict(), &enter);
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w.pict(), &drop);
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
        for (const QAction* a : rig.w.menuBar()->actions())
            bar << a->menu()->objectName() + ' ' + a->text();
        QStringList expectedBar;
        for (const ExpectedMenu& menu : ExpectedMenus()) {
            if (!menu.popup) expectedBar << menu.name + ' ' + menu.caption;
            QVERIFY2(rig.w.menu(menu.name), qPrintable(menu.name));
            QCOMPARE(rig.w.menu(menu.name)->title(), menu.caption);
            QCOMPARE(Items(rig.w.menu(menu.name)), menu.items);
        }
        QCOMPARE(bar, expectedBar);
        QCOMPARE(rig.w.menu("mNoSuchMenu"), nullptr);
    }

    // What assistive technology is told of each item of the menu bar, no
    // menu opened: its caption without the "&" as its name, and its key.
    void assistiveTechnologyReadsEveryItem() {
        WindowRig rig;
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(rig.w.menuBar());
        QVERIFY(bar);
        QStringList read;
        for (int m = 0; m < bar->childCount(); ++m) {
            QAccessibleInterface* title = bar->child(m);
            read << title->text(QAccessible::Name);
            QAccessibleInterface* menu = title->child(0);
            QVERIFY(menu);
            for (int i = 0; i < menu->childCount(); ++i) {
                QAccessibleInterface* item = menu->child(i);
                if (item->role() != QAccessible::Separator)
                    read << "  " +
                                (item->text(QAccessible::Name) + ' ' + item->text(QAccessible::Accelerator))
                                    .trimmed();
            }
        }
        QCOMPARE(read, (QStringList{"ファイル(F)",
                                    "  開く(O) Ctrl+O",
                                    "  メニュー(M) Ctrl+M",
                                    "  新規作成(N) Ctrl+N",
                                    "  編集(E) Ctrl+E",
                                    "  名前を付けて保存(A) Ctrl+A",
                                    "  上書き保存(S) Ctrl+S",
                                    "  終了(X) Ctrl+Q",
                                    "ゲーム(G)",
                                    "  完成図表示(V) Ctrl+V",
                                    "  パネル整列(P) Ctrl+P",
                                    "  メッセージ表示(T) Ctrl+T",
                                    "  プロパティ(I) Ctrl+I",
                                    "  最初から(S) Ctrl+R",
                                    "  元に戻す(U) Ctrl+Z",
                                    "  やり直し(R) Ctrl+Y",
                                    "  サウンド(D) Alt+D",
                                    "  端のパネルを整列(E) Ctrl+Shift+E",
                                    "  色で整列(C) Ctrl+Shift+C",
                                    "ウィンドゥ(W)",
                                    "  標準(F) Ctrl+F",
                                    "  小さく(L) Ctrl+L",
                                    "  大きく(W) Ctrl+W",
                                    "  最大(X) Ctrl+X",
                                    "  拡大鏡(Z) Ctrl+G",
                                    "  輪郭を強調(K) Ctrl+K",
                                    "ヘルプ(H)",
                                    "  ヘルプ(H) F1",
                                    "  バージョン表示(A) Alt+A"}));
    }

    // A change the window was not told of is caught when the menu drops down.
    void droppingDownAMenuRunsItsRules() {
        WindowRig rig;
        QVERIFY(!rig.action("mSave2")->isEnabled()); // the built-in picture
        TestView(rig.g()).settings.EditAllowed = true;
        QMenu* file = rig.w.menu("mFileMenu");
        file->popup(QPoint(0, 0));
        QVERIFY(rig.action("mMake")->isEnabled());
        QVERIFY(rig.action("mSave2")->isEnabled());
        file->close();
    }

    // The marks follow the game whenever it changes, with no menu opened:
    // assistive technology reads them as the menus would show them, and a
    // key finds its item as the opened menu would.
    void marksFollowTheGameWithNoMenuOpen_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("menus");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("checked");
        // The sound is on in the test's settings, and may always be switched.
        const QStringList always{"mOpen", "mMenu", "mNew", "mClose", "mSound"};
        const QStringList editable = always + QStringList{"mMake", "mSave1", "mSave2"};
        QTest::newRow("the built-in picture")
            << QStringList{} << "mFileMenu mGameMenu"
            << always + QStringList{"mPanel", "mPanelEdge", "mPanelColour", "mProp", "mReplay"}
            << QStringList{"mSound"};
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
        QTest::newRow("solved, the animation running")
            << QStringList{"solve"} << "mFileMenu mGameMenu" << always + QStringList{"mReplay"}
            << QStringList{"mText", "mSound"};
        QTest::newRow("solved with a message, the animation over")
            << QStringList{"drop with a message", "solve", "wait"} << "mFileMenu mGameMenu"
            << editable + QStringList{"mText", "mReplay"} << QStringList{"mText", "mSound"};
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
        QVERIFY(QTest::qWaitForWindowActive(&rig.w));
        for (const QString& step : steps) {
            if (step.startsWith("drop")) {
                PuzzleSettings s;
                s.Px = 4;
                s.Py = 3;
                s.EditAllowed = true;
                s.ViewAllowed = step == "drop";
                s.TextFlg = step != "drop";
                const QString path = rig.appDir() + "dropped.tsn";
                WriteFile(path, PuzzleBytes(rig.appDir(), s, BmpBytes(96, 72, Qt::darkYellow)));
                QVERIFY(Drop(rig.w, Files({path})));
            } else if (step == "press") {
                QTest::mousePress(rig.w.pict(), Qt::LeftButton, {}, QPoint(5, 5));
            } else if (step == "solve") {
                for (int moves = 0; rig.g().mode() == GameMode::Play && moves < 60; ++moves)
                    QVERIFY(MoveOnePanelHome(rig.w));
                QCOMPARE(rig.g().mode(), GameMode::Cleared);
            } else if (step == "wait") {
                QTRY_VERIFY(!rig.g().clearRunning());
            } else {
                QTest::keySequence(&rig.w, QKeySequence(step));
            }
        }
        QStringList isEnabled, isChecked;
        for (const QString& menu : menus.split(' '))
            for (const QAction* a : rig.w.menu(menu)->actions()) {
                if (a->isSeparator()) continue;
                if (a->isEnabled()) isEnabled << a->objectName();
                if (a->isChecked()) isChecked << a->objectName();
            }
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
            QCOMPARE(w.menu(table.name)->actions().size(), qsizetype(table.items.size()));
            for (const MenuRow& item : table.items) {
                const QAction* a = w.menu(table.name)->findChild<QAction*>(item.name);
                QVERIFY2(a, qPrintable(item.name));
                QCOMPARE(a->shortcut(), QKeySequence(item.shortcut));
                if (!item.alternate.isEmpty())
                    QCOMPARE(a->shortcuts(), (QList<QKeySequence>{QKeySequence(item.shortcut),
                                                                  QKeySequence(item.alternate)}));
                for (const QString& key : {item.shortcut, item.alternate}) {
                    if (key.isEmpty()) continue;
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
        QVERIFY(QTest::qWaitForWindowActive(&rig.w));
        rig.key(Qt::Key_S);
        QVERIFY(rig.dialogs->shown.empty());
        rig.key(Qt::Key_V);
        QCOMPARE(rig.g().mode(), GameMode::Play);

        TestView(rig.g()).settings.EditAllowed = true;
        TestView(rig.g()).settings.ViewAllowed = true;
        rig.key(Qt::Key_S);
        QCOMPARE(rig.dialogs->shown.size(), size_t(1));
        QCOMPARE(rig.dialogs->shown[0].shape, QStringLiteral("save"));
        rig.key(Qt::Key_V);
        QCOMPARE(rig.g().mode(), GameMode::View);
        rig.key(Qt::Key_V);
        QCOMPARE(rig.g().mode(), GameMode::Play);

        TestView(rig.g()).settings.EditAllowed = false;
        rig.key(Qt::Key_S);
        QCOMPARE(rig.dialogs->shown.size(), size_t(1));

        rig.key(Qt::Key_F1, Qt::NoModifier);
        QCOMPARE(rig.help->shown, QStringList{rig.appDir() + "Help.txt"});
    }

    void rightPressShowsTheModesPopup_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("popup");
        QTest::addColumn<QStringList>("shown");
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
        TestView(rig.g()).mode = GameMode(mode);
        QTest::mousePress(rig.w.pict(), Qt::RightButton, {}, QPoint(30, 30));
        QWidget* open = QApplication::activePopupWidget();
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
        QWidget* editor = rig.w.findChild<QWidget*>("FormMake");
        QVERIFY(editor && QTest::qWaitForWindowExposed(editor));
        rig.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&rig.w));
        TestView(rig.g()).mode = GameMode::EditBlind;
        rig.w.menu("pReturnMenu")->findChild<QAction*>("pReturn3")->trigger();
        QCOMPARE(rig.g().mode(), GameMode::Edit);
        QTRY_COMPARE(QApplication::activeWindow(), editor);
    }

    void openPlaySaveUnderANewNameAndReopen() {
        WindowRig rig;
        const QString path = rig.writePuzzle("start.tsn", 4);
        rig.dialogs->answers = {ScriptedDialogs::file(path)};
        rig.action("mOpen")->trigger();
        QCOMPARE(rig.w.windowTitle(), QStringLiteral("start.tsn - Tessarune"));
        QCOMPARE(rig.g().mode(), GameMode::Play);
        const int joins = TestView(rig.g()).joinCount;
        const Board dealt = TestView(rig.g()).board;
        QVERIFY(MoveOnePanelHome(rig.w));
        QVERIFY(!(TestView(rig.g()).board == dealt));
        QVERIFY(TestView(rig.g()).joinCount >= joins);

        const QString copy = rig.appDir() + "copy of start.tsn";
        rig.dialogs->answers = {ScriptedDialogs::file(copy)};
        rig.action("mSave1")->trigger();
        QCOMPARE(rig.boxes->shown.back().text, QStringLiteral("保存しました"));
        QCOMPARE(rig.w.windowTitle(), QStringLiteral("copy of start.tsn - Tessarune"));
        QCOMPARE(rig.dialogs->shown.back().preset, path);

        TestView(rig.g()).settings.Px = 7; // proves the reopened puzzle comes from the file
        rig.dialogs->answers = {ScriptedDialogs::file(copy)};
        rig.action("mOpen")->trigger();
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
        QVERIFY(Drop(rig.w, Files({first, second, third})));
        QCOMPARE(rig.w.windowTitle(), QStringLiteral("first.tsn - Tessarune"));
        QCOMPARE(TestView(rig.g()).settings.Px, 4);
        QVERIFY(rig.boxes->shown.empty());

        // Text carries no file list: the board refuses it and nothing opens.
        auto* text = new QMimeData;
        text->setText(second);
        QVERIFY(!Drop(rig.w, text));
        QCOMPARE(TestView(rig.g()).docPath, first);
        QVERIFY(rig.boxes->shown.empty());
    }

    void aDroppedPictureThatDoesNotDecodeLeavesThePuzzle() {
        WindowRig rig;
        const QString puzzle = rig.writePuzzle("kept.tsn", 5);
        QVERIFY(Drop(rig.w, Files({puzzle})));
        const QString broken = rig.appDir() + "broken.gif";
        WriteFile(broken, "GIF89a but nothing more");
        const Board board = TestView(rig.g()).board;
        QVERIFY(Drop(rig.w, Files({broken})));
        QCOMPARE(rig.boxes->shown.back().text, QStringLiteral("このファイルは読み込めません"));
        QCOMPARE(TestView(rig.g()).docPath, puzzle);
        QVERIFY(TestView(rig.g()).board == board);
    }

    void helpReachesItsPort() {
        WindowRig rig;
        rig.action("mHelp")->trigger();
        QCOMPARE(rig.help->shown, QStringList{rig.appDir() + "Help.txt"});
    }

    void helpFallsBackToTheGamesOwnViewer() {
        QTemporaryDir dir;
        const QString path = dir.path() + "/Help.txt";
        WriteFile(path, QStringLiteral("遊び方\n").toUtf8());
        QWidget parent;
        QStringList asked;
        QtHelp opened(&parent, [&](const QUrl& u) {
            asked << u.toLocalFile();
            return true;
        });
        opened.showHelp(path);
        QCOMPARE(asked, QStringList{path});
        QVERIFY(!opened.viewer());

        QtHelp refused(&parent, [](const QUrl&) { return false; });
        refused.showHelp(path);
        QVERIFY(refused.viewer() && refused.viewer()->isVisible());
        QVERIFY(refused.viewer()->isReadOnly());
        QVERIFY(refused.viewer()->isWindow());
        QCOMPARE(refused.viewer()->toPlainText(), QStringLiteral("遊び方\n"));
        QPlainTextEdit* first = refused.viewer();
        refused.showHelp(dir.path() + "/missing.txt");
        QCOMPARE(refused.viewer(), first); // one viewer, brought back
        QVERIFY(refused.viewer()->toPlainText().contains("missing.txt"));
    }

    // A help file that is not a regular file, or is far too long, is never
    // opened nor read: the viewer says it cannot open it, at once.
    void helpThatIsNoFileIsNotRead_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("link to /dev/zero") << "zero";
        QTest::newRow("folder") << "folder";
        QTest::newRow("too long") << "long";
    }

    void helpThatIsNoFileIsNotRead() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.path() + "/Help.txt";
        if (kind == "pipe") QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (kind == "zero") QVERIFY(QFile::link("/dev/zero", path));
        if (kind == "folder") QVERIFY(QDir().mkpath(path));
        if (kind == "long") QVERIFY(WriteFile(path, QByteArray(5 << 20, 'a')));
        QWidget parent;
        QStringList asked;
        QtHelp help(&parent, [&](const QUrl& u) {
            asked << u.toLocalFile();
            return false;
        });
        help.showHelp(path);
        QCOMPARE(asked.isEmpty(), kind != "long");
        QVERIFY(help.viewer() && help.viewer()->isVisible());
        QVERIFY(help.viewer()->toPlainText().contains("Help.txt"));
        QVERIFY(help.viewer()->toPlainText().size() < 1000);
    }

    // The help file ships in the program folder, in UTF-8, and tells about
    // every menu item and media folder.
    void helpFileCoversEveryMenu() {
        const QString dir = qEnvironmentVariable("TESS_PROGRAM_DIR");
        QVERIFY(!dir.isEmpty());
        QFile file(dir + "/Help.txt");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(file.readAll());
        QVERIFY(!utf8.hasError());
        for (const MenuTable& menu : MenuLayout())
            for (const MenuRow& item : menu.items) {
                if (item.caption == "-") continue;
                const QString caption = QString(item.caption).remove(QRegularExpression("\\(&.\\)$"));
                QVERIFY2(text.contains(caption), qPrintable(caption));
            }
        for (const char* folder : {"TSN", "Back", "Bgm1", "Bgm2", "Wave", "Dat"})
            QVERIFY2(text.contains(QString::fromLatin1(folder) + "/") ||
                         text.contains(QString::fromLatin1(folder) + "\\"),
                     folder);
    }
};

QTEST_MAIN(MainWindowMenusTest)
#include "test_main_window_menus.moc"

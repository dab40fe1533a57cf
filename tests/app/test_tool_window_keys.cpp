#include "app/FormMain.h"
#include "app/FormMenu.h"
#include "app/Language.h"
#include "editor/FormMake.h"
#include "editor/FormText.h"
#include "editor/KeyboardControls.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"
#include "tests/support/PuzzleFiles.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace tess;
using namespace tess::test;

namespace {

// The three tool windows as the game makes them, each sending its commands
// to one list.
struct ToolWindows {
    QStringList sent;
    FormMake make{[this](const QString& c) { sent << c; }};
    FormText text{[this](const QString& c) { sent << c; }, QSize(15, 15)};
    FormMenu menu{[this](const QString& c) { sent << c; }};

    // What filling the windows sends is the controllers' to turn away; the
    // list starts with the player's keys.
    ToolWindows() {
        make.create(15, 15);
        menu.create(15, 15);
        menu.setListEntries({QStringLiteral("Boat"), QStringLiteral("Kite"), QStringLiteral("Lamp")}, 0);
        sent.clear();
    }
    QWidget& window(const QString& name) {
        if (name == make.objectName()) return make;
        if (name == text.objectName()) return text;
        return menu;
    }
};

bool Shown(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// What a player works: everything that takes a key or a click, as opposed to
// captions, the values beside them and the frames.
bool IsControl(QWidget* w) {
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QListWidget*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTabBar*>(w) ||
           dynamic_cast<ColorSwatch*>(w);
}

QList<QWidget*> ShownControls(QWidget& window) {
    QList<QWidget*> controls;
    for (QWidget* w : window.findChildren<QWidget*>())
        if (IsControl(w) && w->isVisibleTo(&window) && w->isEnabled()) controls << w;
    return controls;
}

// The controls Tab reaches from the first control of the chain, in order,
// pressing Tab until the focus comes back round.
QList<QWidget*> TabRound(QWidget& window) {
    QList<QWidget*> reached;
    if (!window.focusWidget()) QTest::keyClick(&window, Qt::Key_Tab);
    QWidget* first = window.focusWidget();
    for (QWidget* at = first; at && reached.size() < 60; at = window.focusWidget()) {
        if (!reached.isEmpty() && at == first) break;
        reached << at;
        QTest::keyClick(at, Qt::Key_Tab);
    }
    return reached;
}

// What a screen reader says a control is. On Linux Qt names a drop-down
// list by its entry and leaves its caption to the label it names, as the
// readers there expect.
QString SpokenName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (!a) return QString();
    if (qobject_cast<QComboBox*>(w))
        for (const auto& [label, relation] : a->relations(QAccessible::Label))
            return label->text(QAccessible::Name);
    return a->text(QAccessible::Name);
}

// Each page of the puzzle editor, shown as its "Tab" command shows it.
void ShowPage(FormMake& make, int page) {
    make.findChild<QTabWidget*>(QStringLiteral("TabMake"))->setCurrentIndex(page);
    for (int frame = 0; frame < 4; ++frame)
        make.setFrameVisible(frame, frame == page);
}

// The mouse's way to set off a control, as app_test_names does it.
void Click(QWidget* w) {
    if (auto* list = qobject_cast<QComboBox*>(w))
        emit list->activated(1);
    else if (auto* rows = qobject_cast<QListWidget*>(w))
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(rows->item(1)).center());
    else if (auto* tabs = qobject_cast<QTabBar*>(w))
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    else
        QTest::mouseClick(w, Qt::LeftButton);
}

} // namespace

// The tool windows worked from the keyboard alone, and read by a screen
// reader: every control has a name, Tab reaches every one, and a key sends
// what a click sends.
class ToolWindowKeysTest : public QObject {
    Q_OBJECT
  private slots:
    void everyControlIsNamedAndReachedByTab_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("page");
        for (int page = 0; page < 4; ++page)
            QTest::addRow("FormMake page %d", page) << QStringLiteral("FormMake") << page;
        QTest::addRow("FormText") << QStringLiteral("FormText") << -1;
        QTest::addRow("FormMenu") << QStringLiteral("FormMenu") << -1;
    }
    void everyControlIsNamedAndReachedByTab() {
        QFETCH(QString, window);
        QFETCH(int, page);
        ToolWindows tools;
        QWidget& w = tools.window(window);
        if (page >= 0) ShowPage(tools.make, page);
        QVERIFY(Shown(w));
        const QList<QWidget*> controls = ShownControls(w);
        QVERIFY(controls.size() >= 4);
        const QList<QWidget*> reached = TabRound(w);
        for (QWidget* c : controls) {
            QVERIFY2(!SpokenName(c).isEmpty(), qPrintable(c->objectName()));
            QVERIFY2(!SpokenName(c).contains(u'&'), qPrintable(SpokenName(c)));
            QVERIFY2(reached.contains(c), qPrintable(c->objectName() + " is not reached by Tab"));
        }
        // Shift+Tab goes back the same way.
        QWidget* last = reached.back();
        QTest::keyClick(reached.front(), Qt::Key_Backtab);
        QCOMPARE(w.focusWidget(), last);
    }

    // The names are the captions a sighted player reads beside the controls.
    void namesAreTheCaptions_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        const auto row = [](const char* window, const char* control, const char* name) {
            QTest::addRow("%s", control)
                << QString::fromLatin1(window) << QString::fromLatin1(control) << QString::fromUtf8(name);
        };
        row("FormMake", "CbPx1", "横を減らす");
        row("FormMake", "CbPy2", "縦を増やす");
        row("FormMake", "CkView", "完成図を表示する");
        row("FormMake", "CbBlind", "?パネル設定");
        row("FormMake", "CmbBack", "背景画像");
        row("FormMake", "LbFC1", "枠の色(通常時)");
        row("FormMake", "LbFC2", "枠の色(選択時)");
        row("FormMake", "CbBlind2", "次の?パネルの絵");
        row("FormMake", "PicBlind", "?パネルの絵");
        row("FormMake", "CbBgm2", "完成時BGMを試聴");
        row("FormMake", "CmbWave", "効果音");
        row("FormMake", "CbRun", "閉じる");
        row("FormText", "TxText", "メッセージ");
        row("FormText", "CmbPos1", "横位置");
        row("FormText", "CkTrim", "ふちどりを太く");
        row("FormText", "LbColor2", "色(2)");
        row("FormMenu", "LstMenu", "パズルの一覧");
        row("FormMenu", "CbOpen", "参照");
    }
    void tabsAreNamedByTheirPages() {
        ToolWindows tools;
        auto* tabs = tools.make.findChild<QTabWidget*>(QStringLiteral("TabMake"));
        const QStringList pages = {QStringLiteral("パネル"), QStringLiteral("画面"), QStringLiteral("BGM"),
                                   QStringLiteral("その他")};
        for (int page = 0; page < 4; ++page) {
            tabs->setCurrentIndex(page);
            QCOMPARE(SpokenName(tabs->tabBar()), pages[page]);
        }
    }

    void namesAreTheCaptions() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        ToolWindows tools;
        QWidget* c = tools.window(window).findChild<QWidget*>(control);
        QVERIFY(c);
        QCOMPARE(SpokenName(c), name);
    }

    // In English the names come from the catalogue, as the captions do.
    void englishNames() {
        const InterfaceLanguage english(Language::English);
        ToolWindows tools;
        const std::pair<QWidget*, const char*> named[] = {
            {tools.make.findChild<QWidget*>(QStringLiteral("CbPx1")), "Fewer panels across"},
            {tools.make.findChild<QWidget*>(QStringLiteral("CkView")), "Allow preview"},
            {tools.make.findChild<QWidget*>(QStringLiteral("LbFC1")), "Frame colour"},
            {tools.make.findChild<QWidget*>(QStringLiteral("CbBgm1")), "Listen to the game music"},
            {tools.text.findChild<QWidget*>(QStringLiteral("TxText")), "Message"},
            {tools.menu.findChild<QWidget*>(QStringLiteral("LstMenu")), "Puzzles"},
        };
        for (const auto& [control, name] : named)
            QCOMPARE(SpokenName(control), QString::fromLatin1(name));
    }

    // A key sends the command that a click on the same control sends.
    void aKeySendsWhatAClickSends_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("command");
        const auto row = [](const char* window, const char* control, Qt::Key key, Qt::KeyboardModifiers mods,
                            const char* command) {
            QTest::addRow("%s %s %x", window, control, int(key))
                << QString::fromLatin1(window) << QString::fromLatin1(control) << int(key) << int(mods)
                << QString::fromLatin1(command);
        };
        row("FormMake", "CmbBackMode", Qt::Key_Down, {}, "BackMode");
        row("FormMake", "CmbBackMode", Qt::Key_End, {}, "BackMode");
        row("FormMake", "CkView", Qt::Key_Space, {}, "View");
        row("FormMake", "CbBlind", Qt::Key_Space, {}, "Blind");
        row("FormMake", "CbPx2", Qt::Key_Space, {}, "Px2");
        row("FormMake", "CbPx2", Qt::Key_Return, {}, "Px2");
        row("FormMake", "CbBgm1", Qt::Key_Enter, Qt::KeypadModifier, "BgmPlay1");
        row("FormMake", "LbFC1", Qt::Key_Space, {}, "FC1");
        row("FormMake", "LbFC2", Qt::Key_Return, {}, "FC2");
        row("FormMake", "CbRun", Qt::Key_Return, {}, "Run");
        row("FormText", "CmbPattern", Qt::Key_Down, {}, "Pattern");
        row("FormText", "CkTrim", Qt::Key_Space, {}, "Trim");
        row("FormText", "LbColor1", Qt::Key_Space, {}, "C1");
        row("FormText", "LbColor2", Qt::Key_Return, {}, "C2");
        row("FormText", "CbFont", Qt::Key_Return, {}, "Font");
        row("FormMenu", "LstMenu", Qt::Key_Down, {}, "List");
        row("FormMenu", "CbOpen", Qt::Key_Return, {}, "Sansyo");
        row("FormMenu", "CbClose", Qt::Key_Space, {}, "Close");
    }
    void aKeySendsWhatAClickSends() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, command);
        ToolWindows tools;
        QWidget& w = tools.window(window);
        QVERIFY(Shown(w));
        QWidget* c = w.findChild<QWidget*>(control);
        QVERIFY(c && c->isVisible());
        tools.sent.clear();
        Click(c);
        QCOMPARE(tools.sent.join(u' '), command);
        tools.sent.clear();
        c->setFocus(Qt::TabFocusReason);
        QCOMPARE(w.focusWidget(), c);
        QTest::keyClick(c, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(tools.sent.join(u' '), command);
    }

    // Enter anywhere else, and Esc, still press the editor's close button.
    void enterOffAButtonStillCloses() {
        ToolWindows tools;
        QVERIFY(Shown(tools.make));
        tools.sent.clear();
        for (const char* name : {"CkJoint", "CmbBack", "LbFC1"}) {
            QWidget* c = tools.make.findChild<QWidget*>(QString::fromLatin1(name));
            c->setFocus(Qt::TabFocusReason);
            QTest::keyClick(c, Qt::Key_Escape);
        }
        tools.make.findChild<QWidget*>(QStringLiteral("CkJoint"))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tools.make.focusWidget(), Qt::Key_Return);
        QCOMPARE(tools.sent.join(u" "), QStringList(4, QStringLiteral("Run")).join(u" "));
    }

    // Ctrl+Tab turns the page from any control, forwards and back, as a click
    // on a tab does, and leaves the focus on the tabs, where the arrows turn
    // it further.
    void ctrlTabTurnsThePage() {
        ToolWindows tools;
        auto* tabs = tools.make.findChild<QTabWidget*>(QStringLiteral("TabMake"));
        QVERIFY(Shown(tools.make));
        QWidget* view = tools.make.findChild<QWidget*>(QStringLiteral("CkView"));
        view->setFocus(Qt::TabFocusReason);
        QTest::keyClick(view, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(tools.make.focusWidget(), tabs->tabBar());
        QTest::keyClick(tabs->tabBar(), Qt::Key_Right);
        QCOMPARE(tabs->currentIndex(), 2);
        QWidget* wave = tools.make.findChild<QWidget*>(QStringLiteral("CmbWave"));
        wave->setFocus(Qt::TabFocusReason);
        QTest::keyClick(wave, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(tabs->currentIndex(), 1);
        QTest::keyClick(tools.make.focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
        QTest::keyClick(tools.make.focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 3);
        tools.sent.removeAll(QStringLiteral("BlindNo"));
        QCOMPARE(tools.sent, QStringList(5, QStringLiteral("Tab")));
    }

    // The swatch wears its focus frame only when a key brought the focus, so
    // that a mouse player sees the window as before.
    void swatchFrameOnlyAfterAKey() {
        ToolWindows tools;
        tools.make.setColor(QStringLiteral("LbFC1"), 0x000000);
        ShowPage(tools.make, 1);
        QVERIFY(Shown(tools.make));
        QWidget* swatch = tools.make.findChild<QWidget*>(QStringLiteral("LbFC1"));
        const QImage before = swatch->grab().toImage();
        QTest::mouseClick(swatch, Qt::LeftButton);
        QVERIFY(!swatch->hasFocus());
        QCOMPARE(swatch->grab().toImage(), before);
        for (int i = 0; i < 20 && !swatch->hasFocus(); ++i)
            QTest::keyClick(tools.make.focusWidget() ? tools.make.focusWidget() : &tools.make, Qt::Key_Tab);
        QVERIFY(swatch->hasFocus());
        const QImage framed = swatch->grab().toImage();
        QVERIFY(framed != before);
        QCOMPARE(framed.pixelColor(2, 2), QColor(Qt::white));
        QCOMPARE(QAccessible::queryAccessibleInterface(swatch)->role(), QAccessible::Button);
        QCOMPARE(QAccessible::queryAccessibleInterface(swatch)->text(QAccessible::Description),
                 QStringLiteral("#000000"));
    }

    // In the real game, Space on a colour swatch reached by the keys opens
    // the colour dialog and the colour chosen fills the swatch.
    void spaceOnASwatchOpensTheColourDialog() {
        QTemporaryDir dir;
        const QString appDir = dir.path() + QLatin1Char('/');
        QVERIFY(WriteFile(appDir + "photo.bmp", BmpBytes(200, 150, QColor(200, 120, 40))));
        auto* dialogs = new ScriptedDialogs;
        FormMain main(appDir, std::make_unique<RecordingBoxes>(), 11, std::unique_ptr<DialogPort>(dialogs));
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.startUp({appDir + "photo.bmp"});
        QCoreApplication::processEvents();
        auto* make = main.findChild<QWidget*>(QStringLiteral("FormMake"));
        QVERIFY(make && make->isVisible());
        make->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(make));
        auto* tabs = make->findChild<QTabWidget*>(QStringLiteral("TabMake"));
        tabs->tabBar()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tabs->tabBar(), Qt::Key_Right);
        QWidget* swatch = make->findChild<QWidget*>(QStringLiteral("LbFC2"));
        QVERIFY(swatch->isVisible());
        for (int i = 0; i < 20 && !swatch->hasFocus(); ++i)
            QTest::keyClick(make->focusWidget(), Qt::Key_Tab);
        QVERIFY(swatch->hasFocus());
        dialogs->answers = {ScriptedDialogs::color(0x0000FF)};
        QTest::keyClick(swatch, Qt::Key_Space);
        QCOMPARE(dialogs->shown.size(), std::size_t(1));
        QCOMPARE(dialogs->shown[0].shape, QStringLiteral("color"));
        QCOMPARE(TestView(main.game()).settings.FC2, 0x0000FF);
        QCOMPARE(swatch->palette().color(QPalette::Window), QColor(0xFF, 0, 0));
    }
};

QTEST_MAIN(ToolWindowKeysTest)
#include "test_tool_window_keys.moc"

#include "tests/support/MainWindowRig.h"

#include <QApplication>
#include <QFont>
#include <QTimer>

using namespace tess;
using namespace tess::test;

namespace {

// Every key of the main window: each menu's access key and each item's
// shortcut.
QList<QKeySequence> MainWindowKeys() {
    QList<QKeySequence> keys;
    for (const MenuTable& table : MenuLayout()) {
        if (table.popup) continue;
        keys << QKeySequence::mnemonic(table.caption);
        for (const MenuRow& item : table.items)
            for (const QString& key : {item.shortcut, item.alternate})
                if (!key.isEmpty()) keys << QKeySequence(key);
    }
    return keys;
}

// Counts the commands of the main window's menus carried out.
struct CommandCount {
    int count = 0;
    explicit CommandCount(const MainWindowRig& rig) {
        for (QAction* a : rig.items())
            QObject::connect(a, &QAction::triggered, [this] { ++count; });
    }
};

// Closes any modal window but the one a test works in, so that a key that
// wrongly opens the puzzle menu cannot hold the test up.
class ModalGuard {
  public:
    explicit ModalGuard(const QWidget* allowed) {
        timer_.callOnTimeout([allowed] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != allowed) modal->close();
        });
        timer_.start(100);
    }

  private:
    QTimer timer_;
};

// A menu of the main window's that is open now, if any.
QMenu* OpenMainMenu(const MainWindowRig& rig) {
    for (const MenuTable& table : MenuLayout())
        if (rig.w->menu(table.name)->isVisible()) return rig.w->menu(table.name);
    return nullptr;
}

} // namespace

// The main window's keys act only while the main window is the active
// window: sent to a tool window with the focus, none of them carries out a
// command of the main window's or opens one of its menus.
class MainWindowKeysTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    }

    void mainWindowKeysDoNothingInAToolWindow_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QList<QKeySequence>>("keys");
        const QList<QKeySequence> keys = MainWindowKeys();
        QCOMPARE(keys.size(), 4 + 24);
        QTest::newRow("message editor") << "FormText" << keys;
        QTest::newRow("puzzle editor") << "FormMake" << keys;
        QTest::newRow("puzzle menu") << "FormMenu" << keys;
        QTest::newRow("help viewer") << "HelpViewer" << keys;
    }
    void mainWindowKeysDoNothingInAToolWindow() {
        QFETCH(QString, window);
        QFETCH(QList<QKeySequence>, keys);
        MainWindowRig rig;
        if (window == "FormText") {
            rig.startEditing();
            rig.g().MakeMain("Text");
        } else if (window == "FormMake") {
            rig.startEditing();
        } else {
            rig.startPlaying();
            if (window == "HelpViewer") rig.item("mHelp")->trigger();
        }
        const CommandCount commands(rig);
        QStringList acted;
        // Each key to whatever has the focus in the tool window, with the
        // tool window the active window.
        const auto sendKeys = [&] {
            QWidget* tool = rig.window(window);
            QVERIFY(tool && tool->isVisible());
            const ModalGuard guard(window == "FormMenu" ? tool : nullptr);
            QVERIFY(MainWindowRig::activate(tool));
            for (const QKeySequence& key : keys) {
                const int before = commands.count;
                QWidget* focus = QApplication::focusWidget();
                QTest::keySequence(focus && focus->window() == tool ? focus : tool, key);
                QCoreApplication::processEvents();
                if (QMenu* open = OpenMainMenu(rig)) {
                    acted << key.toString() + " opened " + open->objectName();
                    open->close();
                }
                if (commands.count != before) acted << key.toString() + " ran a command";
                // A key that wrongly acted may have closed the editor: it
                // opens again for the next key.
                if (!tool->isVisible() && window == "FormMake") rig.g().MakeMain("Open");
                if (!tool->isVisible() && window == "FormText") rig.g().MakeMain("Text");
                if (QApplication::activeWindow() != tool) QVERIFY(MainWindowRig::activate(tool));
            }
        };
        if (window == "FormMenu") {
            // The menu is modal: the keys go to it while it runs, and it
            // closes whatever they did.
            QTimer::singleShot(0, [&] {
                sendKeys();
                rig.g().MenuMain("Close");
            });
            rig.g().MenuMain("Open");
        } else {
            sendKeys();
        }
        QVERIFY2(acted.isEmpty(), qPrintable(acted.join(", ")));

        // Back in the main window its keys act again.
        QVERIFY(MainWindowRig::activate(rig.w.get()));
        QTest::keyClick(rig.w.get(), Qt::Key_F1);
        QCOMPARE(commands.count, 1);
    }

    // The message editor's own access key Alt+F is not shared with the main
    // window's file menu: it presses the font button at once.
    void aToolWindowKeepsItsOwnKeys() {
        MainWindowRig rig;
        rig.startEditing();
        rig.g().MakeMain("Text");
        QWidget* text = rig.window("FormText");
        QVERIFY(MainWindowRig::activate(text));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
        QTRY_COMPARE(rig.dialogs->shown.size(), size_t(1));
        QCOMPARE(rig.dialogs->shown[0].shape, QStringLiteral("font"));
        QVERIFY(!OpenMainMenu(rig));
    }
};

QTEST_MAIN(MainWindowKeysTest)
#include "test_main_window_keys.moc"

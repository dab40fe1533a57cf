// A session of the real windows as a Wayland client: the main window and each
// tool window come up whole where the compositor, not the game, places them
// (Wayland tells a client no window positions);
// a move is played with the keys, the puzzle saved and the game ended. Run by
// run-under-weston.sh on a headless compositor of its own.

#include "tests/support/GameTestView.h"
#include "tests/support/MainWindowRig.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

using namespace tess;
using namespace tess::test;

namespace {

QStringList unexplained;
QtMessageHandler previous = nullptr;

// Qt's Wayland plugin says so where the protocol has no room for a request.
// Those the game makes knowingly are let through with the reason; any other
// warning of the plugin fails the session.
void Listen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const bool plugin = QByteArray(context.category ? context.category : "").startsWith("qt.qpa.wayland");
    // The game asks to bring the main window forward when files are dropped
    // and a tool window when it is chosen again; under Wayland the compositor
    // alone decides which window is active, so the request goes unheard and
    // the window stays where the player put it. Nothing waits on it.
    const bool activation = message.contains(QStringLiteral("does not support QWindow::requestActivate()"));
    if (plugin && type >= QtWarningMsg && !activation) unexplained << message;
    previous(type, context, message);
}

// A window is whole when it is on screen at no less than the size its
// layout asks, wherever the compositor put it, with its controls shown.
bool Whole(QWidget* tool) {
    if (!tool || !QTest::qWaitForWindowExposed(tool)) return false;
    for (const QWidget* control : tool->findChildren<QPushButton*>())
        if (!control->isVisibleTo(tool) && control->parentWidget() == tool) return false;
    return tool->width() >= tool->minimumSizeHint().width() &&
           tool->height() >= tool->minimumSizeHint().height();
}

} // namespace

class WaylandSessionTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        previous = qInstallMessageHandler(Listen);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    }

    void session() {
        MainWindowRig rig(std::make_unique<MemoryPlayerChoices>());
        Game& g = rig.g();
        rig.startEditing();
        QVERIFY(Whole(rig.window("FormMake")));

        g.MakeMain(QStringLiteral("Text"));
        QVERIFY(Whole(rig.window("FormText")));
        rig.window("FormText")->close();

        const QString path = rig.appDir() + "made.tsn";
        rig.dialogs->answers = {ScriptedDialogs::file(path)};
        g.MakeMain(QStringLiteral("Save"));
        QVERIFY(QFileInfo::exists(path));

        g.MakeMain(QStringLiteral("Run"));
        QCOMPARE(g.mode(), GameMode::Play);
        // The puzzle menu is modal: it is looked at and closed from within its own loop.
        bool menuWhole = false;
        QTimer::singleShot(0, [&] {
            QWidget* menu = nullptr;
            menuWhole = QTest::qWaitFor([&] { return (menu = rig.window("FormMenu")) && menu->isVisible(); },
                                        10000) &&
                        Whole(menu);
            if (menu) menu->close();
        });
        rig.item("mMenu")->trigger();
        QVERIFY(menuWhole);

        // A loose group picked up and put down one cell away, by the keys alone.
        rig.w->activateWindow();
        rig.w->pict()->setFocus();
        for (const Qt::Key step : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Down, Qt::Key_Up}) {
            QTest::keyClick(rig.w->pict(), Qt::Key_Tab);
            QTest::keyClick(rig.w->pict(), Qt::Key_Space);
            QTest::keyClick(rig.w->pict(), step);
            QTest::keyClick(rig.w->pict(), Qt::Key_Space);
            if (g.moves() > 0) break;
            QTest::keyClick(rig.w->pict(), Qt::Key_Escape);
        }
        QCOMPARE(g.moves(), 1);

        QVERIFY(rig.w->close());
        QVERIFY(unexplained.isEmpty());
    }
};

QTEST_MAIN(WaylandSessionTest)
#include "test_wayland_session.moc"

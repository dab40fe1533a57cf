#include "tests/support/GameTestView.h"
#include "tests/support/MainWindowRig.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QTimer>

using namespace tess;
using namespace tess::test;

Q_DECLARE_METATYPE(tess::GameMode)

namespace {

// What exec() gives when the watchdog, not 終了, ended the event loop.
constexpr int kStillRunning = 99;

// Counts the windows shown from now on.
class ShowCount : public QObject {
  public:
    ShowCount() { qApp->installEventFilter(this); }
    ~ShowCount() override { qApp->removeEventFilter(this); }
    QStringList shown;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
            shown << o->objectName();
        return false;
    }
};

// Runs the application's own event loop, as main() does, with start called
// from within it; gives what exec() returned, kStillRunning when the loop
// was still going after ten seconds.
int RunApplication(const std::function<void()>& start) {
    QTimer watchdog;
    watchdog.setSingleShot(true);
    watchdog.callOnTimeout([] { QCoreApplication::exit(kStillRunning); });
    watchdog.start(10000);
    QTimer::singleShot(0, start);
    return QCoreApplication::exec();
}

QStringList VisibleWindows() {
    QStringList visible;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            visible << (w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName());
    return visible;
}

} // namespace

// 終了 ends the program from every mode, whatever tool window is open: the
// application's event loop ends, no window stays or comes back, and the game
// does nothing once it has shut down.
class MainWindowQuitTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    }

    void quitEndsTheProgram_data() {
        QTest::addColumn<GameMode>("mode");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("help");  // the help viewer is open too
        QTest::addColumn<bool>("byKey"); // Ctrl+Q in the main window, else the item itself
        QTest::newRow("message editor, Ctrl+Q") << GameMode::EditText << "FormText" << false << true;
        QTest::newRow("message editor focused, the item")
            << GameMode::EditText << "FormText" << false << false;
        QTest::newRow("puzzle editor") << GameMode::Edit << "FormMake" << false << true;
        QTest::newRow("puzzle editor, blind panels") << GameMode::EditBlind << "FormMake" << false << true;
        QTest::newRow("puzzle editor, joined panels")
            << GameMode::EditConnect << "FormMake" << false << false;
        QTest::newRow("puzzle menu in play") << GameMode::Play << "FormMenu" << false << false;
        QTest::newRow("puzzle menu, picture viewed") << GameMode::View << "FormMenu" << false << false;
        QTest::newRow("puzzle menu, solved") << GameMode::Cleared << "FormMenu" << false << false;
        QTest::newRow("puzzle menu, nothing loaded") << GameMode::Loading << "FormMenu" << false << false;
        QTest::newRow("help viewer in play") << GameMode::Play << "" << true << true;
        QTest::newRow("help viewer, solved") << GameMode::Cleared << "" << true << true;
        QTest::newRow("help viewer and puzzle editor") << GameMode::Edit << "FormMake" << true << false;
        QTest::newRow("help viewer and message editor") << GameMode::EditText << "FormText" << true << true;
    }
    void quitEndsTheProgram() {
        QFETCH(GameMode, mode);
        QFETCH(QString, window);
        QFETCH(bool, help);
        QFETCH(bool, byKey);
        MainWindowRig rig;
        Game& g = rig.g();
        rig.startEditing();
        const QString scratch = g.PictureScratch();
        QVERIFY(QFileInfo::exists(scratch));
        switch (mode) {
        case GameMode::Edit:
            break;
        case GameMode::EditBlind:
            g.MakeMain("Blind");
            break;
        case GameMode::EditConnect:
            g.MakeMain("Connect");
            break;
        case GameMode::EditText:
            g.MakeMain("Text");
            break;
        default:
            g.MakeMain("Run");
            TestView(g).settings.ViewAllowed = true;
            if (mode == GameMode::View) g.SetMode(GameMode::View);
            if (mode == GameMode::Cleared) g.BeginClear(); // the clear animation runs on
            if (mode == GameMode::Loading) TestView(g).mode = GameMode::Loading;
            break;
        }
        QCOMPARE(g.mode(), mode);
        if (help) rig.item("mHelp")->trigger();

        std::unique_ptr<ShowCount> shows;
        int clearFrame = -1;
        const auto quit = [&] {
            if (!window.isEmpty()) QVERIFY(rig.window(window) && rig.window(window)->isVisible());
            shows = std::make_unique<ShowCount>();
            clearFrame = TestView(g).clearFrame;
            if (byKey) {
                QVERIFY(MainWindowRig::activate(rig.w.get()));
                QTest::keyClick(rig.w.get(), Qt::Key_Q, Qt::ControlModifier);
            } else {
                if (!window.isEmpty()) QVERIFY(MainWindowRig::activate(rig.window(window)));
                rig.item("mClose")->trigger();
            }
        };
        const int exitCode = RunApplication([&] {
            if (window != "FormMenu") return quit();
            // The menu is modal: 終了 comes while it runs.
            QTimer::singleShot(0, quit);
            rig.item("mMenu")->trigger();
        });
        QCOMPARE(exitCode, 0);
        QTest::qWait(100);
        QCOMPARE(VisibleWindows(), QStringList());
        QCOMPARE(shows->shown, QStringList());
        QVERIFY(!QFileInfo::exists(scratch));
        // The game did not go on: no new deal, no further frame of the animation.
        QCOMPARE(g.mode(), mode);
        QCOMPARE(TestView(g).clearFrame, clearFrame);
    }
};

QTEST_MAIN(MainWindowQuitTest)
#include "test_main_window_quit.moc"

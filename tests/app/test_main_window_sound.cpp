#include "app/FormMain.h"
#include "tests/support/FakePorts.h"
#include "tests/support/PuzzleFiles.h"

#include <QMenu>
#include <QTest>

using namespace tess;
using namespace tess::test;

namespace {

// The real main window with the player's choices held in memory, the sound
// off or on from the start.
struct SoundRig {
    QTemporaryDir dir;
    MemoryPlayerChoices* choices = new MemoryPlayerChoices;
    std::unique_ptr<FormMain> w;

    explicit SoundRig(bool soundOn) {
        choices->setOn(choice::kSound, soundOn);
        w = std::make_unique<FormMain>(dir.path() + "/", std::make_unique<RecordingBoxes>(), 3,
                                       std::make_unique<ScriptedDialogs>(), std::make_unique<RecordingHelp>(),
                                       std::unique_ptr<PlayerChoices>(choices));
        w->startUp({});
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get())) qWarning("the main window never showed");
        // The sound would get ready once the first frame is out.
        QTest::qWait(50);
        w->soundSystem().waitUntilReady();
    }
    QAction* item() const { return w->menu("mGameMenu")->findChild<QAction*>("mSound"); }
};

} // namespace

class MainWindowSoundTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { qputenv("SDL_AUDIODRIVER", "dummy"); }

    // Off from the start, the device stays closed after the first frame;
    // the item opens it, and its mark and the kept choice follow.
    void offFromTheStartOpensNothingUntilSwitchedOn() {
        SoundRig rig(false);
        QVERIFY(rig.item()->isCheckable());
        QVERIFY(!rig.item()->isChecked());
        QCOMPARE(rig.w->soundSystem().output().driver(), QString());
        rig.item()->trigger();
        QVERIFY(rig.item()->isChecked());
        QCOMPARE(rig.choices->value(choice::kSound, {}), QVariant(true));
        rig.w->soundSystem().waitUntilReady();
        QCOMPARE(rig.w->soundSystem().output().driver(), QString("dummy"));
        rig.item()->trigger();
        QVERIFY(!rig.item()->isChecked());
        QVERIFY(!rig.w->soundSystem().output().audible());
        QCOMPARE(rig.choices->value(choice::kSound, {}), QVariant(false));
    }

    void onFromTheStartOpensTheDevice() {
        SoundRig rig(true);
        QVERIFY(rig.item()->isChecked());
        QCOMPARE(rig.w->soundSystem().output().driver(), QString("dummy"));
    }

    // Minimised, the window's play time stands still.
    void minimisedWindowStopsThePlayTime() {
        SoundRig rig(false);
        rig.w->setWindowState(Qt::WindowMinimized);
        QVERIFY(rig.w->isMinimized());
        const qint64 before = rig.w->game().playedMs();
        QTest::qWait(30);
        QCOMPARE(rig.w->game().playedMs(), before);
        rig.w->setWindowState(Qt::WindowNoState);
        QVERIFY(QTest::qWaitFor([&] { return rig.w->game().playedMs() > before; }));
    }
};

QTEST_MAIN(MainWindowSoundTest)
#include "test_main_window_sound.moc"

/*
 * Drives Music's PlayBgm, CloseMidi, tick and PlayWave with scripts, against a device and a wave
 * player that write each command into one log and a timer the test ticks by hand. Each row gives
 * the two tune paths, the steps and the commands expected, and whether the timer runs and midiOpen
 * holds afterwards. The rows pin down which tune each number selects, when a loop restarts, and
 * that an empty or failed request leaves the earlier state as it was.
 */
#include "sound/Music.h"
#include "tests/support/ManualTimer.h"
#include "tests/support/RecordingWave.h"

#include <QStringList>
#include <QTest>

using namespace tess;
using tess::test::ManualTimer;
using tess::test::RecordingWave;

namespace {

// A music device that writes down every command it is given. It opens only
// paths that do not start with "missing", reports "stopped" after an open or an
// end, "playing" after a play, and an empty reply when nothing is open.
class RecordingDevice : public MidiDevice {
  public:
    QStringList log;

    // Refuses a second open while one is held, and any path starting with missing; a refused open
    // leaves the open tune and its playing state as they were.
    bool open(const QString& path) override {
        log << "open " + path;
        if (open_ || path.startsWith("missing")) return false;
        open_ = true;
        playing_ = false;
        return true;
    }
    // An empty reply means nothing is open; Music sends play only after "stopped", so a failed
    // open never leads to play.
    QString statusMode() override {
        log << "status";
        if (!open_) return {};
        return playing_ ? "playing" : "stopped";
    }
    void playFromStart() override {
        log << "play";
        if (open_) playing_ = true;
    }
    void close() override {
        log << "close";
        open_ = false;
    }
    // Ends the tune but keeps the device open, so the next status reports "stopped".
    void reachEnd() { playing_ = false; }

  private:
    bool open_ = false;
    bool playing_ = false;
};

} // namespace

class TestMusic : public QObject {
    Q_OBJECT

  private slots:
    void playsAsOrdered_data();
    void playsAsOrdered();
};

// Each row runs a script against the music and compares the commands the
// device received, the timer and MidiOpen afterwards. Script steps:
// "PlayBgm <which> loop|once", "CloseMidi", "tick" (only when the timer runs,
// as TimBgm would), "end" (the tune reaches its end), "PlayWave <path>|-".
void TestMusic::playsAsOrdered_data() {
    QTest::addColumn<QString>("bgm1");
    QTest::addColumn<QString>("bgm2");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<bool>("timerOn");
    QTest::addColumn<bool>("midiOpen");

    const QStringList startA{"open a.mid", "status", "play"};
    const QStringList startB{"open b.mid", "status", "play"};
    // Only 1 selects Bgm1, and 0, 2 and 3 all select Bgm2; a loop starts the timer, a single play
    // does not.
    QTest::newRow("1 loops Bgm1, started at once")
        << "a.mid"
        << "b.mid" << QStringList{"PlayBgm 1 loop"} << startA << true << true;
    QTest::newRow("0 selects Bgm2") << "a.mid"
                                    << "b.mid" << QStringList{"PlayBgm 0 once"} << startB << false << true;
    QTest::newRow("3 selects Bgm2") << "a.mid"
                                    << "b.mid" << QStringList{"PlayBgm 3 once"} << startB << false << true;
    // An empty path for the chosen tune returns before touching the device or the timer, so the
    // looping Bgm2 keeps polling and the tick sends status.
    QTest::newRow("empty Bgm1 leaves the playing tune and the timer")
        << ""
        << "b.mid" << QStringList{"PlayBgm 2 loop", "PlayBgm 1 once", "tick"}
        << startB + QStringList{"status"} << true << true;
    QTest::newRow("empty Bgm1 with nothing open changes nothing")
        << ""
        << "b.mid" << QStringList{"PlayBgm 1 loop"} << QStringList{} << false << false;
    QTest::newRow("CloseMidi twice closes once")
        << "a.mid"
        << "" << QStringList{"PlayBgm 1 loop", "CloseMidi", "CloseMidi"} << startA + QStringList{"close"}
        << false << false;
    QTest::newRow("CloseMidi with nothing open sends nothing")
        << "a.mid"
        << "" << QStringList{"CloseMidi"} << QStringList{} << false << false;
    // The failed open still sets midiOpen and starts the timer; each poll gets an empty status and
    // sends no play.
    QTest::newRow("failed open leaves MidiOpen set and the poll harmless")
        << "missing.mid"
        << "" << QStringList{"PlayBgm 1 loop", "tick", "tick"}
        << QStringList{"open missing.mid", "status", "status", "status"} << true << true;
    QTest::newRow("CloseMidi after a failed open still closes")
        << "missing.mid"
        << "" << QStringList{"PlayBgm 1 loop", "tick", "CloseMidi", "tick"}
        << QStringList{"open missing.mid", "status", "status", "close"} << false << false;
    // The first tick sees playing and does nothing; after end the next tick sees stopped and sends
    // play; the third sees playing again.
    QTest::newRow("looping tune restarts only once it has stopped")
        << "a.mid"
        << "" << QStringList{"PlayBgm 1 loop", "tick", "end", "tick", "tick"}
        << startA + QStringList{"status", "status", "play", "status"} << true << true;
    QTest::newRow("tune played once stays silent until CloseMidi")
        << ""
        << "b.mid" << QStringList{"PlayBgm 2 once", "end", "tick", "CloseMidi"}
        << startB + QStringList{"close"} << false << false;
    // The device refuses the second open and its status reports the first tune playing, so no play
    // is sent; the single play still stops the timer.
    QTest::newRow("PlayBgm does not close an open tune")
        << "a.mid"
        << "b.mid" << QStringList{"PlayBgm 1 loop", "PlayBgm 2 once"}
        << startA + QStringList{"open b.mid", "status"} << false << true;
    QTest::newRow("PlayWave plays its file, an empty one nothing")
        << ""
        << "" << QStringList{"PlayWave click.wav", "PlayWave -", "PlayWave chime.wav"}
        << QStringList{"wave click.wav", "wave chime.wav"} << false << false;
}

void TestMusic::playsAsOrdered() {
    QFETCH(QString, bgm1);
    QFETCH(QString, bgm2);
    QFETCH(QStringList, script);
    QFETCH(QStringList, commands);
    QFETCH(bool, timerOn);
    QFETCH(bool, midiOpen);

    RecordingDevice device;
    RecordingWave wave(device.log);
    ManualTimer timBgm;
    Music music(device, wave, timBgm);
    for (const QString& step : script) {
        const QStringList word = step.split(' ');
        if (word[0] == "PlayBgm")
            music.PlayBgm(word[1].toInt(), word[2] == "loop", bgm1, bgm2);
        else if (word[0] == "CloseMidi")
            music.CloseMidi();
        else if (word[0] == "tick" && timBgm.isActive())
            music.tick();
        else if (word[0] == "end")
            device.reachEnd();
        else if (word[0] == "PlayWave")
            music.PlayWave(word[1] == "-" ? QString() : word[1]);
    }
    // The device and the wave player write into the same log, so the order across both is checked
    // as well.
    QCOMPARE(device.log, commands);
    QCOMPARE(timBgm.isActive(), timerOn);
    QCOMPARE(music.midiOpen(), midiOpen);
}

QTEST_GUILESS_MAIN(TestMusic)
#include "test_music.moc"

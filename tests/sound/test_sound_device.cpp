#include "base/RegularFile.h"
#include "sound/Music.h"
#include "sound/SoundSystem.h"
#include "tests/sound/TuneFiles.h"
#include "tests/support/SocketFile.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace tess;

namespace {

// A music as the game wires it: TimBgm is a real 30 ms timer on the event loop.
struct LiveMusic {
    SoundSystem& system;
    Music* music = nullptr;
    QtIntervalTimer timBgm{30, [this] { music->tick(); }};
    Music owned{system.midi(), system.wave(), timBgm};
    explicit LiveMusic(SoundSystem& s) : system(s) { music = &owned; }
};

QByteArray ConstantWave(std::int16_t value, int frames) {
    return tunefiles::Bytes(tess::PcmWaveFile(std::vector<std::int16_t>(std::size_t(frames), value), 44100));
}

// Runs f with the process's stderr sent to a file, and returns what was
// written there.
template <typename F> QByteArray CapturedStderr(const QString& path, F f) {
    std::fflush(stderr);
    const int saved = dup(2);
    const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, 2);
    f();
    std::fflush(stderr);
    dup2(saved, 2);
    ::close(saved);
    ::close(file);
    QFile result(path);
    return result.open(QIODevice::ReadOnly) ? result.readAll() : QByteArray("unreadable");
}

} // namespace

class TestSoundDevice : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void tuneWithBlanksInItsPathPlaysAndStopsAtItsEnd();
    void loopingTuneRestartsCloseToItsEnd_data();
    void loopingTuneRestartsCloseToItsEnd();
    void tunePlayedOnceStaysSilentUntilClosed();
    void closingStopsATuneMidway();
    void unplayableTuneFailsSilently_data();
    void unplayableTuneFailsSilently();
    void secondOpenLeavesTheFirstTune();
    void secondEffectCutsOffTheFirst();
    void unplayableEffectPlaysTheAlert_data();
    void unplayableEffectPlaysTheAlert();
    void withoutSoundDeviceFallsBackQuietly_data();
    void withoutSoundDeviceFallsBackQuietly();
    void tuneAskedForBeforeTheDeviceIsReady_data();
    void tuneAskedForBeforeTheDeviceIsReady();

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString file(const QString& name) const { return dir_->filePath(name); }
};

void TestSoundDevice::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    qputenv("SDL_AUDIODRIVER", "dummy");
    // ALSA, where a test asks for it, reads a configuration of the test's own
    // whose one output throws the sound away: no card of the machine is
    // opened.
    QFile config(file("asound.conf"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("pcm.!default { type null }\n");
    config.close();
    qputenv("ALSA_CONFIG_PATH", QFile::encodeName(config.fileName()));
}

void TestSoundDevice::cleanup() {
    dir_.reset();
    qputenv("SDL_AUDIODRIVER", "dummy");
    qunsetenv("ALSA_CONFIG_PATH");
}

void TestSoundDevice::tuneWithBlanksInItsPathPlaysAndStopsAtItsEnd() {
    const QString path = tunefiles::Write(file("my tunes/a short tune.mid"), tunefiles::Chord(400));
    auto system = SoundSystem::create({});
    MidiDevice& midi = system->midi();
    QVERIFY(midi.open(path));
    QCOMPARE(midi.statusMode(), QString("stopped"));
    QElapsedTimer clock;
    clock.start();
    midi.playFromStart();
    QCOMPARE(midi.statusMode(), QString("playing"));
    QTRY_COMPARE_WITH_TIMEOUT(midi.statusMode(), QString("stopped"), 5000);
    // The dummy driver consumes audio in real time: the end cannot come early.
    QVERIFY2(clock.elapsed() >= 350, qPrintable(QString::number(clock.elapsed())));
    midi.close();
    QCOMPARE(midi.statusMode(), QString());
}

void TestSoundDevice::loopingTuneRestartsCloseToItsEnd_data() {
    QTest::addColumn<int>("lengthMs");
    // Lengths that fall at different places between two polls.
    QTest::newRow("250 ms") << 250;
    QTest::newRow("333 ms") << 333;
    QTest::newRow("417 ms") << 417;
}

// The restart gap is measured in audio frames between the frame of the tune's
// last event and the first frame of its next run. It is at most one poll
// (30 ms) plus one audio buffer (512 frames, 11.6 ms); the bound allows the
// timer some lateness on a busy machine.
void TestSoundDevice::loopingTuneRestartsCloseToItsEnd() {
    QFETCH(int, lengthMs);
    const QString path = tunefiles::Write(file("loop.mid"), tunefiles::Chord(lengthMs));
    auto system = SoundSystem::create({});
    LiveMusic live(*system);
    live.music->PlayBgm(1, true, path, "");
    QVERIFY(live.timBgm.isActive());
    QCOMPARE(system->midi().statusMode(), QString("playing"));
    QTRY_VERIFY_WITH_TIMEOUT(system->midi().lastRestartGapMs() >= 0, 5000);
    const double gap = system->midi().lastRestartGapMs();
    qInfo("restart gap after a %d ms tune: %.1f ms", lengthMs, gap);
    QVERIFY2(gap <= 80, qPrintable(QString::number(gap)));
    live.music->CloseMidi();
    QVERIFY(!live.timBgm.isActive());
    QCOMPARE(system->midi().statusMode(), QString());
}

void TestSoundDevice::tunePlayedOnceStaysSilentUntilClosed() {
    const QString path = tunefiles::Write(file("fanfare.mid"), tunefiles::Chord(200));
    auto system = SoundSystem::create({});
    LiveMusic live(*system);
    live.music->PlayBgm(0, false, "", path);
    QVERIFY(!live.timBgm.isActive());
    QCOMPARE(system->midi().statusMode(), QString("playing"));
    QTRY_COMPARE_WITH_TIMEOUT(system->midi().statusMode(), QString("stopped"), 5000);
    QTest::qWait(300);
    QCOMPARE(system->midi().statusMode(), QString("stopped"));
    QCOMPARE(system->midi().lastRestartGapMs(), -1.0);
    QVERIFY(live.music->midiOpen());
    live.music->CloseMidi();
    QVERIFY(!live.music->midiOpen());
    QCOMPARE(system->midi().statusMode(), QString());
}

void TestSoundDevice::closingStopsATuneMidway() {
    const QString path = tunefiles::Write(file("long.mid"), tunefiles::Chord(3000));
    auto system = SoundSystem::create({});
    LiveMusic live(*system);
    live.music->PlayBgm(1, false, path, "");
    QTest::qWait(100);
    QCOMPARE(system->midi().statusMode(), QString("playing"));
    live.music->CloseMidi();
    QCOMPARE(system->midi().statusMode(), QString());
    // The device is free again for the next tune.
    QVERIFY(system->midi().open(path));
}

void TestSoundDevice::unplayableTuneFailsSilently_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing") << "missing.mid" << QByteArray();
    QTest::newRow("empty") << "empty.mid" << QByteArray("");
    QTest::newRow("not a tune") << "text.mid" << QByteArray("just some words\n");
    QTest::newRow("header cut short") << "short.mid" << tunefiles::Chord(400).left(10);
    // Media are regular files within their caps: these read as missing, at
    // once. The tune over the cap would play but for its length.
    QTest::newRow("socket") << "socket.mid" << QByteArray();
    QTest::newRow("tune over its cap") << "huge.mid" << tunefiles::Chord(400);
    QTest::newRow("pipe without a writer") << "pipe.mid" << QByteArray();
}

void TestSoundDevice::unplayableTuneFailsSilently() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString path = file(name);
    if (!content.isNull()) tunefiles::Write(path, content);
    if (name == "pipe.mid") QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    if (name == "socket.mid") QVERIFY(test::MakeSocketFile(path));
    if (name == "huge.mid") QVERIFY(QFile::resize(path, kMaxTuneFileBytes + 1));
    auto system = SoundSystem::create({});
    LiveMusic live(*system);
    live.music->PlayBgm(1, true, path, "");
    QVERIFY(live.music->midiOpen());
    QVERIFY(live.timBgm.isActive());
    QTest::qWait(100);
    QCOMPARE(system->midi().statusMode(), QString());
    live.music->CloseMidi();
    QVERIFY(!live.music->midiOpen());
}

void TestSoundDevice::secondOpenLeavesTheFirstTune() {
    const QString first = tunefiles::Write(file("first.mid"), tunefiles::Chord(2000));
    const QString second = tunefiles::Write(file("second.mid"), tunefiles::Chord(100));
    auto system = SoundSystem::create({});
    MidiDevice& midi = system->midi();
    QVERIFY(midi.open(first));
    midi.playFromStart();
    QVERIFY(!midi.open(second));
    QTest::qWait(300);
    QCOMPARE(midi.statusMode(), QString("playing"));
}

// The mixed output goes to a file through SDL's disk driver. The first effect
// holds one sample value, the second another: the output must show the first
// cut short, then the whole second, and never the two together.
void TestSoundDevice::secondEffectCutsOffTheFirst() {
    const QString longer = tunefiles::Write(file("long.wav"), ConstantWave(12000, 2 * 44100));
    const QString shorter = tunefiles::Write(file("short.wav"), ConstantWave(-5000, 8820));
    const QString output = file("mixed.raw");
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(output));
    {
        auto system = SoundSystem::create({});
        system->wave().play(longer);
        QCOMPARE(system->output().driver(), QString("disk"));
        QTest::qWait(300);
        system->wave().play(shorter);
        QTest::qWait(1000);
    }
    QFile raw(output);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray pcm = raw.readAll();
    const auto* s = reinterpret_cast<const std::int16_t*>(pcm.constData());
    const qsizetype count = pcm.size() / 2;
    qsizetype firstFrames = 0, secondFrames = 0, lastFirst = -1, firstSecond = -1;
    for (qsizetype i = 0; i < count; ++i) {
        if (s[i] == 12000)
            ++firstFrames, lastFirst = i;
        else if (s[i] == -5000) {
            ++secondFrames;
            if (firstSecond < 0) firstSecond = i;
        } else
            QVERIFY2(s[i] == 0, qPrintable(QString("sample %1 is %2").arg(i).arg(s[i])));
    }
    QVERIFY(firstFrames > 0 && firstFrames / 2 < 2 * 44100);
    QCOMPARE(secondFrames / 2, qsizetype(8820));
    QVERIFY(lastFirst < firstSecond);
}

void TestSoundDevice::unplayableEffectPlaysTheAlert_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("alerts");
    QTest::newRow("sound file") << "ok.wav" << ConstantWave(1000, 441) << 0;
    QTest::newRow("missing") << "missing.wav" << QByteArray() << 1;
    QTest::newRow("not a sound") << "text.wav" << QByteArray("just some words\n") << 1;
    QTest::newRow("sound over its cap") << "huge.wav" << ConstantWave(1000, 441) << 1;
    QTest::newRow("pipe without a writer") << "pipe.wav" << QByteArray() << 1;
}

void TestSoundDevice::unplayableEffectPlaysTheAlert() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, alerts);
    const QString path = file(name);
    if (!content.isNull()) tunefiles::Write(path, content);
    if (name == "pipe.wav") QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    if (name == "huge.wav") QVERIFY(QFile::resize(path, kMaxWaveFileBytes + 1));
    int alerted = 0;
    auto system = SoundSystem::create([&] { ++alerted; });
    system->wave().play(path);
    QCOMPARE(alerted, alerts);
}

void TestSoundDevice::withoutSoundDeviceFallsBackQuietly_data() {
    QTest::addColumn<QByteArray>("driver");
    QTest::addColumn<bool>("withFont");
    QTest::newRow("unknown driver") << QByteArray("nosuchdriver") << true;
    QTest::newRow("ALSA on a null output") << QByteArray("alsa") << true;
    QTest::newRow("unknown driver and no sound font") << QByteArray("nosuchdriver") << false;
}

// Whatever the machine has, the device opens, keeps the tune's time and writes
// nothing on stderr, also while it is being set up.
void TestSoundDevice::withoutSoundDeviceFallsBackQuietly() {
    QFETCH(QByteArray, driver);
    QFETCH(bool, withFont);
    const QString path = tunefiles::Write(file("tune.mid"), tunefiles::Chord(200));
    qputenv("SDL_AUDIODRIVER", driver);
    std::unique_ptr<SoundSystem> system;
    bool opened = false;
    const QByteArray noise = CapturedStderr(file("stderr.txt"), [&] {
        system = SoundSystem::create({}, withFont ? MidiSynth::defaultSoundFont() : file("none.sf2"));
        opened = system->midi().open(path);
        system->waitUntilReady();
    });
    QVERIFY(opened);
    QCOMPARE(noise, QByteArray());
    QCOMPARE(system->output().driver(), QString(driver == "alsa" ? "alsa" : "dummy"));
    system->midi().playFromStart();
    QTRY_COMPARE_WITH_TIMEOUT(system->midi().statusMode(), QString("stopped"), 5000);
}

void TestSoundDevice::tuneAskedForBeforeTheDeviceIsReady_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<bool>("sounds");
    QTest::addColumn<bool>("looping");
    QTest::newRow("play music starts when ready") << QStringList{"PlayBgm 1 loop"} << true << true;
    QTest::newRow("stopped before ready never starts")
        << QStringList{"PlayBgm 1 loop", "CloseMidi"} << false << false;
    QTest::newRow("completion music plays once") << QStringList{"PlayBgm 2 once"} << true << false;
}

// The device's output goes through SDL's disk driver into a pipe. Opening a
// pipe for writing waits for its reader, so the device stays unready until the
// test starts reading: everything before that happens to a device that is
// still being set up. A tune asked for meanwhile must sound from the very
// first frames the device writes, from its first note.
void TestSoundDevice::tuneAskedForBeforeTheDeviceIsReady() {
    QFETCH(QStringList, before);
    QFETCH(bool, sounds);
    QFETCH(bool, looping);
    const QString tune = tunefiles::Write(file("tune.mid"), tunefiles::Chord(300));
    const QString pipe = file("device.pipe");
    QVERIFY(mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(pipe));
    QByteArray pcm;
    {
        auto system = SoundSystem::create({});
        LiveMusic live(*system);
        for (const QString& step : before) {
            const QStringList word = step.split(' ');
            if (word[0] == "PlayBgm")
                live.music->PlayBgm(word[1].toInt(), word[2] == "loop", tune, tune);
            else
                live.music->CloseMidi();
        }
        QTest::qWait(200);
        QCOMPARE(system->output().driver(), QString());
        QCOMPARE(system->midi().statusMode(), sounds ? QString("playing") : QString());

        std::thread reader([&] {
            QFile device(pipe);
            if (device.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) pcm = device.readAll();
        });
        system->waitUntilReady();
        QCOMPARE(system->output().driver(), QString("disk"));
        // Long enough for the tune, its end and, when looping, its restart.
        QTest::qWait(800);
        QCOMPARE(live.timBgm.isActive(), looping);
        if (sounds && !looping) {
            QCOMPARE(system->midi().statusMode(), QString("stopped"));
            QCOMPARE(system->midi().lastRestartGapMs(), -1.0);
        }
        if (looping) QVERIFY(system->midi().lastRestartGapMs() >= 0);
        live.music->CloseMidi();
        system.reset();
        reader.join();
    }
    const auto* s = reinterpret_cast<const std::int16_t*>(pcm.constData());
    const qsizetype frames = pcm.size() / 4;
    QVERIFY2(frames > 44100 / 2, qPrintable(QString::number(frames)));
    qsizetype firstSound = -1;
    for (qsizetype i = 0; i < frames * 2 && firstSound < 0; ++i)
        if (s[i] != 0) firstSound = i / 2;
    if (!sounds) {
        QCOMPARE(firstSound, qsizetype(-1));
        return;
    }
    // The chord begins at the tune's first frame; the device may have written
    // a buffer or two of silence before the synthesiser was hooked to it.
    QVERIFY2(firstSound >= 0 && firstSound < 3 * 512, qPrintable(QString::number(firstSound)));
}

QTEST_GUILESS_MAIN(TestSoundDevice)
#include "test_sound_device.moc"

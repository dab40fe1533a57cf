/*
 * Renders tunes through MidiSynth and checks the stop time, loudness, clipping and final silence,
 * and checks the shipped sound effects as plain PCM WAV files. RenderTune renders block by block
 * and then starts the synthesiser again, so that lastRestartGapFrames turns the block-rounded stop
 * into an exact frame. The tests use the system's default SoundFont, no font at all, and the
 * shipped tunes and effects found under TESS_PROGRAM_DIR.
 */
#include "sound/MidiSynth.h"
#include "tests/sound/TuneFiles.h"

#include <QFile>
#include <QTest>
#include <cmath>
#include <vector>

using namespace tess;

namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 512;

// What a run of the synthesiser gave: the output and the frame where the tune
// reported its end.
struct Rendered {
    std::vector<std::int16_t> samples; // interleaved stereo
    // -1 when the tune fails to parse; otherwise the exact frame of the end, not rounded to a
    // block.
    std::int64_t framesUntilStopped = -1;
};

// Renders a tune from its start, block by block as the audio thread would,
// until it has stopped and then `after` frames more.
Rendered RenderTune(MidiSynth& synth, const QByteArray& file, int after) {
    std::optional<MidiTune> tune = MidiTune::parse(file);
    Rendered r;
    if (!tune) return r;
    synth.prepare();
    synth.load(std::move(*tune));
    synth.start();
    std::int64_t rendered = 0;
    std::int64_t stopAt = -1;
    // With after at 0 the loop stops at the block in which playing() turns false.
    while (stopAt < 0 || rendered < stopAt + after) {
        r.samples.resize(std::size_t(rendered + kBlock) * 2);
        synth.render(r.samples.data() + rendered * 2, kBlock);
        rendered += kBlock;
        if (stopAt < 0 && !synth.playing()) stopAt = rendered;
        // Caps a tune that never stops at 60 s of frames.
        if (rendered > std::int64_t(kRate) * 60) break;
    }
    // Starting again tells how many frames lay between the end and now.
    synth.start();
    // The chord stops within block 35 (17920 frames); the expected 17640, 0.4 s, means the restart
    // must report a gap of 280 frames.
    r.framesUntilStopped = rendered - synth.lastRestartGapFrames();
    return r;
}

// Takes values in [from, to), with to clamped to the buffer's size; an empty range gives 0.
double Rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    to = std::min(to, s.size());
    for (std::size_t i = from; i < to; ++i)
        sum += double(s[i]) * s[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

QString ProgramFile(const char* name) {
    return qEnvironmentVariable("TESS_PROGRAM_DIR") + "/" + name;
}

} // namespace

class TestSynthRender : public QObject {
    Q_OBJECT

  private slots:
    void soundFontIsInstalled();
    void chordSoundsAndStopsAtItsLastEvent();
    void withoutSoundFontTimeIsKeptInSilence();
    void shippedTunes_data();
    void shippedTunes();
    void shippedEffects_data();
    void shippedEffects();
};

void TestSynthRender::soundFontIsInstalled() {
    QVERIFY(!MidiSynth::defaultSoundFont().isEmpty());
}

void TestSynthRender::chordSoundsAndStopsAtItsLastEvent() {
    MidiSynth synth(kRate, MidiSynth::defaultSoundFont());
    // Four seconds after the stop give the voices and reverb time to fall to zero.
    const Rendered r = RenderTune(synth, tunefiles::Chord(400), kRate * 4);
    // The tune's end-of-track mark falls at 0.4 s exactly.
    QCOMPARE(r.framesUntilStopped, std::int64_t(kRate * 4 / 10));
    // Covers the first quarter second: kRate/4 frames times two channels.
    QVERIFY2(Rms(r.samples, 0, kRate / 4 * 2) > 300, "the chord makes no sound");
    // Once the voices and the reverb have died away the output is true silence.
    QCOMPARE(Rms(r.samples, r.samples.size() - kBlock * 2, r.samples.size()), 0.0);
}

void TestSynthRender::withoutSoundFontTimeIsKeptInSilence() {
    MidiSynth synth(kRate, QString());
    // With an empty font path the tune must still end at 0.4 s, with every value zero.
    const Rendered r = RenderTune(synth, tunefiles::Chord(400), 0);
    QCOMPARE(r.framesUntilStopped, std::int64_t(kRate * 4 / 10));
    QCOMPARE(Rms(r.samples, 0, r.samples.size()), 0.0);
}

void TestSynthRender::shippedTunes_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<double>("minSeconds");
    QTest::addColumn<double>("maxSeconds");
    QTest::newRow("play music") << ProgramFile("Bgm1/stroll.mid") << 20.0 << 40.0;
    QTest::newRow("second play music") << ProgramFile("Bgm1/breeze.mid") << 20.0 << 40.0;
    QTest::newRow("completion music") << ProgramFile("Bgm2/fanfare.mid") << 3.0 << 12.0;
    QTest::newRow("second completion music") << ProgramFile("Bgm2/bells.mid") << 3.0 << 12.0;
}

void TestSynthRender::shippedTunes() {
    QFETCH(QString, path);
    QFETCH(double, minSeconds);
    QFETCH(double, maxSeconds);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    MidiSynth synth(kRate, MidiSynth::defaultSoundFont());
    const Rendered r = RenderTune(synth, file.readAll(), 0);
    const double seconds = double(r.framesUntilStopped) / kRate;
    QVERIFY2(seconds >= minSeconds && seconds <= maxSeconds, qPrintable(QString::number(seconds)));
    // Every second of the tune sounds, and nothing clips.
    for (std::size_t second = 0; second + 1 < std::size_t(seconds); ++second)
        QVERIFY2(Rms(r.samples, second * kRate * 2, (second + 1) * kRate * 2) > 200,
                 qPrintable(QString::number(second)));
    int clipped = 0;
    for (std::int16_t s : r.samples)
        clipped += s == 32767 || s == -32768;
    // Counts values at either end of the 16-bit range; up to nine are tolerated.
    QVERIFY2(clipped < 10, qPrintable(QString::number(clipped)));
}

void TestSynthRender::shippedEffects_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<double>("maxSeconds");
    QTest::newRow("click") << ProgramFile("Wave/click.wav") << 0.2;
    QTest::newRow("chime") << ProgramFile("Wave/chime.wav") << 2.0;
    QTest::newRow("pop") << ProgramFile("Wave/pop.wav") << 0.2;
}

// A plain PCM file: header fields, length and a sound that is neither silent
// nor clipped.
void TestSynthRender::shippedEffects() {
    QFETCH(QString, path);
    QFETCH(double, maxSeconds);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray wav = file.readAll();
    QCOMPARE(wav.left(4), QByteArray("RIFF"));
    QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
    // Assumes the canonical 44-byte header: "RIFF" at 0, "WAVEfmt " at 8, "data" at 36, and
    // samples from byte 44.
    QCOMPARE(wav.mid(36, 4), QByteArray("data"));
    std::vector<std::int16_t> samples(std::size_t(wav.size() - 44) / 2);
    std::memcpy(samples.data(), wav.constData() + 44, samples.size() * 2);
    // Bounds the count of 16-bit values by kRate times maxSeconds.
    QVERIFY(!samples.empty() && samples.size() <= std::size_t(kRate * maxSeconds));
    int peak = 0;
    for (std::int16_t s : samples)
        peak = std::max(peak, std::abs(int(s)));
    // Loud enough, yet never reaching full scale.
    QVERIFY2(peak > 8000 && peak < 32767, qPrintable(QString::number(peak)));
    // The effect must end on a zero value.
    QCOMPARE(samples.back(), std::int16_t(0));
}

QTEST_GUILESS_MAIN(TestSynthRender)
#include "test_synth_render.moc"

/*
 * Checks how a synthesiser that loads only part of a SoundFont picks, cuts out and plays presets.
 * A seven-preset test font is written once to a temporary folder by initTestCase, and most tests
 * read it through font_. PresetPicks turns a tune's events into (bank, program) pairs,
 * SoundFontIndex::presetsFor and subset turn those into a smaller font, and the subset is written
 * out and indexed again to see what it holds. RenderTune drives a MidiSynth through prepare, load,
 * start and block-by-block render, so output from a whole font, from a subset and from background
 * loading can be compared sample for sample. Fonts the index cannot read must be loaded whole or
 * left silent, with the tune's timing kept either way.
 */
#include "sound/MidiSynth.h"
#include "sound/SoundFontIndex.h"
#include "sound/TunePresets.h"
#include "tests/sound/SoundFonts.h"
#include "tests/sound/TuneFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

using namespace tess;

// Lets these vectors serve as QTest data columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(std::vector<tess::PresetPick>)
Q_DECLARE_METATYPE(std::vector<tess::MidiEvent>)

namespace {

constexpr int kRate = 44100;
// Frames per render call, so every framesUntilStopped measured here is a whole number of blocks.
constexpr int kBlock = 512;

// Seven presets over five instruments: two presets share instruments, one
// bank has a preset of its own, and there are two drum kits.
soundfonts::Font TestFont() {
    // Instruments list sample indices and presets list instrument indices, after a name, bank and
    // program. For example, "Layered" (bank 0, program 48) uses instruments 1 and 0, so OrganInst
    // and PianoInst, which give samples PianoLow, PianoHigh and Organ.
    return {{{"PianoLow", 220},
             {"PianoHigh", 440},
             {"Organ", 330},
             {"Kick", 60, false},
             {"Snare", 180, false},
             {"Rim", 900, false},
             {"Choir", 550}},
            {{"PianoInst", {0, 1}},
             {"OrganInst", {2}},
             {"DrumsInst", {3, 4}},
             {"RimInst", {5}},
             {"ChoirInst", {6}}},
            {{"Piano", 0, 0, {0}},
             {"Organ", 0, 16, {1}},
             {"Layered", 0, 48, {1, 0}},
             {"Bright Organ", 8, 16, {1}},
             {"Kit", 128, 0, {2}},
             {"Room Kit", 128, 8, {3}},
             {"Choir", 0, 52, {4}}}};
}

// initTestCase treats an empty returned path as a failed write.
QString WriteFile(const QString& path, const QByteArray& bytes) {
    return tunefiles::Write(path, bytes);
}

// A tune on the test font that selects banks and programs, some of them
// missing, on three channels and the drums.
QByteArray BankTune() {
    // Channel 0 plays on the default 0/0, then bank 8 program 16 ("Bright Organ"). Channel 1 takes
    // program 52 ("Choir"). Channel 2 asks for bank 5 program 99, which the font lacks, so the
    // fallbacks apply. Drum channel 9 takes program 8 ("Room Kit").
    MidiTrackWriter track;
    track.tempo(0, 120);
    track.note(0, 0, 60, 100, 200);
    track.controller(240, 0, 0, 8);
    track.program(240, 0, 16);
    track.note(240, 0, 64, 100, 200);
    track.program(0, 1, 52);
    track.note(0, 1, 67, 90, 400);
    track.controller(0, 2, 0, 5);
    track.program(0, 2, 99);
    track.note(0, 2, 40, 90, 400);
    track.program(0, 9, 8);
    track.note(0, 9, 36, 120, 100);
    track.note(240, 9, 38, 120, 100);
    track.endAt(480);
    return tunefiles::Bytes(StandardMidiFile(480, {track}));
}

// samples holds interleaved stereo, two values a frame; framesUntilStopped stays -1 until the
// synthesiser stops playing.
struct Rendered {
    std::vector<std::int16_t> samples;
    std::int64_t framesUntilStopped = -1;
};

// Renders a tune from its start until it has stopped and one second more. In
// real time, the synthesiser's output waits while its presets load; this
// waits a millisecond a block so that the load can finish meanwhile.
Rendered RenderTune(MidiSynth& synth, const QByteArray& file, bool realTime = false) {
    std::optional<MidiTune> tune = MidiTune::parse(file);
    Rendered r;
    // A tune that fails to parse gives no samples and -1, so every comparison against a real
    // render fails.
    if (!tune) return r;
    synth.prepare();
    synth.load(std::move(*tune));
    synth.start();
    std::int64_t rendered = 0;
    // Keeps rendering one second (kRate frames) past the stop, to catch the voices' tails, and
    // ends at 60 s in any case, so a tune that never stops cannot loop forever.
    while ((r.framesUntilStopped < 0 || rendered < r.framesUntilStopped + kRate) && rendered < kRate * 60) {
        // Grows the buffer by one block of stereo frames before rendering into it, so the write at
        // rendered*2 stays in bounds.
        r.samples.resize(std::size_t(rendered + kBlock) * 2);
        synth.render(r.samples.data() + rendered * 2, kBlock);
        rendered += kBlock;
        // Records the end of the first block after which playing() is false, so the stop is
        // rounded up to the block. A stop at 0.4 s (17640 frames) is seen after 35 blocks, 17920
        // frames.
        if (r.framesUntilStopped < 0 && !synth.playing()) r.framesUntilStopped = rendered;
        if (realTime) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return r;
}

// Root mean square over all values of both channels; 0 for an empty vector.
double Rms(const std::vector<std::int16_t>& s) {
    double sum = 0;
    for (std::int16_t v : s)
        sum += double(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
}

// Adds the difference in length to the count of unequal positions, so only identical vectors give
// 0.
int Differing(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b) {
    int count = std::abs(int(a.size()) - int(b.size()));
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        count += a[i] != b[i];
    return count;
}

// Shipped program files are found under the folder named by TESS_PROGRAM_DIR.
QString ProgramFile(const char* name) {
    return qEnvironmentVariable("TESS_PROGRAM_DIR") + "/" + name;
}

// Only the status and data bytes are set and the other fields are zero; picksOfATune spaces the
// events in time afterwards.
MidiEvent Message(std::uint8_t status, std::uint8_t data1, std::uint8_t data2 = 0) {
    return {0, status, data1, data2, 0, 0};
}

} // namespace

class TestSoundFontSubset : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void picksOfATune_data();
    void picksOfATune();
    void subsetKeepsWhatThePicksSelect_data();
    void subsetKeepsWhatThePicksSelect();
    void subsetSoundsLikeTheWholeFont_data();
    void subsetSoundsLikeTheWholeFont();
    void presetsLoadedInTheBackgroundDelayTheTuneOnly();
    void unusualFontIsLoadedWholeOrNotAtAll_data();
    void unusualFontIsLoadedWholeOrNotAtAll();

  private:
    QTemporaryDir dir_;
    // Path of the test font, set by initTestCase before any test runs.
    QString font_;
};

void TestSoundFontSubset::initTestCase() {
    QVERIFY(dir_.isValid());
    font_ = WriteFile(dir_.filePath("test.sf2"), soundfonts::Sf2(TestFont()));
    // An empty path means the font could not be written, and every test that uses font_ would then
    // be meaningless.
    QVERIFY(!font_.isEmpty());
}

// Events are raw MIDI: 0x9n note on, 0xBn controller (0 is bank select, 32 its low byte) and 0xCn
// program change, on channel n. Each pick is {bank, program}.
void TestSoundFontSubset::picksOfATune_data() {
    QTest::addColumn<std::vector<MidiEvent>>("events");
    QTest::addColumn<std::vector<PresetPick>>("picks");
    const MidiEvent note0 = Message(0x90, 60, 100);
    QTest::newRow("default program") << std::vector{note0} << std::vector<PresetPick>{{0, 0}};
    QTest::newRow("program change") << std::vector{Message(0xC0, 5), note0}
                                    << std::vector<PresetPick>{{0, 5}};
    // The next run starts with the program the last one ended on.
    QTest::newRow("note before the change, looping")
        << std::vector{note0, Message(0xC0, 5), note0} << std::vector<PresetPick>{{0, 0}, {0, 5}};
    // A bank select alone changes nothing: the first note still sounds 0/0, and only the next
    // program change makes it 8/16.
    QTest::newRow("bank waits for the program change")
        << std::vector{Message(0xB0, 0, 8), note0, Message(0xC0, 16), note0}
        << std::vector<PresetPick>{{0, 0}, {8, 16}};
    QTest::newRow("bank low byte ignored")
        << std::vector{Message(0xB0, 32, 3), Message(0xC0, 1), note0} << std::vector<PresetPick>{{0, 1}};
    // On channel 9 the bank select is ignored and the kit is reported as bank 128.
    QTest::newRow("percussion ignores the bank")
        << std::vector{Message(0xB9, 0, 8), Message(0xC9, 8), Message(0x99, 36, 100)}
        << std::vector<PresetPick>{{128, 8}};
    // The program change on channel 3 has no note after it, and a note on with velocity 0 counts
    // as a note off, so neither adds a pick.
    QTest::newRow("silent channels do not count")
        << std::vector{Message(0xC3, 40), Message(0x91, 60, 0), note0} << std::vector<PresetPick>{{0, 0}};
    // After a system exclusive message, the picks become every bank seen (0, 8 and the drums' 128)
    // paired with every program seen (0 and 16).
    QTest::newRow("system exclusive: every pairing")
        << std::vector{MidiEvent{0, 0xF0, 0, 0, 0, 0}, Message(0xB0, 0, 8), Message(0xC0, 16), note0}
        << std::vector<PresetPick>{{0, 0}, {0, 16}, {8, 0}, {8, 16}, {128, 0}, {128, 16}};
}

void TestSoundFontSubset::picksOfATune() {
    QFETCH(std::vector<MidiEvent>, events);
    QFETCH(std::vector<PresetPick>, picks);
    MidiTune tune;
    tune.events = events;
    tune.sysex = {0x7E, 0x7F, 0x09, 0x01};
    // Events are set 1 ms apart in the order given, so their order is kept.
    for (std::size_t i = 0; i < tune.events.size(); ++i)
        tune.events[i].timeUs = std::int64_t(i) * 1000;
    // A leading system exclusive event gets the length of the four bytes in tune.sysex.
    if (!tune.events.empty() && tune.events[0].status == 0xF0) tune.events[0].sysexLength = 4;
    QCOMPARE(PresetPicks(tune), picks);
}

// Expected names follow the font's own order, not the preset's. "Layered" lists OrganInst before
// PianoInst, but PianoInst comes first. A missing bank falls back to bank 0 with the same program
// (8/52 gives Choir), a missing program falls back to 0/0, and a missing kit to the first kit.
void TestSoundFontSubset::subsetKeepsWhatThePicksSelect_data() {
    QTest::addColumn<std::vector<PresetPick>>("picks");
    QTest::addColumn<QStringList>("presets");
    QTest::addColumn<QStringList>("instruments");
    QTest::addColumn<QStringList>("samples");
    QTest::newRow("one preset") << std::vector<PresetPick>{{0, 16}} << QStringList{"Organ"}
                                << QStringList{"OrganInst"} << QStringList{"Organ"};
    QTest::newRow("instruments shared")
        << std::vector<PresetPick>{{0, 48}} << QStringList{"Layered"} << QStringList{"PianoInst", "OrganInst"}
        << QStringList{"PianoLow", "PianoHigh", "Organ"};
    QTest::newRow("a bank of its own") << std::vector<PresetPick>{{8, 16}} << QStringList{"Bright Organ"}
                                       << QStringList{"OrganInst"} << QStringList{"Organ"};
    QTest::newRow("missing bank: bank 0") << std::vector<PresetPick>{{8, 52}} << QStringList{"Choir"}
                                          << QStringList{"ChoirInst"} << QStringList{"Choir"};
    QTest::newRow("missing program: program 0")
        << std::vector<PresetPick>{{8, 99}} << QStringList{"Piano"} << QStringList{"PianoInst"}
        << QStringList{"PianoLow", "PianoHigh"};
    QTest::newRow("drum kit") << std::vector<PresetPick>{{128, 8}} << QStringList{"Room Kit"}
                              << QStringList{"RimInst"} << QStringList{"Rim"};
    QTest::newRow("missing kit: the first") << std::vector<PresetPick>{{128, 99}} << QStringList{"Kit"}
                                            << QStringList{"DrumsInst"} << QStringList{"Kick", "Snare"};
    QTest::newRow("several") << std::vector<PresetPick>{{0, 0}, {0, 16}, {128, 0}}
                             << QStringList{"Piano", "Organ", "Kit"}
                             << QStringList{"PianoInst", "OrganInst", "DrumsInst"}
                             << QStringList{"PianoLow", "PianoHigh", "Organ", "Kick", "Snare"};
    QTest::newRow("none") << std::vector<PresetPick>{} << QStringList{} << QStringList{} << QStringList{};
}

// The assembled font, written out and indexed again, holds exactly what the
// picks select.
void TestSoundFontSubset::subsetKeepsWhatThePicksSelect() {
    QFETCH(std::vector<PresetPick>, picks);
    QFETCH(QStringList, presets);
    QFETCH(QStringList, instruments);
    QFETCH(QStringList, samples);
    const std::optional<SoundFontIndex> index = SoundFontIndex::read(font_);
    QVERIFY(index);
    // Seven presets confirm that the full test font was read before it is cut down.
    QCOMPARE(index->presetNames().size(), 7);
    const SoundFontSubset subset = index->subset(index->presetsFor(picks));
    QByteArray bytes(qsizetype(subset.size()), '\0');
    const int original = ::open(QFile::encodeName(font_).constData(), O_RDONLY);
    // The subset draws its bytes from the font's descriptor. Reading the full size from offset 0
    // must succeed, while reading it from offset 1 runs one byte past size() and must fail.
    QVERIFY(subset.read(original, 0, bytes.data(), subset.size()));
    QVERIFY(!subset.read(original, 1, bytes.data(), subset.size()));
    ::close(original);
    const std::optional<SoundFontIndex> kept =
        SoundFontIndex::read(WriteFile(dir_.filePath("subset.sf2"), bytes));
    QVERIFY(kept);
    QCOMPARE(kept->presetNames(), presets);
    QCOMPARE(kept->instrumentNames(), instruments);
    QCOMPARE(kept->sampleNames(), samples);
}

void TestSoundFontSubset::subsetSoundsLikeTheWholeFont_data() {
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("tune");
    QTest::newRow("play music") << MidiSynth::defaultSoundFont() << ProgramFile("Bgm1/stroll.mid");
    QTest::newRow("completion music") << MidiSynth::defaultSoundFont() << ProgramFile("Bgm2/fanfare.mid");
    // Empty values select the test font and BankTune.
    QTest::newRow("banks and fallbacks") << QString() << QString();
}

// Sample for sample the same output, from the shipped tunes on the system's
// font and from a tune of banks and missing presets on the test font.
void TestSoundFontSubset::subsetSoundsLikeTheWholeFont() {
    QFETCH(QString, font);
    QFETCH(QString, tune);
    if (font.isEmpty()) font = font_;
    QByteArray bytes = BankTune();
    if (!tune.isEmpty()) {
        QFile file(tune);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(tune));
        bytes = file.readAll();
    }
    // The reference render loads inline and keeps the whole font; part uses the constructor's
    // defaults and must end up holding only a subset.
    MidiSynth whole(kRate, font, MidiSynth::Loading::Inline, MidiSynth::Holding::WholeFont);
    MidiSynth part(kRate, font);
    const Rendered expected = RenderTune(whole, bytes);
    const Rendered r = RenderTune(part, bytes);
    QVERIFY(whole.holdsWholeFont());
    QVERIFY(!part.holdsWholeFont());
    // Guards against two silent renders that would compare equal.
    QVERIFY2(Rms(expected.samples) > 100, qPrintable(QString::number(Rms(expected.samples))));
    QCOMPARE(r.framesUntilStopped, expected.framesUntilStopped);
    QCOMPARE(Differing(r.samples, expected.samples), 0);
}

// A tune loaded once the synthesiser runs waits, "playing", for its presets
// from a worker, and then sounds exactly as it would have at once.
void TestSoundFontSubset::presetsLoadedInTheBackgroundDelayTheTuneOnly() {
    MidiSynth atOnce(kRate, font_);
    const Rendered expected = RenderTune(atOnce, BankTune());
    // prepare is called before RenderTune so that the synthesiser is already running when the tune
    // arrives.
    MidiSynth background(kRate, font_, MidiSynth::Loading::Background);
    background.prepare();
    const Rendered r = RenderTune(background, BankTune(), true);
    // Extra frames the background render spent waiting; with stops at 20480 and 17920, the first
    // 2560 frames (5120 values) must be silent.
    const std::int64_t waited = r.framesUntilStopped - expected.framesUntilStopped;
    QVERIFY(waited >= 0);
    QCOMPARE(Rms({r.samples.begin(), r.samples.begin() + waited * 2}), 0.0);
    // After the wait the output must equal the start of the inline render, as far as it reaches.
    const std::vector<std::int16_t> afterWait(r.samples.begin() + waited * 2, r.samples.end());
    QCOMPARE(Differing(afterWait, {expected.samples.begin(), expected.samples.begin() + afterWait.size()}),
             0);
}

// Each row's bytes defeat the index: half a font, filler bytes, the "pbag" list renamed, preset 0
// pointing to instrument 9 of five, and a sample loop past its data.
void TestSoundFontSubset::unusualFontIsLoadedWholeOrNotAtAll_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("sounds");
    const QByteArray good = soundfonts::Sf2(TestFont());
    soundfonts::Font strayInstrument = TestFont();
    strayInstrument.presets[0].instruments = {9};
    soundfonts::Font loopPastData = TestFont();
    loopPastData.samples[0].loopPastData = true;
    QTest::newRow("truncated") << good.left(good.size() / 2) << false;
    QTest::newRow("garbage") << QByteArray(4096, '\x5A') << false;
    QTest::newRow("a record list misnamed") << QByteArray(good).replace("pbag", "pbaG") << false;
    QTest::newRow("instrument out of range") << soundfonts::Sf2(strayInstrument) << false;
    // FluidSynth mends the loop, so the whole font plays.
    QTest::newRow("loop past the data") << soundfonts::Sf2(loopPastData) << true;
}

// A font that cannot be taken apart is loaded whole; one FluidSynth refuses as
// well leaves the tune silent, its time kept.
void TestSoundFontSubset::unusualFontIsLoadedWholeOrNotAtAll() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, sounds);
    const QString path = WriteFile(dir_.filePath("unusual.sf2"), bytes);
    // The index must refuse every row, so the synthesiser cannot take the font apart.
    QVERIFY(!SoundFontIndex::read(path));
    MidiSynth synth(kRate, path);
    const Rendered r = RenderTune(synth, tunefiles::Chord(400));
    QCOMPARE(synth.holdsWholeFont(), sounds);
    QCOMPARE(Rms(r.samples) > 100, sounds);
    // The chord ends at 0.4 s: 17640 frames, 34 whole blocks and a partial one, so the stop is
    // seen after 35 blocks, 17920 frames, whether or not anything sounds.
    QCOMPARE(r.framesUntilStopped, std::int64_t(kRate * 4 / 10 / kBlock + 1) * kBlock);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestSoundFontSubset)
#include "test_sound_font_subset.moc"

/*
 * Checks MidiTune::parse against MIDI files built byte by byte: Header and Track assemble chunks
 * with big-endian sizes, Raw turns ints into bytes, and tunefiles::Chord adds a file from the
 * project's own writer. Three row-driven tests cover whole files with a known event count, last
 * event time and length in microseconds, files parse must refuse, and damaged files that must
 * still yield the notes before the damage.
 */
#include "sound/MidiTune.h"
#include "tests/sound/TuneFiles.h"

#include <QTest>

using namespace tess;

namespace {

// Builds the 14-byte MThd chunk: the tag and a length of 6, then format, track count and division
// as two big-endian bytes each, so 96 becomes 0x00 0x60.
QByteArray Header(int format, int tracks, int division) {
    QByteArray h("MThd\0\0\0\6", 8);
    for (int v : {format, tracks, division})
        h += char(v >> 8), h += char(v & 0xFF);
    return h;
}

// Prefixes the body with MTrk and its size as four big-endian bytes, so an 8-byte body gets 00 00
// 00 08.
QByteArray Track(const QByteArray& body) {
    QByteArray t("MTrk");
    const auto n = quint32(body.size());
    for (int shift : {24, 16, 8, 0})
        t += char(n >> shift);
    return t + body;
}

QByteArray Raw(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values)
        b += char(v);
    return b;
}

} // namespace

class TestMidiTune : public QObject {
    Q_OBJECT

  private slots:
    void readsTimedEvents_data();
    void readsTimedEvents();
    void refusesBrokenFiles_data();
    void refusesBrokenFiles();
    void readsAsTolerantPlayersDo_data();
    void readsAsTolerantPlayersDo();
};

void TestMidiTune::readsTimedEvents_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("events");
    QTest::addColumn<qint64>("lastEventUs");
    QTest::addColumn<qint64>("lengthUs");

    // 96 ticks a quarter at the default 120 a minute: a tick is 5208.33 us.
    const QByteArray note = Raw({0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0});
    QTest::newRow("one note, end at the last event")
        << Header(0, 1, 96) + Track(note + Raw({0x00, 0xFF, 0x2F, 0x00})) << 2 << qint64(500000)
        << qint64(500000);
    // The end mark's own delta of 96 ticks stretches the length to 1000000 us while the last event
    // stays at 500000.
    QTest::newRow("end-of-track mark after a rest counts")
        << Header(0, 1, 96) + Track(note + Raw({0x60, 0xFF, 0x2F, 0x00})) << 2 << qint64(500000)
        << qint64(1000000);
    QTest::newRow("track without an end mark ends at its last event")
        << Header(0, 1, 96) + Track(note) << 2 << qint64(500000) << qint64(500000);
    QTest::newRow("running status") << Header(0, 1, 96) + Track(Raw({0x00, 0x90, 60, 100, 0x60, 60, 0, 0x00,
                                                                     0xFF, 0x2F, 0x00}))
                                    << 2 << qint64(500000) << qint64(500000);
    // The tempo meta sets 0x03D090 = 250000 us a quarter from tick 96, so the second 96 ticks take
    // 250000 us: 500000 + 250000 = 750000. The meta is not one of the 2 events.
    QTest::newRow("tempo change halves the second beat")
        << Header(0, 1, 96) +
               Track(Raw({0x00, 0x90, 60, 100, 0x60, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90, 0x60, 0x80, 60, 0}))
        << 2 << qint64(750000) << qint64(750000);
    // 0x0F4240 = 1000000 us a quarter, set in the first track, makes the second track's 96-tick
    // note last 1000000 us.
    QTest::newRow("tempo in the first track steers the second")
        << Header(1, 2, 96) + Track(Raw({0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40})) + Track(note) << 2
        << qint64(1000000) << qint64(1000000);
    // High byte 0xE7 read as signed is -25 frames a second and low byte 0x28 is 40 ticks a frame,
    // so 1000 ticks a second; the delta 0x87 0x68 is (7 << 7) + 0x68 = 1000 ticks = 1000000 us.
    QTest::newRow("SMPTE 25 frames of 40 ticks: a millisecond a tick")
        << Header(0, 1, 0xE728) + Track(Raw({0x00, 0x90, 60, 100, 0x87, 0x68, 0x80, 60, 0})) << 2
        << qint64(1000000) << qint64(1000000);
    QTest::newRow("sysex is kept, meta text skipped")
        << Header(0, 1, 96) +
               Track(Raw({0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7, 0x00, 0xFF, 0x01, 0x02, 'h', 'i'}) +
                     note)
        << 3 << qint64(500000) << qint64(500000);
    QTest::newRow("unknown chunks are passed over")
        << Header(0, 1, 96) + QByteArray("XTRA\0\0\0\2ab", 10) + Track(note) << 2 << qint64(500000)
        << qint64(500000);
    // Chord(400) ends at 400 * 480 / 500 = 384 ticks, 400 ms at 120 a minute; its notes stop at
    // three quarters of that, 288 ticks = 300 ms.
    QTest::newRow("written by our own writer")
        << tunefiles::Chord(400) << 7 << qint64(300000) << qint64(400000);
}

void TestMidiTune::readsTimedEvents() {
    QFETCH(QByteArray, file);
    QFETCH(int, events);
    QFETCH(qint64, lastEventUs);
    QFETCH(qint64, lengthUs);

    const std::optional<MidiTune> tune = MidiTune::parse(file);
    QVERIFY(tune);
    QCOMPARE(int(tune->events.size()), events);
    QCOMPARE(tune->events.back().timeUs, lastEventUs);
    QCOMPARE(tune->lengthUs, lengthUs);
    for (std::size_t i = 1; i < tune->events.size(); ++i)
        QVERIFY(tune->events[i - 1].timeUs <= tune->events[i].timeUs);
}

void TestMidiTune::refusesBrokenFiles_data() {
    QTest::addColumn<QByteArray>("file");

    const QByteArray note = Raw({0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0});
    const QByteArray good = Header(0, 1, 96) + Track(note);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a MIDI file") << QByteArray("RIFF\0\0\0\0WAVEfmt ", 16);
    QTest::newRow("header cut short") << good.left(10);
    QTest::newRow("no track") << Header(0, 1, 96);
    QTest::newRow("only other chunks") << Header(0, 1, 96) + QByteArray("XTRA\0\0\0\2ab", 10);
    QTest::newRow("division zero") << Header(0, 1, 0) + Track(note);
    // 0xE9 read as signed is -23, which is not a frame rate, so the file is refused like a
    // division of zero.
    QTest::newRow("SMPTE rate that does not exist") << Header(0, 1, 0xE928) + Track(note);
    QTest::newRow("format 3") << Header(3, 1, 96) + Track(note);
}

// Files that tolerant players play: every one must still sound its notes,
// up to where a track breaks.
void TestMidiTune::readsAsTolerantPlayersDo_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<int>>("keys"); // the notes started, in order
    QTest::addColumn<qint64>("lengthUs");

    // 96 ticks a quarter: 0x60 ticks is half a second.
    const QByteArray on = Raw({0x00, 0x90, 60, 100});
    const QByteArray off = Raw({0x60, 0x80, 60, 0});
    const QByteArray second = Raw({0x00, 0x90, 62, 100, 0x60, 0x80, 62, 0});
    const QByteArray end = Raw({0x00, 0xFF, 0x2F, 0x00});
    const auto file = [](const QByteArray& body) { return Header(0, 1, 96) + Track(body); };
    // F8, F2, F1, F6, F3 and FE carry fixed data counts (none, two, one, none, one, none) and are
    // stepped over, so the notes after them still play.
    QTest::newRow("timing clock inside a track")
        << file(on + Raw({0x00, 0xF8}) + off + second + end) << QList<int>{60, 62} << qint64(1000000);
    QTest::newRow("song position inside a track")
        << file(on + Raw({0x00, 0xF2, 0x01, 0x01}) + off + second) << QList<int>{60, 62} << qint64(1000000);
    QTest::newRow("quarter frame and tune request")
        << file(on + Raw({0x00, 0xF1, 0x21, 0x00, 0xF6}) + off + second) << QList<int>{60, 62}
        << qint64(1000000);
    QTest::newRow("song select and active sensing")
        << file(on + Raw({0x00, 0xF3, 0x02, 0x00, 0xFE}) + off) << QList<int>{60} << qint64(500000);
    // Running status survives the meta and the sysex: 60 0 after them reads as a note-on of
    // velocity 0, not a start, and 62 100 starts the second note.
    QTest::newRow("running status across a meta event")
        << file(on + Raw({0x00, 0xFF, 0x01, 0x01, 'a', 0x60, 60, 0, 0x00, 62, 100, 0x60, 62, 0}))
        << QList<int>{60, 62} << qint64(1000000);
    QTest::newRow("running status across system exclusive")
        << file(on + Raw({0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x60, 60, 0, 0x00, 62, 100, 0x60, 62, 0}))
        << QList<int>{60, 62} << qint64(1000000);
    QTest::newRow("one byte missing near the end")
        << file(on + off + second + end).chopped(1) << QList<int>{60, 62} << qint64(1000000);
    // Two bytes chopped leave the last note-off without key and velocity, so the note-on at 500000
    // us is the last event and sets the length.
    QTest::newRow("track cut inside its last event")
        << file(on + off + second).chopped(2) << QList<int>{60, 62} << qint64(500000);
    QTest::newRow("event cut short") << file(on + Raw({0x60, 0x80, 60})) << QList<int>{60} << qint64(0);
    QTest::newRow("data byte with its top bit set")
        << file(on + off + Raw({0x00, 0x90, 60, 0xC8})) << QList<int>{60} << qint64(500000);
    // A delta time takes at most four bytes, so a fifth continuation byte stops the track before
    // its note-on.
    QTest::newRow("delta time of five bytes")
        << file(on + off + Raw({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 100})) << QList<int>{60}
        << qint64(500000);
    QTest::newRow("meta longer than its track")
        << file(on + off + Raw({0x00, 0xFF, 0x01, 0x7F, 'a'})) << QList<int>{60} << qint64(500000);
    QTest::newRow("sysex longer than its track")
        << file(on + off + Raw({0x00, 0xF0, 0x10, 0x7E})) << QList<int>{60} << qint64(500000);
    // With no status byte yet, 60 100 cannot be read; the track stops there, so even the later
    // note is lost.
    QTest::newRow("data before any status: nothing to play")
        << file(Raw({0x00, 60, 100}) + on + off) << QList<int>{} << qint64(0);
    // The first track breaks after its note-on and the second plays whole: both notes start at
    // tick 0, and the length comes from the second track's note-off at 500000 us.
    QTest::newRow("a broken track beside a whole one")
        << Header(1, 2, 96) + Track(on + Raw({0x60, 0x80, 60})) + Track(second + end) << QList<int>{60, 62}
        << qint64(500000);
}

void TestMidiTune::readsAsTolerantPlayersDo() {
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, keys);
    QFETCH(qint64, lengthUs);
    const std::optional<MidiTune> tune = MidiTune::parse(file);
    QVERIFY(tune);
    QList<int> started;
    for (const MidiEvent& e : tune->events)
        if ((e.status & 0xF0) == 0x90 && e.data2 > 0) started.append(e.data1);
    QCOMPARE(started, keys);
    QCOMPARE(tune->lengthUs, lengthUs);
}

void TestMidiTune::refusesBrokenFiles() {
    QFETCH(QByteArray, file);
    QVERIFY(!MidiTune::parse(file));
}

QTEST_GUILESS_MAIN(TestMidiTune)
#include "test_midi_tune.moc"

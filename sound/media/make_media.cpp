// Writes the game's own music and sound effects into the program folder:
// tunes composed here as note lists, effects synthesised sample by sample.
#include "sound/media/MediaWriters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using tess::MidiTrackWriter;

namespace {

constexpr int kTicksPerQuarter = 480;
constexpr int kEighth = kTicksPerQuarter / 2;
constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "make_media: %s\n", what.c_str());
    std::exit(1);
}

// "C4" is middle C (60); a sharp or flat follows the letter: "F#3", "Bb2".
int KeyOf(const std::string& name) {
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') Fail("bad pitch " + name);
    int key = steps[name[0] - 'A'];
    std::size_t at = 1;
    if (at < name.size() && name[at] == '#')
        ++key, ++at;
    else if (at < name.size() && name[at] == 'b')
        --key, ++at;
    if (at >= name.size()) Fail("pitch without octave " + name);
    return key + 12 * (std::stoi(name.substr(at)) + 1);
}

// One instrument's line of a tune: where it plays, its sound, its loudness,
// how much of each note's length sounds, and its notes. A note list is a row of
// tokens "pitches/length": pitches joined by '+' or "r" for a rest, the length
// in eighths (the previous length when left out); "|" marks a bar line and must
// fall on one.
struct Part {
    int channel;
    int program;
    int volume;
    int pan;
    int velocity;
    double legato;
    std::string notes;
};

struct Tune {
    const char* file;
    double beatsPerMinute;
    int barEighths;
    int bars;
    std::vector<Part> parts;
};

std::string Repeat(const std::string& notes, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += notes;
    return out;
}

void Play(MidiTrackWriter& track, const Part& part, int barEighths) {
    track.program(0, part.channel, part.program);
    track.controller(0, part.channel, 7, part.volume);
    track.controller(0, part.channel, 10, part.pan);
    track.controller(0, part.channel, 91, 48);
    std::istringstream in(part.notes);
    std::string token;
    std::uint32_t tick = 0;
    int length = 2;
    while (in >> token) {
        if (token == "|") {
            if (tick % (barEighths * kEighth) != 0) Fail("bar line off the bar in: " + part.notes);
            continue;
        }
        const std::size_t slash = token.find('/');
        if (slash != std::string::npos) length = std::stoi(token.substr(slash + 1));
        const std::string pitches = token.substr(0, slash);
        const auto ticks = std::uint32_t(length * kEighth);
        if (pitches != "r") {
            std::size_t from = 0;
            for (;;) {
                const std::size_t plus = pitches.find('+', from);
                const int key = KeyOf(pitches.substr(from, plus - from));
                track.note(tick, part.channel, key, part.velocity, std::uint32_t(ticks * part.legato));
                if (plus == std::string::npos) break;
                from = plus + 1;
            }
        }
        tick += ticks;
    }
}

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) Fail("cannot write " + path.string());
}

// Every track ends on the last bar line, so that a looping tune comes round in
// time.
void WriteTune(const fs::path& root, const Tune& tune) {
    const auto end = std::uint32_t(tune.bars * tune.barEighths * kEighth);
    std::vector<MidiTrackWriter> tracks(1 + tune.parts.size());
    tracks[0].tempo(0, tune.beatsPerMinute);
    for (std::size_t i = 0; i < tune.parts.size(); ++i)
        Play(tracks[i + 1], tune.parts[i], tune.barEighths);
    for (MidiTrackWriter& track : tracks)
        track.endAt(end);
    WriteFile(root / tune.file, tess::StandardMidiFile(kTicksPerQuarter, tracks));
}

// The play music: an easy walk in F major, twelve bars of four at 104 beats a
// minute (about 28 s), flute over electric piano, bass and soft drums.
Tune Stroll() {
    return {
        "Bgm1/stroll.mid",
        104,
        8,
        12,
        {{0, 73, 110, 64, 92, 0.92,
          "C5/2 A4/1 C5/1 F5/3 E5/1 | D5/2 C5/1 A4/1 F4/4 | G4/1 A4/1 Bb4/2 D5/2 F5/2 | E5/3 D5/1 C5/4 | "
          "A4/2 C5/1 F5/1 A5/3 G5/1 | E5/2 C5/2 A4/2 C5/2 | D5/1 C5/1 Bb4/2 D5/2 G5/2 | F5/3 E5/1 D5/2 C5/2 "
          "| "
          "A4/2 D5/2 F5/2 E5/1 D5/1 | D5/3 C5/1 Bb4/2 A4/2 | G4/2 Bb4/2 C5/2 E5/2 | F5/6 r/2 |"},
         {1, 4, 80, 44, 58, 0.97,
          "F3+A3+C4/3 F3+A3+C4/5 | F3+A3+D4/3 F3+A3+D4/5 | F3+Bb3+D4/3 F3+Bb3+D4/5 | E3+G3+C4/3 E3+G3+C4/5 | "
          "F3+A3+C4/3 F3+A3+C4/5 | E3+A3+C4/3 E3+A3+C4/5 | F3+Bb3+D4/3 F3+Bb3+D4/5 | "
          "E3+G3+Bb3+C4/3 E3+G3+Bb3+C4/5 | F3+A3+D4/3 F3+A3+D4/5 | F3+Bb3+D4/3 F3+Bb3+D4/5 | "
          "F3+Bb3+D4/4 E3+G3+C4/4 | F3+A3+C4/8 |"},
         {2, 32, 100, 64, 84, 0.92,
          "F2/2 C3/2 F2/2 C3/2 | D2/2 A2/2 D2/2 A2/2 | Bb1/2 F2/2 Bb1/2 F2/2 | C2/2 G2/2 C2/2 G2/2 | "
          "F2/2 C3/2 F2/2 C3/2 | A1/2 E2/2 A1/2 E2/2 | Bb1/2 F2/2 Bb1/2 F2/2 | C2/2 G2/2 C2/2 E2/2 | "
          "D2/2 A2/2 D2/2 A2/2 | Bb1/2 F2/2 Bb1/2 D2/2 | G1/2 D2/2 C2/2 G2/2 | F2/4 C2/2 F1/2 |"},
         // Drums: closed hi-hat (F#2) on the beats and softer between,
         // bass drum (C2) on one and three, side stick (C#2) on two and four.
         {9, 0, 70, 80, 44, 0.5, Repeat("F#2/1 r/1 F#2/1 r/1 F#2/1 r/1 F#2/1 r/1 | ", 12)},
         {9, 0, 70, 80, 28, 0.5, Repeat("r/1 F#2/1 r/1 F#2/1 r/1 F#2/1 r/1 F#2/1 | ", 12)},
         {9, 0, 70, 80, 60, 0.5, Repeat("C2/4 C2/4 | ", 12)},
         {9, 0, 70, 80, 46, 0.5, Repeat("r/2 C#2/4 C#2/2 | ", 12)}}};
}

// A second play tune: a light waltz in G major, sixteen bars of three at 138
// beats a minute (about 21 s), vibraphone over guitar and bass.
Tune Breeze() {
    const struct {
        const char* chord;
        const char* root;
    } bars[] = {{"G3+B3+D4", "G2"}, {"G3+B3+E4", "E2"},  {"G3+C4+E4", "C2"}, {"F#3+A3+D4", "D2"},
                {"G3+B3+D4", "G2"}, {"F#3+B3+D4", "B1"}, {"G3+C4+E4", "C2"}, {"F#3+C4+D4", "D2"},
                {"G3+B3+E4", "E2"}, {"G3+C4+E4", "C2"},  {"G3+B3+D4", "G2"}, {"F#3+A3+D4", "D2"},
                {"G3+C4+E4", "C2"}, {"F#3+A3+D4", "D2"}, {"G3+B3+D4", "G2"}, {"G3+B3+D4", "G2"}};
    std::string chords, roots;
    for (const auto& bar : bars) {
        chords += std::string("r/2 ") + bar.chord + "/2 " + bar.chord + "/2 | ";
        roots += std::string(bar.root) + "/6 | ";
    }
    return {"Bgm1/breeze.mid",
            138,
            6,
            int(std::size(bars)),
            {{0, 11, 110, 64, 90, 0.92,
              "D5/2 B4/1 G4/1 B4/2 | E5/4 D5/2 | C5/2 E5/2 G5/2 | F#5/3 E5/1 D5/2 | B4/2 D5/2 G5/2 | "
              "F#5/2 D5/2 B4/2 | E5/2 G5/2 E5/1 C5/1 | D5/6 | G5/2 F#5/1 E5/1 B4/2 | C5/2 E5/2 A5/2 | "
              "G5/3 F#5/1 E5/1 D5/1 | A4/4 D5/2 | E5/2 G5/2 C6/2 | B5/2 A5/2 F#5/2 | G5/6 | r/6 |"},
             {1, 24, 90, 40, 62, 0.8, chords},
             {2, 32, 100, 72, 80, 0.6, roots}}};
}

// The completion music: a short brass fanfare in C major that ends on a held
// chord (about 8 s with its ring).
Tune Fanfare() {
    return {"Bgm2/fanfare.mid",
            126,
            8,
            4,
            {{0, 56, 112, 64, 104, 0.92,
              "G4/1 C5/1 E5/1 G5/3 E5/1 G5/1 | A5/2 F5/1 A5/1 C6/4 | B5/2 G5/1 B5/1 D6/2 B5/2 | C6/8 |"},
             {1, 61, 92, 48, 76, 0.98, "C4+E4+G4/8 | C4+F4+A4/8 | B3+D4+G4/8 | C4+E4+G4+C5/8 |"},
             {2, 48, 90, 80, 70, 0.98, "C3+G3/8 | F2+C3/8 | G2+D3/8 | C3+G3/8 |"},
             {3, 47, 100, 64, 90, 0.9,
              "C3/4 G2/4 | F2/4 C3/4 | G2/2 G2/2 G2/2 G2/2 | C3/1 C3/1 C3/1 C3/1 C3/4 |"}}};
}

// A second completion tune: rising bells in D major over a celesta.
Tune Bells() {
    return {
        "Bgm2/bells.mid",
        96,
        8,
        3,
        {{0, 9, 127, 70, 112, 0.92,
          "D5/1 F#5/1 A5/1 D6/1 E5/1 G5/1 B5/1 E6/1 | F#5/1 A5/1 D6/1 F#6/1 E6/2 C#6/2 | D6/8 |"},
         {1, 8, 120, 56, 96, 0.98, "D4+F#4+A4/4 E4+G4+B4/4 | F#4+A4+D5/4 A4+C#5+E5/4 | D4+F#4+A4+D5/8 |"}}};
}

// Scales a sound to a comfortable peak and fades its last milliseconds so that
// it never ends in a click.
std::vector<std::int16_t> Finish(std::vector<double> s, double peak) {
    double top = 1e-9;
    for (double v : s)
        top = std::max(top, std::abs(v));
    const std::size_t fade = std::min<std::size_t>(s.size(), kSampleRate / 200);
    std::vector<std::int16_t> out(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        double v = s[i] / top * peak;
        if (i + fade >= s.size()) v *= double(s.size() - 1 - i) / double(fade);
        out[i] = std::int16_t(std::lround(v * 32767));
    }
    return out;
}

// The join sound: a short wooden knock, two damped tones over a breath of noise.
std::vector<std::int16_t> Click() {
    std::vector<double> s(kSampleRate * 60 / 1000);
    std::uint32_t seed = 12345;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kSampleRate;
        seed = seed * 1664525u + 1013904223u;
        const double noise = double(seed >> 8) / double(1u << 24) * 2 - 1;
        s[i] = 0.55 * std::exp(-t / 0.004) * std::sin(2 * kPi * 1900 * t) +
               0.35 * std::exp(-t / 0.008) * std::sin(2 * kPi * 1150 * t) +
               0.25 * std::exp(-t / 0.0015) * noise;
    }
    return Finish(s, 0.7);
}

// A glassy two-note chime: each strike has the partials of a small bell.
std::vector<std::int16_t> Chime() {
    std::vector<double> s(kSampleRate * 14 / 10);
    const struct { double at, frequency; } strikes[] = {{0.0, 1046.5}, {0.11, 1568.0}};
    const struct {
        double ratio, amplitude, decay;
    } partials[] = {{1.0, 1.0, 0.45}, {2.76, 0.45, 0.2}, {5.4, 0.2, 0.08}};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kSampleRate;
        for (const auto& strike : strikes) {
            const double u = t - strike.at;
            if (u < 0) continue;
            const double attack = std::min(1.0, u / 0.002);
            for (const auto& p : partials)
                s[i] += attack * p.amplitude * std::exp(-u / p.decay) *
                        std::sin(2 * kPi * strike.frequency * p.ratio * u);
        }
    }
    return Finish(s, 0.6);
}

// A soft pop: a tone that drops quickly in pitch as it fades.
std::vector<std::int16_t> Pop() {
    std::vector<double> s(kSampleRate * 90 / 1000);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kSampleRate;
        const double frequency = 350 + 650 * std::exp(-t / 0.02);
        phase += 2 * kPi * frequency / kSampleRate;
        s[i] = std::min(1.0, t / 0.001) * std::exp(-t / 0.025) * std::sin(phase);
    }
    return Finish(s, 0.7);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) Fail("usage: make_media PROGRAM_FOLDER");
    const fs::path root = argv[1];
    for (const Tune& tune : {Stroll(), Breeze(), Fanfare(), Bells()})
        WriteTune(root, tune);
    WriteFile(root / "Wave" / "click.wav", tess::PcmWaveFile(Click(), kSampleRate));
    WriteFile(root / "Wave" / "chime.wav", tess::PcmWaveFile(Chime(), kSampleRate));
    WriteFile(root / "Wave" / "pop.wav", tess::PcmWaveFile(Pop(), kSampleRate));
    return 0;
}

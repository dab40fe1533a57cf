#pragma once

#include <QByteArray>
#include <QString>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// Small SoundFont 2 files that the sound tests write for themselves: presets
// made of instruments, instruments of samples, each sample a short tone of its
// own pitch followed by the silence the format asks for.
namespace soundfonts {

struct Sample {
    std::string name;
    double hertz;
    bool looped = true;
    // A loop that ends past all the sample data, which FluidSynth mends.
    bool loopPastData = false;
};

// One zone a sample, the key range shared out evenly among them, after a
// global zone with a modulator of its own.
struct Instrument {
    std::string name;
    std::vector<int> samples;
};

// One zone an instrument.
struct Preset {
    std::string name;
    int bank;
    int program;
    std::vector<int> instruments;
};

struct Font {
    std::vector<Sample> samples;
    std::vector<Instrument> instruments;
    std::vector<Preset> presets;
};

constexpr int kSamplePoints = 2205; // 50 ms at 44.1 kHz
constexpr int kGuardPoints = 46;

namespace detail {

// Little-endian; a field wider than the value is padded with zero bytes,
// since shifting a 32-bit value by 32 or more is undefined.
inline void Put(QByteArray& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += char(i < 4 ? v >> (8 * i) & 0xFF : 0);
}

inline QByteArray Name(const std::string& s) {
    QByteArray n(s.c_str(), qsizetype(std::min<std::size_t>(s.size(), 19)));
    n.resize(20, '\0');
    return n;
}

inline QByteArray Chunk(const char* id, const QByteArray& body) {
    QByteArray c(id, 4);
    Put(c, std::uint32_t(body.size()), 4);
    c += body;
    if (body.size() & 1) c += '\0';
    return c;
}

inline QByteArray List(const char* type, const QByteArray& body) {
    return Chunk("LIST", QByteArray(type, 4) + body);
}

// The record lists of the preset data, each closed by its terminal record.
struct Records {
    QByteArray phdr, pbag, pmod, pgen, inst, ibag, imod, igen, shdr;
};

inline Records RecordLists(const Font& font) {
    Records r;
    int pbags = 0, pgens = 0, ibags = 0, igens = 0, imods = 0;
    for (const Preset& p : font.presets) {
        r.phdr += Name(p.name);
        Put(r.phdr, std::uint32_t(p.program), 2);
        Put(r.phdr, std::uint32_t(p.bank), 2);
        Put(r.phdr, std::uint32_t(pbags), 2);
        Put(r.phdr, 0, 12);
        for (int i : p.instruments) {
            Put(r.pbag, std::uint32_t(pgens++), 2);
            Put(r.pbag, 0, 2);
            Put(r.pgen, 41, 2);
            Put(r.pgen, std::uint32_t(i), 2);
            ++pbags;
        }
    }
    r.phdr += Name("EOP");
    Put(r.phdr, 0, 4);
    Put(r.phdr, std::uint32_t(pbags), 2);
    Put(r.phdr, 0, 12);
    Put(r.pbag, std::uint32_t(pgens), 2);
    Put(r.pbag, 0, 2);
    r.pmod = QByteArray(10, '\0');
    Put(r.pgen, 0, 4);
    for (const Instrument& in : font.instruments) {
        r.inst += Name(in.name);
        Put(r.inst, std::uint32_t(ibags), 2);
        // The global zone: a little less reverb with velocity, and no sample.
        Put(r.ibag, std::uint32_t(igens), 2);
        Put(r.ibag, std::uint32_t(imods++), 2);
        ++ibags;
        Put(r.igen, 48, 2), Put(r.igen, 10, 2), ++igens;
        Put(r.imod, 0x0502, 2), Put(r.imod, 16, 2), Put(r.imod, 0xFFF6, 2), Put(r.imod, 0, 4);
        const int n = int(in.samples.size());
        for (int k = 0; k < n; ++k) {
            Put(r.ibag, std::uint32_t(igens), 2);
            Put(r.ibag, std::uint32_t(imods), 2);
            ++ibags;
            const int low = 128 * k / n, high = 128 * (k + 1) / n - 1;
            Put(r.igen, 43, 2), Put(r.igen, std::uint32_t(low | high << 8), 2);
            Put(r.igen, 54, 2), Put(r.igen, font.samples[std::size_t(in.samples[std::size_t(k)])].looped, 2);
            Put(r.igen, 53, 2), Put(r.igen, std::uint32_t(in.samples[std::size_t(k)]), 2);
            igens += 3;
        }
    }
    r.inst += Name("EOI");
    Put(r.inst, std::uint32_t(ibags), 2);
    Put(r.ibag, std::uint32_t(igens), 2);
    Put(r.ibag, std::uint32_t(imods), 2);
    r.imod += QByteArray(10, '\0');
    Put(r.igen, 0, 4);
    std::uint32_t start = 0;
    for (const Sample& s : font.samples) {
        r.shdr += Name(s.name);
        Put(r.shdr, start, 4);
        Put(r.shdr, start + kSamplePoints, 4);
        Put(r.shdr, start + kSamplePoints / 4, 4);
        Put(r.shdr, s.loopPastData ? 1u << 30 : start + kSamplePoints / 4 + 441, 4);
        Put(r.shdr, 44100, 4);
        r.shdr += char(60), r.shdr += char(0);
        Put(r.shdr, 0, 2);
        Put(r.shdr, 1, 2);
        start += kSamplePoints + kGuardPoints;
    }
    r.shdr += Name("EOS");
    Put(r.shdr, 0, 26);
    return r;
}

inline QByteArray SampleData(const Font& font) {
    QByteArray data;
    for (const Sample& s : font.samples) {
        for (int i = 0; i < kSamplePoints; ++i)
            Put(data, std::uint32_t(std::int16_t(9000 * std::sin(2 * M_PI * s.hertz * i / 44100))) & 0xFFFF,
                2);
        data += QByteArray(2 * kGuardPoints, '\0');
    }
    return data;
}

inline QByteArray Info() {
    QByteArray version;
    Put(version, 2, 2);
    Put(version, 1, 2);
    return Chunk("ifil", version) + Chunk("isng", QByteArray("EMU8000", 8)) +
           Chunk("INAM", QByteArray("test font", 10));
}

} // namespace detail

inline QByteArray Sf2(const Font& font) {
    using namespace detail;
    const Records r = RecordLists(font);
    const QByteArray pdta = Chunk("phdr", r.phdr) + Chunk("pbag", r.pbag) + Chunk("pmod", r.pmod) +
                            Chunk("pgen", r.pgen) + Chunk("inst", r.inst) + Chunk("ibag", r.ibag) +
                            Chunk("imod", r.imod) + Chunk("igen", r.igen) + Chunk("shdr", r.shdr);
    return Chunk("RIFF", QByteArray("sfbk") + List("INFO", Info()) +
                             List("sdta", Chunk("smpl", SampleData(font))) + List("pdta", pdta));
}

} // namespace soundfonts

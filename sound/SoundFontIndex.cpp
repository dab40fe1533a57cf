/*
 * Reads a SoundFont 2 file into an index that keeps the preset, instrument and sample records in
 * memory and notes only where the 16-bit and optional 24-bit sample data lie in the file. read()
 * checks the structure and rejects any font whose lists do not point consistently into one
 * another. presetsFor() turns a tune's bank and program picks into preset indices. subset() then
 * builds a smaller font from just those presets, their instruments and their samples. That font is
 * a SoundFontSubset: a sequence of pieces, each either bytes held in memory or a range of the
 * original file. SoundFontSubset::read() serves any stretch of it, fetching file ranges with pread
 * on a descriptor the caller supplies.
 */
#include "sound/SoundFontIndex.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <set>
#include <unistd.h>

namespace tess {

namespace {

// The preset data of a General MIDI font is a few hundred kilobytes; a list
// far larger than this is not one the game could use.
constexpr std::uint32_t kMaxRecordBytes = 64u << 20;
// Caps the INFO list that is read whole into memory.
constexpr std::uint32_t kMaxInfoBytes = 1u << 20;
// The bank of drum kits, which presetsFor falls back within rather than leaving it for bank 0.
constexpr int kPercussionBank = 128;
// The generators that name an instrument and a sample.
constexpr int kInstrumentGenerator = 41;
constexpr int kSampleGenerator = 53;
// Every sample is followed by at least this many points of silence.
constexpr std::uint64_t kGuardPoints = 46;

// Little-endian readers and writers over raw record bytes; Le32 joins two Le16 halves.
std::uint32_t Le16(const char* p) {
    return std::uint8_t(p[0]) | std::uint32_t(std::uint8_t(p[1])) << 8;
}

std::uint32_t Le32(const char* p) {
    return Le16(p) | Le16(p + 2) << 16;
}

void Put16(char* p, std::uint32_t v) {
    p[0] = char(v & 0xFF);
    p[1] = char(v >> 8 & 0xFF);
}

void Put32(char* p, std::uint32_t v) {
    Put16(p, v & 0xFFFF);
    Put16(p + 2, v >> 16);
}

// An eight-byte RIFF chunk header: the four-byte id, then the size written in its low 32 bits.
QByteArray ChunkHeader(const char* id, std::uint64_t size) {
    QByteArray header(id, 4);
    header.resize(8);
    Put32(header.data() + 4, std::uint32_t(size));
    return header;
}

// Reads exactly count bytes at offset, or nothing.
std::optional<QByteArray> ReadAt(QFile& file, qint64 offset, qint64 count) {
    // Checking offset + count against the file size before seeking means a chunk size that runs
    // past the end gives nothing rather than a short read.
    if (offset < 0 || count < 0 || offset + count > file.size() || !file.seek(offset)) return {};
    QByteArray bytes = file.read(count);
    if (bytes.size() != count) return {};
    return bytes;
}

// A zone list: the zones [first, last) of record `owner`, found through the
// bag index of the owner and of the record after it.
struct Span {
    int first;
    int last;
};

} // namespace

// Empty appends add no piece, so each piece has a positive size and each step of read's loop
// advances.
void SoundFontSubset::appendMemory(const QByteArray& bytes) {
    if (bytes.isEmpty()) return;
    // Each piece records where it starts in the assembled font (size_ so far), its length, and
    // either its offset in the original file or, with -1, its offset in memory_.
    pieces_.push_back({size_, std::uint64_t(bytes.size()), -1, std::uint64_t(memory_.size())});
    memory_ += bytes;
    size_ += std::uint64_t(bytes.size());
}

void SoundFontSubset::appendFile(std::uint64_t offset, std::uint64_t size) {
    if (size == 0) return;
    pieces_.push_back({size_, size, std::int64_t(offset), 0});
    size_ += size;
}

bool SoundFontSubset::read(int originalFile, std::uint64_t at, char* out, std::uint64_t count) const {
    // Testing at > size_ first keeps size_ - at from wrapping; with size_ 100, at 90 and count 20
    // the read fails whole.
    if (at > size_ || count > size_ - at) return false;
    if (count == 0) return true;
    // The piece holding `at` is the last one that starts at or before it.
    auto piece = std::upper_bound(pieces_.begin(), pieces_.end(), at,
                                  [](std::uint64_t offset, const Piece& p) { return offset < p.at; });
    // Pieces are appended in order, so their starts ascend; when at < size_ the first piece starts
    // at 0, so upper_bound never returns begin() and the decrement stays in range.
    for (--piece; count > 0; ++piece) {
        const std::uint64_t skip = at - piece->at;
        const std::uint64_t n = std::min(count, piece->size - skip);
        if (piece->fileOffset < 0) {
            std::memcpy(out, memory_.constData() + piece->memoryOffset + skip, n);
        } else {
            // pread may return fewer bytes than asked, so it repeats; zero (end of file) or an
            // error fails the whole read.
            for (std::uint64_t done = 0; done < n;) {
                const ssize_t got = pread(originalFile, out + done, n - done,
                                          off_t(std::uint64_t(piece->fileOffset) + skip + done));
                if (got <= 0) return false;
                done += std::uint64_t(got);
            }
        }
        out += n;
        at += n;
        count -= n;
    }
    return true;
}

// The original-file ranges, in bytes, that the assembled font draws its sample data from, in the
// order they appear in it.
std::vector<std::pair<std::uint64_t, std::uint64_t>> SoundFontSubset::sampleRanges() const {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges;
    for (const Piece& piece : pieces_)
        if (piece.fileOffset >= 0) ranges.emplace_back(std::uint64_t(piece.fileOffset), piece.size);
    return ranges;
}

std::optional<SoundFontIndex> SoundFontIndex::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const std::optional<QByteArray> riff = ReadAt(file, 0, 12);
    if (!riff || !riff->startsWith("RIFF") || riff->mid(8, 4) != "sfbk") return {};
    // FluidSynth refuses a font whose length disagrees with its header.
    const qint64 end = 8 + qint64(Le32(riff->constData() + 4));
    if (end != file.size()) return {};
    SoundFontIndex index;
    index.path_ = path;
    bool info = false;
    bool pdta = false;
    bool smpl = false;
    std::int64_t sm24Bytes = -1;
    // Every top-level chunk must be a LIST; LIST types other than INFO, sdta and pdta are skipped
    // by size.
    for (qint64 at = 12; at < end;) {
        const std::optional<QByteArray> list = ReadAt(file, at, 12);
        if (!list || !list->startsWith("LIST")) return {};
        const qint64 size = Le32(list->constData() + 4);
        if (size < 4 || at + 8 + size > end) return {};
        const QByteArray type = list->mid(8, 4);
        if (type == "INFO") {
            // Only the INFO content after its four-byte type is kept; subset writes it back
            // unchanged.
            if (info || size - 4 > kMaxInfoBytes) return {};
            const std::optional<QByteArray> content = ReadAt(file, at + 12, size - 4);
            if (!content) return {};
            index.info_ = *content;
            info = true;
        } else if (type == "sdta") {
            for (qint64 sub = at + 12; sub + 8 <= at + 8 + size;) {
                const std::optional<QByteArray> header = ReadAt(file, sub, 8);
                if (!header) return {};
                const qint64 subSize = Le32(header->constData() + 4);
                if (sub + 8 + subSize > at + 8 + size) return {};
                if (header->startsWith("smpl")) {
                    index.smplOffset_ = std::uint64_t(sub + 8);
                    // Sample data counts in 16-bit points, two bytes each; a later smpl chunk
                    // replaces an earlier one.
                    index.smplPoints_ = std::uint64_t(subSize / 2);
                    smpl = true;
                } else if (header->startsWith("sm24")) {
                    index.sm24Offset_ = sub + 8;
                    sm24Bytes = subSize;
                }
                // RIFF pads a chunk of odd length with one byte that its size does not count.
                sub += 8 + subSize + (subSize & 1);
            }
        } else if (type == "pdta") {
            if (pdta || size > kMaxRecordBytes) return {};
            const std::optional<QByteArray> content = ReadAt(file, at + 12, size - 4);
            if (!content) return {};
            qint64 sub = 0;
            // The record lists must appear in the fixed order of kRecordId, each a whole number of
            // records of its kind.
            for (int kind = 0; kind < RecordKinds; ++kind) {
                if (sub + 8 > content->size() || content->mid(sub, 4) != kRecordId[kind]) return {};
                const qint64 subSize = Le32(content->constData() + sub + 4);
                if (subSize % kRecordSize[kind] != 0 || sub + 8 + subSize > content->size()) return {};
                index.records_[kind] = content->mid(sub + 8, subSize);
                sub += 8 + subSize;
            }
            pdta = true;
        }
        at += 8 + size + (size & 1);
    }
    // The 24-bit extension holds one byte for each point, padded to an even
    // length.
    if (sm24Bytes >= 0 &&
        (std::uint64_t(sm24Bytes) < index.smplPoints_ || std::uint64_t(sm24Bytes) > index.smplPoints_ + 1))
        return {};
    // All three lists must be present and their records consistent before the index is returned.
    if (!info || !smpl || !pdta || !index.hangsTogether()) return {};
    return index;
}

bool SoundFontIndex::hangsTogether() const {
    // Each kind needs at least its closing record, which every loop below treats as a terminator
    // rather than an entry.
    for (int kind = 0; kind < RecordKinds; ++kind)
        if (count(Records(kind)) < 1) return false;
    // Each list of owners (presets, zones) ends in a record that closes the
    // spans of the list it points into.
    const auto spansClose = [this](Records owner, int field, Records target) {
        std::uint32_t previous = 0;
        for (int i = 0; i < count(owner); ++i) {
            const std::uint32_t first = Le16(record(owner, i) + field);
            if (first < previous || first >= std::uint32_t(count(target))) return false;
            previous = first;
        }
        // The closing owner must point at the target's closing record: with three bag records, the
        // closing preset's bag index must be 2.
        return previous == std::uint32_t(count(target) - 1);
    };
    if (!spansClose(Phdr, 24, Pbag) || !spansClose(Pbag, 0, Pgen) || !spansClose(Pbag, 2, Pmod) ||
        !spansClose(Inst, 20, Ibag) || !spansClose(Ibag, 0, Igen) || !spansClose(Ibag, 2, Imod))
        return false;
    // An instrument or sample reference must name a real entry, not the target's closing record;
    // the generator list's own closing record is not checked.
    const auto refersWithin = [this](Records generators, std::uint32_t oper, Records target) {
        for (int i = 0; i + 1 < count(generators); ++i)
            if (Le16(record(generators, i)) == oper &&
                Le16(record(generators, i) + 2) >= std::uint32_t(count(target) - 1))
                return false;
        return true;
    };
    if (!refersWithin(Pgen, kInstrumentGenerator, Inst) || !refersWithin(Igen, kSampleGenerator, Shdr))
        return false;
    for (int i = 0; i + 1 < count(Shdr); ++i) {
        const char* s = record(Shdr, i);
        const std::uint32_t start = Le32(s + 20), sampleEnd = Le32(s + 24);
        const std::uint32_t loopStart = Le32(s + 28), loopEnd = Le32(s + 32);
        const std::uint32_t type = Le16(s + 44);
        // Samples in a sound card's memory have no data in the file.
        if (type & 0x8000) return false;
        // The sample's bounds and loop points must lie inside the smpl data so subset can cut
        // stretches from it.
        if (start > sampleEnd || sampleEnd > smplPoints_ || loopStart > smplPoints_ || loopEnd > smplPoints_)
            return false;
    }
    return true;
}

// Field 20 of a preset header holds its program and field 22 its bank; the closing record is never
// matched.
void SoundFontIndex::findPresets(int bank, int program, std::vector<int>& into) const {
    for (int i = 0; i + 1 < count(Phdr); ++i)
        if (int(Le16(record(Phdr, i) + 22)) == bank && int(Le16(record(Phdr, i) + 20)) == program)
            into.push_back(i);
}

// A melodic pick missing from the font takes the same program of bank 0, then
// program 0 of bank 0; a percussion pick takes the first drum kit.
std::vector<int> SoundFontIndex::presetsFor(const std::vector<PresetPick>& picks) const {
    // Matches for several picks can repeat, so the list is sorted and made unique at the end.
    std::vector<int> presets;
    for (const PresetPick& pick : picks) {
        const std::size_t before = presets.size();
        findPresets(pick.bank, pick.program, presets);
        if (presets.size() > before) continue;
        if (pick.bank == kPercussionBank) {
            findPresets(kPercussionBank, 0, presets);
            continue;
        }
        findPresets(0, pick.program, presets);
        // For bank 8 program 25 absent, bank 0 program 25 is tried; if that is absent too, bank 0
        // program 0.
        if (presets.size() == before && pick.program != 0) findPresets(0, 0, presets);
    }
    std::sort(presets.begin(), presets.end());
    presets.erase(std::unique(presets.begin(), presets.end()), presets.end());
    return presets;
}

SoundFontSubset SoundFontIndex::subset(const std::vector<int>& presets) const {
    // Zones of owner i: its bag index up to that of the record after it.
    const auto zones = [this](Records owner, int field, int i) {
        // The zones of owner i run up to the bag index of owner i + 1, which for the last real
        // owner is the closing record.
        return Span{int(Le16(record(owner, i) + field)), int(Le16(record(owner, i + 1) + field))};
    };
    const auto generators = [this](Records bags, int zone) {
        return Span{int(Le16(record(bags, zone))), int(Le16(record(bags, zone + 1)))};
    };
    const auto modulators = [this](Records bags, int zone) {
        return Span{int(Le16(record(bags, zone) + 2)), int(Le16(record(bags, zone + 1) + 2))};
    };
    // What each kept owner refers to, through the generator `oper` of its zones.
    const auto referred = [&](Records owner, int bagField, Records bags, Records gens, std::uint32_t oper,
                              const std::set<int>& owners) {
        // A set, so each target counts once and comes out in ascending order, which renumbering
        // relies on.
        std::set<int> targets;
        for (int o : owners) {
            const Span z = zones(owner, bagField, o);
            for (int zone = z.first; zone < z.last; ++zone) {
                const Span g = generators(bags, zone);
                for (int gen = g.first; gen < g.last; ++gen)
                    if (Le16(record(gens, gen)) == oper) targets.insert(int(Le16(record(gens, gen) + 2)));
            }
        }
        return targets;
    };
    const std::set<int> keptPresets(presets.begin(), presets.end());
    const std::set<int> keptInstruments = referred(Phdr, 24, Pbag, Pgen, kInstrumentGenerator, keptPresets);
    std::set<int> keptSamples = referred(Inst, 20, Ibag, Igen, kSampleGenerator, keptInstruments);
    // The partner of a stereo sample comes along.
    for (int s : std::set<int>(keptSamples)) {
        const int link = int(Le16(record(Shdr, s) + 42));
        if ((Le16(record(Shdr, s) + 44) & 0x0E) && link + 1 < count(Shdr)) keptSamples.insert(link);
    }
    const auto renumbering = [](const std::set<int>& kept) {
        // Kept numbers are given dense new numbers in ascending order: {3, 7, 9} becomes 3→0, 7→1,
        // 9→2.
        std::vector<std::pair<int, int>> map;
        for (int old : kept)
            map.emplace_back(old, int(map.size()));
        return map;
    };
    const auto newNumber = [](const std::vector<std::pair<int, int>>& map, int old) {
        const auto it = std::lower_bound(map.begin(), map.end(), std::make_pair(old, 0));
        // A number that was not kept maps to 0.
        return it != map.end() && it->first == old ? it->second : 0;
    };
    const auto instrumentNumbers = renumbering(keptInstruments);
    const auto sampleNumbers = renumbering(keptSamples);

    std::array<QByteArray, RecordKinds> out;
    // Copies the kept owners with their zones, generators and modulators,
    // renumbering what the generator `oper` refers to, and closes every list
    // with the font's own closing record.
    const auto copyOwners = [&](const std::set<int>& owners, Records owner, int bagField, Records bags,
                                Records mods, Records gens, std::uint32_t oper,
                                const std::vector<std::pair<int, int>>& numbers) {
        // Copies record i of kind to the end of out[kind] and returns a pointer into that copy,
        // which stays valid only until the next append to the same kind.
        const auto append = [&](Records kind, int i) {
            out[kind].append(record(kind, i), kRecordSize[kind]);
            return out[kind].data() + out[kind].size() - kRecordSize[kind];
        };
        const auto recordCount = [&](Records kind) {
            return std::uint32_t(out[kind].size() / kRecordSize[kind]);
        };
        for (int o : owners) {
            // Bag indices are rewritten to positions in the new lists, since the kept zones are
            // packed together without the dropped ones.
            Put16(append(owner, o) + bagField, recordCount(bags));
            const Span z = zones(owner, bagField, o);
            for (int zone = z.first; zone < z.last; ++zone) {
                char* bag = append(bags, zone);
                Put16(bag, recordCount(gens));
                Put16(bag + 2, recordCount(mods));
                const Span g = generators(bags, zone);
                for (int gen = g.first; gen < g.last; ++gen) {
                    char* copy = append(gens, gen);
                    if (Le16(copy) == oper)
                        Put16(copy + 2, std::uint32_t(newNumber(numbers, int(Le16(copy + 2)))));
                }
                const Span m = modulators(bags, zone);
                for (int mod = m.first; mod < m.last; ++mod)
                    append(mods, mod);
            }
        }
        const std::uint32_t closingGen = recordCount(gens), closingMod = recordCount(mods);
        // The closing records point one past the last copied zone, generator and modulator, as
        // hangsTogether requires of every font.
        Put16(append(owner, count(owner) - 1) + bagField, recordCount(bags));
        char* bag = append(bags, count(bags) - 1);
        Put16(bag, closingGen);
        Put16(bag + 2, closingMod);
        append(gens, count(gens) - 1);
        append(mods, count(mods) - 1);
    };
    // Presets are copied before instruments, but each writes only its own record kinds, so the
    // order does not matter to out.
    copyOwners(keptPresets, Phdr, 24, Pbag, Pmod, Pgen, kInstrumentGenerator, instrumentNumbers);
    copyOwners(keptInstruments, Inst, 20, Ibag, Imod, Igen, kSampleGenerator, sampleNumbers);

    // Each sample keeps the stretch of data around it that the synthesiser
    // may read: from its start or loop, whichever comes first, to its end or
    // loop and the silence after. FluidSynth, reading the samples of a whole
    // font on demand, plays each through the silence after its end; the
    // assembled font's samples end there too, so that they sound the same.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> stretches;
    std::uint64_t points = 0;
    for (int s : keptSamples) {
        out[Shdr].append(record(Shdr, s), kRecordSize[Shdr]);
        char* header = out[Shdr].data() + out[Shdr].size() - kRecordSize[Shdr];
        // Start, end, loop start and loop end of the sample, in points of the original data.
        std::uint32_t at[4] = {Le32(header + 20), Le32(header + 24), Le32(header + 28), Le32(header + 32)};
        // Start 1000, end 1500, loop 1200–1400: the end becomes 1546, the stretch runs 1000–1592
        // (592 points), and with no earlier samples the points become 0, 546, 200 and 400.
        at[1] = std::uint32_t(std::min(at[1] + kGuardPoints, smplPoints_));
        const std::uint64_t from = *std::min_element(at, at + 4);
        const std::uint64_t to = std::min(*std::max_element(at, at + 4) + kGuardPoints, smplPoints_);
        for (int i = 0; i < 4; ++i)
            Put32(header + 20 + 4 * i, std::uint32_t(at[i] - from + points));
        // The stereo partner's index is renumbered like the instruments' sample references.
        Put16(header + 42, std::uint32_t(newNumber(sampleNumbers, int(Le16(header + 42)))));
        stretches.emplace_back(from, to - from);
        points += to - from;
    }
    out[Shdr].append(record(Shdr, count(Shdr) - 1), kRecordSize[Shdr]);

    QByteArray pdta("pdta");
    for (int kind = 0; kind < RecordKinds; ++kind)
        pdta += ChunkHeader(kRecordId[kind], std::uint64_t(out[kind].size())) + out[kind];
    // A font without samples still has sample data, all silence.
    const std::uint64_t silence = points == 0 ? kGuardPoints : 0;
    const std::uint64_t smplBytes = 2 * (points + silence);
    // One byte per point, rounded up to even: 1001 points give 1002 bytes.
    const std::uint64_t sm24Bytes = sm24Offset_ < 0 ? 0 : (points + silence + 1) / 2 * 2;
    // sdta counts its four-byte type, the smpl header and data, and the sm24 header and data when
    // the original has them; the smpl data is always of even length.
    const std::uint64_t sdtaSize = 4 + 8 + smplBytes + (sm24Offset_ < 0 ? 0 : 8 + sm24Bytes);
    const std::uint64_t infoSize = 4 + std::uint64_t(info_.size());
    const std::uint64_t riffSize =
        4 + 8 + infoSize + (infoSize & 1) + 8 + sdtaSize + 8 + std::uint64_t(pdta.size());

    SoundFontSubset font;
    // The RIFF size counts "sfbk", the INFO list with its pad byte, and the sdta and pdta lists
    // with their headers.
    QByteArray head = ChunkHeader("RIFF", riffSize) + "sfbk" + ChunkHeader("LIST", infoSize) + "INFO" + info_;
    if (infoSize & 1) head += '\0';
    head += ChunkHeader("LIST", sdtaSize) + "sdta" + ChunkHeader("smpl", smplBytes);
    font.appendMemory(head);
    for (const auto& [from, length] : stretches)
        font.appendFile(smplOffset_ + 2 * from, 2 * length);
    font.appendMemory(QByteArray(qsizetype(2 * silence), '\0'));
    if (sm24Offset_ >= 0) {
        font.appendMemory(ChunkHeader("sm24", sm24Bytes));
        for (const auto& [from, length] : stretches)
            font.appendFile(std::uint64_t(sm24Offset_) + from, length);
        // The bytes past the kept points cover the silent points and the pad byte to even length.
        font.appendMemory(QByteArray(qsizetype(sm24Bytes - points), '\0'));
    }
    font.appendMemory(ChunkHeader("LIST", std::uint64_t(pdta.size())) + pdta);
    return font;
}

QStringList SoundFontIndex::names(Records kind) const {
    QStringList list;
    for (int i = 0; i + 1 < count(kind); ++i) {
        const char* name = record(kind, i);
        // Names take at most the 20 bytes at the start of each record, ending earlier at a zero
        // byte, as Latin-1; the closing record is left out.
        list << QString::fromLatin1(name, qsizetype(strnlen(name, 20)));
    }
    return list;
}

QStringList SoundFontIndex::presetNames() const {
    return names(Phdr);
}

QStringList SoundFontIndex::instrumentNames() const {
    return names(Inst);
}

QStringList SoundFontIndex::sampleNames() const {
    return names(Shdr);
}

} // namespace tess

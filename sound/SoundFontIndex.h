#pragma once

#include "sound/TunePresets.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tess {

// A sound font assembled from a few presets of a larger one: its header and
// preset records live in memory, its sample data stays in the original file
// and is read from there piece by piece. It is as long as the file it stands
// for and reads like one.
class SoundFontSubset {
  public:
    std::uint64_t size() const { return size_; }
    // Copies count bytes from offset at into out, the samples through the
    // file descriptor of the original font; false past the end or when the
    // original cannot be read.
    bool read(int originalFile, std::uint64_t at, char* out, std::uint64_t count) const;
    // The stretches of the original font that the sample data comes from, as
    // (offset, length) in bytes.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> sampleRanges() const;

  private:
    friend class SoundFontIndex;
    // A stretch of the assembled font: from memory, or from the original at
    // fileOffset when that is not negative.
    struct Piece {
        std::uint64_t at;
        std::uint64_t size;
        std::int64_t fileOffset;
        std::uint64_t memoryOffset;
    };
    void appendMemory(const QByteArray& bytes);
    void appendFile(std::uint64_t offset, std::uint64_t size);

    QByteArray memory_;
    std::vector<Piece> pieces_;
    std::uint64_t size_ = 0;
};

// The layout of a SoundFont 2 file and its preset, instrument and sample
// records, read once without the sample data. It tells which presets the
// synthesiser would select for a tune's picks, falling back as FluidSynth does,
// and assembles a font holding only those presets, their instruments and their
// samples, so that the synthesiser keeps no more than a tune needs.
class SoundFontIndex {
  public:
    // Nothing when the file is not a font whose records all hang together
    // (indices in range, samples inside the sample data): such a font is
    // better loaded whole.
    static std::optional<SoundFontIndex> read(const QString& path);

    const QString& path() const { return path_; }
    // The presets, by record number, that the picks select; duplicates of a
    // bank and program are all kept, in their order in the font.
    std::vector<int> presetsFor(const std::vector<PresetPick>& picks) const;
    SoundFontSubset subset(const std::vector<int>& presets) const;

    QStringList presetNames() const;
    QStringList instrumentNames() const;
    QStringList sampleNames() const;

  private:
    // The nine record lists of the preset data, in their order in the file.
    enum Records { Phdr, Pbag, Pmod, Pgen, Inst, Ibag, Imod, Igen, Shdr, RecordKinds };
    static constexpr std::array<int, RecordKinds> kRecordSize{38, 4, 10, 4, 22, 4, 10, 4, 46};
    static constexpr std::array<const char*, RecordKinds> kRecordId{"phdr", "pbag", "pmod", "pgen", "inst",
                                                                    "ibag", "imod", "igen", "shdr"};

    bool hangsTogether() const;
    int count(Records kind) const { return int(records_[kind].size() / kRecordSize[kind]); }
    const char* record(Records kind, int index) const {
        return records_[kind].constData() + std::ptrdiff_t(index) * kRecordSize[kind];
    }
    QStringList names(Records kind) const;
    void findPresets(int bank, int program, std::vector<int>& into) const;

    QString path_;
    QByteArray info_; // the INFO list's content, after its type
    std::uint64_t smplOffset_ = 0;
    std::uint64_t smplPoints_ = 0;
    std::int64_t sm24Offset_ = -1;
    std::array<QByteArray, RecordKinds> records_;
};

} // namespace tess

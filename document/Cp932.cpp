#include "document/Cp932.h"

#include <cerrno>
#include <cstdint>
#include <iconv.h>

namespace tess {

namespace {

// Runs one whole conversion through glibc's iconv; any byte it cannot convert
// fails the conversion.
std::optional<QByteArray> Convert(const char* to, const char* from, const QByteArray& input) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    // No character grows more than threefold either way (a one-byte
    // half-width katakana is three bytes of UTF-8).
    QByteArray out(input.size() * 3 + 16, Qt::Uninitialized);
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    char* dst = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    const size_t done = iconv(cd, &in, &inLeft, &dst, &outLeft);
    const bool ok = done != static_cast<size_t>(-1) && inLeft == 0 &&
                    iconv(cd, nullptr, nullptr, &dst, &outLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    if (!ok) return std::nullopt;
    out.truncate(out.size() - static_cast<qsizetype>(outLeft));
    return out;
}

// Five single bytes that the system library leaves out but Windows maps, and
// the characters Windows gives them.
struct SingleByte {
    char byte;
    char16_t character;
};
constexpr SingleByte kWindowsSingles[] = {
    {'\x80', u'\u0080'}, {'\xA0', u'\uF8F0'}, {'\xFD', u'\uF8F1'}, {'\xFE', u'\uF8F2'}, {'\xFF', u'\uF8F3'},
};

const SingleByte* SingleForByte(char b) {
    for (const SingleByte& s : kWindowsSingles)
        if (s.byte == b) return &s;
    return nullptr;
}

const SingleByte* SingleForCharacter(QChar c) {
    for (const SingleByte& s : kWindowsSingles)
        if (s.character == c.unicode()) return &s;
    return nullptr;
}

// A byte that starts a two-byte character; the byte after it is its second
// half, whatever its value.
bool IsLeadByte(std::uint8_t b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

std::optional<QByteArray> EncodeRun(const QString& text) {
    return text.isEmpty() ? QByteArray() : Convert("CP932", "UTF-8", text.toUtf8());
}

} // namespace

std::optional<QByteArray> EncodeCp932(const QString& text) {
    QByteArray bytes;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const SingleByte* single = i < text.size() ? SingleForCharacter(text[i]) : nullptr;
        if (i < text.size() && !single) continue;
        const std::optional<QByteArray> run = EncodeRun(text.mid(start, i - start));
        if (!run) return std::nullopt;
        bytes += *run;
        if (single) bytes += single->byte;
        start = i + 1;
    }
    // Some characters (the wave dash, for one) have a code in code page 932
    // that reads back as a different character; those count as not held.
    if (DecodeCp932(bytes) != text) return std::nullopt;
    return bytes;
}

std::optional<QString> DecodeCp932(const QByteArray& bytes) {
    QString text;
    qsizetype start = 0;
    const auto flush = [&](qsizetype end) {
        if (end == start) return true;
        const std::optional<QByteArray> utf8 = Convert("UTF-8", "CP932", bytes.mid(start, end - start));
        if (utf8) text += QString::fromUtf8(*utf8);
        return utf8.has_value();
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (IsLeadByte(static_cast<std::uint8_t>(bytes[i]))) {
            ++i;
            continue;
        }
        const SingleByte* single = SingleForByte(bytes[i]);
        if (!single) continue;
        if (!flush(i)) return std::nullopt;
        text += QChar(single->character);
        start = i + 1;
    }
    if (!flush(bytes.size())) return std::nullopt;
    return text;
}

QString MendForCp932(const QString& text) {
    static constexpr struct {
        char16_t typed, kept;
    } kMends[] = {
        {u'\u301C', u'\uFF5E'}, // WAVE DASH → FULLWIDTH TILDE
        {u'\u2016', u'\u2225'}, // DOUBLE VERTICAL LINE → PARALLEL TO
        {u'\u2212', u'\uFF0D'}, // MINUS SIGN → FULLWIDTH HYPHEN-MINUS
        {u'\u2014', u'\u2015'}, // EM DASH → HORIZONTAL BAR
        {u'\u00A2', u'\uFFE0'}, // CENT SIGN → FULLWIDTH CENT SIGN
        {u'\u00A3', u'\uFFE1'}, // POUND SIGN → FULLWIDTH POUND SIGN
        {u'\u00AC', u'\uFFE2'}, // NOT SIGN → FULLWIDTH NOT SIGN
    };
    QString mended = text;
    for (QChar& c : mended)
        for (const auto& m : kMends)
            if (c.unicode() == m.typed) c = QChar(m.kept);
    return mended;
}

QList<QPair<int, int>> Cp932UnheldRanges(const QString& text) {
    QList<QPair<int, int>> ranges;
    // Nearly every message is held whole; only then is it worth asking
    // character by character.
    if (EncodeCp932(text)) return ranges;
    for (int i = 0; i < text.size();) {
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (!EncodeCp932(text.mid(i, length))) ranges.append({i, length});
        i += length;
    }
    return ranges;
}

} // namespace tess

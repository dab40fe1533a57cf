#include "document/PuzzleFormat.h"

#include "app/surface/LargeImage.h"
#include "document/Cp932.h"
#include "document/JpegHalves.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringView>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace tess {

namespace {

constexpr char kCrLf[] = "\r\n";

void PutInt32(char* p, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

std::int32_t GetInt32(const char* p) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(p[i])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

qint64 RecordsFor(qsizetype bytes) {
    return (static_cast<qint64>(bytes) + kRecordSize - 1) / kRecordSize;
}

// A number with its blanks: a space before it unless it is negative, and one
// space after it.
QString NumberForm(qint64 v) {
    return (v < 0 ? QString() : QStringLiteral(" ")) + QString::number(v) + u' ';
}

QString TruthForm(bool v) {
    return v ? QStringLiteral("True") : QStringLiteral("False");
}

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// A decimal number at the start of a value: blanks, a sign, digits and a
// fraction, rounded to an integer with halves going to the even neighbour.
// Values far beyond 32 bits are only marked as too large.
struct ScannedNumber {
    bool found = false;
    bool tooLarge = false;
    // Any digit, before or after the point, was not 0: the number is not
    // zero before it is rounded.
    bool nonZero = false;
    qint64 value = 0;
    qsizetype end = 0;
};

ScannedNumber ScanNumber(QStringView text) {
    constexpr qint64 kCap = qint64(1) << 40;
    ScannedNumber r;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    qint64 whole = 0;
    bool digits = false;
    for (; i < n && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        digits = true;
        r.nonZero = r.nonZero || text[i] != u'0';
        if (whole > kCap)
            r.tooLarge = true;
        else
            whole = whole * 10 + (text[i].unicode() - u'0');
    }
    if (i < n && text[i] == u'.') {
        int first = -1;
        bool restNonZero = false;
        qsizetype j = i + 1;
        for (; j < n && text[j].isDigit() && text[j].unicode() < 128; ++j) {
            const int d = text[j].unicode() - u'0';
            r.nonZero = r.nonZero || d != 0;
            if (first < 0)
                first = d;
            else if (d != 0)
                restNonZero = true;
        }
        if (digits || first >= 0) {
            digits = true;
            i = j;
            if (first > 5 || (first == 5 && (restNonZero || whole % 2 == 1))) ++whole;
        }
    }
    if (!digits) return r;
    r.found = true;
    r.value = negative ? -whole : whole;
    r.end = i;
    return r;
}

bool InRange(const ScannedNumber& n, qint64 lo, qint64 hi) {
    return !n.tooLarge && n.value >= lo && n.value <= hi;
}

// A value that must be a number and nothing else, blanks around it allowed.
std::optional<qint64> StrictNumber(QStringView text, qint64 lo, qint64 hi) {
    const ScannedNumber n = ScanNumber(text);
    if (!n.found || !text.mid(n.end).trimmed().isEmpty() || !InRange(n, lo, hi)) return std::nullopt;
    return n.value;
}

// The lines of the settings text. CR LF ends a line; so do a lone LF or CR,
// as files written by other tools may have them.
QStringList SplitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        lines.append(text.mid(start, i - start));
        if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.append(text.mid(start));
    return lines;
}

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}

// Reads the key lines into a puzzle; keeps the blind list and the connect
// string aside for the tables, which need the whole grid.
class SettingsReader {
  public:
    SettingsReader(PuzzleSettings& settings, const QString& appDir) : s_(settings), appDir_(appDir) {}

    bool apply(const QString& key, const QString& value, QString* reason) {
        if (key == u"BACK") {
            s_.Back = FromStoredPath(value, appDir_);
        } else if (key == u"BGM1") {
            s_.Bgm1 = FromStoredPath(value, appDir_);
        } else if (key == u"BGM2") {
            s_.Bgm2 = FromStoredPath(value, appDir_);
        } else if (key == u"WAVE") {
            s_.Wave = FromStoredPath(value, appDir_);
        } else if (key == u"BACKMODE") {
            return leading16(key, value, &s_.BackMode, reason);
        } else if (key == u"BLINDNO") {
            return leading16(key, value, &s_.BlindNo, reason);
        } else if (key == u"TEXTPOS1") {
            return leading16(key, value, &s_.TextPos1, reason);
        } else if (key == u"TEXTPOS2") {
            return leading16(key, value, &s_.TextPos2, reason);
        } else if (key == u"TEXTPATTERN") {
            return leading16(key, value, &s_.TextPattern, reason);
        } else if (key == u"TEXTTRIM") {
            return leading16(key, value, &s_.TextTrim, reason);
        } else if (key == u"FC1") {
            return leading32(key, value, &s_.FC1, reason);
        } else if (key == u"FC2") {
            return leading32(key, value, &s_.FC2, reason);
        } else if (key == u"TEXTCOLOR1") {
            return leading32(key, value, &s_.TextColor1, reason);
        } else if (key == u"TEXTCOLOR2") {
            return leading32(key, value, &s_.TextColor2, reason);
        } else if (key == u"BLIND") {
            blindList_ = value;
        } else if (key == u"CONNECT") {
            connect_ = value;
        } else if (key == u"FONTNAME") {
            s_.FontName = value;
        } else if (key == u"FONTSIZE") {
            const std::optional<qint64> n = StrictNumber(value, -32768, 32767);
            if (!n) return fail(reason, key, value, "is not a 16-bit number");
            s_.FontSize = static_cast<int>(*n);
        } else if (key == u"FONTBOLD") {
            return truth(key, value, &s_.FontBold, reason);
        } else if (key == u"FONTITALIC") {
            return truth(key, value, &s_.FontItalic, reason);
        }
        return true;
    }

    // Rebuilds both tables for the grid of the header.
    bool buildTables(QString* reason) {
        s_.BlindTable.fill(0);
        s_.ConnectTable.fill(0);
        // Pairs start at elements 0, 2, 4, ... up to the third from last, so
        // a list without its final comma loses its last pair. An index must
        // fit the table (-1 to 16); a panel of the table outside the grid is
        // no panel of the puzzle, so it is read and left out.
        const QStringList parts = blindList_.split(u',');
        for (qsizetype k = 0; k + 2 < parts.size(); k += 2) {
            const std::optional<qint64> col = StrictNumber(parts[k], PanelTable::kLow, PanelTable::kHigh);
            const std::optional<qint64> row = StrictNumber(parts[k + 1], PanelTable::kLow, PanelTable::kHigh);
            if (!col || !row) {
                *reason = QStringLiteral("BLIND names panel %1,%2, which is outside the table of -1 to 16")
                              .arg(parts[k], parts[k + 1]);
                return false;
            }
            if (*col >= 0 && *col < s_.Px && *row >= 0 && *row < s_.Py)
                s_.BlindTable(static_cast<int>(*row), static_cast<int>(*col)) = 1;
        }
        if (connect_.isEmpty()) return true;
        qsizetype at = 0;
        for (int r = 0; r < s_.Py; ++r) {
            for (int c = 0; c < s_.Px; ++c, at += 2) {
                const QString digits = connect_.mid(at, 2);
                if (digits.isEmpty()) continue;
                int group = 0;
                bool ok = true;
                for (const QChar ch : digits) {
                    const int v = HexDigit(ch);
                    ok = ok && v >= 0;
                    group = group * 16 + v;
                }
                if (!ok) {
                    *reason =
                        QStringLiteral("CONNECT holds \"%1\", which is not a hexadecimal number").arg(digits);
                    return false;
                }
                s_.ConnectTable(r, c) = static_cast<std::int16_t>(group);
            }
        }
        return true;
    }

  private:
    static bool fail(QString* reason, const QString& key, const QString& value, const char* what) {
        *reason = QStringLiteral("%1 value \"%2\" %3").arg(key, value, QLatin1String(what));
        return false;
    }

    static bool leading16(const QString& key, const QString& value, int* field, QString* reason) {
        const ScannedNumber n = ScanNumber(value);
        if (n.found && !InRange(n, -32768, 32767))
            return fail(reason, key, value, "is out of the 16-bit range");
        *field = static_cast<int>(n.value);
        return true;
    }

    static bool leading32(const QString& key, const QString& value, std::int32_t* field, QString* reason) {
        const ScannedNumber n = ScanNumber(value);
        constexpr qint64 lo = std::numeric_limits<std::int32_t>::min();
        constexpr qint64 hi = std::numeric_limits<std::int32_t>::max();
        if (n.found && !InRange(n, lo, hi)) return fail(reason, key, value, "is out of the 32-bit range");
        *field = static_cast<std::int32_t>(n.value);
        return true;
    }

    // "True" and "False" exactly as the writer writes them, or a number
    // that is true when it is not zero, before any rounding.
    static bool truth(const QString& key, const QString& value, bool* field, QString* reason) {
        const QString t = value.trimmed();
        if (t == u"True") {
            *field = true;
        } else if (t == u"False") {
            *field = false;
        } else {
            const ScannedNumber n = ScanNumber(t);
            if (!n.found || n.end != t.size()) return fail(reason, key, value, "is not a truth value");
            *field = n.tooLarge || n.nonZero;
        }
        return true;
    }

    PuzzleSettings& s_;
    const QString& appDir_;
    QString blindList_;
    QString connect_;
};

QString MessageTooLong() {
    return QStringLiteral("the message is longer than the %1 bytes a puzzle may carry").arg(kMaxMessageBytes);
}

// The records' bytes, unscrambled as they are copied out in one pass.
QByteArray RestoreBlock(const QByteArray& file, qint64 firstRecord, qint64 count) {
    // Kept inside the file whatever the counts, as a sub-array would be.
    const qint64 from = std::clamp<qint64>(firstRecord * kRecordSize, 0, file.size());
    const qint64 bytes = std::clamp<qint64>(count * kRecordSize, 0, file.size() - from);
    QByteArray block(static_cast<qsizetype>(bytes), Qt::Uninitialized);
    ScrambleBytes(file.constData() + from, block.data(), block.size());
    return block;
}

} // namespace

QByteArray EncodeHeader(const PuzzleHeader& header) {
    QByteArray record(kRecordSize, '\0');
    record[0] = static_cast<char>(header.px);
    record[1] = static_cast<char>(header.py);
    record[2] = static_cast<char>(header.flags);
    PutInt32(record.data() + 8, header.settingsRecords);
    PutInt32(record.data() + 12, header.pictureRecords);
    return record;
}

PuzzleHeader DecodeHeader(const char* record) {
    PuzzleHeader h;
    h.px = static_cast<std::uint8_t>(record[0]);
    h.py = static_cast<std::uint8_t>(record[1]);
    h.flags = static_cast<std::uint8_t>(record[2]);
    h.settingsRecords = GetInt32(record + 8);
    h.pictureRecords = GetInt32(record + 12);
    return h;
}

void ScrambleBytes(const char* from, char* to, qsizetype size) {
    // Eight bytes at a time: a picture block runs to megabytes.
    constexpr std::uint64_t kWideMask = 0x0101010101010101ULL * kScrambleMask;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, from + i, 8);
        word ^= kWideMask;
        std::memcpy(to + i, &word, 8);
    }
    for (; i < size; ++i)
        to[i] = static_cast<char>(BlockScramble(static_cast<std::uint8_t>(from[i])));
}

const char* MessageKey(LoadStatus status) {
    switch (status) {
    case LoadStatus::Ok:
        return "";
    case LoadStatus::NotOpen:
        return "NotOpen";
    case LoadStatus::LoadErr:
        break;
    }
    return "LoadErr";
}

QString BlindList(const PuzzleSettings& s) {
    QString list;
    for (int r = 0; r < s.Py; ++r)
        for (int c = 0; c < s.Px; ++c)
            if (s.BlindTable(r, c) != 0) list += QStringLiteral("%1,%2,").arg(c).arg(r);
    return list;
}

QString ConnectString(const PuzzleSettings& s) {
    QString digits;
    bool any = false;
    for (int r = 0; r < s.Py; ++r) {
        for (int c = 0; c < s.Px; ++c) {
            const int group = s.ConnectTable(r, c);
            any = any || group != 0;
            digits += QStringLiteral("%1").arg(group & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
        }
    }
    return any ? digits : QString();
}

QString SettingsText(const PuzzleSettings& s, const QString& appDir) {
    const QString crlf = QLatin1String(kCrLf);
    QString t;
    const auto line = [&](const char* key, const QString& value) { t += QLatin1String(key) + value + crlf; };
    line("BACK=", ToStoredPath(s.Back, appDir));
    line("BACKMODE=", NumberForm(s.BackMode));
    line("FC1=", NumberForm(s.FC1));
    line("FC2=", NumberForm(s.FC2));
    line("BGM1=", ToStoredPath(s.Bgm1, appDir));
    line("BGM2=", ToStoredPath(s.Bgm2, appDir));
    line("WAVE=", ToStoredPath(s.Wave, appDir));
    line("BLIND=", BlindList(s));
    line("BLINDNO=", NumberForm(s.BlindNo));
    line("CONNECT=", ConnectString(s));
    line("FONTNAME=", s.FontName);
    line("FONTSIZE=", NumberForm(s.FontSize));
    line("FONTBOLD=", TruthForm(s.FontBold));
    line("FONTITALIC=", TruthForm(s.FontItalic));
    line("TEXTPOS1=", NumberForm(s.TextPos1));
    line("TEXTPOS2=", NumberForm(s.TextPos2));
    line("TEXTPATTERN=", NumberForm(s.TextPattern));
    line("TEXTTRIM=", NumberForm(s.TextTrim));
    line("TEXTCOLOR1=", NumberForm(s.TextColor1));
    line("TEXTCOLOR2=", NumberForm(s.TextColor2));
    line("TEXT", QString());
    line("", s.MessageText);
    return t;
}

qsizetype StoredMessageBytes(const QString& message) {
    // Every character takes at least one byte: a longer message needs no
    // encoding to be known too long.
    if (message.size() > kMaxMessageBytes) return message.size();
    const std::optional<QByteArray> bytes = EncodeCp932(message);
    return bytes ? bytes->size() : -1;
}

std::optional<QByteArray> EncodeSettingsText(const PuzzleSettings& s, const QString& appDir,
                                             QString* reason) {
    QString why;
    for (const QString* media : {&s.Back, &s.Bgm1, &s.Bgm2, &s.Wave})
        if (!media->isEmpty() && !StorableMediaPath(*media, appDir))
            why = QStringLiteral("the media path \"%1\" cannot be stored in a puzzle file").arg(*media);
    if (why.isEmpty() && StoredMessageBytes(s.MessageText) > kMaxMessageBytes) why = MessageTooLong();
    if (!why.isEmpty()) {
        if (reason) *reason = why;
        return std::nullopt;
    }
    const QString text = SettingsText(s, appDir);
    std::optional<QByteArray> bytes = EncodeCp932(text);
    if (bytes || !reason) return bytes;
    // Name the first character that cannot be held, for the tool's message.
    *reason = QStringLiteral("the settings text cannot be stored in code page 932");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, len);
        if (!EncodeCp932(ch)) {
            *reason = QStringLiteral("the character \"%1\" (U+%2) cannot be stored in code page 932")
                          .arg(ch)
                          .arg(static_cast<uint>(ch.toUcs4().value(0)), 4, 16, QLatin1Char('0'));
            break;
        }
        i += len - 1;
    }
    return std::nullopt;
}

std::optional<QByteArray> EncodePuzzle(const PuzzleSettings& s, bool makeFlg, const QByteArray& settingsText,
                                       const QByteArray& picture) {
    const qint64 settingsRecords = RecordsFor(settingsText.size());
    const qint64 pictureRecords = RecordsFor(picture.size());
    if (settingsRecords > std::numeric_limits<std::int32_t>::max() ||
        pictureRecords > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    PuzzleHeader h;
    h.px = static_cast<std::uint8_t>(s.Px);
    h.py = static_cast<std::uint8_t>(s.Py);
    h.flags = static_cast<std::uint8_t>((s.ViewAllowed ? FlagViewAllowed : 0) | (s.Joint ? FlagJoint : 0) |
                                        (s.TextFlg ? FlagTextFlg : 0) | (makeFlg ? FlagEditAllowed : 0));
    h.settingsRecords = static_cast<std::int32_t>(settingsRecords);
    h.pictureRecords = static_cast<std::int32_t>(pictureRecords);

    QByteArray file(static_cast<qsizetype>((1 + settingsRecords + pictureRecords) * kRecordSize), '\0');
    const QByteArray header = EncodeHeader(h);
    std::copy(header.begin(), header.end(), file.begin());
    char* settingsAt = file.data() + kRecordSize;
    char* pictureAt = settingsAt + settingsRecords * kRecordSize;
    std::copy(settingsText.begin(), settingsText.end(), settingsAt);
    std::copy(picture.begin(), picture.end(), pictureAt);
    ScrambleBytes(settingsAt, settingsAt, file.size() - kRecordSize);
    return file;
}

LoadStatus CheckHeader(const PuzzleHeader& h, qint64 fileSize, QString* reason) {
    const qint64 records = 1 + static_cast<qint64>(h.settingsRecords) + h.pictureRecords;
    if (fileSize < kRecordSize || fileSize % kRecordSize != 0 || fileSize / kRecordSize != records) {
        *reason = QStringLiteral("the file is %1 bytes long, but its header describes %2 records of 16 bytes")
                      .arg(fileSize)
                      .arg(records);
        return LoadStatus::NotOpen;
    }
    if (h.settingsRecords < 1 || h.pictureRecords < 0) {
        *reason = QStringLiteral("the header gives %1 settings records and %2 picture records")
                      .arg(h.settingsRecords)
                      .arg(h.pictureRecords);
        return LoadStatus::LoadErr;
    }
    if (h.px < 3 || h.px > 16 || h.py < 3 || h.py > 16) {
        *reason = QStringLiteral("the grid is %1 x %2 panels; each way must be 3 to 16").arg(h.px).arg(h.py);
        return LoadStatus::LoadErr;
    }
    return LoadStatus::Ok;
}

bool DecodeSettingsText(QByteArray block, const QString& appDir, PuzzleSettings& settings,
                        QList<std::pair<QString, QString>>& keyLines, QString* reason) {
    // Whole records bring back the zero padding of the last one; it was never
    // part of the text.
    qsizetype end = block.size();
    while (end > 0 && block[end - 1] == '\0')
        --end;
    block.truncate(end);
    const std::optional<QString> text = DecodeCp932(block);
    if (!text) {
        *reason = QStringLiteral("the settings text is not code page 932 text");
        return false;
    }
    const QStringList lines = SplitLines(*text);
    SettingsReader reader(settings, appDir);
    qsizetype i = 0;
    for (; i < lines.size(); ++i) {
        const qsizetype eq = lines[i].indexOf(u'=');
        const QString key = eq < 0 ? lines[i] : lines[i].left(eq);
        if (key == u"TEXT") break;
        const QString value = eq < 0 ? QString() : lines[i].mid(eq + 1);
        keyLines.append({key, value});
        if (!reader.apply(key, value, reason)) return false;
    }
    settings.MessageText = i + 1 < lines.size() ? lines.mid(i + 1).join(QLatin1String(kCrLf)) : QString();
    if (StoredMessageBytes(settings.MessageText) > kMaxMessageBytes) {
        *reason = MessageTooLong();
        return false;
    }
    return reader.buildTables(reason);
}

DecodedPuzzle DecodePuzzle(const QByteArray& file, const QString& appDir, const PuzzleSettings& current,
                           const QString& settingsScratch, PictureReading reading) {
    DecodedPuzzle d;
    d.settings = current;
    if (file.size() < kRecordSize) {
        d.status = CheckHeader(PuzzleHeader{}, file.size(), &d.reason);
        return d;
    }
    d.header = DecodeHeader(file.constData());
    d.status = CheckHeader(d.header, file.size(), &d.reason);
    if (d.status != LoadStatus::Ok) return d;
    d.status = LoadStatus::LoadErr;

    PuzzleSettings& s = d.settings;
    s.Px = d.header.px;
    s.Py = d.header.py;
    s.ViewAllowed = (d.header.flags & FlagViewAllowed) != 0;
    s.Joint = (d.header.flags & FlagJoint) != 0;
    s.TextFlg = (d.header.flags & FlagTextFlg) != 0;
    s.EditAllowed = (d.header.flags & FlagEditAllowed) != 0;

    const QByteArray settingsBlock = RestoreBlock(file, 1, d.header.settingsRecords);
    if (!settingsScratch.isEmpty()) {
        const bool written = WriteScratchFile(settingsScratch, settingsBlock, &d.reason);
        d.scratchFailed = !written;
        // The scratch copy exists only while the text is read: a refused
        // file leaves none of its settings behind in the clear.
        const bool read = written && DecodeSettingsText(settingsBlock, appDir, s, d.keyLines, &d.reason);
        QFile::remove(settingsScratch);
        if (!read) return d;
    } else if (!DecodeSettingsText(settingsBlock, appDir, s, d.keyLines, &d.reason)) {
        return d;
    }

    d.pictureBytes =
        RestoreBlock(file, 1 + static_cast<qint64>(d.header.settingsRecords), d.header.pictureRecords);
    switch (reading) {
    case PictureReading::BytesOnly:
        break;
    case PictureReading::HeaderOnly:
        if (!ProbePicture(d.pictureBytes, &d.pictureSize, &d.pictureFormat, &d.reason)) return d;
        break;
    case PictureReading::Decode:
        if (!DecodePicture(d.pictureBytes, &d.picture, &d.pictureFormat, &d.reason)) return d;
        d.pictureSize = d.picture.size();
        break;
    }
    d.status = LoadStatus::Ok;
    return d;
}

bool WriteScratchFile(const QString& path, const QByteArray& bytes, QString* reason) {
    const auto fail = [&] {
        *reason =
            QStringLiteral("cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    // Whatever stands at the name goes first and the file is made anew, so
    // that a link planted there is replaced rather than written through.
    const QByteArray name = QFile::encodeName(path);
    if (::unlink(name.constData()) != 0 && errno != ENOENT) return fail();
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return fail();
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            errno = error;
            return fail();
        }
        done += n;
    }
    if (::close(fd) != 0) return fail();
    return true;
}

namespace {

qsizetype Little16(const QByteArray& bytes, qsizetype at) {
    return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
}

// A GIF decodes to its logical screen, whose size Qt's reader does not give
// (it gives the first frame's). A screen of no width or height takes the
// first frame's far edge instead, as the decoder does. Empty when the bytes
// end before the answer.
QSize GifScreenSize(const QByteArray& bytes) {
    constexpr qsizetype kScreen = 6;
    if (bytes.size() < kScreen + 7) return QSize();
    QSize size(static_cast<int>(Little16(bytes, kScreen)), static_cast<int>(Little16(bytes, kScreen + 2)));
    if (!size.isEmpty()) return size;
    const auto flags = static_cast<std::uint8_t>(bytes[kScreen + 4]);
    qsizetype at = kScreen + 7 + ((flags & 0x80) ? 3 * (qsizetype(2) << (flags & 7)) : 0);
    // Extensions come before the first frame: an introducer, a label and
    // blocks of data, each led by its length, up to an empty one.
    while (at < bytes.size() && bytes[at] == '\x21') {
        at += 2;
        while (at < bytes.size() && bytes[at] != 0)
            at += 1 + static_cast<std::uint8_t>(bytes[at]);
        ++at;
    }
    if (at + 9 > bytes.size() || bytes[at] != '\x2C') return QSize();
    if (size.width() == 0) size.setWidth(static_cast<int>(Little16(bytes, at + 1) + Little16(bytes, at + 5)));
    if (size.height() == 0)
        size.setHeight(static_cast<int>(Little16(bytes, at + 3) + Little16(bytes, at + 7)));
    return size;
}

// The size the picture will decode to, where Qt's reader says otherwise: it
// gives a top-down BMP's height as negative.
QSize DecodedSize(QImageReader& reader, const QByteArray& format, const QByteArray& bytes) {
    if (format == "gif") return GifScreenSize(bytes);
    const QSize size = reader.size();
    return QSize(size.width(), std::abs(size.height()));
}

// A reader of one of the three picture formats a puzzle may carry, with its
// allocation limit set for the size the picture decodes to.
bool OpenPicture(QImageReader& reader, const QByteArray& bytes, QByteArray* format, QSize* size,
                 QString* reason) {
    *format = reader.format();
    if (*format != "bmp" && *format != "jpeg" && *format != "gif") {
        *reason = QStringLiteral("the picture is not a BMP, JPEG or GIF picture");
        return false;
    }
    // The reader's own allocation limit stops short of a phone's photo; the
    // limit here follows the size the picture's header gives, up to a
    // ceiling, so a header that claims too much is refused before anything
    // is allocated.
    *size = DecodedSize(reader, *format, bytes);
    if (size->isEmpty()) {
        *reason = QStringLiteral("the picture's header gives no size that can be read");
        return false;
    }
    const qint64 pixels = qint64(size->width()) * size->height();
    if (pixels > kMaxPicturePixels) {
        *reason =
            QStringLiteral("the picture is %1 x %2 pixels, more than the %3 megapixels a puzzle may have")
                .arg(size->width())
                .arg(size->height())
                .arg(kMaxPicturePixels / 1000000);
        return false;
    }
    constexpr qint64 kBytesPerPixel = 4;
    const qint64 megabytes = (pixels * kBytesPerPixel + (1 << 20) - 1) >> 20;
    reader.setAllocationLimit(static_cast<int>(std::max<qint64>(megabytes + 1, reader.allocationLimit())));
    return true;
}

} // namespace

bool ProbePicture(const QByteArray& bytes, QSize* size, QByteArray* format, QString* reason) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return OpenPicture(reader, bytes, format, size, reason);
}

namespace {

std::atomic<DecodedAheadSource> decodedAhead{nullptr};

bool Decode(const QByteArray& bytes, QImage* image, QByteArray* format, QString* reason, bool mayTakeAhead) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The format comes from the bytes themselves, whatever a file name says.
    QImageReader reader(&buffer);
    QSize size;
    if (!OpenPicture(reader, bytes, format, &size, reason)) return false;
    if (*format == "jpeg") {
        const DecodedAheadSource ahead = mayTakeAhead ? decodedAhead.load() : nullptr;
        if (ahead && ahead(bytes, image)) return true;
        if (DecodeJpegInHalves(bytes, image)) return true;
    }
    // Handed an image of the size and format it produces, the reader decodes
    // into that one.
    if (const QImage::Format produced = reader.imageFormat(); produced != QImage::Format_Invalid)
        *image = LargeImage(size, produced);
    if (!reader.read(image) || image->isNull()) {
        *reason = QStringLiteral("the picture cannot be decoded: %1").arg(reader.errorString());
        return false;
    }
    // Every check above was made for this size.
    if (image->size() != size) {
        *reason = QStringLiteral("the picture decodes to %1 x %2 pixels, not the %3 x %4 its header gives")
                      .arg(image->width())
                      .arg(image->height())
                      .arg(size.width())
                      .arg(size.height());
        *image = QImage();
        return false;
    }
    return true;
}

} // namespace

bool DecodePicture(const QByteArray& bytes, QImage* image, QByteArray* format, QString* reason) {
    return Decode(bytes, image, format, reason, true);
}

bool DecodePictureNow(const QByteArray& bytes, QImage* image, QByteArray* format, QString* reason) {
    return Decode(bytes, image, format, reason, false);
}

void SetDecodedAheadSource(DecodedAheadSource source) {
    decodedAhead.store(source);
}

} // namespace tess

#include "document/SettingsText.h"

#include "document/Cp932.h"
#include "document/MediaFile.h"

#include <QStringView>
#include <limits>

namespace tess {

namespace {

constexpr char kCrLf[] = "\r\n";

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

} // namespace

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

} // namespace tess

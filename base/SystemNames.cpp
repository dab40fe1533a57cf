#include "base/SystemNames.h"

#include <QFile>
#include <QUtf8StringView>

namespace tess {

namespace {

// A byte b that is no text stands as U+DC00 + b; only bytes from 0x80 up can
// be no text, so the stand-ins run from U+DC80 to U+DCFF.
constexpr char16_t kStandIns = 0xDC00;

// The length of the UTF-8 sequence that starts bytes at i, or 0 when none
// does: an overlong form, an encoded surrogate, a code point past U+10FFFF
// or a sequence cut short is no text.
qsizetype SequenceAt(const QByteArray& bytes, qsizetype i) {
    const auto at = [&](qsizetype k) { return k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0; };
    const auto follows = [&](qsizetype k, unsigned lo = 0x80, unsigned hi = 0xBF) {
        const unsigned b = at(k);
        return b >= lo && b <= hi;
    };
    const unsigned lead = at(i);
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return follows(i + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const bool second = lead == 0xE0   ? follows(i + 1, 0xA0)
                            : lead == 0xED ? follows(i + 1, 0x80, 0x9F)
                                           : follows(i + 1);
        return second && follows(i + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const bool second = lead == 0xF0   ? follows(i + 1, 0x90)
                            : lead == 0xF4 ? follows(i + 1, 0x80, 0x8F)
                                           : follows(i + 1);
        return second && follows(i + 2) && follows(i + 3) ? 4 : 0;
    }
    return 0;
}

// Whether name[i] stands for a byte: a lone low surrogate of the stand-ins'
// range, not the second half of a pair.
bool IsStandIn(const QString& name, qsizetype i) {
    const char16_t c = name[i].unicode();
    return c >= kStandIns + 0x80 && c <= kStandIns + 0xFF && (i == 0 || !name[i - 1].isHighSurrogate());
}

} // namespace

QString NameFromSystem(const QByteArray& bytes) {
    if (QUtf8StringView(bytes).isValidUtf8()) return QString::fromUtf8(bytes);
    QString name;
    name.reserve(bytes.size());
    qsizetype text = 0; // where the text not yet decoded starts
    for (qsizetype i = 0; i < bytes.size();) {
        if (const qsizetype n = SequenceAt(bytes, i)) {
            i += n;
            continue;
        }
        name += QString::fromUtf8(bytes.constData() + text, i - text);
        name += QChar(char16_t(kStandIns + static_cast<unsigned char>(bytes[i])));
        text = ++i;
    }
    return name + QString::fromUtf8(bytes.constData() + text, bytes.size() - text);
}

QByteArray SystemName(const QString& name) {
    QByteArray bytes;
    qsizetype text = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!IsStandIn(name, i)) continue;
        bytes += QFile::encodeName(name.mid(text, i - text));
        bytes += char(name[i].unicode() - kStandIns);
        text = i + 1;
    }
    return text == 0 ? QFile::encodeName(name) : bytes + QFile::encodeName(name.mid(text));
}

QString ShownName(const QString& name) {
    QString shown = name;
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (IsStandIn(name, i)) shown[i] = QChar::ReplacementCharacter;
    return shown;
}

} // namespace tess

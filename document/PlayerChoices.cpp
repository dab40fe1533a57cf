#include "document/PlayerChoices.h"

#include "base/RegularFile.h"
#include "base/ReplacingFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tess {

namespace {

const QString kGeneral = QStringLiteral("General");

bool IsPlainValue(const QString& text) {
    if (text.isEmpty() || text.front() == u' ' || text.back() == u' ') return false;
    for (const QChar c : text)
        if (!c.isLetterOrNumber() && c != u' ' && c != u'.' && c != u'_' && c != u'-' && c != u'+')
            return false;
    return true;
}

// A value that could be taken for something else on its line (a comment, a
// quote, an end of line) is written between quotes.
QString Quoted(const QString& text) {
    if (IsPlainValue(text)) return text;
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
        case u'\\':
            out += u'\\';
            out += c;
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        default:
            out += c;
        }
    }
    return out + u'"';
}

QString Unquoted(const QString& raw) {
    if (raw.size() < 2 || raw.front() != u'"' || raw.back() != u'"') return raw;
    QString out;
    for (qsizetype i = 1; i + 1 < raw.size(); ++i) {
        QChar c = raw.at(i);
        if (c == u'\\' && i + 2 < raw.size()) {
            c = raw.at(++i);
            if (c == u'n')
                c = u'\n';
            else if (c == u'r')
                c = u'\r';
            else if (c == u't')
                c = u'\t';
        }
        out += c;
    }
    return out;
}

std::pair<QString, QString> GroupAndName(const QString& key) {
    const qsizetype slash = key.indexOf(u'/');
    if (slash < 0) return {kGeneral, key};
    return {key.left(slash), key.mid(slash + 1)};
}

} // namespace

bool PlayerChoices::isOn(const QString& key, bool fallback) const {
    const QVariant v = value(key, fallback);
    // Hand-edited files hold strings; anything but a clear yes or no is the
    // fallback rather than QVariant's reading of it.
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    const QString text = v.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1")) return true;
    if (text == QLatin1String("false") || text == QLatin1String("0")) return false;
    return fallback;
}

ChoicesText ChoicesText::decode(const QByteArray& bytes) {
    ChoicesText out;
    QString group = kGeneral;
    for (const QString& raw : QString::fromUtf8(bytes).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.front() == u';' || line.front() == u'#') continue;
        if (line.front() == u'[') {
            // A damaged group line puts what follows in no group of ours.
            group = line.back() == u']' ? line.mid(1, line.size() - 2).trimmed() : QString();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        const QString name = line.left(equals).trimmed();
        if (equals <= 0 || name.isEmpty() || group.isEmpty()) continue;
        out.groups_[group][name] = line.mid(equals + 1).trimmed();
    }
    return out;
}

QByteArray ChoicesText::encode() const {
    QString out;
    for (const auto& [group, values] : groups_) {
        if (values.empty()) continue;
        if (!out.isEmpty()) out += u'\n';
        out += u'[' + group + QStringLiteral("]\n");
        for (const auto& [name, raw] : values)
            out += name + u'=' + raw + u'\n';
    }
    return out.toUtf8();
}

std::optional<QString> ChoicesText::value(const QString& key) const {
    const auto [group, name] = GroupAndName(key);
    const auto g = groups_.find(group);
    if (g == groups_.end()) return std::nullopt;
    const auto v = g->second.find(name);
    if (v == g->second.end()) return std::nullopt;
    return Unquoted(v->second);
}

void ChoicesText::setValue(const QString& key, const QString& value) {
    const auto [group, name] = GroupAndName(key);
    groups_[group][name] = Quoted(value);
}

QString SettingsPlayerChoices::playerChoicesPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tessarune/tessarune.conf");
}

SettingsPlayerChoices::SettingsPlayerChoices(const QString& path)
    : path_(path),
      text_(ChoicesText::decode(ReadRegularFile(path, kMaxChoicesFileBytes).value_or(QByteArray()))) {}

QVariant SettingsPlayerChoices::value(const QString& key, const QVariant& fallback) const {
    const std::optional<QString> v = text_.value(key);
    return v ? QVariant(*v) : fallback;
}

// Written at once, so that a choice made just before a crash is kept. Two
// runs choosing at the same moment each write the whole file, and the later
// one's stands.
void SettingsPlayerChoices::setValue(const QString& key, const QVariant& value) {
    text_.setValue(key, value.toString());
    QDir().mkpath(QFileInfo(path_).path());
    ReplaceFile(path_, text_.encode(), FileKind::Kept);
}

} // namespace tess

#include "document/PlayerChoices.h"

#include "base/RegularFile.h"
#include "base/ReplacingFile.h"
#include "document/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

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

// What one line of a settings text says to a reader.
struct ChoicesLine {
    enum Kind { Other, Group, Key } kind = Other;
    // The group's name (empty for a damaged group line, which puts what
    // follows in no group of ours), or the key's.
    QString name;
    QString rawValue; // a key's value as written, quoted or not
};

ChoicesLine ReadChoicesLine(const QByteArray& bytes) {
    const QString line = QString::fromUtf8(bytes).trimmed();
    if (line.isEmpty() || line.front() == u';' || line.front() == u'#') return {};
    if (line.front() == u'[')
        return {
            ChoicesLine::Group, line.back() == u']' ? line.mid(1, line.size() - 2).trimmed() : QString(), {}};
    const qsizetype equals = line.indexOf(u'=');
    const QString name = line.left(equals).trimmed();
    if (equals <= 0 || name.isEmpty()) return {};
    return {ChoicesLine::Key, name, line.mid(equals + 1).trimmed()};
}

// Where a key stands in a text: the line that sets it, and the line after
// which a new key of its group goes (-1: before the first line); either is
// missing when the text has none.
struct KeyPlace {
    std::optional<qsizetype> line;
    std::optional<qsizetype> after;
};

KeyPlace FindKey(const QList<QByteArray>& lines, const QString& group, const QString& name) {
    KeyPlace place;
    bool inGroup = group == kGeneral; // the lines before any group line
    if (inGroup) place.after = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const ChoicesLine line = ReadChoicesLine(lines[i]);
        if (line.kind == ChoicesLine::Group) {
            inGroup = !line.name.isEmpty() && line.name == group;
            if (inGroup) place.after = i;
            continue;
        }
        if (!inGroup) continue;
        // Blank lines part the groups: a new key goes before them.
        if (!lines[i].trimmed().isEmpty()) place.after = i;
        if (line.kind == ChoicesLine::Key && line.name == name) place.line = i;
    }
    return place;
}

// The file's text; an empty text when nothing is at the name (or a link,
// which a write replaces without touching what it points to); nothing, with
// the reason, when what is there cannot be read. A file another run puts in
// place between the read and the look at the name is read on the second
// round.
std::optional<QByteArray> ReadChoicesFile(const QString& path, QString* reason) {
    for (int round = 0; round < 2; ++round) {
        if (std::optional<QByteArray> bytes = ReadRegularFile(path, kMaxChoicesFileBytes, reason))
            return bytes;
        // The reason alone: the file is named beside it.
        const QString named = path + QStringLiteral(": ");
        if (reason->startsWith(named)) *reason = reason->mid(named.size());
        struct stat st {};
        if (!IsNameablePath(path) || ::lstat(QFile::encodeName(path).constData(), &st) != 0 ||
            S_ISLNK(st.st_mode))
            return QByteArray();
    }
    return std::nullopt;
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
    out.lines_ = bytes.split('\n');
    return out;
}

QByteArray ChoicesText::encode() const {
    return lines_.join('\n');
}

std::optional<QString> ChoicesText::value(const QString& key) const {
    const auto [group, name] = GroupAndName(key);
    const KeyPlace place = FindKey(lines_, group, name);
    if (!place.line) return std::nullopt;
    return Unquoted(ReadChoicesLine(lines_[*place.line]).rawValue);
}

void ChoicesText::setValue(const QString& key, const QString& value) {
    const auto [group, name] = GroupAndName(key);
    const KeyPlace place = FindKey(lines_, group, name);
    const QByteArray quoted = Quoted(value).toUtf8();
    if (place.line) {
        // The key as written, the spaces after its "=" and a return ending
        // the line stay; only the value changes.
        QByteArray& line = lines_[*place.line];
        qsizetype start = line.indexOf('=') + 1;
        while (start < line.size() && (line.at(start) == ' ' || line.at(start) == '\t'))
            ++start;
        line = line.left(start) + quoted + (line.endsWith('\r') ? "\r" : "");
        return;
    }
    const QByteArray entry = name.toUtf8() + '=' + quoted;
    if (place.after) {
        lines_.insert(*place.after + 1, entry);
        return;
    }
    // A new group goes at the end, a blank line before it.
    if (!lines_.last().isEmpty()) lines_.append(QByteArray());
    if (lines_.size() > 1 && !lines_.at(lines_.size() - 2).trimmed().isEmpty())
        lines_.insert(lines_.size() - 1, QByteArray());
    lines_.insert(lines_.size() - 1, '[' + group.toUtf8() + ']');
    lines_.insert(lines_.size() - 1, entry);
}

QString SettingsPlayerChoices::playerChoicesPath() {
    const QString base =
        BaseDirectory(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath(), QStringLiteral(".config"));
    return QDir::cleanPath(base + QStringLiteral("/tessarune/tessarune.conf"));
}

SettingsPlayerChoices::SettingsPlayerChoices(const QString& path) : path_(path) {
    QString reason;
    const std::optional<QByteArray> bytes = ReadChoicesFile(path_, &reason);
    if (!bytes) unreadable_ = reason;
    text_ = ChoicesText::decode(bytes.value_or(QByteArray()));
}

QVariant SettingsPlayerChoices::value(const QString& key, const QVariant& fallback) const {
    const std::optional<QString> v = text_.value(key);
    return v ? QVariant(*v) : fallback;
}

// Written at once, so that a choice made just before a crash is kept, into
// the file as it is now: another run may have changed it since it was read.
void SettingsPlayerChoices::setValue(const QString& key, const QVariant& value) {
    unwritten_[key] = value.toString();
    QString reason;
    const std::optional<QByteArray> bytes = ReadChoicesFile(path_, &reason);
    if (!bytes) {
        unreadable_ = reason;
        text_.setValue(key, value.toString());
        return;
    }
    unreadable_.clear();
    text_ = ChoicesText::decode(*bytes);
    for (const auto& [k, v] : unwritten_)
        text_.setValue(k, v);
    const QByteArray changed = text_.encode();
    if (changed == *bytes) {
        unwritten_.clear();
        return;
    }
    QDir().mkpath(QFileInfo(path_).path());
    if (ReplaceFile(path_, changed, FileKind::Kept)) unwritten_.clear();
}

} // namespace tess

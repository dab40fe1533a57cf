/*
 * Turns media paths into a stored form relative to the program folder and back again.
 * LookUpStoredPath does the work: a plain path is checked as it stands, while a "#" path is joined
 * under appDir and normalised. A "#" path that climbs out of the folder is refused; otherwise it
 * is rebuilt one part at a time, matching each folder entry whatever its letter case.
 * ResolveStoredPath, FromStoredPath and MediaProblem each read its result.
 */
#include "document/MediaFile.h"

#include "document/Cp932.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tess {

namespace {

// The entry of folder whose name equals name regardless of letter case: the
// exact name when it is there, else the first such name in sorted order.
QString MatchEntry(const QString& folder, const QString& name) {
    // The exact name is tried first, so a folder holding both "a.bmp" and "A.BMP" gives the one
    // asked for; otherwise the sorted listing makes the choice the same on every run.
    if (QFileInfo::exists(folder + u'/' + name)) return name;
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
    // With no match the name is kept as asked, so the path still shows what was looked for and
    // StateOf reads it as missing.
    return name;
}

MediaState StateOf(const QString& path) {
    // A path failing IsNameablePath reads as missing before any check of the file itself.
    if (!IsNameablePath(path)) return MediaState::Missing;
    if (IsRegularFile(path)) return MediaState::Found;
    return QFileInfo::exists(path) ? MediaState::NotRegular : MediaState::Missing;
}

} // namespace

QString ToStoredPath(const QString& path, const QString& appDir) {
    // The prefix is compared ignoring case: with appDir "/opt/Tess/" the path
    // "/opt/tess/pics/a.bmp" is stored as "#pics\a.bmp".
    if (appDir.isEmpty() || !path.startsWith(appDir, Qt::CaseInsensitive)) return path;
    QString rest = path.mid(appDir.size());
    rest.replace(u'/', u'\\');
    return u'#' + rest;
}

bool StorableMediaPath(const QString& path, const QString& appDir) {
    if (path.contains(u'\r') || path.contains(u'\n')) return false;
    const QString stored = ToStoredPath(path, appDir);
    // A "\" already in a name below the folder would read back as a separator and lead to another
    // file.
    if (stored.startsWith(u'#') && path.mid(appDir.size()).contains(u'\\')) return false;
    return EncodeCp932(stored).has_value();
}

MediaLookup LookUpStoredPath(const QString& stored, const QString& appDir) {
    MediaLookup out;
    if (stored.isEmpty()) return out;
    if (!stored.startsWith(u'#')) {
        out.path = stored;
        out.state = StateOf(stored);
        return out;
    }
    QString rest = stored.mid(1);
    rest.replace(u'\\', u'/');
    const QString root = QDir::cleanPath(appDir);
    const QString below = root.endsWith(u'/') ? root : root + u'/';
    const QString full = QDir::cleanPath(below + rest);
    // "#..\x.bmp" under "/opt/tess/" cleans to "/opt/x.bmp", which is neither the root nor below
    // it, so it is not looked up at all.
    if (full != root && !full.startsWith(below)) {
        out.path = full;
        out.state = MediaState::OutsideProgramFolder;
        return out;
    }
    // The state stays Missing while the path still shows what was named.
    if (!IsNameablePath(full)) {
        out.path = full;
        return out;
    }
    QString path = root;
    // Each matched part becomes the folder the next part is matched in, so a case difference at
    // any depth is found.
    for (const QString& part : full.mid(below.size()).split(u'/', Qt::SkipEmptyParts))
        path += (path.endsWith(u'/') ? QString() : QStringLiteral("/")) + MatchEntry(path, part);
    out.path = path;
    out.state = StateOf(path);
    return out;
}

QString ResolveStoredPath(const QString& stored, const QString& appDir) {
    return LookUpStoredPath(stored, appDir).path;
}

QString FromStoredPath(const QString& stored, const QString& appDir) {
    const MediaLookup found = LookUpStoredPath(stored, appDir);
    return found.state == MediaState::Found ? found.path : QString();
}

QString MediaProblem(const MediaLookup& lookup) {
    switch (lookup.state) {
    case MediaState::Found:
        break;
    case MediaState::Missing:
        return lookup.path.isEmpty() ? QString() : QStringLiteral("no file there");
    case MediaState::NotRegular:
        return QStringLiteral("not a regular file");
    case MediaState::OutsideProgramFolder:
        return QStringLiteral("outside the program folder");
    }
    return QString();
}

} // namespace tess

/*
 * Decides which folder serves as the program folder and fills a per-user one when needed. The
 * one-argument ChooseProgramFolder reads XDG_DATA_HOME, the home folder and whether the
 * executable's folder is writable, then hands them to the three-argument form. That form keeps the
 * executable's folder when it is writable, and otherwise creates the per-user folder and seeds it
 * through SeedMissingFiles. Seeding copies each shipped file, or every file below a shipped
 * folder, through CopyIfMissing, which never overwrites anything already there.
 */
#include "document/ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace tess {

namespace {

QString WithSlash(const QString& dir) {
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

// The folder as the file system names it, links resolved, once it exists.
QString Resolved(const QString& dir) {
    // canonicalFilePath is empty for a folder that does not exist yet, so the cleaned absolute
    // path is used in its place.
    const QString canonical = QFileInfo(dir).canonicalFilePath();
    return WithSlash(canonical.isEmpty() ? QDir::cleanPath(QFileInfo(dir).absoluteFilePath()) : canonical);
}

bool CopyIfMissing(const QString& from, const QString& to) {
    // exists() is false for a link whose target is missing, so a link is tested on its own and
    // left as it is.
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink()) return false;
    if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !QFile::copy(from, to)) return false;
    // A copy of a read-only installed file would stay read-only; the user's
    // own folder holds files the user may edit and the game may save over.
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

} // namespace

const QStringList& ShippedEntries() {
    static const QStringList entries = {QStringLiteral("TSN"),        QStringLiteral("Back"),
                                        QStringLiteral("Bgm1"),       QStringLiteral("Bgm2"),
                                        QStringLiteral("Wave"),       QStringLiteral("Help.txt"),
                                        QStringLiteral("Help_en.txt")};
    return entries;
}

QString BaseDirectory(const QString& value, const QString& home, const QString& belowHome) {
    // For example, the value "cfg" with home "/home/a" and belowHome ".config" gives
    // "/home/a/.config"; an empty value gives the same, since it is not absolute.
    return QDir::isAbsolutePath(value) ? value : home + u'/' + belowHome;
}

QString PerUserProgramFolder(const QString& xdgDataHome, const QString& home) {
    const QString base = BaseDirectory(xdgDataHome, home, QStringLiteral(".local/share"));
    return WithSlash(QDir::cleanPath(base + QStringLiteral("/tessarune")));
}

bool IsWritableFolder(const QString& dir) {
    // Creating entries in a folder needs both write and search permission on it.
    return QFileInfo(dir).isDir() && ::access(QFile::encodeName(dir).constData(), W_OK | X_OK) == 0;
}

QStringList SeedMissingFiles(const QString& from, const QString& to) {
    const QDir source(from);
    QStringList copied;
    for (const QString& entry : ShippedEntries()) {
        const QFileInfo shipped(source.filePath(entry));
        if (shipped.isFile()) {
            if (CopyIfMissing(shipped.filePath(), WithSlash(to) + entry)) copied << entry;
            continue;
        }
        if (!shipped.isDir()) continue;
        QStringList files;
        // Only files are listed, at any depth; CopyIfMissing creates each parent folder a copy
        // needs.
        QDirIterator it(shipped.filePath(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << source.relativeFilePath(it.next());
        // Sorting gives the returned list a fixed order whatever order the iterator yields.
        files.sort();
        for (const QString& rel : files)
            if (CopyIfMissing(source.filePath(rel), WithSlash(to) + rel)) copied << rel;
    }
    return copied;
}

ProgramFolderChoice ChooseProgramFolder(const QString& programDir, bool programDirWritable,
                                        const QString& perUserDir) {
    const QString own = Resolved(programDir);
    if (programDirWritable || !QDir().mkpath(perUserDir)) return {own, false, {}};
    const QString user = Resolved(perUserDir);
    // Both paths are resolved, so a per-user folder that leads through links back to the program
    // folder is not seeded from itself.
    if (user == own) return {own, false, {}};
    return {user, true, SeedMissingFiles(own, user)};
}

ProgramFolderChoice ChooseProgramFolder(const QString& programDir) {
    const QString perUser = PerUserProgramFolder(qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath());
    return ChooseProgramFolder(programDir, IsWritableFolder(programDir), perUser);
}

} // namespace tess

#include "document/MediaFile.h"

#include "document/Cp932.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tess {

namespace {

QString ErrnoText() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Closes a descriptor on every way out of the reader.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// The entry of folder whose name equals name regardless of letter case: the
// exact name when it is there, else the first such name in sorted order.
QString MatchEntry(const QString& folder, const QString& name) {
    if (QFileInfo::exists(folder + u'/' + name)) return name;
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
    return name;
}

// A name with a NUL in it would be cut short on its way to the system and
// name a different file: it names none.
bool Nameable(const QString& path) {
    return !path.isEmpty() && !path.contains(QChar(0));
}

MediaState StateOf(const QString& path) {
    if (!Nameable(path)) return MediaState::Missing;
    if (IsRegularFile(path)) return MediaState::Found;
    return QFileInfo::exists(path) ? MediaState::NotRegular : MediaState::Missing;
}

} // namespace

bool IsRegularFile(const QString& path) {
    struct stat st {};
    return Nameable(path) && ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes, QString* reason) {
    const auto fail = [&](const QString& why) -> std::optional<QByteArray> {
        if (reason) *reason = QStringLiteral("%1: %2").arg(path, why);
        return std::nullopt;
    };
    if (!Nameable(path)) return fail(QStringLiteral("not a file name"));
    // O_NONBLOCK: opening a pipe with no writer returns at once instead of
    // waiting for one; the type check below then turns it away.
    const FileDescriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return fail(ErrnoText());
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return fail(ErrnoText());
    if (!S_ISREG(st.st_mode)) return fail(QStringLiteral("not a regular file"));
    if (st.st_size > maxBytes)
        return fail(
            QStringLiteral("%1 bytes, more than the %2 this file may hold").arg(st.st_size).arg(maxBytes));
    // The size is only a hint: a file that grows while it is read is cut off
    // at the cap rather than read on.
    QByteArray bytes(static_cast<qsizetype>(st.st_size), Qt::Uninitialized);
    qint64 got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got >= maxBytes + 1) break;
            // At the size the file gave, a small read tells whether it grew
            // meanwhile before a large file's buffer is doubled for it.
            char probe[4096];
            const ssize_t more = ::read(fd.get(), probe, sizeof probe);
            if (more < 0 && errno == EINTR) continue;
            if (more < 0) return fail(ErrnoText());
            if (more == 0) break;
            bytes.resize(static_cast<qsizetype>(std::min(maxBytes + 1, std::max<qint64>(got * 2, 4096))));
            const qint64 kept = std::min<qint64>(more, bytes.size() - got);
            std::memcpy(bytes.data() + got, probe, static_cast<size_t>(kept));
            got += kept;
            continue;
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(ErrnoText());
        if (n == 0) break;
        got += n;
    }
    if (got > maxBytes)
        return fail(QStringLiteral("more than the %1 bytes this file may hold").arg(maxBytes));
    bytes.truncate(static_cast<qsizetype>(got));
    return bytes;
}

QString ToStoredPath(const QString& path, const QString& appDir) {
    if (appDir.isEmpty() || !path.startsWith(appDir, Qt::CaseInsensitive)) return path;
    QString rest = path.mid(appDir.size());
    rest.replace(u'/', u'\\');
    return u'#' + rest;
}

bool StorableMediaPath(const QString& path, const QString& appDir) {
    if (path.contains(u'\r') || path.contains(u'\n')) return false;
    const QString stored = ToStoredPath(path, appDir);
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
    if (full != root && !full.startsWith(below)) {
        out.path = full;
        out.state = MediaState::OutsideProgramFolder;
        return out;
    }
    if (!Nameable(full)) {
        out.path = full;
        return out;
    }
    QString path = root;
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

#include "base/ReplacingFile.h"

#include "base/RegularFile.h"
#include "base/SystemNames.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tess {

namespace {

std::atomic<FileWriteCall> writeCall{&::write};

// Names one file at a time beside the path: another process or thread
// writing the same file has its own, so neither renames the other's half
// written file into place.
QByteArray FreshName(const QByteArray& path, int attempt) {
    static std::atomic<unsigned> counter{0};
    return path + ".new-" + QByteArray::number(::getpid()) + '-' + QByteArray::number(counter++) +
           (attempt ? '-' + QByteArray::number(attempt) : QByteArray());
}

bool Fail(QString* reason, const char* what, const QString& path, int error) {
    if (reason)
        *reason = QStringLiteral("cannot %1 %2: %3")
                      .arg(QLatin1String(what), path, QString::fromLocal8Bit(std::strerror(error)));
    return false;
}

bool WriteAll(int fd, const QByteArray& bytes) {
    const FileWriteCall call = writeCall.load();
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = call(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // A write that takes nothing will take nothing the next time either.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace

ReplacingFile::ReplacingFile(const QString& path, FileKind kind) : path_(path), kind_(kind) {}

ReplacingFile::~ReplacingFile() {
    if (!fresh_.isEmpty()) ::unlink(fresh_.constData());
}

bool ReplacingFile::write(const QByteArray& bytes, QString* reason) {
    if (!IsNameablePath(path_) || !fresh_.isEmpty()) return Fail(reason, "write", path_, EINVAL);
    const QByteArray path = SystemName(path_);
    // O_EXCL makes the file anew and, like O_NOFOLLOW, refuses anything
    // already at the name, a link included.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    const mode_t mode = kind_ == FileKind::Scratch ? 0600 : 0666;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
        fresh_ = FreshName(path, attempt);
        fd = ::open(fresh_.constData(), flags, mode);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int error = errno;
        fresh_.clear();
        return Fail(reason, "write", path_, error);
    }
    // A file the player keeps keeps its permissions; a link's target is
    // not looked at.
    struct stat old {};
    bool ok = true;
    if (kind_ == FileKind::Kept && ::lstat(path.constData(), &old) == 0 && S_ISREG(old.st_mode))
        ok = ::fchmod(fd, old.st_mode & 0777) == 0;
    ok = ok && WriteAll(fd, bytes) && (kind_ == FileKind::Scratch || ::fsync(fd) == 0);
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok) return true;
    ::unlink(fresh_.constData());
    fresh_.clear();
    return Fail(reason, "write", path_, error);
}

bool ReplacingFile::commit(QString* reason) {
    if (fresh_.isEmpty()) return Fail(reason, "replace", path_, EINVAL);
    if (::rename(fresh_.constData(), SystemName(path_).constData()) != 0)
        return Fail(reason, "replace", path_, errno);
    fresh_.clear();
    return true;
}

bool ReplaceFile(const QString& path, const QByteArray& bytes, FileKind kind, QString* reason) {
    ReplacingFile file(path, kind);
    return file.write(bytes, reason) && file.commit(reason);
}

ScopedFileWriteCall::ScopedFileWriteCall(FileWriteCall call) : previous_(writeCall.exchange(call)) {}

ScopedFileWriteCall::~ScopedFileWriteCall() {
    writeCall.store(previous_);
}

} // namespace tess

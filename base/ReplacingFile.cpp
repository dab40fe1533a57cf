#include "base/ReplacingFile.h"

#include "base/HeldFolder.h"
#include "base/RegularFile.h"
#include "base/SystemNames.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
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

// The decimal number FreshName writes: digits, no sign, no leading zero.
std::optional<long long> NumberOf(QByteArrayView digits) {
    if (digits.isEmpty() || digits.size() > 10 || (digits.size() > 1 && digits.front() == '0'))
        return std::nullopt;
    long long n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The process that wrote the new file name for a NAME isName takes, or
// nothing when name is not of exactly the shape FreshName gives: NAME, the
// mark, then the process, the count and perhaps the attempt, each a number.
std::optional<pid_t> WriterOf(QByteArrayView name, const std::function<bool(QByteArrayView)>& isName) {
    constexpr QByteArrayView kMark = ".new-";
    const qsizetype mark = name.lastIndexOf(kMark);
    if (mark <= 0 || !isName(name.first(mark))) return std::nullopt;
    QByteArrayView rest = name.sliced(mark + kMark.size());
    std::optional<long long> pid;
    int numbers = 0;
    for (;;) {
        const qsizetype dash = rest.indexOf('-');
        const std::optional<long long> n = NumberOf(dash < 0 ? rest : rest.first(dash));
        if (!n || ++numbers > 3) return std::nullopt;
        if (!pid) pid = n;
        if (dash < 0) break;
        rest = rest.sliced(dash + 1);
    }
    if (numbers < 2 || *pid <= 0 || *pid > INT_MAX) return std::nullopt;
    return pid_t(*pid);
}

QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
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
    bool ok = WriteAll(fd, bytes) && (kind_ == FileKind::Scratch || ::fsync(fd) == 0);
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
    const QByteArray path = SystemName(path_);
    if (::rename(fresh_.constData(), path.constData()) != 0) return Fail(reason, "replace", path_, errno);
    fresh_.clear();
    if (kind_ == FileKind::Scratch) return true;
    // The rename lives in the folder: until the folder is on the disk a
    // crash may bring back the old file, or no file at all. A folder the
    // player may write in but not read cannot be opened to be forced, and a
    // file system that cannot force one says so with EINVAL: the new file is
    // in place all the same, as lasting as the system makes it. Only the
    // disk's own failure is told.
    const int folder = ::open(FolderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return true;
    const bool synced = ::fsync(folder) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(folder);
    return synced || Fail(reason, "sync the folder of", path_, error);
}

bool ReplaceFile(const QString& path, const QByteArray& bytes, FileKind kind, QString* reason) {
    ReplacingFile file(path, kind);
    return file.write(bytes, reason) && file.commit(reason);
}

void RemoveLeftOverNewFiles(const QString& folder, const std::function<bool(QByteArrayView name)>& isName) {
    const HeldFolder held(folder);
    for (const FolderEntry& entry : held.entries()) {
        if (!S_ISREG(entry.type)) continue;
        const std::optional<pid_t> writer = WriterOf(entry.name, isName);
        if (writer && ::kill(*writer, 0) == -1 && errno == ESRCH) held.remove(entry.name);
    }
}

ScopedFileWriteCall::ScopedFileWriteCall(FileWriteCall call) : previous_(writeCall.exchange(call)) {}

ScopedFileWriteCall::~ScopedFileWriteCall() {
    writeCall.store(previous_);
}

} // namespace tess

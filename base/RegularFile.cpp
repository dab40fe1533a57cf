#include "base/RegularFile.h"

#include "base/SystemNames.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tess {

namespace {

int SystemOpen(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

std::atomic<FileOpenCall> openCall{&SystemOpen};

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

// A descriptor of the regular file at path, opened without waiting: a pipe
// with no writer cannot block the open, and the type check then turns it
// away. -1 with why for anything else.
int OpenRegular(const QString& path, struct stat* st, QString* why) {
    if (!IsNameablePath(path)) {
        *why = QStringLiteral("not a file name");
        return -1;
    }
    const int fd = OpenFile(SystemName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *why = ErrnoText();
        return -1;
    }
    if (::fstat(fd, st) != 0)
        *why = ErrnoText();
    else if (!S_ISREG(st->st_mode))
        *why = QStringLiteral("not a regular file");
    else
        return fd;
    ::close(fd);
    return -1;
}

} // namespace

bool IsNameablePath(const QString& path) {
    return !path.isEmpty() && !path.contains(QChar(0));
}

bool IsRegularFile(const QString& path) {
    struct stat st {};
    return IsNameablePath(path) && ::stat(SystemName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes, QString* reason) {
    const auto fail = [&](const QString& why) -> std::optional<QByteArray> {
        if (reason) *reason = QStringLiteral("%1: %2").arg(path, why);
        return std::nullopt;
    };
    struct stat st {};
    QString why;
    const FileDescriptor fd(OpenRegular(path, &st, &why));
    if (fd.get() < 0) return fail(why);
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

bool IsUnreadableFile(const QString& path, QString* reason) {
    if (!IsNameablePath(path)) return false;
    const QByteArray name = SystemName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const FileDescriptor fd(OpenFile(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    // Gone, or a link now, since it was looked at: not a file that is there.
    if (fd.get() >= 0 || errno == ENOENT || errno == ELOOP) return false;
    if (reason) *reason = ErrnoText();
    return true;
}

int OpenFile(const char* path, int flags, mode_t mode) {
    return openCall.load()(path, flags, mode);
}

ScopedFileOpenCall::ScopedFileOpenCall(FileOpenCall call) : previous_(openCall.exchange(call)) {}

ScopedFileOpenCall::~ScopedFileOpenCall() {
    openCall.store(previous_);
}

bool OpenRegularFile(QFile& file, const QString& path, QString* reason) {
    struct stat st {};
    QString why;
    const int fd = OpenRegular(path, &st, &why);
    if (fd >= 0 && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
    if (fd >= 0) {
        why = file.errorString();
        ::close(fd);
    }
    if (reason) *reason = QStringLiteral("%1: %2").arg(path, why);
    return false;
}

} // namespace tess

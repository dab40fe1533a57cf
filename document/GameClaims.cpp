#include "document/GameClaims.h"

#include "base/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tess {

namespace {

// Open-file-description locks belong to the open file, not the process: two
// games in one process (as tests make them) exclude each other as two
// processes do, and closing the file lets the claim go.
bool LockByte(int fd, long long offset, short type, bool* busy) {
    struct flock lock;
    std::memset(&lock, 0, sizeof lock);
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(offset);
    lock.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return true;
    *busy = errno == EAGAIN || errno == EACCES;
    return false;
}

// The byte a key locks: its first bytes, kept clear of the sign.
long long ByteOf(const QByteArray& key) {
    unsigned long long n = 0;
    for (int i = 0; i < 8 && i < key.size(); ++i)
        n = (n << 8) | static_cast<unsigned char>(key[i]);
    return static_cast<long long>(n & 0x3FFFFFFFFFFFFFFFULL);
}

} // namespace

GameClaims::GameClaims(const QString& folder)
    : path_((folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')) +
            QStringLiteral(".claims")) {}

GameClaims::~GameClaims() {
    if (fd_ >= 0) ::close(fd_);
}

// A link or anything but a regular file at the name is not used: a pipe is
// opened without waiting for a writer, and let go of at once.
bool GameClaims::open() {
    if (fd_ >= 0) return true;
    QDir().mkpath(QFileInfo(path_).path());
    const int fd = OpenFile(QFile::encodeName(path_).constData(),
                            O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

GameClaims::Outcome GameClaims::claim(const QByteArray& key) {
    const long long byte = ByteOf(key);
    if (byte == held_) return Outcome::Claimed;
    release();
    if (!open()) return Outcome::Impossible;
    bool busy = false;
    if (LockByte(fd_, byte, F_WRLCK, &busy)) {
        held_ = byte;
        return Outcome::Claimed;
    }
    return busy ? Outcome::HeldElsewhere : Outcome::Impossible;
}

void GameClaims::release() {
    if (held_ < 0 || fd_ < 0) return;
    bool busy = false;
    LockByte(fd_, held_, F_UNLCK, &busy);
    held_ = -1;
}

} // namespace tess

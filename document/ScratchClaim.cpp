#include "document/ScratchClaim.h"

#include "base/HeldFolder.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tess {

namespace {

constexpr char kLockSuffix[] = ".lock";

QByteArray Name(const QString& path) {
    return QFile::encodeName(path);
}

// The names games give their folders: the process and a number, so that two
// games of one process (as in tests) keep apart too. Checked by hand rather
// than by a pattern, which would bring the expression engine and its compiler
// into every start that finds an ended game; the lock files are sorted out by
// hand for the same reason.
bool IsClaimName(QStringView stem) {
    const auto number = [](QStringView s) {
        return !s.isEmpty() &&
               std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    const qsizetype dash = stem.indexOf(u'-');
    return dash > 0 && number(stem.first(dash)) && number(stem.sliced(dash + 1));
}

// A lock file whose lock can be taken belongs to a game that has ended: the
// system lets a lock go with the process that held it. Dat is walked as a
// HeldFolder: a link planted at Dat or at an ended game's folder is removed,
// or passed by, as a link, and nothing outside Dat is looked into. Only a
// regular file is taken for a lock, and it is opened without waiting, so a
// pipe named as one holds nothing up.
void ClearEndedGames(const QString& dat) {
    const HeldFolder folder(dat);
    for (const FolderEntry& entry : folder.entries()) {
        const QString lock = QFile::decodeName(entry.name);
        if (!S_ISREG(entry.type) || !lock.endsWith(QLatin1String(kLockSuffix))) continue;
        const QString stem = lock.chopped(int(sizeof kLockSuffix) - 1);
        if (!IsClaimName(stem)) continue;
        const int fd = ::openat(folder.descriptor(), entry.name.constData(),
                                O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            folder.remove(Name(stem)))
            folder.remove(entry.name);
        ::close(fd);
    }
}

} // namespace

ScratchClaim::ScratchClaim(const QString& dat) {
    if (!QDir().mkpath(dat)) return;
    ClearEndedGames(dat);
    static std::atomic<int> claims{0};
    const QString pid = QString::number(::getpid());
    for (int attempt = 0; attempt < 100 && lock_ < 0; ++attempt) {
        const QString stem = pid + u'-' + QString::number(++claims);
        // The lock is taken under a name no other game looks at and only then
        // given its own, so that a game clearing up never finds it free.
        const QString fresh = dat + u'.' + stem + QStringLiteral(".new");
        const int fd =
            ::open(Name(fresh).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return;
        }
        const QString lockPath = dat + stem + QLatin1String(kLockSuffix);
        const QByteArray folder = Name(dat + stem);
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        const bool made = locked && ::mkdir(folder.constData(), 0700) == 0;
        const bool named = made && ::rename(Name(fresh).constData(), Name(lockPath).constData()) == 0;
        if (!named) {
            const int error = errno;
            ::unlink(Name(fresh).constData());
            if (made) ::rmdir(folder.constData());
            ::close(fd);
            if (error == EEXIST) continue;
            return;
        }
        lock_ = fd;
        lockPath_ = lockPath;
        folder_ = dat + stem + u'/';
    }
}

ScratchClaim::~ScratchClaim() {
    if (lock_ < 0) return;
    RemoveTree(folder_);
    ::unlink(Name(lockPath_).constData());
    ::close(lock_);
}

} // namespace tess

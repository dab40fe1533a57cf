#include "base/HeldFolder.h"
#include "base/SystemNames.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace tess {

namespace {

// Only a folder, and not through a link; O_NONBLOCK as a second guard should
// a pipe be swapped in between the look and the open.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

std::vector<FolderEntry> EntriesOf(int fd) {
    std::vector<FolderEntry> out;
    // A reading of its own: the listing's position is not the holder's.
    const int own = ::openat(fd, ".", kFolderFlags);
    if (own < 0) return out;
    DIR* dir = ::fdopendir(own);
    if (!dir) {
        ::close(own);
        return out;
    }
    while (const dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        struct stat st {};
        // Gone since it was listed: nothing to walk or remove.
        if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        out.push_back({QByteArray(e->d_name), st.st_mode & S_IFMT, st.st_mtim});
    }
    ::closedir(dir);
    return out;
}

bool Unlinked(int dirFd, const char* name) {
    return ::unlinkat(dirFd, name, 0) == 0 || errno == ENOENT;
}

bool RemoveAt(int dirFd, const char* name, int depth) {
    struct stat st {};
    if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    if (!S_ISDIR(st.st_mode)) return Unlinked(dirFd, name);
    if (depth >= kMaxRemovalDepth) return false;
    const int fd = ::openat(dirFd, name, kFolderFlags);
    if (fd < 0) {
        // No longer a folder since it was looked at: removed as what it is now.
        if (errno == ELOOP || errno == ENOTDIR) return Unlinked(dirFd, name);
        return errno == ENOENT;
    }
    bool all = true;
    for (const FolderEntry& e : EntriesOf(fd))
        all = RemoveAt(fd, e.name.constData(), depth + 1) && all;
    ::close(fd);
    return (::unlinkat(dirFd, name, AT_REMOVEDIR) == 0 || errno == ENOENT) && all;
}

} // namespace

HeldFolder::HeldFolder(const QString& path) {
    if (!path.isEmpty() && !path.contains(QChar(0))) {
        QByteArray name = SystemName(path);
        // A trailing "/" would have the system follow a link at the name.
        while (name.size() > 1 && name.endsWith('/'))
            name.chop(1);
        fd_ = ::open(name.constData(), kFolderFlags);
    }
}

HeldFolder::~HeldFolder() {
    if (fd_ >= 0) ::close(fd_);
}

std::vector<FolderEntry> HeldFolder::entries() const {
    return fd_ >= 0 ? EntriesOf(fd_) : std::vector<FolderEntry>();
}

bool HeldFolder::remove(const QByteArray& name) const {
    if (fd_ < 0 || name.isEmpty() || name.contains('/') || name == "." || name == "..") return false;
    return RemoveAt(fd_, name.constData(), 0);
}

bool RemoveTree(const QString& path) {
    if (path.isEmpty() || path.contains(QChar(0))) return false;
    QByteArray name = SystemName(path);
    while (name.size() > 1 && name.endsWith('/'))
        name.chop(1);
    const qsizetype slash = name.lastIndexOf('/');
    const QByteArray parent = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : name.left(slash);
    const QByteArray last = name.mid(slash + 1);
    if (last.isEmpty() || last == "." || last == "..") return false;
    const int fd = ::open(parent.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;
    const bool removed = RemoveAt(fd, last.constData(), 0);
    ::close(fd);
    return removed;
}

} // namespace tess

#pragma once

#include <QByteArray>
#include <QString>
#include <ctime>
#include <sys/stat.h>
#include <vector>

// Walking and removing what the program keeps in a folder of its own without
// ever leaving that folder. The folder is held by a descriptor opened with
// O_NOFOLLOW | O_DIRECTORY and every entry is named relative to it, so a link
// planted at any name, or put there while the walk runs, is met as the link
// it is and removed as one: what it leads to is never looked into. Nothing
// but a folder is ever opened, so a pipe at a name cannot hold the walk up.
namespace tess {

// How many folders deep a removal goes; whatever lies deeper is left where
// it is. The program's own folders hold files, never folders.
constexpr int kMaxRemovalDepth = 8;

// One entry of a folder as the entry itself is, a link not followed.
struct FolderEntry {
    QByteArray name;
    mode_t type = 0; // the S_IFMT bits
    timespec modified{};
};

// A folder held open to walk and remove in. A link at the folder's own name
// is not followed: the folder is then not open, and nothing is done in it.
class HeldFolder {
  public:
    explicit HeldFolder(const QString& path);
    ~HeldFolder();
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }
    // Every entry but "." and "..", in the system's order; none when the
    // folder is not open.
    std::vector<FolderEntry> entries() const;
    // Removes the entry as what it is (see RemoveTree). True when nothing is
    // left at the name.
    bool remove(const QByteArray& name) const;

  private:
    int fd_ = -1;
};

// Removes what is at path as what it is: a file, a pipe or a link (never what
// it leads to) by its name alone, a folder with everything in it, walked as a
// HeldFolder is, at most kMaxRemovalDepth folders deep. The folders above path
// are taken as the system finds them. True when nothing is left at path.
bool RemoveTree(const QString& path);

} // namespace tess

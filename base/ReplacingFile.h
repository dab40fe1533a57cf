#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <sys/types.h>

// Writing the files the program keeps so that the file at a name is always
// either the old one or the whole new one: the bytes go to a new file beside
// the name, every write, the flush and the close are checked, and the new
// file is renamed over the name only when all of them succeeded. A rename
// replaces whatever stands at the name, so a link planted there is replaced
// rather than written through, and nothing outside the folder changes. The
// new file is named NAME.new-PID-N beside NAME; one a kill left there is
// removed by RemoveLeftOverNewFiles.
namespace tess {

enum class FileKind {
    // A file the player keeps (a puzzle, a kept game, a record, the
    // settings): forced to the disk before it replaces the old one, and the
    // folder forced to the disk after, so that the new name lasts too. It
    // gets the usual permissions (0666 less the umask), whatever the old
    // file had: a file the player could not read would otherwise make its
    // successors unreadable too.
    Kept,
    // A scratch file the program makes again when it is lost: not forced to
    // the disk, and readable by its owner alone.
    Scratch,
};

// A new file for path written beside it and put in its place by commit.
// One never committed is removed when this ends, leaving path as it was.
class ReplacingFile {
  public:
    ReplacingFile(const QString& path, FileKind kind);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Writes the whole of bytes to the new file, once; false with the
    // reason when any of it could not be written.
    bool write(const QByteArray& bytes, QString* reason);
    // Puts the written file in the place of path.
    bool commit(QString* reason);

  private:
    QString path_;
    FileKind kind_;
    QByteArray fresh_; // the new file's name, empty while there is none
};

// Writes and commits at once. reason may be null.
bool ReplaceFile(const QString& path, const QByteArray& bytes, FileKind kind, QString* reason = nullptr);

// Removes the new files that writes of processes no longer running left in
// folder, cut short by a kill: regular files named exactly NAME.new-PID-N
// or NAME.new-PID-N-A for a NAME isName takes, whose process PID is gone. A
// running process's file is left, since that process may be writing it.
// The folder is walked as a HeldFolder: no link is followed.
void RemoveLeftOverNewFiles(const QString& folder, const std::function<bool(QByteArrayView name)>& isName);

// The call every write of a ReplacingFile goes through, ::write unless a
// test has put a full disk in its place.
using FileWriteCall = ssize_t (*)(int fd, const void* data, size_t size);

// While it lives, every ReplacingFile of the process, on any thread, writes
// through call instead of the system's write.
class ScopedFileWriteCall {
  public:
    explicit ScopedFileWriteCall(FileWriteCall call);
    ~ScopedFileWriteCall();
    ScopedFileWriteCall(const ScopedFileWriteCall&) = delete;
    ScopedFileWriteCall& operator=(const ScopedFileWriteCall&) = delete;

  private:
    FileWriteCall previous_;
};

} // namespace tess

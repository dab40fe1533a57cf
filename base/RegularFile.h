#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>
#include <sys/types.h>

// Reading a file from outside without trusting what the file system says
// about it: only a regular file is read, never more than its cap, and a pipe
// or a device named as a file can neither stall an open nor never end. A
// path is a name as base/SystemNames.h carries it, so that a name that is
// not text opens its own file.
namespace tess {

// How much each kind of media file may hold. A file larger than its cap is
// refused rather than read: the cap is what the reader is prepared to hold
// in memory.
constexpr qint64 kMaxPictureFileBytes = qint64(768) << 20;
constexpr qint64 kMaxTuneFileBytes = qint64(16) << 20;
constexpr qint64 kMaxWaveFileBytes = qint64(64) << 20;
// A puzzle file holds a picture and a small settings text.
constexpr qint64 kMaxPuzzleFileBytes = kMaxPictureFileBytes + (qint64(1) << 20);

// A path the system can be handed: not empty, and no NUL in it, which
// would cut it short on its way and name a different file.
bool IsNameablePath(const QString& path);

// True only for a regular file (a link to one counts).
bool IsRegularFile(const QString& path);

// The whole of a regular file, at most maxBytes long. Nothing for anything
// else (a missing file, a folder, a device, a pipe, a file that is longer);
// reason, when given, then says why. The file is opened without waiting, so
// a pipe with no writer cannot block.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes, QString* reason = nullptr);

// Whether path names a regular file of its own (a link is not followed) that
// is there but cannot be opened for reading (its permissions refuse it).
// What it holds cannot be known, so the program neither replaces nor
// removes such a file of the player's. reason, when given, then says why.
bool IsUnreadableFile(const QString& path, QString* reason = nullptr);

// The call through which ReadRegularFile, IsUnreadableFile and the game's
// claims open their files: the system's open unless a test has put a
// refusal in its place, since the superuser the tests run as opens every
// file whatever its permissions.
using FileOpenCall = int (*)(const char* path, int flags, mode_t mode);
int OpenFile(const char* path, int flags, mode_t mode = 0);

// While it lives, every OpenFile of the process, on any thread, goes
// through call instead.
class ScopedFileOpenCall {
  public:
    explicit ScopedFileOpenCall(FileOpenCall call);
    ~ScopedFileOpenCall();
    ScopedFileOpenCall(const ScopedFileOpenCall&) = delete;
    ScopedFileOpenCall& operator=(const ScopedFileOpenCall&) = delete;

  private:
    FileOpenCall previous_;
};

// Opens file on the regular file at path for reading, as ReadRegularFile
// opens it, for a reader that takes only part of it; false, with the
// reason when given, for anything else.
bool OpenRegularFile(QFile& file, const QString& path, QString* reason = nullptr);

} // namespace tess

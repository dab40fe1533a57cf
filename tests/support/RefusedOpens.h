#pragma once

#include "base/RegularFile.h"

#include <QByteArray>
#include <cerrno>
#include <fcntl.h>

namespace tess::test {

// A file the system refuses to open, as it refuses a player a file the
// player may not read: the tests run as the superuser, whom no permission
// refuses, so the refusal is put in the system's place. While one lives,
// every OpenFile of a path ending in these bytes (a whole path, or a name
// with its slash) fails with EACCES. One at a time.
class RefusedOpen {
  public:
    explicit RefusedOpen(const QByteArray& ending) : call_(&Refuse) { ending_ = ending; }
    ~RefusedOpen() { ending_.clear(); }
    RefusedOpen(const RefusedOpen&) = delete;
    RefusedOpen& operator=(const RefusedOpen&) = delete;

  private:
    static int Refuse(const char* path, int flags, mode_t mode) {
        if (!ending_.isEmpty() && QByteArray(path).endsWith(ending_)) {
            errno = EACCES;
            return -1;
        }
        return ::open(path, flags, mode);
    }

    static inline QByteArray ending_;
    ScopedFileOpenCall call_;
};

} // namespace tess::test

#pragma once

#include "base/SystemNames.h"

#include <QFile>
#include <QString>
#include <cstdio>
#include <ftw.h>
#include <utility>

namespace tess::test {

// The name the program carries for these bytes, as the system would give them.
inline QString Bytes(const QByteArray& bytes) {
    return NameFromSystem(bytes);
}

// The name Qt's own conversion makes of name's bytes: another file's name,
// when the bytes are not text.
inline QString QtDecoded(const QString& name) {
    return QFile::decodeName(SystemName(name));
}

// Empties folder when it ends. A QTemporaryDir cannot remove a name that is
// not text, since its walk through QDir cannot name it; this walk takes the
// names as they are, and removes links as links.
class EmptiedAtEnd {
  public:
    explicit EmptiedAtEnd(QString folder) : folder_(std::move(folder)) {}
    ~EmptiedAtEnd() {
        ::nftw(
            SystemName(folder_).constData(),
            [](const char* path, const struct stat*, int, FTW* at) {
                return at->level > 0 ? std::remove(path) : 0;
            },
            16, FTW_DEPTH | FTW_PHYS);
    }
    EmptiedAtEnd(const EmptiedAtEnd&) = delete;
    EmptiedAtEnd& operator=(const EmptiedAtEnd&) = delete;

  private:
    QString folder_;
};

} // namespace tess::test

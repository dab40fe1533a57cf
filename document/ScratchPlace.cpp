#include "document/ScratchPlace.h"

#include "base/HeldFolder.h"
#include "base/RegularFile.h"
#include "base/ReplacingFile.h"
#include "document/PuzzleFile.h"

#include <QStandardPaths>

namespace tess {

ScratchPlace::ScratchPlace(const QString& appDir) : appDir_(appDir) {}

// Removed by the walk that never leaves it rather than the temporary
// folder's own, which would follow a link put in the folder's place.
ScratchPlace::~ScratchPlace() {
    if (private_) RemoveTree(private_->path());
}

void ScratchPlace::claim() {
    if (!claim_) claim_ = std::make_unique<ScratchClaim>(ScratchFolder(appDir_));
}

QString ScratchPlace::folder() const {
    if (private_) return private_->path() + u'/';
    return claim_ && claim_->isValid() ? claim_->folder() : ScratchFolder(appDir_);
}

QString ScratchPlace::pictureScratch() const {
    return PictureScratchPath(appDir_, folder());
}

QString ScratchPlace::moveAside() {
    if (private_) return QString();
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    auto dir = std::make_unique<QTemporaryDir>(runtime + QStringLiteral("/tessarune-XXXXXX"));
    if (runtime.isEmpty() || !dir->isValid()) dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid()) return QString();
    dir->setAutoRemove(false);
    const QString left = folder();
    const QString kept = pictureScratch();
    private_ = std::move(dir);
    // Copied through the one writer: a copy cut short by a full disk would
    // be saved into the puzzle as its picture.
    if (const std::optional<QByteArray> picture = ReadRegularFile(kept, kMaxPictureFileBytes))
        ReplaceFile(pictureScratch(), *picture, FileKind::Scratch);
    return left;
}

} // namespace tess

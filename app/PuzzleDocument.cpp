#include "app/PuzzleDocument.h"

#include "base/RegularFile.h"
#include "board/Artwork.h"
#include "document/picture/JpegHalves.h"
#include "document/picture/PictureDecoding.h"

namespace tess {

PuzzleDocument::PuzzleDocument(const QString& appDir) : appDir_(appDir), scratch_(appDir) {}

const QImage& PuzzleDocument::picture() const {
    if (picture_.isNull()) picture_ = BuiltinPicture();
    return picture_;
}

QSize PuzzleDocument::pictureSize() const {
    return picture().cacheKey() == shownKey_ ? ownSize_ : picture_.size();
}

// Only a picture decoded smaller keeps its bytes, to be decoded whole later.
void PuzzleDocument::takePicture(const QImage& picture, QSize ownSize, const QByteArray& bytes) {
    picture_ = picture;
    const bool reduced = !picture.isNull() && ownSize.isValid() && picture.size() != ownSize;
    shownKey_ = reduced ? picture_.cacheKey() : 0;
    ownSize_ = reduced ? ownSize : QSize();
    pictureBytes_ = reduced ? bytes : QByteArray();
}

const QImage& PuzzleDocument::wholePicture() {
    if (picture().cacheKey() != shownKey_) return picture_;
    QImage whole;
    QByteArray format;
    QString reason;
    if (DecodePictureWhole(pictureBytes_, &whole, &format, &reason) && whole.size() == ownSize_)
        takePicture(whole, ownSize_, QByteArray());
    return picture_;
}

const QImage& PuzzleDocument::shownPicture() {
    if (picture().cacheKey() != shownKey_ ||
        EighthsSize(ownSize_, ShownEighths(ownSize_, ShownBound())).width() <= picture_.width())
        return picture_;
    QImage larger;
    QByteArray format;
    QString reason;
    QSize own;
    if (DecodePictureNow(pictureBytes_, &larger, &format, &reason, &own) && own == ownSize_)
        takePicture(larger, ownSize_, pictureBytes_);
    return picture_;
}

QString PuzzleDocument::caption() const {
    return path_.isEmpty() ? QStringLiteral("Tessarune") : DocumentCaption(path_);
}

bool PuzzleDocument::moveScratchAside(const QString& why, std::optional<ScratchMove>* moved) {
    const QString left = scratch_.moveAside();
    if (left.isEmpty()) return false;
    *moved = ScratchMove{left, why, scratch_.folder()};
    return true;
}

// A file that fails to load leaves the open puzzle exactly as it was: the
// whole file is read and checked before anything changes.
LoadedPuzzle PuzzleDocument::load(const QString& path, std::optional<ScratchMove>* moved) {
    LoadedPuzzle loaded = ReadPuzzleFile(path, appDir_, puzzle_, scratchDir());
    if (loaded.scratchFailed && moveScratchAside(loaded.reason, moved))
        loaded = ReadPuzzleFile(path, appDir_, puzzle_, scratchDir());
    if (loaded.status != LoadStatus::Ok) return loaded;
    puzzle_ = loaded.settings;
    takePicture(loaded.picture, loaded.pictureSize, loaded.pictureBytes);
    path_ = path;
    progress_.setDocument(loaded.contentKey, puzzle_);
    return loaded;
}

bool PuzzleDocument::importPicture(const QString& path, QString* refusal, std::optional<ScratchMove>* moved) {
    // Only what a puzzle file can carry is a picture, whatever the name says;
    // the bytes that were checked are the ones the scratch copy keeps.
    const std::optional<QByteArray> bytes = ReadRegularFile(path, kMaxPictureFileBytes);
    QImage work;
    QByteArray format;
    QString reason;
    QSize own;
    if (!bytes || !DecodePicture(*bytes, &work, &format, &reason, &own)) return false;
    *refusal = PictureRefusalKey(own);
    if (!refusal->isEmpty()) return true;
    // The scratch file is replaced only once the copy is whole, so that a
    // failed copy leaves the open puzzle's picture there for its next save.
    if (!ReplaceScratchCopy(pictureScratch(), *bytes, &reason) &&
        !(moveScratchAside(reason, moved) && ReplaceScratchCopy(pictureScratch(), *bytes, &reason)))
        return false;
    takePicture(work, own, *bytes);
    path_.clear();
    progress_.setPicture(PuzzleContentKey(*bytes));
    return true;
}

// The saved file is then what is played: its key is the one a game in play
// goes on under, and the one the file finds when it is opened again.
bool PuzzleDocument::save(const QString& fileName, bool makeFlg) {
    QString reason;
    if (!WritePuzzleFile(fileName, puzzle_, makeFlg, appDir_, &reason, scratchDir())) return false;
    if (const std::optional<QByteArray> bytes = ReadRegularFile(fileName, kMaxPuzzleFileBytes))
        progress_.setDocument(PuzzleContentKey(*bytes), puzzle_);
    path_ = fileName;
    return true;
}

} // namespace tess

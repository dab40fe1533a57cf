#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// The pictures a puzzle may carry (BMP, JPEG and GIF files, as bytes),
// recognised by their content and decoded within the limits a puzzle sets.
namespace tess {

// The most pixels a picture may have: room for a 108-megapixel photo
// (12000 x 9000) with some to spare.
constexpr qint64 kMaxPicturePixels = 128'000'000;

// Decodes a BMP, JPEG or GIF picture held in memory, recognised by its
// content; other formats, pictures of more than kMaxPicturePixels, and bytes
// that do not decode, fail with the reason.
bool DecodePicture(const QByteArray& bytes, QImage* image, QByteArray* format, QString* reason);
// The same, decoded here and now: DecodePicture takes the pixels of a JPEG
// from the decoded-ahead source when it has them for these bytes.
bool DecodePictureNow(const QByteArray& bytes, QImage* image, QByteArray* format, QString* reason);

// Where DecodePicture may find a JPEG's pixels decoded ahead of need (by
// start-up, while Qt is still being set up): asked only once the bytes have
// passed every check DecodePicture makes, it returns true with the image when
// it holds the pixels of these very bytes. Null for none.
using DecodedAheadSource = bool (*)(const QByteArray& bytes, QImage* image);
void SetDecodedAheadSource(DecodedAheadSource source);

// The format and size of a BMP, JPEG or GIF picture held in memory, read from
// its header without decoding it; fails like DecodePicture when the format is
// another or the header gives no size.
bool ProbePicture(const QByteArray& bytes, QSize* size, QByteArray* format, QString* reason);

} // namespace tess

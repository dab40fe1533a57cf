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
// that do not decode, fail with the reason. A JPEG larger than the shown
// bound (SetShownBound) is decoded smaller, at the fewest eighths of its
// size that still cover the largest size it is shown at (ShownEighths);
// ownSize, when given, gets the picture's own size either way.
bool DecodePicture(const QByteArray& bytes, QImage* image, QByteArray* format, QString* reason,
                   QSize* ownSize = nullptr);
// The same, decoded here and now: DecodePicture takes the pixels of a JPEG
// from the decoded-ahead source when it has them for these bytes.
bool DecodePictureNow(const QByteArray& bytes, QImage* image, QByteArray* format, QString* reason,
                      QSize* ownSize = nullptr);
// The whole picture at its own size, whatever the bound: for a picture
// shown at its own size, and for checking a file through.
bool DecodePictureWhole(const QByteArray& bytes, QImage* image, QByteArray* format, QString* reason);

// The largest size, in device pixels, any picture is shown at on the screens
// of this run: a picture is fitted within it at most. Empty, as it starts,
// decodes every picture whole.
void SetShownBound(QSize bound);
QSize ShownBound();

// Where DecodePicture may find a JPEG's pixels decoded ahead of need (by
// start-up, while Qt is still being set up): asked only once the bytes have
// passed every check DecodePicture makes, it returns true with the image when
// it holds the pixels of these very bytes, decoded at the size asked.
// Null for none.
using DecodedAheadSource = bool (*)(const QByteArray& bytes, QSize size, QImage* image);
void SetDecodedAheadSource(DecodedAheadSource source);

// The format and size of a BMP, JPEG or GIF picture held in memory, read from
// its header without decoding it; fails like DecodePicture when the format is
// another or the header gives no size.
bool ProbePicture(const QByteArray& bytes, QSize* size, QByteArray* format, QString* reason);

} // namespace tess

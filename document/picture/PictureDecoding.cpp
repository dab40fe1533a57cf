#include "document/picture/PictureDecoding.h"

#include "document/picture/JpegHalves.h"
#include "document/picture/LargeImage.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace tess {

namespace {

qsizetype Little16(const QByteArray& bytes, qsizetype at) {
    return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
}

// A GIF decodes to its logical screen, whose size Qt's reader does not give
// (it gives the first frame's). A screen of no width or height takes the
// first frame's far edge instead, as the decoder does. Empty when the bytes
// end before the answer.
QSize GifScreenSize(const QByteArray& bytes) {
    constexpr qsizetype kScreen = 6;
    if (bytes.size() < kScreen + 7) return QSize();
    QSize size(static_cast<int>(Little16(bytes, kScreen)), static_cast<int>(Little16(bytes, kScreen + 2)));
    if (!size.isEmpty()) return size;
    const auto flags = static_cast<std::uint8_t>(bytes[kScreen + 4]);
    qsizetype at = kScreen + 7 + ((flags & 0x80) ? 3 * (qsizetype(2) << (flags & 7)) : 0);
    // Extensions come before the first frame: an introducer, a label and
    // blocks of data, each led by its length, up to an empty one.
    while (at < bytes.size() && bytes[at] == '\x21') {
        at += 2;
        while (at < bytes.size() && bytes[at] != 0)
            at += 1 + static_cast<std::uint8_t>(bytes[at]);
        ++at;
    }
    if (at + 9 > bytes.size() || bytes[at] != '\x2C') return QSize();
    if (size.width() == 0) size.setWidth(static_cast<int>(Little16(bytes, at + 1) + Little16(bytes, at + 5)));
    if (size.height() == 0)
        size.setHeight(static_cast<int>(Little16(bytes, at + 3) + Little16(bytes, at + 7)));
    return size;
}

// The size the picture will decode to, where Qt's reader says otherwise: it
// gives a top-down BMP's height as negative.
QSize DecodedSize(QImageReader& reader, const QByteArray& format, const QByteArray& bytes) {
    if (format == "gif") return GifScreenSize(bytes);
    const QSize size = reader.size();
    return QSize(size.width(), std::abs(size.height()));
}

// A reader of one of the three picture formats a puzzle may carry, with its
// allocation limit set for the size the picture decodes to.
bool OpenPicture(QImageReader& reader, const QByteArray& bytes, QByteArray* format, QSize* size,
                 QString* reason) {
    *format = reader.format();
    if (*format != "bmp" && *format != "jpeg" && *format != "gif") {
        *reason = QStringLiteral("the picture is not a BMP, JPEG or GIF picture");
        return false;
    }
    // The reader's own allocation limit stops short of a phone's photo; the
    // limit here follows the size the picture's header gives, up to a
    // ceiling, so a header that claims too much is refused before anything
    // is allocated.
    *size = DecodedSize(reader, *format, bytes);
    if (size->isEmpty()) {
        *reason = QStringLiteral("the picture's header gives no size that can be read");
        return false;
    }
    const qint64 pixels = qint64(size->width()) * size->height();
    if (pixels > kMaxPicturePixels) {
        *reason =
            QStringLiteral("the picture is %1 x %2 pixels, more than the %3 megapixels a puzzle may have")
                .arg(size->width())
                .arg(size->height())
                .arg(kMaxPicturePixels / 1000000);
        return false;
    }
    constexpr qint64 kBytesPerPixel = 4;
    const qint64 megabytes = (pixels * kBytesPerPixel + (1 << 20) - 1) >> 20;
    reader.setAllocationLimit(static_cast<int>(std::max<qint64>(megabytes + 1, reader.allocationLimit())));
    return true;
}

} // namespace

bool ProbePicture(const QByteArray& bytes, QSize* size, QByteArray* format, QString* reason) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return OpenPicture(reader, bytes, format, size, reason);
}

namespace {

std::atomic<DecodedAheadSource> decodedAhead{nullptr};
std::atomic<qint64> shownBound{0};

// How a picture is decoded: taking the pixels decoded ahead or not, and
// within the shown bound or whole.
enum class Ahead { Take, Skip };
enum class Extent { Shown, Whole };

bool Decode(const QByteArray& bytes, QImage* image, QByteArray* format, QString* reason, QSize* ownSize,
            Ahead mayTakeAhead, Extent extent) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The format comes from the bytes themselves, whatever a file name says.
    QImageReader reader(&buffer);
    QSize own;
    if (!OpenPicture(reader, bytes, format, &own, reason)) return false;
    if (ownSize) *ownSize = own;
    QSize size = own;
    if (*format == "jpeg") {
        const int eighths = extent == Extent::Shown ? ShownEighths(own, ShownBound()) : 8;
        size = EighthsSize(own, eighths);
        const DecodedAheadSource ahead = mayTakeAhead == Ahead::Take ? decodedAhead.load() : nullptr;
        if (ahead && ahead(bytes, size, image)) return true;
        if (DecodeJpegInHalves(bytes, image, eighths)) return true;
        if (eighths < 8) reader.setScaledSize(size);
    }
    // Handed an image of the size and format it produces, the reader decodes
    // into that one.
    if (const QImage::Format produced = reader.imageFormat(); produced != QImage::Format_Invalid)
        *image = LargeImage(size, produced);
    if (!reader.read(image) || image->isNull()) {
        *reason = QStringLiteral("the picture cannot be decoded: %1").arg(reader.errorString());
        return false;
    }
    // Every check above was made for this size.
    if (image->size() != size) {
        *reason = QStringLiteral("the picture decodes to %1 x %2 pixels, not the %3 x %4 its header gives")
                      .arg(image->width())
                      .arg(image->height())
                      .arg(size.width())
                      .arg(size.height());
        *image = QImage();
        return false;
    }
    return true;
}

} // namespace

bool DecodePicture(const QByteArray& bytes, QImage* image, QByteArray* format, QString* reason,
                   QSize* ownSize) {
    return Decode(bytes, image, format, reason, ownSize, Ahead::Take, Extent::Shown);
}

bool DecodePictureNow(const QByteArray& bytes, QImage* image, QByteArray* format, QString* reason,
                      QSize* ownSize) {
    return Decode(bytes, image, format, reason, ownSize, Ahead::Skip, Extent::Shown);
}

bool DecodePictureWhole(const QByteArray& bytes, QImage* image, QByteArray* format, QString* reason) {
    return Decode(bytes, image, format, reason, nullptr, Ahead::Take, Extent::Whole);
}

void SetShownBound(QSize bound) {
    shownBound.store(bound.isEmpty() ? 0 : qint64(bound.width()) << 32 | qint64(bound.height()));
}

QSize ShownBound() {
    const qint64 bound = shownBound.load();
    return QSize(int(bound >> 32), int(bound & 0xFFFFFFFF));
}

void SetDecodedAheadSource(DecodedAheadSource source) {
    decodedAhead.store(source);
}

} // namespace tess

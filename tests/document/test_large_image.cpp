#include "document/picture/LargeImage.h"
#include "document/picture/PictureDecoding.h"
#include "tests/support/PuzzleFiles.h"

#include <QBuffer>
#include <QImageReader>
#include <QTest>

using namespace tess;
using namespace tess::test;

// New images for decoders: small ones ordinary, large ones on a mapping of
// their own; either way an image of exactly the size and format asked for,
// and a decode into one gives the very pixels of the reader's own.
class LargeImageTest : public QObject {
    Q_OBJECT
  private slots:
    void sizesAndFormats_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("format");
        QTest::newRow("small") << QSize(640, 480) << int(QImage::Format_RGB32);
        QTest::newRow("large") << QSize(3001, 2003) << int(QImage::Format_RGB32);
        QTest::newRow("large, 8 bits") << QSize(4001, 3001) << int(QImage::Format_Grayscale8);
        QTest::newRow("empty") << QSize(0, 10) << int(QImage::Format_RGB32);
    }

    void sizesAndFormats() {
        QFETCH(QSize, size);
        QFETCH(int, format);
        QImage image = LargeImage(size, QImage::Format(format));
        QImage plain(size, QImage::Format(format));
        QCOMPARE(image.size(), plain.size());
        QCOMPARE(image.format(), plain.format());
        QCOMPARE(image.bytesPerLine(), plain.bytesPerLine());
        if (image.isNull()) return;
        image.fill(Qt::darkCyan);
        plain.fill(Qt::darkCyan);
        QVERIFY(image == plain);
    }

    void aLargeJpegDecodesAsTheReaderDecodesIt() {
        QImage picture(2400, 1800, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
        const QByteArray jpeg = PictureBytes(picture, "JPEG");
        QImage decoded;
        QByteArray format;
        QString reason;
        QVERIFY(DecodePictureNow(jpeg, &decoded, &format, &reason));
        QBuffer buffer;
        buffer.setData(jpeg);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        QImageReader::setAllocationLimit(0);
        const QImage own = reader.read();
        QCOMPARE(decoded.size(), own.size());
        QVERIFY(decoded == own);
    }
};

QTEST_GUILESS_MAIN(LargeImageTest)
#include "test_large_image.moc"

/*
 * Checks that LargeImage returns the same image as a plain QImage, that FreeBlocks counts free
 * large pages from kernel buddy-info text, and that DecodePictureNow decodes a large JPEG to the
 * same pixels as QImageReader.
 */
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
        // Odd widths and heights test row padding, since bytesPerLine has to match the plain
        // image's.
        QTest::newRow("large") << QSize(3001, 2003) << int(QImage::Format_RGB32);
        // A one-byte-per-pixel format, where row padding differs from the 32-bit case.
        QTest::newRow("large, 8 bits") << QSize(4001, 3001) << int(QImage::Format_Grayscale8);
        // Zero width gives a null image, so the test returns after the size, format and stride
        // checks.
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
        // Both are filled with one colour first, so the comparison covers the full pixel area of
        // each image.
        QVERIFY(image == plain);
    }

    // The free large pages as the kernel lists its free blocks: every zone,
    // a larger block counting as the large pages it holds.
    void freeBlocks_data() {
        QTest::addColumn<QByteArray>("buddyInfo");
        QTest::addColumn<int>("order");
        QTest::addColumn<qint64>("blocks");
        const QByteArray machine =
            "Node 0, zone      DMA      0      0      0      0      0      0      0      0"
            "      1      1      3 \n"
            "Node 0, zone    DMA32      3      4      3      2      4      3      2      1"
            "      1      2    753 \n"
            "Node 0, zone   Normal     16   2271   9949  11322   5192   1856   1153    736"
            "    268     93    476 \n";
        // Order 9: each block of order 9 counts once and each block of order 10 counts twice. DMA
        // gives 1 + 3*2, DMA32 gives 2 + 753*2, and Normal gives 93 + 476*2.
        QTest::newRow("2 MiB of 4 KiB pages") << machine << 9 << qint64(1 + 6 + 2 + 1506 + 93 + 952);
        // At the highest order only the last column counts, once per block.
        QTest::newRow("the largest only") << machine << 10 << qint64(3 + 753 + 476);
        // Free memory lies only in orders 0 to 6, so nothing counts at order 9.
        QTest::newRow("fragmented")
            << QByteArray("Node 0, zone   Normal   9000   5000   2000    800    100     20      3"
                          "      0      0      0      0\n")
            << 9 << qint64(0);
        QTest::newRow("nothing to read") << QByteArray() << 9 << qint64(0);
        // Lines without the "Node N, zone" form are skipped entirely.
        QTest::newRow("not a zone line")
            << QByteArray("zone Normal 5 5 5 5\ngarbage 1 2 3 4 5\n") << 0 << qint64(0);
        // Parsing stops at "x": order 0 gives 1, order 1 gives 2 blocks of 2 pages, and the 4
        // after it is ignored.
        QTest::newRow("a count cut short")
            << QByteArray("Node 0, zone Normal 1 2 x 4\n") << 0 << qint64(1 + 4);
    }

    void freeBlocks() {
        QFETCH(QByteArray, buddyInfo);
        QFETCH(int, order);
        QFETCH(qint64, blocks);
        QCOMPARE(FreeBlocks(buddyInfo, order), blocks);
    }

    void aLargeJpegDecodesAsTheReaderDecodesIt() {
        // 2400 x 1800 pixels is large enough for the large-image path, and the pattern makes
        // pixels differ across rows and columns.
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
        // A limit of 0 turns off Qt's allocation limit, so the reference decode is not refused for
        // its size.
        QImageReader::setAllocationLimit(0);
        const QImage own = reader.read();
        QCOMPARE(decoded.size(), own.size());
        QVERIFY(decoded == own);
    }
};

QTEST_GUILESS_MAIN(LargeImageTest)
#include "test_large_image.moc"

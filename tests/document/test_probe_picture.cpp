/*
 * Checks that ProbePicture reads from a picture's header alone the size and format name a full
 * DecodePicture gives, and that it refuses the same inputs. Encoded and TopDown build the test
 * pictures in memory with Qt's writers, and test::GifBytes can give a GIF a logical screen larger
 * or smaller than its frame. Two further tests pass whole puzzles through DecodePuzzle. One shows
 * that BMP and JPEG pictures load inside a puzzle. The other shows that a BMP header claiming too
 * many pixels fails both DecodePicture and DecodePuzzle.
 */
#include "document/PuzzleFormat.h"
#include "document/picture/PictureDecoding.h"
#include "tests/document/PuzzleTestFolder.h"
#include "tests/support/PuzzleFiles.h"

#include <QBuffer>
#include <QTest>
#include <cstring>

using namespace tess;
using namespace tess::testing;

namespace {

// Fills a w x h RGB32 image with one colour and returns Qt's encoding of it in the named format,
// so each row's header carries a size known in advance.
QByteArray Encoded(int w, int h, const char* format) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(qRgb(40, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes;
}

// A BMP stored top row first, which its header tells by a negative height.
QByteArray TopDown(QByteArray bmp) {
    constexpr int kHeight = 22;
    qint32 h = 0;
    // Offset 22 holds the BMP info header's signed height; negating it marks the rows as stored
    // top row first, so the 127 x 64 picture must still probe and decode as 127 x 64, not with a
    // height of -64.
    std::memcpy(&h, bmp.constData() + kHeight, 4);
    h = -h;
    std::memcpy(bmp.data() + kHeight, &h, 4);
    return bmp;
}

} // namespace

// The tool's make and info read a picture's size from its header alone; the
// answer must be the one a full decode gives, and the formats a puzzle may
// not carry are refused the same way.
class ProbePictureTest : public QObject, private PuzzleTestFolder {
    Q_OBJECT
  private slots:
    void initTestCase() { makeFolder(); }

    void sizeFromTheHeader_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("JPEG") << Encoded(4000, 3000, "JPEG") << true << QSize(4000, 3000)
                              << QByteArray("jpeg");
        QTest::newRow("BMP") << Encoded(301, 97, "BMP") << true << QSize(301, 97) << QByteArray("bmp");
        QTest::newRow("top-down BMP")
            << TopDown(Encoded(127, 64, "BMP")) << true << QSize(127, 64) << QByteArray("bmp");
        QTest::newRow("GIF") << test::GifBytes(90, 70, Qt::red) << true << QSize(90, 70) << QByteArray("gif");
        // A GIF decodes to its logical screen, whatever its first frame.
        QTest::newRow("GIF screen beyond its frame") << test::GifBytes(40, 40, Qt::red, QSize(1500, 1200))
                                                     << true << QSize(1500, 1200) << QByteArray("gif");
        QTest::newRow("GIF screen of no size")
            << test::GifBytes(40, 30, Qt::red, QSize(0, 0)) << true << QSize(40, 30) << QByteArray("gif");
        // 65535 x 65535 is about 4.29 billion pixels, so the probe must refuse it from the header,
        // before any decode.
        QTest::newRow("GIF screen beyond the pixel ceiling")
            << test::GifBytes(40, 40, Qt::red, QSize(65535, 65535)) << false << QSize() << QByteArray("gif");
        QTest::newRow("PNG is refused") << Encoded(64, 64, "PNG") << false << QSize() << QByteArray("png");
        // Only the first 20 bytes of a 640 x 480 JPEG are kept, so probing must fail with a reason
        // instead of reporting a size.
        QTest::newRow("JPEG cut inside its header")
            << Encoded(640, 480, "JPEG").left(20) << false << QSize() << QByteArray("jpeg");
        QTest::newRow("not a picture") << QByteArray("just some words") << false << QSize() << QByteArray();
    }

    void sizeFromTheHeader() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        QFETCH(QSize, size);
        QFETCH(QByteArray, format);
        QSize probed;
        QByteArray probedFormat;
        QString why;
        QCOMPARE(ProbePicture(bytes, &probed, &probedFormat, &why), ok);
        QCOMPARE(why.isEmpty(), ok);
        if (!ok) return;
        QCOMPARE(probed, size);
        QCOMPARE(probedFormat, format);
        // The probed size must equal a full decode's; this is how a header reader that disagrees
        // with the decoder, as over a GIF's screen, is caught.
        QImage decoded;
        QVERIFY(DecodePicture(bytes, &decoded, &probedFormat, &why));
        QCOMPARE(decoded.size(), probed);
    }

    void otherPictureFormats_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("bmp") << QByteArray("BMP");
        QTest::newRow("jpeg") << QByteArray("JPEG");
    }

    void otherPictureFormats() {
        QFETCH(QByteArray, format);
        const QImage img = TestImage(40, 33);
        const DecodedPuzzle d = DecodePuzzle(
            RawPuzzle(QStringLiteral("TEXT\r\n"), Encoded(img, format.constData())), appDir_, {});
        QVERIFY2(d.status == LoadStatus::Ok, qPrintable(d.reason));
        QCOMPARE(d.pictureFormat, format.toLower());
        QCOMPARE(d.picture.size(), img.size());
    }

    void pictureHeaderClaimingTooMuch_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("reason");
        // 16000 x 8001 is 128,016,000 pixels, just past 128 million, so the megapixel ceiling
        // refuses it; the far larger header is refused for having no size that can be read.
        QTest::newRow("100000 x 100000") << 100000 << 100000 << "no size that can be read";
        QTest::newRow("16000 x 8001") << 16000 << 8001 << "more than the 128 megapixels";
    }

    void pictureHeaderClaimingTooMuch() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, reason);
        // A BMP header of that size over a few bytes of pixels.
        QByteArray bmp = Encoded(TestImage(40, 40), "BMP");
        // Bytes 18 and 22 of the BMP take the width and height, least significant byte first,
        // while the pixel data stays that of the 40 x 40 picture.
        for (int i = 0; i < 4; ++i) {
            bmp[18 + i] = char((quint32(width) >> (8 * i)) & 0xFF);
            bmp[22 + i] = char((quint32(height) >> (8 * i)) & 0xFF);
        }
        QImage image;
        QByteArray format;
        QString why;
        QVERIFY(!DecodePicture(bmp, &image, &format, &why));
        QVERIFY2(why.contains(reason), qPrintable(why));
        // A refused picture must leave the image null, and the same bytes inside a puzzle must
        // make DecodePuzzle give LoadErr.
        QVERIFY(image.isNull());
        const DecodedPuzzle d = DecodePuzzle(RawPuzzle(QStringLiteral("TEXT\r\n"), bmp), appDir_, {});
        QCOMPARE(d.status, LoadStatus::LoadErr);
    }
};

QTEST_GUILESS_MAIN(ProbePictureTest)
#include "test_probe_picture.moc"

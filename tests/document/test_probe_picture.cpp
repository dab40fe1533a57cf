#include "../support/PuzzleFiles.h"
#include "document/PuzzleFormat.h"

#include <QBuffer>
#include <QTest>
#include <cstring>

using namespace tess;

namespace {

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
    std::memcpy(&h, bmp.constData() + kHeight, 4);
    h = -h;
    std::memcpy(bmp.data() + kHeight, &h, 4);
    return bmp;
}

} // namespace

// The tool's make and info read a picture's size from its header alone; the
// answer must be the one a full decode gives, and the formats a puzzle may
// not carry are refused the same way.
class ProbePictureTest : public QObject {
    Q_OBJECT
  private slots:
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
        QTest::newRow("GIF screen beyond the pixel ceiling")
            << test::GifBytes(40, 40, Qt::red, QSize(65535, 65535)) << false << QSize() << QByteArray("gif");
        QTest::newRow("PNG is refused") << Encoded(64, 64, "PNG") << false << QSize() << QByteArray("png");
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
        QImage decoded;
        QVERIFY(DecodePicture(bytes, &decoded, &probedFormat, &why));
        QCOMPARE(decoded.size(), probed);
    }
};

QTEST_GUILESS_MAIN(ProbePictureTest)
#include "test_probe_picture.moc"

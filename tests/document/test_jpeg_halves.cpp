/*
 * Checks the project's JPEG decoders against two references built here: Qt's QImageReader for
 * full-size decodes and a single-pass libjpeg decode for scaled ones. Encode writes test pictures
 * with libjpeg from an Encoding whose defaults give an odd-sized colour picture, and each data row
 * changes one setting or damages the bytes. Rows mark whether DecodeJpegInHalves should take the
 * file, and files it declines must still decode through DecodePictureNow pixel for pixel as the
 * reader does. SetShownBound changes state that later decodes read, so each test that sets a bound
 * clears it with an empty size before any check can return early.
 */
#include "document/PuzzleFormat.h"
#include "document/picture/JpegHalves.h"
#include "document/picture/PictureDecoding.h"

#include <QBuffer>
#include <QImageReader>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

using namespace tess;

namespace {

// How a test picture is written.
struct Encoding {
    // Neither 2501 nor 1203 is a multiple of the 16-pixel block that 2x2 sampling gives, so the
    // last block row and column are partial.
    int width = 2501;
    int height = 1203;
    // Three makes an RGB picture; one makes a grey one.
    int components = 3;
    int hSampling = 2; // of the brightness, against the colours' one
    // One row sets 4, giving blocks 32 pixels tall.
    int vSampling = 2;
    bool progressive = false;
    // A restart marker every this many block rows; 0 writes none.
    int restartRows = 0;
    // Zero leaves libjpeg's default density; above zero it is written in dots per inch.
    int dotsPerInch = 0;
    bool colourProfile = false;
    bool exifRotated = false;
};

// A right-turned orientation in the smallest Exif block: a little-endian
// TIFF header and one directory entry.
const unsigned char kExifRotated[] = {'E',  'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0,
                                      0x12, 1,   3,   0,   1, 0, 0,   0,   6,  0, 0, 0, 0, 0, 0, 0};

// Photograph-like rows: smooth shading with grain, so that every block has
// detail for the entropy coder.
QByteArray Encode(const Encoding& e) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(e.width);
    info.image_height = JDIMENSION(e.height);
    info.input_components = e.components;
    info.in_color_space = e.components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    // jpeg_set_defaults reads in_color_space and resets the sampling factors, so it must come
    // after the colour space and before the factors are changed.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    if (e.components == 3) {
        // Only the brightness component's factors change; the colours keep the defaults' 1, so 2
        // and 2 give 4:2:0.
        info.comp_info[0].h_samp_factor = e.hSampling;
        info.comp_info[0].v_samp_factor = e.vSampling;
    }
    if (e.progressive) jpeg_simple_progression(&info);
    info.restart_in_rows = e.restartRows;
    if (e.dotsPerInch > 0) {
        info.density_unit = 1;
        info.X_density = info.Y_density = UINT16(e.dotsPerInch);
    }
    jpeg_start_compress(&info, TRUE);
    // Extra markers may only be written between jpeg_start_compress and the first scanline, which
    // is why the profile and Exif come here.
    if (e.colourProfile) {
        // Any bytes do: only the marker's presence matters.
        const QByteArray profile(600, 'p');
        jpeg_write_icc_profile(&info, reinterpret_cast<const JOCTET*>(profile.constData()), profile.size());
    }
    if (e.exifRotated) jpeg_write_marker(&info, JPEG_APP0 + 1, kExifRotated, sizeof kExifRotated);
    std::vector<unsigned char> row(size_t(e.width) * e.components);
    // A fixed seed makes every run write the same bytes.
    unsigned seed = 12345;
    while (info.next_scanline < info.image_height) {
        const int y = int(info.next_scanline);
        for (int x = 0; x < e.width; ++x)
            for (int c = 0; c < e.components; ++c) {
                seed = seed * 1103515245 + 12345;
                // The high bits of the seed, taken modulo 41 and less 20, give grain from -20 to
                // 20.
                const int grain = int((seed >> 16) % 41) - 20;
                // Shade runs from 28 to 227, so shade plus grain stays within 8 to 247 and the
                // clamp never cuts; at x=0, y=0 the shade is 28.
                const int shade = (x * (c + 1) / 11 + y * (3 - c) / 7) % 200 + 28;
                row[size_t(x) * e.components + c] =
                    static_cast<unsigned char>(std::clamp(shade + grain, 0, 255));
            }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // jpeg_mem_dest allocated the buffer with malloc, so the bytes are copied out before std::free
    // releases it.
    const QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

// The full-size reference: a null image here means Qt's reader refuses the bytes.
QImage ReaderImage(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.read();
}

// The picture decoded at eighths/8 by libjpeg on one thread, in one pass.
QImage OnePass(const QByteArray& bytes, int eighths) {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // On a little-endian machine BGRX lays out bytes as Format_RGB32 does, so scanlines are read
    // straight into the image rows.
    info.out_color_space = JCS_EXT_BGRX;
    info.scale_num = unsigned(eighths);
    // libjpeg rounds scaled sizes up: 2501 at 3/8 is 937.875, giving 938 columns, and 1203 gives
    // 452 rows.
    info.scale_denom = 8;
    jpeg_start_decompress(&info);
    QImage image(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

} // namespace

// Large JPEGs decoded on two cores give exactly the image Qt's reader gives,
// and every file the halves leave alone still decodes as the reader decodes it.
class JpegHalvesTest : public QObject {
    Q_OBJECT
  private slots:
    // Zero lifts Qt's allocation limit, so the reader never refuses a picture on size alone and
    // stays usable as the reference.
    void initTestCase() { QImageReader::setAllocationLimit(0); }

    void decodesAsTheReader_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("inHalves");
        const Encoding plain;
        // Each row copies the plain encoding and changes one thing in it.
        auto with = [&](auto change) {
            Encoding e = plain;
            change(e);
            return Encode(e);
        };
        // Kept so that the cut and damaged rows start from the same bytes as the first row.
        const QByteArray whole = Encode(plain);
        QTest::newRow("4:2:0, odd size") << whole << true;
        QTest::newRow("4:4:4") << with([](Encoding& e) { e.hSampling = e.vSampling = 1; }) << true;
        QTest::newRow("4:2:2") << with([](Encoding& e) { e.vSampling = 1; }) << true;
        QTest::newRow("4:4:0") << with([](Encoding& e) { e.hSampling = 1; }) << true;
        QTest::newRow("blocks four rows tall") << with([](Encoding& e) {
            e.hSampling = 1;
            e.vSampling = 4;
        }) << true;
        QTest::newRow("restart markers") << with([](Encoding& e) { e.restartRows = 3; }) << true;
        QTest::newRow("300 dpi") << with([](Encoding& e) { e.dotsPerInch = 300; }) << true;
        QTest::newRow("Exif orientation") << with([](Encoding& e) { e.exifRotated = true; }) << true;
        // False in each row from here on: the halves must decline the file, yet the reader path
        // must still match Qt.
        QTest::newRow("progressive") << with([](Encoding& e) { e.progressive = true; }) << false;
        QTest::newRow("grey") << with([](Encoding& e) { e.components = 1; }) << false;
        QTest::newRow("colour profile") << with([](Encoding& e) { e.colourProfile = true; }) << false;
        QTest::newRow("small") << with([](Encoding& e) { e.width = e.height = 1400; }) << false;
        QTest::newRow("cut short") << whole.left(whole.size() * 2 / 3) << false;
        QTest::newRow("damaged in the lower half") << [&] {
            QByteArray damaged = whole;
            // Sixty-four bytes of 0xFF are written from four-fifths into the file, inside the
            // lower half's entropy data.
            for (qsizetype at = whole.size() * 4 / 5; at < whole.size() * 4 / 5 + 64; ++at)
                damaged[at] = char(0xFF);
            return damaged;
        }() << false;
    }

    // What follows the last scan is read only when a decode finishes: the
    // halves must refuse or accept a file there exactly as the reader does.
    void theTailAfterTheLastScanIsReadAsTheReaderReadsIt_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray whole = Encode(Encoding());
        // Each tail is inserted just before the closing EOI, so the file must end with one.
        QVERIFY(whole.endsWith("\xFF\xD9"));
        const auto before = [&](const QByteArray& tail) { return whole.chopped(2) + tail + "\xFF\xD9"; };
        QTest::newRow("as written") << whole;
        QTest::newRow("a second SOI") << before(QByteArray("\xFF\xD8", 2));
        QTest::newRow("a second SOF") << before(QByteArray("\xFF\xC0\x00\x11\x08\x00\x10\x00\x10\x03"
                                                           "\x01\x22\x00\x02\x11\x01\x03\x11\x01",
                                                           19));
        QTest::newRow("a second SOS") << before(QByteArray("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10));
        QTest::newRow("a bad DHT") << before(QByteArray("\xFF\xC4\x00\x03\x1F", 5));
        QTest::newRow("a bad DQT") << before(QByteArray("\xFF\xDB\x00\x04\x05\x01", 6));
        QTest::newRow("a bad DRI") << before(QByteArray("\xFF\xDD\x00\x03\x00", 5));
        QTest::newRow("an unknown marker") << before(QByteArray("\xFF\x4A\x00\x04\x00\x00", 6));
        QTest::newRow("a comment") << before(QByteArray("\xFF\xFE\x00\x05"
                                                        "abc",
                                                        7));
        QTest::newRow("no EOI") << whole.chopped(2);
        QTest::newRow("bytes after EOI") << whole + QByteArray(100, 'x');
    }

    void theTailAfterTheLastScanIsReadAsTheReaderReadsIt() {
        QFETCH(QByteArray, bytes);
        const QImage own = ReaderImage(bytes);
        QImage decoded;
        QByteArray format;
        QString reason;
        // DecodePictureNow must succeed exactly when the reader does; the two direct decoders may
        // decline, but anything they accept must equal the reader's image.
        QCOMPARE(DecodePictureNow(bytes, &decoded, &format, &reason), !own.isNull());
        if (!own.isNull()) QVERIFY(decoded == own);
        QImage direct;
        if (DecodeJpegInHalves(bytes, &direct)) QVERIFY(!own.isNull() && direct == own);
        if (DecodeJpegWithoutQt(bytes, &direct)) QVERIFY(!own.isNull() && direct == own);
    }

    // The fewest eighths whose decode still covers the picture fitted
    // within the bound.
    void shownEighths_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("bound");
        QTest::addColumn<int>("eighths");
        QTest::newRow("no bound") << QSize(4000, 3000) << QSize() << 8;
        QTest::newRow("fits") << QSize(1200, 900) << QSize(1280, 1024) << 8;
        // The bound fits 4000x3000 to 1280x960; 2/8 gives 1000x750, too small, and 3/8 gives
        // 1500x1125, the fewest that cover.
        QTest::newRow("4000x3000 on 1280x1024") << QSize(4000, 3000) << QSize(1280, 1024) << 3;
        QTest::newRow("4000x3000 on 640x480") << QSize(4000, 3000) << QSize(640, 480) << 2;
        QTest::newRow("8000x6000 on 1280x1024") << QSize(8000, 6000) << QSize(1280, 1024) << 2;
        QTest::newRow("6000x4000 on 2560x1600") << QSize(6000, 4000) << QSize(2560, 1600) << 4;
        // Fitted, the picture is 360x1080, and even 1/8, at 375x1125, covers it.
        QTest::newRow("tall 3000x9000 on 1920x1080") << QSize(3000, 9000) << QSize(1920, 1080) << 1;
        QTest::newRow("under two megapixels") << QSize(1600, 1200) << QSize(640, 480) << 8;
    }
    void shownEighths() {
        QFETCH(QSize, picture);
        QFETCH(QSize, bound);
        QFETCH(int, eighths);
        QCOMPARE(ShownEighths(picture, bound), eighths);
        // An empty bound fits the picture to itself.
        const QSize shown = picture.scaled(bound.isEmpty() ? picture : bound, Qt::KeepAspectRatio);
        const QSize decoded = EighthsSize(picture, eighths);
        // The picture's own size caps the check, since a picture smaller than the bound is not
        // enlarged.
        QVERIFY(decoded.width() >= std::min(shown.width(), picture.width()));
        QVERIFY(decoded.height() >= std::min(shown.height(), picture.height()));
    }

    // A large JPEG decoded smaller, on two cores, is libjpeg's scaled decode
    // in one pass, pixel for pixel; DecodePicture decodes within the shown
    // bound and gives the picture's own size.
    void decodedAtEighthsInHalves_data() {
        QTest::addColumn<int>("eighths");
        QTest::newRow("1/8") << 1;
        QTest::newRow("3/8") << 3;
        QTest::newRow("1/2") << 4;
        QTest::newRow("7/8") << 7;
    }
    void decodedAtEighthsInHalves() {
        QFETCH(int, eighths);
        const QByteArray bytes = Encode(Encoding());
        const QImage one = OnePass(bytes, eighths);
        // EighthsSize must round as libjpeg does, or the pixel comparisons below would fail on
        // size.
        QCOMPARE(one.size(), EighthsSize(QSize(2501, 1203), eighths));
        QImage halves;
        QVERIFY(DecodeJpegInHalves(bytes, &halves, eighths));
        QVERIFY(halves == one);
        const QSize bound = one.size();
        // One's own size as the bound must lead back to the same eighths, so the decodes below run
        // at that scale.
        QCOMPARE(ShownEighths(QSize(2501, 1203), bound), eighths);
        QImage ahead;
        // The bound is handed over as a function, which the decoder calls for the size to fit.
        QVERIFY(DecodeJpegWithoutQt(bytes, &ahead, [bound] { return bound; }));
        QVERIFY(ahead == one);
        SetShownBound(bound);
        QImage shown;
        QByteArray format;
        QString reason;
        QSize own;
        const bool decoded = DecodePictureNow(bytes, &shown, &format, &reason, &own);
        QImage whole;
        const bool wholeDecoded = DecodePictureWhole(bytes, &whole, &format, &reason);
        // Cleared before any check, so a failing check cannot leave a bound that later decodes
        // would read.
        SetShownBound(QSize());
        QVERIFY(decoded && wholeDecoded);
        QVERIFY(shown == one);
        // Though decoded smaller, the picture's own size is reported in full.
        QCOMPARE(own, QSize(2501, 1203));
        // DecodePictureWhole ignores the shown bound and matches the reader at full size.
        QVERIFY(whole == ReaderImage(bytes));
    }

    // Files the halves leave to Qt's reader are decoded within the bound too.
    void theReaderDecodesWithinTheBound() {
        // Progressive files are declined by the halves, so this decode goes through Qt's reader.
        Encoding progressive;
        progressive.progressive = true;
        const QByteArray bytes = Encode(progressive);
        SetShownBound(QSize(640, 480));
        QImage shown;
        QByteArray format;
        QString reason;
        QSize own;
        const bool decoded = DecodePictureNow(bytes, &shown, &format, &reason, &own);
        SetShownBound(QSize());
        QVERIFY2(decoded, qPrintable(reason));
        QCOMPARE(shown.size(),
                 EighthsSize(QSize(2501, 1203), ShownEighths(QSize(2501, 1203), QSize(640, 480))));
        QCOMPARE(own, QSize(2501, 1203));
    }

    // Start-up's decode of any size gives the reader's image as well.
    void withoutQtAnySizeDecodesAsTheReader() {
        // A size the halves decline, yet the no-Qt decode still takes it.
        Encoding small;
        small.width = 333;
        small.height = 201;
        const QByteArray bytes = Encode(small);
        QImage direct;
        QVERIFY(DecodeJpegWithoutQt(bytes, &direct));
        QVERIFY(direct == ReaderImage(bytes));
    }

    void decodesAsTheReader() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, inHalves);
        QImage halves;
        QCOMPARE(DecodeJpegInHalves(bytes, &halves), inHalves);
        // A declined file leaves the output image null.
        QCOMPARE(halves.isNull(), !inHalves);

        QImage decoded;
        QByteArray format;
        QString reason;
        const QImage own = ReaderImage(bytes);
        QCOMPARE(DecodePictureNow(bytes, &decoded, &format, &reason), !own.isNull());
        if (own.isNull()) return;
        QCOMPARE(decoded.size(), own.size());
        QCOMPARE(decoded.format(), own.format());
        // Density must carry over too, which the 300 dpi row checks.
        QCOMPARE(decoded.dotsPerMeterX(), own.dotsPerMeterX());
        QCOMPARE(decoded.dotsPerMeterY(), own.dotsPerMeterY());
        QVERIFY(decoded == own);
        if (inHalves) QVERIFY(halves == own);
        // Start-up's decode splits what the halves split, to the same pixels.
        QImage ahead;
        const bool aheadDecoded = DecodeJpegWithoutQt(bytes, &ahead);
        // Every file the halves accept, the no-Qt decode must accept as well.
        if (inHalves) QVERIFY(aheadDecoded);
        if (aheadDecoded) QVERIFY(ahead == own);
    }
};

QTEST_GUILESS_MAIN(JpegHalvesTest)
#include "test_jpeg_halves.moc"

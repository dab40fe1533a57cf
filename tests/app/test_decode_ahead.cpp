/*
 * Tests DecodeAhead. start() is given a file path, a Kind and the program folder, and take() hands
 * over a decoded image only for the same bytes and size, and only once. DecodePictureNow is the
 * reference its results are compared with, and DecodePicture is checked to go on decoding by
 * itself when nothing is handed over. cleanup calls finish after every test, so no work started in
 * one test reaches the next.
 */
#include "app/DecodeAhead.h"
#include "document/picture/PictureDecoding.h"
#include "tests/document/DocumentTestFiles.h"
#include "tests/support/PuzzleFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>

using namespace tess;
using namespace tess::test;
using namespace tess::testing;

// Start-up's second thread: what it decodes must be exactly what DecodePicture
// would have given, handed over once and only for the very same bytes.
class DecodeAheadTest : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { DecodeAhead::finish(); }

    void aPuzzleAndItsBackgroundAreTakenOnce() {
        QTemporaryDir dir;
        // The trailing slash matters because every path below is built by appending a name.
        const QString appDir = dir.path() + "/";
        QDir().mkpath(appDir + "Back");
        const QByteArray back = PictureBytes(TestImage(120, 90), "JPEG");
        QVERIFY(WriteFile(appDir + "Back/sky.jpg", back));
        PuzzleSettings s;
        s.Px = 4;
        s.Py = 3;
        s.Back = appDir + "Back/sky.jpg";
        const QByteArray picture = PictureBytes(TestImage(160, 120), "JPEG");
        // PuzzleBytes packs the settings, with the background path, together with the picture into
        // one puzzle file.
        QVERIFY(WriteFile(appDir + "p.tsn", PuzzleBytes(appDir, s, picture)));

        DecodeAhead::start(appDir + "p.tsn", DecodeAhead::Kind::Puzzle, appDir);
        // Through the puzzle reader, as start-up reads it: the same picture.
        const DecodedPuzzle read = DecodePuzzle(ReadFile(appDir + "p.tsn"), appDir, PuzzleSettings());
        QCOMPARE(read.status, LoadStatus::Ok);
        QImage own;
        QByteArray format;
        QString reason;
        QVERIFY(DecodePictureNow(read.pictureBytes, &own, &format, &reason));
        QCOMPARE(read.picture, own);
        QCOMPARE(read.pictureFormat, QByteArray("jpeg"));

        QImage image;
        // The background's bytes at its 120×90 size are handed over, equal to a direct decode.
        QVERIFY(DecodeAhead::take(back, QSize(120, 90), &image));
        QVERIFY(DecodePictureNow(back, &own, &format, &reason));
        QCOMPARE(image, own);
        // Each once; other bytes never.
        QVERIFY(!DecodeAhead::take(back, QSize(120, 90), &image));
        QVERIFY(!DecodeAhead::take(read.pictureBytes, QSize(160, 120), &image));
        // These BMP bytes have the same size but differ from the JPEG bytes, so the match rests on
        // the bytes and not on the size alone.
        QVERIFY(!DecodeAhead::take(PictureBytes(TestImage(120, 90), "BMP"), QSize(120, 90), &image));
    }

    // Only libjpeg runs ahead: a picture of another format is left for
    // DecodePicture, which decodes it as ever.
    void onlyJpegsAreDecodedAhead_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("ahead");
        QTest::newRow("JPEG") << QByteArray("JPEG") << true;
        QTest::newRow("BMP") << QByteArray("BMP") << false;
    }

    void onlyJpegsAreDecodedAhead() {
        QFETCH(QByteArray, format);
        QFETCH(bool, ahead);
        QTemporaryDir dir;
        const QString appDir = dir.path() + "/";
        const QByteArray bytes = PictureBytes(TestImage(64, 48), format.constData());
        QVERIFY(WriteFile(appDir + "p.pic", bytes));
        // The thread's other set-up work comes first, whatever is decoded.
        static std::atomic<bool> setUp;
        // The static outlives each row, so it is reset before every start.
        setUp = false;
        DecodeAhead::start(appDir + "p.pic", DecodeAhead::Kind::Picture, appDir, [] { setUp = true; });
        QImage image;
        // Only the JPEG row gets an image from take.
        QCOMPARE(DecodeAhead::take(bytes, QSize(64, 48), &image), ahead);
        // When an image was taken, the set-up hook had already run.
        if (ahead) QVERIFY(setUp);
        QByteArray read;
        QString reason;
        // DecodePicture still decodes the bytes in both rows, to 64×48.
        QVERIFY(DecodePicture(bytes, &image, &read, &reason));
        QCOMPARE(image.size(), QSize(64, 48));
    }

    void aPictureThatDoesNotDecodeGivesTheSameRefusal() {
        QTemporaryDir dir;
        const QString appDir = dir.path() + "/";
        QByteArray broken = PictureBytes(TestImage(64, 64), "BMP");
        // Cut to 40 bytes so the picture cannot decode.
        broken.truncate(40);
        QVERIFY(WriteFile(appDir + "broken.bmp", broken));
        DecodeAhead::start(appDir + "broken.bmp", DecodeAhead::Kind::Picture, appDir);
        QImage image;
        QByteArray format;
        QString reason;
        QCOMPARE(DecodePicture(broken, &image, &format, &reason), false);
        QString own;
        QImage ownImage;
        QVERIFY(!DecodePictureNow(broken, &ownImage, &format, &own));
        // The refusal text is the same as the one DecodePictureNow gives for the same bytes.
        QCOMPARE(reason, own);
    }

    // Nothing to read ahead, or start-up already over: DecodePicture decodes
    // by itself and never waits.
    void withNothingReadAheadDecodePictureDecodesItself_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("finishFirst");
        QTest::newRow("missing puzzle") << "none.tsn" << false;
        QTest::newRow("not a puzzle") << "text.tsn" << false;
        // The picture is real, but finish runs before take, so nothing is handed over.
        QTest::newRow("after start-up") << "p.bmp" << true;
    }

    void withNothingReadAheadDecodePictureDecodesItself() {
        QFETCH(QString, file);
        QFETCH(bool, finishFirst);
        QTemporaryDir dir;
        const QString appDir = dir.path() + "/";
        QVERIFY(WriteFile(appDir + "text.tsn", "not a puzzle at all"));
        const QByteArray bmp = PictureBytes(TestImage(50, 40), "BMP");
        QVERIFY(WriteFile(appDir + "p.bmp", bmp));
        DecodeAhead::start(appDir + file,
                           file.endsWith(".bmp") ? DecodeAhead::Kind::Picture : DecodeAhead::Kind::Puzzle,
                           appDir);
        if (finishFirst) DecodeAhead::finish();
        QImage image;
        QByteArray format;
        QString reason;
        // In every row take gives nothing, yet DecodePicture below still succeeds on its own.
        QVERIFY(!DecodeAhead::take(bmp, QSize(50, 40), &image));
        QVERIFY(DecodePicture(bmp, &image, &format, &reason));
        QCOMPARE(image.size(), QSize(50, 40));
    }
};

// The tests need no GUI, so QtTest runs them under a core application.
QTEST_GUILESS_MAIN(DecodeAheadTest)
#include "test_decode_ahead.moc"

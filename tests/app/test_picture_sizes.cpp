// A large photo is decoded no larger than the screens show it, while the
// board is laid out by the picture's own size, and the picture is decoded
// whole where it is shown at its own size.

#include "app/DecodeAhead.h"
#include "document/picture/PictureDecoding.h"
#include "tests/document/DocumentTestFiles.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"
#include "tests/support/PuzzleFiles.h"

#include <QTest>

using namespace tess;
using namespace tess::test;
using namespace tess::testing;

class PictureSizesTest : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() {
        DecodeAhead::finish();
        SetShownBound(QSize());
    }

    void aLargePhotoIsDecodedAtItsShownSize() {
        GameRig rig;
        rig.game->startUp({});
        Game& g = *rig.game;
        PuzzleSettings s;
        s.Px = 4;
        s.Py = 3;
        const QByteArray jpeg = PictureBytes(TestImage(2400, 1800), "JPEG");
        const QString path = rig.appDir() + "photo.tsn";
        QVERIFY(WriteFile(path, PuzzleBytes(rig.appDir(), s, jpeg)));

        g.LoadPuzzleFile(path);
        QCOMPARE(TestView(g).img.size(), QSize(2400, 1800));
        const BoardGeometry whole = g.geometry();

        SetShownBound(QSize(600, 600));
        g.LoadPuzzleFile(path);
        // A quarter each way covers 600 x 450, the picture fitted within the bound.
        QCOMPARE(TestView(g).img.size(), QSize(600, 450));
        QVERIFY(g.geometry() == whole);

        // A larger screen: the board's next paint shows the picture decoded
        // again for it, on the same board.
        SetShownBound(QSize(1200, 1200));
        g.Pict_Paint();
        QCOMPARE(TestView(g).img.size(), QSize(1200, 900));
        QVERIFY(g.geometry() == whole);

        // After the clear the picture is shown at its own size.
        g.BeginClear();
        g.Pict_Paint();
        QCOMPARE(TestView(g).img.size(), QSize(2400, 1800));
    }

    // Start-up's read-ahead waits for the bound and decodes within it; a
    // decode at another size than asked is not handed out.
    void theReadAheadDecodesWithinTheBound() {
        QTemporaryDir dir;
        const QString appDir = dir.path() + "/";
        const QByteArray bytes = PictureBytes(TestImage(2000, 1500), "JPEG");
        QVERIFY(WriteFile(appDir + "p.jpg", bytes));
        DecodeAhead::start(appDir + "p.jpg", DecodeAhead::Kind::Picture, appDir);
        DecodeAhead::setShownBound(QSize(500, 500));
        QImage image;
        QVERIFY(DecodeAhead::take(bytes, QSize(500, 375), &image));
        QCOMPARE(image.size(), QSize(500, 375));
        DecodeAhead::finish();
        DecodeAhead::start(appDir + "p.jpg", DecodeAhead::Kind::Picture, appDir);
        DecodeAhead::setShownBound(QSize(500, 500));
        QVERIFY(!DecodeAhead::take(bytes, QSize(2000, 1500), &image));
    }
};

QTEST_MAIN(PictureSizesTest)
#include "test_picture_sizes.moc"

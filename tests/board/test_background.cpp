/*
 * Tests Background through a decoding callback that counts its calls and returns a uniform
 * picture. The surface's own fill colour is set apart from the picture colour, so sampling one
 * pixel tells whether the picture or the plain fill is showing. The tests lay out, release and lay
 * out again, then check the surface size, its pixels and the decode count.
 */
#include "board/Background.h"

#include <QTest>

using namespace tess;

namespace {

// Two clearly different colours: kPicture fills every supplied or decoded picture, and kPlain is
// the surface's fallback fill.
const QRgb kPicture = qRgb(0, 120, 200);
const QRgb kPlain = qRgb(200, 0, 200);

QImage Plain(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kPicture);
    return image;
}

} // namespace

// The background on its own, with a decoder that counts its calls: the
// picture is decoded again only after it was let go, and only when there is
// a background to show.
class BackgroundTest : public QObject {
    Q_OBJECT
  private slots:
    void aReleasedPictureIsDecodedAgainOnce() {
        int decoded = 0;
        Background back([&](const QByteArray&) {
            ++decoded;
            return Plain(600, 600);
        });
        back.surface().setBackground(QColor(kPlain));
        PuzzleSettings s;
        s.Back = QStringLiteral("back.bmp");
        s.BackMode = 2;
        back.setPicture(Plain(600, 600), QByteArray("bytes"));
        // With a file named and BackMode 2, the 600 x 600 picture yields a surface of exactly the
        // requested 200 x 100, with picture pixels at the corner.
        back.layOut(s, 200, 100);
        QCOMPARE(back.surface().width(), 200);
        QCOMPARE(back.surface().height(), 100);
        QCOMPARE(back.surface().image().pixel(0, 0), kPicture);
        QVERIFY(!back.plain());
        // After release the picture is gone but its bytes remain. The first layOut decodes them,
        // and the second must reuse that result, so decoded ends at 1.
        back.release();
        QVERIFY(back.picture().isNull());
        back.layOut(s, 200, 100);
        back.layOut(s, 200, 100);
        QCOMPARE(decoded, 1);
        QCOMPARE(back.surface().image().pixel(0, 0), kPicture);
    }

    void noBackgroundLeavesThePlainColourAlone() {
        int decoded = 0;
        Background back([&](const QByteArray&) {
            ++decoded;
            return QImage();
        });
        back.surface().setBackground(QColor(kPlain));
        back.setPicture(Plain(600, 600), QByteArray("bytes"));
        back.release();
        // Default settings name no background, so a pending layOut must clear pending without
        // decoding and leave a 1 x 1 surface of the plain colour.
        back.setPending();
        back.layOut(PuzzleSettings(), 120, 120);
        QVERIFY(!back.pending());
        QCOMPARE(decoded, 0);
        QVERIFY(back.plain());
        QCOMPARE(back.surface().image().size(), QSize(1, 1));
        QCOMPARE(back.surface().image().pixel(0, 0), kPlain);
    }
};

QTEST_MAIN(BackgroundTest)
#include "test_background.moc"

// The board's pixels at a device pixel ratio of 1, bit for bit, for a table
// of modes and boards: the checksums were taken from the drawing as it stood
// before the surfaces learnt about device pixels, so that any later change to
// the drawing shows here first.

#include "app/CursorFrame.h"
#include "app/Magnifier.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"

#include <QCryptographicHash>
#include <QFont>
#include <QPainter>
#include <QTest>

using namespace tess;
using namespace tess::test;

namespace {

// A picture with detail everywhere: every pixel tells where it came from.
QImage Photo(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 7 + y) & 255, (y * 5 + x / 3) & 255, ((x ^ y) * 3) & 255));
    return img;
}

QString WriteBackground(const QString& dir, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x & 255, y & 255, (x + y) & 255));
    const QString path = dir + QStringLiteral("back%1x%2.bmp").arg(w).arg(h);
    img.save(path);
    return path;
}

// A game of a 4 x 4 puzzle dealt on a 480 x 480 board at a device pixel ratio.
struct RatioRig : GameRig {
    explicit RatioRig(double ratio) {
        GameTestView v = TestView(*game);
        v.img = Photo(320, 240);
        v.settings.Px = 4;
        v.settings.Py = 4;
        game->setDevicePixelRatio(ratio);
        v.pict.resize(480, 480);
        game->StartGame(false);
    }
    QPoint centre(int col, int row) const { return CellRect(game->geometry(), col, row).center(); }
};

QByteArray Checksum(const QImage& img) {
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (int y = 0; y < img.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(img.constScanLine(y)), img.width() * 4));
    return hash.result().toHex().left(16);
}

// What a row of the table sets up besides the mode.
enum Extra { Plain = 0, Blind = 1, Groups = 2, Outlines = 4, Message = 8, Thick = 16, Animation = 32 };

} // namespace

class BoardPixelsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    }

    void ratioOneBitForBit_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("grid");
        QTest::addColumn<int>("surface");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("extra");
        QTest::addColumn<QSize>("back"); // empty: no background picture
        QTest::addColumn<int>("backMode");
        QTest::addColumn<QByteArray>("sum");
        const QSize none;
        const int play = int(GameMode::Play);
        QTest::newRow("play 4x4") << QSize(320, 240) << QSize(4, 4) << 480 << play << int(Plain) << none << 0
                                  << QByteArray("a71ddce40356c7ad");
        QTest::newRow("play 16x16 large picture")
            << QSize(1200, 900) << QSize(16, 16) << 600 << play << int(Plain) << none << 0
            << QByteArray("cd0f86d19152de25");
        QTest::newRow("play wide margin") << QSize(600, 200) << QSize(16, 16) << 575 << play << int(Plain)
                                          << none << 0 << QByteArray("24be02902c83e3c5");
        QTest::newRow("play blind and groups")
            << QSize(320, 240) << QSize(5, 4) << 480 << play << int(Blind | Groups) << none << 0
            << QByteArray("a560238956cb52a7");
        QTest::newRow("play outlines")
            << QSize(320, 240) << QSize(4, 4) << 480 << play << int(Outlines | Groups) << none << 0
            << QByteArray("6eccf00e34f095d9");
        QTest::newRow("dialog") << QSize(320, 240) << QSize(4, 4) << 480 << int(GameMode::Dialog)
                                << int(Plain) << QSize(640, 400) << 0 << QByteArray("29f74f0d4b86f986");
        QTest::newRow("view") << QSize(320, 240) << QSize(4, 3) << 480 << int(GameMode::View) << int(Blind)
                              << none << 0 << QByteArray("578dc5e4c1209448");
        QTest::newRow("edit") << QSize(320, 240) << QSize(4, 3) << 480 << int(GameMode::Edit)
                              << int(Groups | Blind) << none << 0 << QByteArray("5c963070862ca144");
        QTest::newRow("edit blind") << QSize(320, 240) << QSize(4, 3) << 480 << int(GameMode::EditBlind)
                                    << int(Blind) << none << 0 << QByteArray("d5c20ebe5c26560c");
        QTest::newRow("edit connect") << QSize(320, 240) << QSize(4, 3) << 480 << int(GameMode::EditConnect)
                                      << int(Groups) << none << 0 << QByteArray("6bdfc81adcf2f53c");
        QTest::newRow("cleared with message")
            << QSize(320, 240) << QSize(4, 4) << 480 << int(GameMode::Cleared) << int(Message) << none << 0
            << QByteArray("ba8b7a0dd39ab612");
        QTest::newRow("clear animation frame")
            << QSize(1200, 900) << QSize(6, 6) << 480 << int(GameMode::Cleared) << int(Animation)
            << QSize(640, 400) << 0 << QByteArray("f1e96b047dfe16c7");
        QTest::newRow("edit text thick")
            << QSize(320, 240) << QSize(4, 4) << 480 << int(GameMode::EditText) << int(Message | Thick)
            << none << 0 << QByteArray("e52acd5d71a8cdb8");
        QTest::newRow("background automatic tiled")
            << QSize(320, 240) << QSize(4, 4) << 480 << play << int(Plain) << QSize(200, 150) << 0
            << QByteArray("6e7b47ec35aac845");
        QTest::newRow("background centred")
            << QSize(320, 240) << QSize(4, 4) << 480 << int(GameMode::View) << int(Plain) << QSize(700, 500)
            << 1 << QByteArray("690b5b0454cf4070");
        QTest::newRow("background stretched") << QSize(320, 240) << QSize(3, 3) << 480 << play << int(Plain)
                                              << QSize(300, 170) << 2 << QByteArray("67ab45ae900418ae");
        QTest::newRow("background tiled") << QSize(600, 200) << QSize(16, 16) << 575 << play << int(Plain)
                                          << QSize(90, 70) << 3 << QByteArray("aa7e40bff20796ed");
    }

    void ratioOneBitForBit() {
        QFETCH(QSize, picture);
        QFETCH(QSize, grid);
        QFETCH(int, surface);
        QFETCH(int, mode);
        QFETCH(int, extra);
        QFETCH(QSize, back);
        QFETCH(int, backMode);
        QFETCH(QByteArray, sum);
        GameRig rig;
        Game& g = *rig.game;
        GameTestView v = TestView(g);
        v.img = Photo(picture.width(), picture.height());
        v.settings.Px = grid.width();
        v.settings.Py = grid.height();
        v.settings.FC1 = 0x0000FF;
        v.settings.FC2 = 0xFF8000;
        if (back.isValid()) v.settings.Back = WriteBackground(rig.appDir(), back.width(), back.height());
        v.settings.BackMode = backMode;
        if (extra & Blind) {
            v.settings.BlindTable(0, 1) = 1;
            v.settings.BlindTable(1, 2) = 1;
            v.settings.BlindNo = 2;
        }
        if (extra & Groups) {
            v.settings.ConnectTable(0, 0) = v.settings.ConnectTable(0, 1) = 1;
            v.settings.ConnectTable(1, 0) = v.settings.ConnectTable(1, 1) = 1;
            v.settings.ConnectTable(2, 2) = v.settings.ConnectTable(2, 3) = 2;
        }
        if (extra & Message) {
            v.settings.TextFlg = true;
            v.settings.MessageText = QStringLiteral("おめでとう\r\n\r\nClear!");
            v.settings.TextPattern = extra & Thick ? 3 : 2;
            v.settings.TextTrim = extra & Thick ? 1 : 0;
            v.settings.TextColor1 = 0x40E0FF;
            v.settings.TextColor2 = 0x200000;
            v.textChecked = true;
        }
        if (extra & Outlines) g.setStrongOutlines(true);
        v.pict.resize(surface, surface);
        g.StartGame(false);
        v.mode = GameMode(mode);
        if (extra & Animation) {
            v.clearFrame = 12;
            g.clearTick();
        } else {
            g.Pict_Paint();
        }
        const QByteArray actual = Checksum(g.boardSurface().image());
        QCOMPARE(actual, sum);
    }

    // The board's geometry is logical: the same deal, and the same clicks
    // pick up the same groups, at every ratio.
    void sameCellsAtEveryRatio() {
        QList<QList<int>> picked;
        for (const double ratio : {1.0, 1.5, 2.0}) {
            RatioRig rig(ratio);
            Game& g = *rig.game;
            QCOMPARE(g.boardSurface().image().size(), (QSizeF(480, 480) * ratio).toSize());
            QList<int> seen;
            for (int row = 0; row < g.geometry().BoardRows; ++row)
                for (int col = 0; col < g.geometry().BoardCols; ++col) {
                    const QPoint at = rig.centre(col, row) + QPoint(col % 3 - 1, row % 3 - 1) * 7;
                    g.mousePress(1, 0, at.x(), at.y());
                    seen << g.heldGroup().count << g.heldGroup().col << g.heldGroup().row;
                    g.mouseRelease(1, 0, at.x(), at.y());
                }
            picked << seen;
        }
        QCOMPARE(picked[1], picked[0]);
        QCOMPARE(picked[2], picked[0]);
    }

    // A window dragged to a screen of another density and back draws the
    // board again at each; back at 1 it is the board it was.
    void ratioChangesWhileRunning() {
        RatioRig rig(1.0);
        Game& g = *rig.game;
        const QByteArray before = Checksum(g.boardSurface().image());
        g.setDevicePixelRatio(2.0);
        QCOMPARE(g.boardSurface().image().size(), QSize(960, 960));
        QCOMPARE(g.background().surface().ratio(), 2.0);
        QCOMPARE(g.boardSurface().width(), 480);
        g.setDevicePixelRatio(1.25);
        QCOMPARE(g.boardSurface().image().size(), QSize(600, 600));
        g.setDevicePixelRatio(1.0);
        QCOMPARE(Checksum(g.boardSurface().image()), before);
    }

    // The keys' cursor and the lens are drawn on the cells' own device
    // pixels: the cursor's outer ring starts on the cell's first device
    // pixel, and the lens shows the cell's device pixels with the ring just
    // outside them.
    void cursorAndLensOnTheCells_data() {
        QTest::addColumn<double>("ratio");
        QTest::newRow("1") << 1.0;
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2") << 2.0;
    }
    void cursorAndLensOnTheCells() {
        QFETCH(double, ratio);
        RatioRig rig(ratio);
        const QImage& board = rig.game->boardSurface().image();
        const QRect cell = CellRect(rig.game->geometry(), 3, 4);
        const QRect d = DeviceRect(cell, ratio);
        QImage shown = board.copy();
        {
            QPainter p(&shown);
            CursorFrame().draw(p, cell, ratio);
        }
        QCOMPARE(shown.pixel(d.topLeft()), qRgb(0, 0, 0));
        QCOMPARE(shown.pixel(d.bottomRight()), qRgb(0, 0, 0));
        QCOMPARE(shown.pixel(d.left() + DeviceEdge(2, ratio), d.center().y()), qRgb(255, 255, 255));
        QCOMPARE(shown.pixel(d.topLeft() - QPoint(1, 1)), board.pixel(d.topLeft() - QPoint(1, 1)));
        QCOMPARE(shown.pixel(d.center()), board.pixel(d.center()));

        Magnifier lens;
        lens.follow(QRect(0, 0, 480, 480), cell.center(), cell);
        QVERIFY(lens.shown());
        shown = board.copy();
        {
            QPainter p(&shown);
            lens.paint(p, board, ratio);
        }
        const QRect source = DeviceRect(lens.source(), ratio);
        const QPoint inLens = DeviceRect(lens.lens(), ratio).topLeft() + (d.topLeft() - source.topLeft()) * 2;
        QCOMPARE(shown.pixel(inLens + QPoint(1, d.height())),
                 board.pixel(d.topLeft() + QPoint(0, d.height() / 2)));
        QCOMPARE(shown.pixel(inLens + QPoint(-1, d.height())), qRgb(255, 255, 255));
        QCOMPARE(shown.pixel(inLens + QPoint(d.width() * 2 - 1, d.height() * 2 - 1)),
                 board.pixel(d.bottomRight()));
    }
};

QTEST_MAIN(BoardPixelsTest)
#include "test_board_pixels.moc"

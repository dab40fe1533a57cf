#include "board/Background.h"
#include "board/Render.h"

#include <QFont>
#include <QTest>
#include <cmath>

using namespace tess;

namespace {

const QRgb kGreen = qRgb(0, 160, 0);
const QRgb kRed = qRgb(255, 0, 0);      // FC1 0x0000FF
const QRgb kBlue = qRgb(0, 0, 255);     // FC2 0xFF0000
const QRgb kGround = qRgb(200, 0, 200); // the background surface

// A board of 200 x 200 pixels laid out for a plain green 40 x 40 picture.
struct Scene {
    PuzzleSettings s;
    BoardGeometry geo;
    Board board;
    QImage picture;
    QImage faces{192, 32, QImage::Format_RGB32};
    Surface pict;
    Background back{Background::Decoder()};
    BoardPainter painter{pict, back};

    explicit Scene(int px = 2, int py = 2, int size = 200, QSize pictureSize = QSize(40, 40),
                   double ratio = 1)
        : picture(pictureSize, QImage::Format_RGB32) {
        picture.fill(kGreen);
        faces.fill(Qt::yellow);
        s.Px = px;
        s.Py = py;
        s.FC1 = 0x0000FF;
        s.FC2 = 0xFF0000;
        LayoutBoard(geo, LayoutInput{picture.width(), picture.height(), 15, 15, px, py, size, size});
        pict.resize(size, size, ratio);
        back.surface().setBackground(QColor(kGround));
        back.surface().resize(size, size, ratio);
    }
    BoardView view() const { return BoardView{s, geo, board, picture, faces}; }
    QRgb at(int x, int y) const { return pict.image().pixel(x, y); }
    int left(int col) const { return geo.BoardLeft + col * geo.CellW; }
    int top(int row) const { return geo.BoardTop + row * geo.CellH; }
};

} // namespace

class RenderTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    }

    void frameLinesOnlyBetweenUnjoinedCells() {
        Scene sc;
        sc.board(0, 0) = BoardCell{0, 0, JoinRight};
        sc.board(0, 1) = BoardCell{1, 0, JoinLeft};
        sc.board(1, 0) = BoardCell{0, 1, 0};
        sc.painter.paintBoard(sc.view());
        const int w = sc.geo.CellW, h = sc.geo.CellH;
        const int mid = sc.top(0) + h / 2;
        QCOMPARE(sc.at(sc.left(0) + w - 1, mid), kGreen); // joined: no line between
        QCOMPARE(sc.at(sc.left(1), mid), kGreen);
        QCOMPARE(sc.at(sc.left(0), mid), kRed); // outer sides framed
        QCOMPARE(sc.at(sc.left(1) + w - 1, mid), kRed);
        QCOMPARE(sc.at(sc.left(0) + w / 2, sc.top(0) + h - 1), kRed); // above the unjoined cell
        QCOMPARE(sc.at(sc.left(0) + w / 2, sc.top(1)), kRed);
        QCOMPARE(sc.at(sc.left(2) + w / 2, sc.top(2) + h / 2), kGround); // empty cell shows the background
    }

    void selectedCellsUseTheSecondColourAndBlindFaces() {
        Scene sc;
        sc.painter.DrawCell(sc.view(), BoardCell{-1, -1, BlindFlag}, 0, 0, true);
        const int w = sc.geo.CellW, h = sc.geo.CellH;
        QCOMPARE(sc.at(sc.left(0), sc.top(0) + h / 2), kBlue);
        QCOMPARE(sc.at(sc.left(0) + w / 2, sc.top(0) + h / 2), qRgb(255, 255, 0));
    }

    void backgroundWhereTheRingDoesNotReach() {
        // 96 rows of 5 pixels leave 95 pixels over: more than two cells.
        Scene sc(16, 16, 575, QSize(600, 200));
        sc.board(0, 0) = BoardCell{0, 0, 0};
        sc.pict.setBackground(Qt::black);
        sc.pict.clear();
        sc.painter.paintBoard(sc.view());
        QCOMPARE(sc.geo.WideMargin, true);
        QCOMPARE(sc.at(sc.left(0) + 3, sc.top(0) + 2), kGreen);
        QCOMPARE(sc.at(0, 0), kGround);
        QCOMPARE(sc.at(574, 574), kGround);
        QCOMPARE(sc.at(287, 40), kGround); // above the ring
    }

    // A background with no picture is held as its colour alone; the board
    // painted over it is the very one painted over a whole surface of that
    // colour, the ring's empty cells and the ratio's device edges included.
    void plainBackgroundPaintsAsAWholeSurface_data() {
        QTest::addColumn<double>("ratio");
        QTest::newRow("1") << 1.0;
        QTest::newRow("1.5") << 1.5;
    }
    void plainBackgroundPaintsAsAWholeSurface() {
        QFETCH(double, ratio);
        Scene whole(3, 3, 200, QSize(40, 40), ratio), plain(3, 3, 200, QSize(40, 40), ratio);
        plain.back.layOut(PuzzleSettings(), 200, 200, ratio);
        QVERIFY(plain.back.plain());
        QVERIFY(plain.back.surface().image().width() <= 2);
        for (Scene* sc : {&whole, &plain}) {
            sc->board(0, 0) = BoardCell{0, 0, JoinRight};
            sc->board(0, 1) = BoardCell{1, 0, JoinLeft};
            sc->board(2, 3) = BoardCell{2, 2, 0};
            sc->pict.setBackground(Qt::black);
            sc->pict.clear();
            sc->painter.paintBoard(sc->view());
            sc->painter.DrawCell(sc->view(), BoardCell{}, 1, 2, false);
        }
        QCOMPARE(plain.at(0, 0), kGround);
        QCOMPARE(plain.pict.image(), whole.pict.image());
    }

    void groupLines_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<QRgb>>("across"); // the pixels from x + CellW - 2 to x + CellW of panel 0
        QTest::newRow("edit") << int(GameMode::Edit) << QList<QRgb>{kGreen, kRed, kGreen};
        QTest::newRow("connect") << int(GameMode::EditConnect) << QList<QRgb>{kRed, kBlue, kRed};
        QTest::newRow("view") << int(GameMode::View) << QList<QRgb>{kGreen, kGreen, kGreen};
    }
    void groupLines() {
        QFETCH(int, mode);
        QFETCH(QList<QRgb>, across);
        Scene sc(3, 2);
        sc.s.ConnectTable(0, 1) = 1; // panels (1,0) and (2,0) form a group
        sc.s.ConnectTable(0, 2) = 1;
        sc.painter.DrawPictureGrid(sc.view(), GameMode(mode));
        const int w = sc.geo.CellW, y = sc.geo.PictureTop + sc.geo.CellH / 2;
        const int x = sc.geo.PictureLeft + w - 2;
        QCOMPARE((QList<QRgb>{sc.at(x, y), sc.at(x + 1, y), sc.at(x + 2, y)}), across);
        // Inside the group there is no line.
        const int inside = sc.geo.PictureLeft + 2 * w - 1;
        QCOMPARE(sc.at(inside, y), kGreen);
        // The picture's outer edge gets no line.
        QCOMPARE(sc.at(sc.geo.PictureLeft + 3 * w - 1, y), kGreen);
    }

    void bannerColours_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("view") << int(GameMode::View) << qRgb(255, 255, 0);
        QTest::newRow("edit") << int(GameMode::Edit) << qRgb(255, 255, 255);
        QTest::newRow("blind") << int(GameMode::EditBlind) << qRgb(0, 255, 0);
        QTest::newRow("connect") << int(GameMode::EditConnect) << qRgb(0, 255, 255);
    }
    void bannerColours() {
        QFETCH(int, mode);
        QFETCH(QRgb, colour);
        Scene sc(2, 2, 600);
        sc.pict.setBackground(QColor(kGround));
        sc.pict.clear();
        sc.painter.DrawStatusBanner(GameMode(mode));
        int coloured = 0, black = 0, elsewhere = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 600; ++x) {
                const QRgb c = sc.at(x, y);
                if (c == kGround) continue;
                if (y >= 150) ++elsewhere;
                coloured += c == colour;
                black += c == qRgb(0, 0, 0);
            }
        QVERIFY(coloured > 30);
        QVERIFY(black > 30);                      // the dark edge
        QCOMPARE(elsewhere, 0);                   // all within the top quarter
        QCOMPARE(sc.pict.font().pixelSize(), 32); // 24 points at 96 dots per inch
        QVERIFY(sc.pict.font().bold());
    }

    void playPaintsNoBannerOutsideTheEditorModes() {
        Scene sc(2, 2, 600);
        sc.pict.setBackground(QColor(kGround));
        sc.pict.clear();
        sc.painter.DrawStatusBanner(GameMode::Play);
        QCOMPARE(sc.at(300, 40), kGround);
    }

    // The copy drawn from is the smallest at least as large as the target;
    // the picture itself when the target is larger.
    void ratios_data() {
        QTest::addColumn<double>("ratio");
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2") << 2.0;
    }

    // Every panel shows the picture at the device's resolution: its device
    // pixels are those of the picture scaled smoothly, as a whole, straight
    // to the device size of the cells, so that its edges are as sharp as the
    // photo's own and joined panels meet without a seam.
    void panelsSharpAtTheDeviceResolution_data() { ratios_data(); }
    void panelsSharpAtTheDeviceResolution() {
        QFETCH(double, ratio);
        Scene sc(4, 3, 400, QSize(800, 600), ratio);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                sc.picture.setPixel(x, y, qRgb((x * 13) & 255, (y * 7) & 255, (x ^ y) & 255));
        sc.painter.DrawPictureGrid(sc.view(), GameMode::View);
        const QSize cell(int(std::ceil(sc.geo.CellW * ratio)), int(std::ceil(sc.geo.CellH * ratio)));
        const QImage direct = SmoothScaled(sc.picture, QSize(cell.width() * 4, cell.height() * 3));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) {
                const QRect d =
                    sc.pict.toDevice(QRect(sc.geo.PictureLeft + c * sc.geo.CellW,
                                           sc.geo.PictureTop + r * sc.geo.CellH, sc.geo.CellW, sc.geo.CellH));
                for (int y = 0; y < d.height(); y += 3)
                    for (int x = 0; x < d.width(); ++x)
                        QCOMPARE(sc.pict.image().pixel(d.x() + x, d.y() + y),
                                 direct.pixel(c * cell.width() + x, r * cell.height() + y));
            }
        if (ratio == 2.0) {
            // Cells of whole device pixels: the picture scaled to the device size as a whole.
            const QRect area = sc.pict.toDevice(
                QRect(sc.geo.PictureLeft, sc.geo.PictureTop, 4 * sc.geo.CellW, 3 * sc.geo.CellH));
            QCOMPARE(sc.pict.image().copy(area), direct);
        }
    }

    // The frame lines and the stronger outlines lie on the cell's own device
    // edges, one logical pixel wide.
    void linesOnTheCellsDeviceEdges_data() { ratios_data(); }
    void linesOnTheCellsDeviceEdges() {
        QFETCH(double, ratio);
        Scene sc(2, 2, 200, QSize(40, 40), ratio);
        sc.painter.setStrongOutlines(true);
        sc.painter.DrawCell(sc.view(), BoardCell{0, 0, 0}, 0, 0, false);
        const QRect cell(sc.left(0), sc.top(0), sc.geo.CellW, sc.geo.CellH);
        const QRect d = sc.pict.toDevice(cell);
        const int band = BoardPainter::outlineBand(cell.width(), cell.height());
        const int y = d.center().y();
        const auto at = [&](int x) { return sc.pict.image().pixel(x, y); };
        QVERIFY(at(d.left() - 1) != kRed);
        for (int x = d.left(); x < DeviceEdge(cell.left() + 1, ratio); ++x)
            QCOMPARE(at(x), kRed);
        QCOMPARE(at(DeviceEdge(cell.left() + 1, ratio)), qRgb(255, 255, 255));
        QCOMPARE(at(DeviceEdge(cell.left() + 1 + band, ratio)), qRgb(0, 0, 0));
        QCOMPARE(at(DeviceEdge(cell.left() + 1 + 2 * band, ratio)), kGreen);
        QCOMPARE(at(d.right()), kRed);
        QCOMPARE(at(DeviceEdge(cell.right(), ratio) - 1), qRgb(255, 255, 255));
    }

    void levelsForATarget_data() {
        QTest::addColumn<QSize>("target");
        QTest::addColumn<QSize>("level");
        QTest::newRow("larger than the picture") << QSize(500, 500) << QSize(400, 300);
        QTest::newRow("the picture's size") << QSize(400, 300) << QSize(400, 300);
        QTest::newRow("just over a half") << QSize(201, 100) << QSize(400, 300);
        QTest::newRow("a half") << QSize(200, 150) << QSize(200, 150);
        QTest::newRow("between a quarter and a half") << QSize(150, 100) << QSize(200, 150);
        QTest::newRow("tiny") << QSize(10, 10) << QSize(25, 19);
    }

    void levelsForATarget() {
        QFETCH(QSize, target);
        QFETCH(QSize, level);
        QImage picture(400, 300, QImage::Format_ARGB32);
        picture.fill(qRgb(10, 200, 30));
        PictureLevels levels;
        QCOMPARE(levels.full(picture).size(), QSize(400, 300));
        QCOMPARE(levels.full(picture).format(), QImage::Format_RGB32);
        const QImage& chosen = levels.forTarget(picture, target);
        QCOMPARE(chosen.size(), level);
        QCOMPARE(chosen.pixel(chosen.width() / 2, chosen.height() / 2), qRgb(10, 200, 30));
    }
};

QTEST_MAIN(RenderTest)
#include "test_render.moc"

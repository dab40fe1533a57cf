// The board's pixels at a device pixel ratio of 1, bit for bit, for a table
// of modes and boards: the checksums were taken from the drawing as it stood
// before the surfaces learnt about device pixels, and taken again once when
// pictures came to be reduced by averaging rather than by picking pixels, so
// that any later change to the drawing shows here first.

#include "app/CursorFrame.h"
#include "app/Magnifier.h"
#include "board/Artwork.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"

#include <QCryptographicHash>
#include <QFont>
#include <QPainter>
#include <QSet>
#include <QTest>
#include <cmath>
#include <vector>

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

// Fine lines a picture reduced by taking single pixels breaks up: diagonal
// lines 21 pixels apart and rings 13 apart, each 3 pixels wide, black on
// white inside a black border.
QImage FineLines(int side) {
    QImage img(side, side, QImage::Format_RGB32);
    const double centre = side / 2.0;
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const bool border = x < 12 || y < 12 || x >= side - 12 || y >= side - 12;
            const bool diagonal = (x + y) % 21 < 3;
            const bool ring = std::fmod(std::hypot(x + 0.5 - centre, y + 0.5 - centre), 13.0) < 3.0;
            line[x] = border || diagonal || ring ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        }
    }
    return img;
}

// The weights of the source pixels each of n target pixels covers when
// `from` pixels are reduced to n: the share of the pixel inside the target's span.
std::vector<std::vector<std::pair<int, double>>> Coverage(int from, int n) {
    std::vector<std::vector<std::pair<int, double>>> all{std::size_t(n)};
    const double k = double(from) / n;
    for (int i = 0; i < n; ++i) {
        const double a = i * k, b = (i + 1) * k;
        for (int s = int(std::floor(a)); s < std::min(from, int(std::ceil(b))); ++s) {
            const double w = std::min(b, s + 1.0) - std::max(a, double(s));
            if (w > 0) all[std::size_t(i)].push_back({s, w / k});
        }
    }
    return all;
}

// The picture reduced to size by exact area averaging: the reference a
// photo viewer's drawing is held against.
QImage AreaAveraged(const QImage& picture, QSize size) {
    const auto columns = Coverage(picture.width(), size.width());
    const auto rows = Coverage(picture.height(), size.height());
    QImage out(size, QImage::Format_RGB32);
    std::vector<double> sum(std::size_t(size.width()) * 3);
    for (int y = 0; y < size.height(); ++y) {
        std::fill(sum.begin(), sum.end(), 0.0);
        for (const auto& [sy, wy] : rows[std::size_t(y)]) {
            const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(sy));
            for (int x = 0; x < size.width(); ++x)
                for (const auto& [sx, wx] : columns[std::size_t(x)]) {
                    const QRgb p = in[sx];
                    sum[std::size_t(x) * 3] += wx * wy * qRed(p);
                    sum[std::size_t(x) * 3 + 1] += wx * wy * qGreen(p);
                    sum[std::size_t(x) * 3 + 2] += wx * wy * qBlue(p);
                }
        }
        for (int x = 0; x < size.width(); ++x) {
            const auto at = [&](int c) { return int(std::lround(sum[std::size_t(x) * 3 + std::size_t(c)])); };
            out.setPixel(x, y, qRgb(at(0), at(1), at(2)));
        }
    }
    return out;
}

// The squared differences of the colours of a rectangle of a against the
// same-sized one of b, added to sum, with their number.
void AddSquares(const QImage& a, QPoint atA, const QImage& b, const QRect& inB, double& sum, qint64& count) {
    for (int y = 0; y < inB.height(); ++y)
        for (int x = 0; x < inB.width(); ++x) {
            const QRgb p = a.pixel(atA.x() + x, atA.y() + y), q = b.pixel(inB.x() + x, inB.y() + y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                sum += double(d) * d;
            count += 3;
        }
}

double Psnr(double squares, qint64 count) {
    return squares == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 * double(count) / squares);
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
                                  << QByteArray("751489deab5f5a4f");
        QTest::newRow("play 16x16 large picture")
            << QSize(1200, 900) << QSize(16, 16) << 600 << play << int(Plain) << none << 0
            << QByteArray("50faa4cc483be7d8");
        QTest::newRow("play wide margin") << QSize(600, 200) << QSize(16, 16) << 575 << play << int(Plain)
                                          << none << 0 << QByteArray("2d9754edfbc083d5");
        QTest::newRow("play blind and groups")
            << QSize(320, 240) << QSize(5, 4) << 480 << play << int(Blind | Groups) << none << 0
            << QByteArray("d3db391434afea45");
        QTest::newRow("play outlines")
            << QSize(320, 240) << QSize(4, 4) << 480 << play << int(Outlines | Groups) << none << 0
            << QByteArray("20c23a71c9f6ca11");
        QTest::newRow("dialog") << QSize(320, 240) << QSize(4, 4) << 480 << int(GameMode::Dialog)
                                << int(Plain) << QSize(640, 400) << 0 << QByteArray("94fb21d953c3bfa4");
        QTest::newRow("view") << QSize(320, 240) << QSize(4, 3) << 480 << int(GameMode::View) << int(Blind)
                              << none << 0 << QByteArray("dd203519ef82c424");
        QTest::newRow("edit") << QSize(320, 240) << QSize(4, 3) << 480 << int(GameMode::Edit)
                              << int(Groups | Blind) << none << 0 << QByteArray("fd18dd9e0fa5b62f");
        QTest::newRow("edit blind") << QSize(320, 240) << QSize(4, 3) << 480 << int(GameMode::EditBlind)
                                    << int(Blind) << none << 0 << QByteArray("904077b1de78040e");
        QTest::newRow("edit connect") << QSize(320, 240) << QSize(4, 3) << 480 << int(GameMode::EditConnect)
                                      << int(Groups) << none << 0 << QByteArray("487841cf34613640");
        QTest::newRow("cleared with message")
            << QSize(320, 240) << QSize(4, 4) << 480 << int(GameMode::Cleared) << int(Message) << none << 0
            << QByteArray("e6254272b5198324");
        QTest::newRow("clear animation frame")
            << QSize(1200, 900) << QSize(6, 6) << 480 << int(GameMode::Cleared) << int(Animation)
            << QSize(640, 400) << 0 << QByteArray("03ca12aa296fccb3");
        QTest::newRow("edit text thick")
            << QSize(320, 240) << QSize(4, 4) << 480 << int(GameMode::EditText) << int(Message | Thick)
            << none << 0 << QByteArray("127187ba5bbcf6a2");
        QTest::newRow("background automatic tiled")
            << QSize(320, 240) << QSize(4, 4) << 480 << play << int(Plain) << QSize(200, 150) << 0
            << QByteArray("9488a2f81b35a809");
        QTest::newRow("background centred")
            << QSize(320, 240) << QSize(4, 4) << 480 << int(GameMode::View) << int(Plain) << QSize(700, 500)
            << 1 << QByteArray("94e2b497cae3d7e7");
        QTest::newRow("background stretched") << QSize(320, 240) << QSize(3, 3) << 480 << play << int(Plain)
                                              << QSize(300, 170) << 2 << QByteArray("838ed0af18d751fe");
        QTest::newRow("background tiled") << QSize(600, 200) << QSize(16, 16) << 575 << play << int(Plain)
                                          << QSize(90, 70) << 3 << QByteArray("19ef27273a1b5d87");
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

    // A picture of fine lines, as the game shows it whole in View and as
    // the panels of the dealt board show it, is the picture reduced by
    // averaging, within the rounding of the cells: taking single pixels
    // breaks its lines up, far below 20 dB.
    void fineLinesStayWhole_data() {
        QTest::addColumn<int>("surface");
        QTest::addColumn<int>("grid");
        QTest::newRow("3x3 on 480") << 480 << 3;
        QTest::newRow("3x3 on 720") << 720 << 3;
        QTest::newRow("7x7 on 600") << 600 << 7;
    }
    void fineLinesStayWhole() {
        QFETCH(int, surface);
        QFETCH(int, grid);
        GameRig rig;
        Game& g = *rig.game;
        GameTestView v = TestView(g);
        v.img = FineLines(1800);
        v.settings.Px = grid;
        v.settings.Py = grid;
        v.pict.resize(surface, surface);
        g.StartGame(false);
        const BoardGeometry& geo = g.geometry();
        const QImage reference = AreaAveraged(v.img, QSize(geo.CellW * grid, geo.CellH * grid));

        v.mode = GameMode::View;
        g.Pict_Paint();
        double squares = 0;
        qint64 count = 0;
        AddSquares(g.boardSurface().image(), QPoint(geo.PictureLeft, geo.PictureTop), reference,
                   reference.rect(), squares, count);
        const double view = Psnr(squares, count);
        QVERIFY2(view >= 20, qPrintable(QString::number(view)));

        // The panels inside their frame lines, wherever the deal put them.
        v.mode = GameMode::Play;
        g.Pict_Paint();
        squares = 0;
        count = 0;
        for (int row = 0; row < geo.BoardRows; ++row)
            for (int col = 0; col < geo.BoardCols; ++col) {
                const BoardCell cell = v.board(row, col);
                if (cell.isEmpty() || cell.flags > 15) continue;
                const QRect inside(cell.srcCol * geo.CellW + 1, cell.srcRow * geo.CellH + 1, geo.CellW - 2,
                                   geo.CellH - 2);
                AddSquares(g.boardSurface().image(),
                           QPoint(geo.BoardLeft + col * geo.CellW + 1, geo.BoardTop + row * geo.CellH + 1),
                           reference, inside, squares, count);
            }
        QVERIFY(count > 0);
        const double panels = Psnr(squares, count);
        QVERIFY2(panels >= 20, qPrintable(QString::number(panels)));
        qInfo("PSNR against area averaging: View %.1f dB, panels %.1f dB", view, panels);
    }

    // The built-in logo is pixel art: its panels, in View and after the
    // clear at a ratio above 1, show only the logo's own colours, where
    // smoothing would blend them.
    void builtInLogoStaysCrisp() {
        GameRig rig;
        Game& g = *rig.game;
        GameTestView v = TestView(g);
        const QImage logo = BuiltinPicture();
        QSet<QRgb> colours;
        for (int y = 0; y < logo.height(); ++y)
            for (int x = 0; x < logo.width(); ++x)
                colours.insert(logo.pixel(x, y));
        g.setDevicePixelRatio(1.5);
        v.pict.resize(480, 480);
        v.settings.Px = 4;
        v.settings.Py = 4;
        g.StartGame(false);
        const BoardGeometry& geo = g.geometry();
        for (const GameMode mode : {GameMode::View, GameMode::Cleared}) {
            v.mode = mode;
            g.Pict_Paint();
            const QRect area = mode == GameMode::View
                                   ? QRect(geo.PictureLeft, geo.PictureTop, 4 * geo.CellW, 4 * geo.CellH)
                                   : QRect((480 - 32) / 2, (480 - 32) / 2, 32, 32);
            const QRect device = g.boardSurface().toDevice(area);
            for (int y = device.top(); y <= device.bottom(); ++y)
                for (int x = device.left(); x <= device.right(); ++x)
                    QVERIFY(colours.contains(g.boardSurface().image().pixel(x, y)));
        }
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

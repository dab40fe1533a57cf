/*
 * Checks the integer arithmetic and board layout that later pointer and drawing code depend on.
 * Idiv is tested on its rounding rules. LayoutBoard is tested by the full set of derived geometry
 * it writes into a BoardGeometry, and by what it keeps when called again. InBoard is tested with
 * and without a one-cell ring around the board.
 */
#include "board/Arith.h"
#include "board/Geometry.h"

#include <QTest>

using namespace tess;

class GeometryTest : public QObject {
    Q_OBJECT
  private slots:
    void rounding_data() {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<int>("quotient");
        QTest::newRow("plain") << 7.0 << 2.0 << 3;
        QTest::newRow("half rounds to even down") << 2.5 << 1.0 << 2;
        QTest::newRow("half rounds to even up") << 3.5 << 1.0 << 4;
        // Both operands are rounded half to even before dividing: 2.5 becomes 2, so 10 / 2 gives
        // 5.
        QTest::newRow("divisor rounded first") << 10.0 << 2.5 << 5;
        // The division truncates, so -7 / 2 gives -3 rather than -4.
        QTest::newRow("negative truncates toward zero") << -7.0 << 2.0 << -3;
        QTest::newRow("negative half") << -2.5 << 1.0 << -2;
        // A divisor of 0.2 rounds to 0, and Idiv then returns 0 instead of dividing.
        QTest::newRow("zero divisor") << 5.0 << 0.2 << 0;
    }
    void rounding() {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(int, quotient);
        QCOMPARE(int(Idiv(a, b)), quotient);
    }

    void layout_data() {
        QTest::addColumn<int>("pw");
        QTest::addColumn<int>("ph");
        QTest::addColumn<int>("px");
        QTest::addColumn<int>("py");
        QTest::addColumn<int>("span");
        QTest::addColumn<int>("surface");
        QTest::addColumn<QList<int>>("expected"); // cols rows cellW cellH left top homeC homeR picL picT wide
        QTest::addColumn<double>("srcW");
        QTest::addColumn<double>("srcH");
        QTest::newRow("built-in 32x32 on 740")
            << 32 << 32 << 5 << 5 << 240 << 740 << QList<int>{10, 10, 74, 74, 0, 0, 2, 2, 185, 185, 0} << 6.4
            << 6.4;
        // Worked through the expected values: four 60-pixel columns make a 240-pixel picture,
        // centred on 480 at left 120. Three rows make 180 pixels, centred at top 150. 480 / 60
        // gives eight board columns, and the source panels are 320 / 4 = 80 by 240 / 3 = 80.
        QTest::newRow("320x240 at 240") << 320 << 240 << 4 << 3 << 240 << 480
                                        << QList<int>{8, 8, 60, 60, 0, 0, 2, 2, 120, 150, 0} << 80.0 << 80.0;
        // At span 160 the cells shrink to 40, so twelve fit across 480, and the picture moves to
        // (160, 180).
        QTest::newRow("320x240 at 160")
            << 320 << 240 << 4 << 3 << 160 << 480 << QList<int>{12, 12, 40, 40, 0, 0, 4, 4, 160, 180, 0}
            << 80.0 << 80.0;
        QTest::newRow("600x200 16x16 on 575")
            << 600 << 200 << 16 << 16 << 240 << 575 << QList<int>{32, 96, 17, 5, 15, 47, 8, 40, 151, 247, 1}
            << 37.5 << 12.5;
    }
    void layout() {
        QFETCH(int, pw);
        QFETCH(int, ph);
        QFETCH(int, px);
        QFETCH(int, py);
        QFETCH(int, span);
        QFETCH(int, surface);
        QFETCH(QList<int>, expected);
        QFETCH(double, srcW);
        QFETCH(double, srcH);
        BoardGeometry g;
        g.PictureSpan = span;
        // The same surface value is passed for both the width and the height of the drawing area.
        LayoutBoard(g, LayoutInput{pw, ph, 15, 15, px, py, surface, surface});
        const QList<int> got{g.BoardCols,   g.BoardRows,  g.CellW,          g.CellH,
                             g.BoardLeft,   g.BoardTop,   g.HomeCol,        g.HomeRow,
                             g.PictureLeft, g.PictureTop, int(g.WideMargin)};
        QCOMPARE(got, expected);
        QCOMPARE(g.SrcPanelW, float(srcW));
        QCOMPARE(g.SrcPanelH, float(srcH));
        // LayoutBoard reads PictureSpan but leaves it unchanged.
        QCOMPARE(g.PictureSpan, span);
    }

    void newSizeKeepsTheBoard() {
        BoardGeometry g;
        LayoutBoard(g, LayoutInput{320, 240, 15, 15, 4, 3, 480, 480});
        const int cols = g.BoardCols, rows = g.BoardRows;
        // Doubling the surface doubles the cells from 60 to 120, while the board keeps the column
        // and row counts from the first layout.
        LayoutBoard(g, LayoutInput{320, 240, 15, 15, 4, 3, 960, 960});
        QCOMPARE(g.BoardCols, cols);
        QCOMPARE(g.BoardRows, rows);
        QCOMPARE(g.CellW, 120);
    }

    void inBoard_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("margin");
        QTest::addColumn<bool>("inside");
        QTest::newRow("left of board") << -1 << 0 << 0 << false;
        // With margin 1, one ring of cells around the 10 x 10 board counts as inside, so columns
        // -1 through 10 pass and 11 fails.
        QTest::newRow("left ring") << -1 << 0 << 1 << true;
        QTest::newRow("right ring") << 10 << 0 << 1 << true;
        QTest::newRow("beyond right ring") << 11 << 0 << 1 << false;
        QTest::newRow("last cell") << 9 << 9 << 0 << true;
        QTest::newRow("below") << 0 << 10 << 0 << false;
        QTest::newRow("corner ring") << -1 << -1 << 1 << true;
    }
    void inBoard() {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, margin);
        QFETCH(bool, inside);
        BoardGeometry g;
        LayoutBoard(g, LayoutInput{32, 32, 15, 15, 5, 5, 740, 740});
        QCOMPARE(InBoard(g, col, row, margin), inside);
    }
};

// The appless main creates no QApplication, since these tests need no event loop.
QTEST_APPLESS_MAIN(GeometryTest)
#include "test_geometry.moc"

// The stronger outlines: off, the board is drawn to the byte as without them;
// on, only the pixels along the open sides of panels change, to a light band
// and a dark band inside the frame line, so that a group is outlined as one
// piece on a light picture and on a dark one.

#include "board/Background.h"
#include "board/Render.h"

#include <QTest>

using namespace tess;

namespace {

const QRgb kGround = qRgb(200, 0, 200);

// A board of 400 x 400 pixels for a 4 x 4 puzzle of one colour, with a
// group of two panels joined across, a loose panel and a blind panel.
struct Scene {
    PuzzleSettings s;
    BoardGeometry geo;
    Board board;
    QImage picture{80, 80, QImage::Format_RGB32};
    QImage faces{192, 32, QImage::Format_RGB32};
    Surface pict;
    Background back{Background::Decoder()};
    BoardPainter painter{pict, back};

    explicit Scene(QRgb colour) {
        picture.fill(colour);
        faces.fill(Qt::gray);
        s.Px = 4;
        s.Py = 4;
        s.FC1 = 0x0000FF;
        s.FC2 = 0xFF0000;
        LayoutBoard(geo, LayoutInput{80, 80, 15, 15, 4, 4, 400, 400});
        pict.resize(400, 400);
        back.surface().setBackground(QColor(kGround));
        back.surface().resize(480, 480);
        board(1, 1) = BoardCell{0, 0, JoinRight};
        board(1, 2) = BoardCell{1, 0, JoinLeft};
        board(3, 1) = BoardCell{2, 2, 0};
        board(0, 4) = BoardCell{-1, -1, BlindFlag};
    }
    BoardView view() const { return BoardView{s, geo, board, picture, faces}; }
    QImage paint(bool strong) {
        painter.setStrongOutlines(strong);
        painter.paintBoard(view());
        return pict.image().copy();
    }
    QRect cell(int col, int row) const {
        return QRect(geo.BoardLeft + col * geo.CellW, geo.BoardTop + row * geo.CellH, geo.CellW, geo.CellH);
    }
};

// The open sides of each occupied cell, as strips of the frame line and the
// two bands.
QRegion Edges(const Scene& sc) {
    const int reach = 1 + 2 * BoardPainter::outlineBand(sc.geo.CellW, sc.geo.CellH);
    QRegion edges;
    for (int row = 0; row < sc.geo.BoardRows; ++row)
        for (int col = 0; col < sc.geo.BoardCols; ++col) {
            const BoardCell& c = sc.board(row, col);
            if (c.isEmpty()) continue;
            const QRect r = sc.cell(col, row);
            if (!(c.flags & JoinLeft)) edges += QRect(r.left(), r.top(), reach, r.height());
            if (!(c.flags & JoinRight)) edges += QRect(r.right() - reach + 1, r.top(), reach, r.height());
            if (!(c.flags & JoinUp)) edges += QRect(r.left(), r.top(), r.width(), reach);
            if (!(c.flags & JoinDown)) edges += QRect(r.left(), r.bottom() - reach + 1, r.width(), reach);
        }
    return edges;
}

} // namespace

class OutlineTest : public QObject {
    Q_OBJECT
  private slots:
    void offIsTheBoardAsBefore() {
        Scene plain(qRgb(250, 250, 240)), toggled(qRgb(250, 250, 240));
        toggled.paint(true);
        QCOMPARE(toggled.paint(false), plain.paint(false));
    }

    void onChangesOnlyTheOpenEdges_data() {
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("light picture") << qRgb(250, 250, 240);
        QTest::newRow("dark picture") << qRgb(10, 10, 30);
    }
    void onChangesOnlyTheOpenEdges() {
        QFETCH(QRgb, colour);
        Scene sc(colour);
        const QImage off = sc.paint(false);
        const QImage on = sc.paint(true);
        const QRegion edges = Edges(sc);
        int changed = 0, light = 0, dark = 0;
        for (int y = 0; y < on.height(); ++y)
            for (int x = 0; x < on.width(); ++x) {
                if (on.pixel(x, y) == off.pixel(x, y)) continue;
                ++changed;
                QVERIFY2(edges.contains(QPoint(x, y)), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                light += on.pixel(x, y) == qRgb(255, 255, 255);
                dark += on.pixel(x, y) == qRgb(0, 0, 0);
            }
        QCOMPARE(light + dark, changed); // nothing but the two bands
        QVERIFY(light > 0 && dark > 0);
    }

    // Between the two joined panels no band is drawn, and along the group's
    // top edge the bands run on from one panel into the other.
    void aGroupIsOutlinedAsOnePiece() {
        Scene sc(qRgb(120, 120, 120));
        const QImage on = sc.paint(true);
        const QRect a = sc.cell(1, 1), b = sc.cell(2, 1);
        const int band = BoardPainter::outlineBand(sc.geo.CellW, sc.geo.CellH);
        const int mid = a.center().y();
        for (int x = a.right() - 2 * band; x <= b.left() + 2 * band; ++x)
            QCOMPARE(on.pixel(x, mid), qRgb(120, 120, 120));
        for (int x = a.left() + 1 + 2 * band; x <= b.right() - 1 - 2 * band; ++x) {
            QCOMPARE(on.pixel(x, a.top() + 1), qRgb(255, 255, 255));
            QCOMPARE(on.pixel(x, a.top() + 1 + band), qRgb(0, 0, 0));
        }
        // The frame line itself keeps the frame colour.
        QCOMPARE(on.pixel(a.center().x(), a.top()), qRgb(255, 0, 0));
    }
};

QTEST_MAIN(OutlineTest)
#include "test_outline.moc"

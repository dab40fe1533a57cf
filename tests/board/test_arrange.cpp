// The arrange commands' orders: the border order, the colour order and its
// measure of a panel's colour, and the packing in each order, on boards laid
// by hand and on dealt puzzles from 3 x 3 to 16 x 16.

#include "PlayFixtures.h"

#include <QPainter>
#include <QtTest>

#include <algorithm>

using namespace tess;
using namespace tess::fixtures;

namespace {

// A picture of px x py panels of panelSize pixels, each one colour.
QImage PanelPicture(int px, int py, int panelSize, const std::function<QColor(int c, int r)>& colour) {
    QImage image(px * panelSize, py * panelSize, QImage::Format_RGB32);
    QPainter p(&image);
    for (int r = 0; r < py; ++r)
        for (int c = 0; c < px; ++c)
            p.fillRect(c * panelSize, r * panelSize, panelSize, panelSize, colour(c, r));
    return image;
}

// A strip of two 32-pixel blind faces, the first one cyan, the second black.
QImage FaceStrip() {
    QImage strip(64, 32, QImage::Format_RGB32);
    strip.fill(Qt::black);
    QPainter(&strip).fillRect(0, 0, 32, 32, QColor(0, 255, 255));
    return strip;
}

// Colours of known rank, one to each hue band and three greys.
const QColor kPalette[] = {QColor(255, 0, 0),    QColor(255, 128, 0), QColor(255, 255, 0),
                           QColor(0, 160, 0),    QColor(0, 200, 200), QColor(0, 0, 255),
                           QColor(200, 0, 200),  QColor(40, 40, 40),  QColor(128, 128, 128),
                           QColor(250, 250, 250)};

// The packing as its rules read: the joined panels stay; the loose ones, in
// their reading order stably sorted by rank, fill the cells the joined ones
// leave free, in reading order from the top-left corner.
Board Packed(const Board& before, const BoardGeometry& geo, const PanelRank& rank, int* moved = nullptr) {
    struct Loose {
        BoardCell cell;
        int position;
    };
    std::vector<Loose> loose;
    Board after;
    const int cols = geo.BoardCols;
    for (int p = 0; p < geo.BoardRows * cols; ++p) {
        const BoardCell& cell = before(p / cols, p % cols);
        if (cell.flags == 0 || cell.flags == BlindFlag)
            loose.push_back({cell, p});
        else
            after(p / cols, p % cols) = cell;
    }
    std::stable_sort(loose.begin(), loose.end(),
                     [&](const Loose& a, const Loose& b) { return rank(a.cell) < rank(b.cell); });
    int p = 0, count = 0;
    for (const Loose& l : loose) {
        while (!after(p / cols, p % cols).isEmpty())
            ++p;
        after(p / cols, p % cols) = l.cell;
        if (p != l.position) ++count;
    }
    if (moved) *moved = count;
    return after;
}

// The hand-laid 3 x 3 board: a joined pair on row 0, a face-down panel in the
// corner (picture panel (1, 1) under it) and six loose panels about.
Board HandLaid() {
    Board board;
    Put(board, 0, 0, -1, -1, BlindFlag);
    Put(board, 1, 0, 2, 2);
    Put(board, 3, 0, 0, 0, JoinRight);
    Put(board, 4, 0, 1, 0, JoinLeft);
    Put(board, 2, 1, 0, 2);
    Put(board, 5, 1, 2, 0);
    Put(board, 1, 2, 0, 1);
    Put(board, 4, 2, 1, 2);
    Put(board, 2, 3, 2, 1);
    return board;
}

// The colours of the hand-laid puzzle's panels.
QColor HandColour(int c, int r) {
    if (c == 0 && r == 2) return Qt::red;
    if (c == 1 && r == 2) return Qt::yellow;
    if (c == 0 && r == 1) return Qt::green;
    if (c == 2 && r == 2) return Qt::blue;
    if (c == 2 && r == 0) return Qt::gray;
    if (c == 2 && r == 1) return Qt::white;
    return Qt::magenta; // the pair, and the panel under the face
}

// A dealt puzzle: groups and blind panels drawn as maps (PlayFixtures' Puzzle).
struct Dealt {
    Puzzle puzzle;
    BoardGeometry geo;
    Board board;
};

// Deals p on a picture of 20-pixel panels, on the larger board when a group
// found no place, and joins the groups as the first settle does.
bool Deal(Dealt& d, std::uint64_t seed) {
    Puzzle& p = d.puzzle;
    const int groups = NumberGroups(p.connect, p.px, p.py);
    for (int span : {240, 160}) {
        d.geo = LaidOut(20 * p.px, 20 * p.py, p.px, p.py, 740, 740, span);
        SeededRandom random(seed);
        if (!DealPanels(d.board, d.geo, p.grid(), groups, random)) continue;
        SettleJoins(d.board, d.geo, p.grid());
        return true;
    }
    return false;
}

// A px x py map of '.' with the given cells set to ch.
QStringList Map(int px, int py, std::initializer_list<std::pair<int, int>> cells, QChar ch) {
    QStringList rows(py, QString(px, u'.'));
    for (const auto& [c, r] : cells)
        rows[r][c] = ch;
    return rows;
}

} // namespace

class TestArrange : public QObject {
    Q_OBJECT
  private slots:
    void edgeRanksGoClockwiseFromTheTopLeft_data() {
        QTest::addColumn<int>("px");
        QTest::addColumn<int>("py");
        QTest::addColumn<BoardCell>("cell");
        QTest::addColumn<int>("rank");
        const auto row = [](const char* name, int px, int py, int c, int r, int flags, int rank) {
            QTest::newRow(name) << px << py
                                << BoardCell{std::int16_t(c), std::int16_t(r), std::int16_t(flags)} << rank;
        };
        row("3x3 top-left corner", 3, 3, 0, 0, 0, 0);
        row("3x3 top-right corner", 3, 3, 2, 0, 0, 2);
        row("3x3 right side", 3, 3, 2, 1, 0, 3);
        row("3x3 bottom-right corner", 3, 3, 2, 2, 0, 4);
        row("3x3 bottom-left corner", 3, 3, 0, 2, 0, 6);
        row("3x3 left side, last", 3, 3, 0, 1, 0, 7);
        row("3x3 centre", 3, 3, 1, 1, 0, kInnerRank);
        row("4x3 bottom-right corner", 4, 3, 3, 2, 0, 5);
        row("4x3 left side, last", 4, 3, 0, 1, 0, 9);
        row("16x16 bottom row", 16, 16, 5, 15, 0, 40);
        row("16x16 left side, last", 16, 16, 0, 1, 0, 59);
        row("16x16 inside", 16, 16, 14, 14, 0, kInnerRank);
        row("a face-down corner, identity unknown", 3, 3, -1, -1, BlindFlag, kInnerRank);
        row("a face-down corner, placed", 3, 3, 0, 0, BlindFlag, kInnerRank);
    }
    void edgeRanksGoClockwiseFromTheTopLeft() {
        QFETCH(int, px);
        QFETCH(int, py);
        QFETCH(BoardCell, cell);
        QFETCH(int, rank);
        QCOMPARE(EdgeRank(cell, px, py), rank);
    }

    void colourRanksByHueBandThenLightness_data() {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("rank");
        QTest::newRow("red") << QColor(255, 0, 0) << 255;
        QTest::newRow("dark red") << QColor(128, 0, 0) << 128;
        QTest::newRow("crimson, 346 degrees, with the reds") << QColor(255, 0, 60) << 255;
        QTest::newRow("orange") << QColor(255, 128, 0) << 512 + 255;
        QTest::newRow("yellow") << QColor(255, 255, 0) << 2 * 512 + 255;
        QTest::newRow("green") << QColor(0, 255, 0) << 4 * 512 + 255;
        QTest::newRow("cyan") << QColor(0, 255, 255) << 6 * 512 + 255;
        QTest::newRow("blue") << QColor(0, 0, 255) << 8 * 512 + 255;
        QTest::newRow("magenta") << QColor(255, 0, 255) << 10 * 512 + 255;
        QTest::newRow("rose, 330 degrees") << QColor(255, 0, 128) << 11 * 512 + 255;
        QTest::newRow("a dull green, just a colour") << QColor(100, 124, 100) << 4 * 512 + 224;
        QTest::newRow("a bluish grey") << QColor(100, 110, 123) << 12 * 512 + 223;
        QTest::newRow("black") << QColor(0, 0, 0) << 12 * 512;
        QTest::newRow("white") << QColor(255, 255, 255) << 12 * 512 + 510;
    }
    void colourRanksByHueBandThenLightness() {
        QFETCH(QColor, colour);
        QFETCH(int, rank);
        QCOMPARE(ColourRank(PanelColour{colour.red(), colour.green(), colour.blue()}), rank);
    }

    // 16 x 16 points of the area: half of them red, half blue; an area
    // reaching past the picture is measured on the part inside.
    void meanColourOfAnArea() {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.fillRect(0, 0, 8, 16, Qt::red);
        p.fillRect(8, 0, 8, 16, Qt::blue);
        p.end();
        QCOMPARE(MeanColour(image, QRectF(0, 0, 16, 16)), (PanelColour{128, 0, 128}));
        QCOMPARE(MeanColour(image, QRectF(16, 0, 24, 20)), (PanelColour{255, 255, 255}));
        QCOMPARE(MeanColour(image, QRectF(30, 10, 100, 100)), (PanelColour{255, 255, 255}));
        QCOMPARE(MeanColour(QImage(), QRectF(0, 0, 16, 16)), (PanelColour{}));
    }

    // The hand-laid board in each order, cell by cell.
    void eachOrderOnAHandLaidBoard_data() {
        QTest::addColumn<int>("order");
        QTest::addColumn<Board>("expected");
        QTest::addColumn<int>("moved");
        Board pair;
        Put(pair, 3, 0, 0, 0, JoinRight);
        Put(pair, 4, 0, 1, 0, JoinLeft);
        // The free cells in reading order: (0,0) (1,0) (2,0) (5,0) (0,1) (1,1) (2,1).
        const auto lay = [&](std::initializer_list<BoardCell> panels) {
            static const QPoint kFree[] = {{0, 0}, {1, 0}, {2, 0}, {5, 0}, {0, 1}, {1, 1}, {2, 1}};
            Board b = pair;
            int i = 0;
            for (const BoardCell& cell : panels) {
                b(kFree[i].y(), kFree[i].x()) = cell;
                ++i;
            }
            return b;
        };
        const BoardCell blind{-1, -1, BlindFlag};
        const auto at = [](int c, int r) { return BoardCell{std::int16_t(c), std::int16_t(r), 0}; };
        QTest::newRow("as they lie") << int(ArrangeOrder::Board)
                                     << lay({blind, at(2, 2), at(0, 2), at(2, 0), at(0, 1), at(1, 2),
                                             at(2, 1)})
                                     << 5;
        // The border from the top-right corner on, and the face-down panel,
        // whose place is unknown, after it.
        QTest::newRow("edge") << int(ArrangeOrder::Edge)
                              << lay({at(2, 0), at(2, 1), at(2, 2), at(1, 2), at(0, 2), at(0, 1), blind})
                              << 7;
        // Red, yellow, green, the cyan face, blue, grey, white.
        QTest::newRow("colour") << int(ArrangeOrder::Colour)
                                << lay({at(0, 2), at(1, 2), at(0, 1), blind, at(2, 2), at(2, 0), at(2, 1)})
                                << 7;
    }
    void eachOrderOnAHandLaidBoard() {
        QFETCH(int, order);
        QFETCH(Board, expected);
        QFETCH(int, moved);
        const BoardGeometry geo = LaidOut(32, 32, 3, 3, 600, 600);
        QCOMPARE(geo.BoardCols, 6);
        Board board = HandLaid();
        const QImage picture = PanelPicture(3, 3, 10, HandColour), faces = FaceStrip();
        PanelArranger arranger;
        const PanelArranger::Result& result =
            arranger.arrange(board, geo, ArrangeOrder(order), PanelLook{picture, faces, 3, 3, 0});
        for (int r = 0; r < geo.BoardRows; ++r)
            for (int c = 0; c < geo.BoardCols; ++c)
                QCOMPARE(board(r, c), expected(r, c));
        QCOMPARE(result.moved, moved);
        QCOMPARE(result.serial, 1);
        QCOMPARE(
            int(arranger.arrange(board, geo, ArrangeOrder(order), PanelLook{picture, faces, 3, 3, 0}).moved),
            0); // arranged already
        QCOMPARE(arranger.last().serial, 2);
    }

    // Dealt puzzles from 3 x 3 to 16 x 16, with face-down panels and groups:
    // the panel at each cell after each order is the packing its rules give,
    // and the plain arrange is the plain packing.
    void eachOrderOnDealtPuzzles_data() {
        QTest::addColumn<int>("px");
        QTest::addColumn<int>("py");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("blinds");
        QTest::addColumn<quint64>("seed");
        QTest::newRow("3x3") << 3 << 3 << Map(3, 3, {}, u'1') << QStringList() << quint64(1);
        QTest::newRow("5x5, a group and two face-down panels")
            << 5 << 5 << Map(5, 5, {{1, 1}, {2, 1}, {2, 2}}, u'1') << Map(5, 5, {{0, 0}, {2, 2}}, u'#')
            << quint64(2);
        QTest::newRow("8x6, two groups")
            << 8 << 6 << Map(8, 6, {{0, 5}, {1, 5}, {5, 2}, {5, 3}, {6, 3}}, u'1')
            << Map(8, 6, {{7, 0}}, u'#') << quint64(3);
        QTest::newRow("16x16, groups and face-down panels")
            << 16 << 16 << Map(16, 16, {{3, 3}, {4, 3}, {3, 4}, {4, 4}, {10, 0}, {11, 0}, {12, 0}}, u'1')
            << Map(16, 16, {{0, 7}, {15, 15}, {8, 8}, {4, 4}, {9, 9}}, u'#') << quint64(4);
        QTest::newRow("16x9, no group")
            << 16 << 9 << Map(16, 9, {}, u'1') << Map(16, 9, {{5, 0}}, u'#') << quint64(5);
    }
    void eachOrderOnDealtPuzzles() {
        QFETCH(int, px);
        QFETCH(int, py);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, blinds);
        QFETCH(quint64, seed);
        Dealt d{Puzzle(groups, blinds), {}, {}};
        QVERIFY(Deal(d, seed));
        const QImage picture =
            PanelPicture(px, py, 20, [](int c, int r) { return kPalette[(7 * c + 3 * r) % 10]; });
        const QImage faces = FaceStrip();
        const PanelLook look{picture, faces, px, py, 0};
        const PanelRank asTheyLie = [](const BoardCell&) { return 0; };
        const PanelRank edge = [&](const BoardCell& cell) { return EdgeRank(cell, px, py); };
        const PanelRank colour = [&](const BoardCell& cell) {
            const QColor c = cell.flags & BlindFlag ? QColor(0, 255, 255)
                                                    : kPalette[(7 * cell.srcCol + 3 * cell.srcRow) % 10];
            return ColourRank(PanelColour{c.red(), c.green(), c.blue()});
        };
        const std::pair<ArrangeOrder, PanelRank> orders[] = {
            {ArrangeOrder::Board, asTheyLie}, {ArrangeOrder::Edge, edge}, {ArrangeOrder::Colour, colour}};
        PanelArranger arranger;
        for (const auto& [order, rank] : orders) {
            int moved = 0;
            const Board expected = Packed(d.board, d.geo, rank, &moved);
            Board board = d.board;
            QCOMPARE(arranger.arrange(board, d.geo, order, look).moved, moved);
            QVERIFY(moved > 0);
            for (int r = -1; r <= d.geo.BoardRows; ++r)
                for (int c = -1; c <= d.geo.BoardCols; ++c)
                    QCOMPARE(board(r, c), expected(r, c));
        }
        Board plain = d.board;
        ArrangePanels(plain, d.geo);
        QVERIFY(plain == Packed(d.board, d.geo, asTheyLie));
    }

    // Two pictures that differ only under a face-down panel sort it alike:
    // it ranks as its face, whatever lies under it.
    void aFaceDownPanelSortsAsItsFace() {
        Dealt d{Puzzle(Map(5, 5, {}, u'1'), Map(5, 5, {{2, 2}}, u'#')), {}, {}};
        QVERIFY(Deal(d, 11));
        const QImage faces = FaceStrip();
        Board sorted[2];
        int i = 0;
        for (const QColor under : {QColor(Qt::red), QColor(Qt::white)}) {
            const QImage picture = PanelPicture(5, 5, 20, [&](int c, int r) {
                return c == 2 && r == 2 ? under : kPalette[(7 * c + 3 * r) % 10];
            });
            PanelArranger arranger;
            sorted[i] = d.board;
            arranger.arrange(sorted[i], d.geo, ArrangeOrder::Colour, PanelLook{picture, faces, 5, 5, 0});
            ++i;
        }
        QVERIFY(sorted[0] == sorted[1]);
        // A face of another colour moves it: the face is what counts.
        PanelArranger arranger;
        Board black = d.board;
        const QImage picture =
            PanelPicture(5, 5, 20, [](int c, int r) { return kPalette[(7 * c + 3 * r) % 10]; });
        arranger.arrange(black, d.geo, ArrangeOrder::Colour, PanelLook{picture, faces, 5, 5, 1});
        QVERIFY(!(black == sorted[0]));
    }

    // The kept ranks follow a changed picture, grid or face.
    void coloursFollowTheirPuzzle() {
        const QImage faces = FaceStrip();
        QImage picture = PanelPicture(3, 3, 10, HandColour);
        PanelColourRanks ranks;
        const BoardCell panel{0, 2, 0}, faceDown{-1, -1, BlindFlag};
        ranks.update(PanelLook{picture, faces, 3, 3, 0});
        QCOMPARE(ranks(panel), 255);
        QCOMPARE(ranks(faceDown), 6 * 512 + 255);
        QPainter(&picture).fillRect(0, 20, 10, 10, Qt::blue);
        ranks.update(PanelLook{picture, faces, 3, 3, 0});
        QCOMPARE(ranks(panel), 8 * 512 + 255);
        ranks.update(PanelLook{picture, faces, 3, 3, 1});
        QCOMPARE(ranks(faceDown), 12 * 512);
        const QImage halves = PanelPicture(2, 1, 10, [](int c, int) { return c == 0 ? Qt::red : Qt::blue; });
        ranks.update(PanelLook{halves, faces, 2, 1, 1});
        QCOMPARE(ranks(BoardCell{0, 0, 0}), 255);
        ranks.update(PanelLook{halves, faces, 1, 1, 1});
        QCOMPARE(ranks(BoardCell{0, 0, 0}), 10 * 512 + 128); // purple, the two halves' mean
    }
};

QTEST_MAIN(TestArrange)
#include "test_arrange.moc"

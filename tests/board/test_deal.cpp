// Numbering the joined groups and dealing the panels: the rules every deal must
// keep, checked over many seeds, and the order of the deal observed through
// scripted random values.

#include "tests/board/PlayFixtures.h"

#include <QtTest>

#include <map>

using namespace tess;
using namespace tess::fixtures;

namespace {

// A 3 x 3 picture of 32 x 32 pixels: a 6 x 6 board, or 9 x 9 on the larger one.
BoardGeometry ThreeByThree(int span) {
    // The span argument selects the board size: later tests show span 240 gives a 6 x 6 board and
    // 160 gives 9 x 9 for this picture.
    return LaidOut(32, 32, 3, 3, 600, 600, span);
}

int CornerGroup(const Puzzle& p) {
    // Returns the group number shared by all four picture corners, or 0 if they differ or are
    // loose. For the ring map "11111" / "1...1" / ... / "11111" it returns 1.
    const int g = p.connect(0, 0);
    const bool all = g > 0 && p.connect(0, p.px - 1) == g && p.connect(p.py - 1, 0) == g &&
                     p.connect(p.py - 1, p.px - 1) == g;
    return all ? g : 0;
}

// Pairs of picture neighbours inside one group: the joins a fresh deal settles.
int GroupPairs(const Puzzle& p) {
    // Counts each pair of same-group neighbours once, looking only right and down. The map
    // "11...", "1...." has the pairs (0,0)-(1,0) and (0,0)-(0,1), so 2.
    int pairs = 0;
    for (int r = 0; r < p.py; ++r)
        for (int c = 0; c < p.px; ++c) {
            const int g = p.connect(r, c);
            if (g <= 0) continue;
            if (c + 1 < p.px && p.connect(r, c + 1) == g) ++pairs;
            if (r + 1 < p.py && p.connect(r + 1, c) == g) ++pairs;
        }
    return pairs;
}

// A board cell, or an offset between board and picture positions.
struct Where {
    int col = 0;
    int row = 0;
};

// Checks every rule of a finished deal of the numbered puzzle p.
void VerifyDeal(const Board& board, const BoardGeometry& geo, Puzzle& p) {
    // The scan runs one cell past each edge, rows and columns -1 to the board's size, so a panel
    // dealt onto that outer ring is caught.
    const int corner = CornerGroup(p);
    std::map<std::pair<int, int>, Where> found;
    int faceDown = 0;
    for (int row = -1; row <= geo.BoardRows; ++row)
        for (int col = -1; col <= geo.BoardCols; ++col) {
            const BoardCell& cell = board(row, col);
            if (cell.isEmpty()) continue;
            QVERIFY2(InBoard(geo, col, row, 0), "a panel lies on the ring");
            // The home rectangle covers columns HomeCol to HomeCol + px - 1 and the matching rows.
            const bool home = col >= geo.HomeCol && col < geo.HomeCol + p.px && row >= geo.HomeRow &&
                              row < geo.HomeRow + p.py;
            if (home) {
                const int c = col - geo.HomeCol, r = row - geo.HomeRow;
                // Only the corner group may lie inside home, each panel exactly on its own picture
                // position, or face down.
                QVERIFY2(corner != 0 && p.connect(r, c) == corner,
                         "a panel was dealt into the home rectangle");
                QVERIFY(cell.srcCol == -1 || (cell.srcCol == c && cell.srcRow == r));
            }
            // A face-down cell has no identity: srcCol and srcRow are -1 and its flags are exactly
            // BlindFlag.
            if (cell.srcCol == -1) {
                QCOMPARE(cell.flags, std::int16_t(BlindFlag));
                QCOMPARE(cell.srcRow, std::int16_t(-1));
                ++faceDown;
                continue;
            }
            const auto key = std::make_pair(int(cell.srcCol), int(cell.srcRow));
            QVERIFY2(!found.count(key), "a panel was dealt twice");
            found[key] = {col, row};
            // A dealt panel carries BlindFlag exactly when its picture position is marked blind.
            QCOMPARE(cell.flags, std::int16_t(p.blind(cell.srcRow, cell.srcCol) != 0 ? BlindFlag : 0));
        }

    // The second pass works from the picture side. Blind panels that are loose or in the corner
    // group go down face down and must stay BlindFree, while every other panel must have been
    // dealt once, and a blind one in another group becomes BlindPlaced.
    int expectFaceDown = 0;
    std::map<int, Where> groupOffset;
    for (int r = 0; r < p.py; ++r)
        for (int c = 0; c < p.px; ++c) {
            const int g = p.connect(r, c);
            const bool blind = p.blind(r, c) != 0;
            if (blind && (g <= 0 || g == corner)) {
                QCOMPARE(p.blind(r, c), std::int16_t(BlindFree));
                ++expectFaceDown;
                continue;
            }
            const auto it = found.find({c, r});
            QVERIFY2(it != found.end(), "a panel was not dealt");
            if (blind) QCOMPARE(p.blind(r, c), std::int16_t(BlindPlaced));
            if (g <= 0) continue;
            // Offset is board position minus picture position; for the corner group it must equal
            // home.
            const Where offset{it->second.col - c, it->second.row - r};
            if (g == corner) {
                QCOMPARE(offset.col, geo.HomeCol);
                QCOMPARE(offset.row, geo.HomeRow);
            }
            // emplace keeps a group's first offset, and every later panel must match it, so each
            // group is dealt as a rigid copy of its shape.
            const auto [first, isNew] = groupOffset.emplace(g, offset);
            QVERIFY2(isNew || (first->second.col == offset.col && first->second.row == offset.row),
                     "a group was not dealt in its own shape");
        }
    QCOMPARE(faceDown, expectFaceDown);

    // Settling a fresh deal joins exactly the groups: no loose panel lies beside
    // a panel it fits, and no face-down loose panel is given an identity.
    Board settled = board;
    // Settling works on copies, so the board and p.blind compared below stay as dealt.
    PanelTable blindAfter = p.blind;
    const PanelGrid grid{p.px, p.py, &blindAfter, &p.connect};
    // The join count must equal px + py plus the in-group pairs; for the plain 5 x 5 map that is 5
    // + 5 + 0 = 10.
    QCOMPARE(SettleJoins(settled, geo, grid), p.px + p.py + GroupPairs(p));
    for (int r = 0; r < p.py; ++r)
        for (int c = 0; c < p.px; ++c)
            if (p.connect(r, c) <= 0) QCOMPARE(blindAfter(r, c), p.blind(r, c));
}

// An n x n map repeating pattern along the diagonals: "." gives loose panels
// only, "#." a checkerboard with a blind top-left panel.
QStringList Rows(int n, const QString& pattern) {
    // Cell (r, c) takes pattern[(r + c) % size]. With "#." that is '#' at (0, 0) and '.' at (0, 1)
    // and (1, 0), a checkerboard.
    QStringList rows;
    for (int r = 0; r < n; ++r) {
        QString row;
        for (int c = 0; c < n; ++c)
            row += pattern[(r + c) % pattern.size()];
        rows << row;
    }
    return rows;
}

// A 16 x 16 map with a pair of joined panels every fourth column of every
// fourth row, all marked with one value.
QStringList Dominoes16() {
    QStringList rows;
    // Rows 1, 5, 9 and 13 each get four separate pairs, 16 in all. Because areas apart become
    // separate groups even with one value, numbering should give 16 groups.
    for (int r = 0; r < 16; ++r)
        rows << (r % 4 == 1 ? QStringLiteral("11..11..11..11..") : QString(16, u'.'));
    return rows;
}

} // namespace

class TestDeal : public QObject {
    Q_OBJECT

  private slots:
    void numberGroups_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("count");
        // Each row gives a map before numbering, the expected map after it and the group count:
        // single-cell areas become '.', and groups are numbered by the reading order of their
        // first cell.
        QTest::newRow("one value, two areas")
            << QStringList{"1.1", "1.1", "..."} << QStringList{"1.2", "1.2", "..."} << 2;
        QTest::newRow("single panels become loose")
            << QStringList{"1.2", "...", "3.."} << QStringList{"...", "...", "..."} << 0;
        QTest::newRow("numbered in reading order")
            << QStringList{"99A", "9.A", "55A"} << QStringList{"112", "1.2", "332"} << 3;
        QTest::newRow("first panel decides the order")
            << QStringList{"..7", "..7", "33."} << QStringList{"..1", "..1", "22."} << 2;
        // The '-' cells are left as they are and not counted, while the pair of '1's is numbered
        // as the one group.
        QTest::newRow("values below one left alone")
            << QStringList{"-.1", "-.1", "..."} << QStringList{"-.1", "-.1", "..."} << 1;
        // The '~' cells (0,0), (0,1) and (1,1) touch and come first in reading order, so they
        // become 1, and the '1' pair below becomes 2.
        QTest::newRow("editor mark") << QStringList{"~~.", "1~.", "1.."} << QStringList{"11.", "21.", "2.."}
                                     << 2;
        // Only the touching pair of '^' forms a group; the lone '^' at (2, 2) becomes loose.
        QTest::newRow("large values")
            << QStringList{"^^.", "...", "..^"} << QStringList{"11.", "...", "..."} << 1;
        QTest::newRow("ring around a hole")
            << QStringList{"3333", "3..3", "3333"} << QStringList{"1111", "1..1", "1111"} << 1;
    }
    void numberGroups() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(int, count);
        Puzzle p(before);
        QCOMPARE(NumberGroups(p.connect, p.px, p.py), count);
        QCOMPARE(GroupMap(p.connect, p.px, p.py), after);
        // connect reads 0 outside the picture, so lookups at -1 or at px and py are valid.
        QCOMPARE(p.connect(-1, -1), std::int16_t(0));
        QCOMPARE(p.connect(p.py, p.px), std::int16_t(0));
    }

    // Cells given as (col, row, srcCol, srcRow, flags) quintuples on the 10 x 10
    // board of a 5 x 5 picture with home at (2, 2).
    void canDealAt_data() {
        // CanDealAt asks whether picture panel (c, r) may go on board cell (x, y). Home covers
        // columns and rows 2 to 6 of the 10 x 10 board.
        QTest::addColumn<QStringList>("blinds");
        QTest::addColumn<QList<int>>("cells");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("r");
        QTest::addColumn<bool>("allowed");
        const QStringList none;
        // blind10 marks picture panel (1, 0) blind; placed10 gives it the '+' state instead.
        const QStringList blind10{".#...", ".....", ".....", ".....", "....."};
        const QStringList placed10{".+...", ".....", ".....", ".....", "....."};
        const QList<int> empty;
        QTest::newRow("free cell") << none << empty << 0 << 0 << 0 << 0 << true;
        QTest::newRow("left of the board") << none << empty << -1 << 0 << 0 << 0 << false;
        QTest::newRow("right of the board") << none << empty << 10 << 0 << 0 << 0 << false;
        QTest::newRow("below the board") << none << empty << 0 << 10 << 0 << 0 << false;
        QTest::newRow("home top-left") << none << empty << 2 << 2 << 4 << 4 << false;
        QTest::newRow("home bottom-right") << none << empty << 6 << 6 << 0 << 0 << false;
        QTest::newRow("beside home") << none << empty << 7 << 6 << 0 << 0 << true;
        QTest::newRow("occupied") << none << QList<int>{0, 0, 3, 3, 0} << 0 << 0 << 1 << 1 << false;
        // Panel (1, 0) already lies at (1, 0), so (0, 0) at (0, 0) would sit beside its own
        // picture neighbour and join at once, which is refused. The swapped case further down does
        // not fit and is allowed.
        QTest::newRow("own right neighbour")
            << none << QList<int>{1, 0, 1, 0, 0} << 0 << 0 << 0 << 0 << false;
        QTest::newRow("own neighbour below")
            << none << QList<int>{0, 1, 0, 1, 0} << 0 << 0 << 0 << 0 << false;
        QTest::newRow("own left neighbour") << none << QList<int>{0, 0, 0, 0, 0} << 1 << 0 << 1 << 0 << false;
        QTest::newRow("own neighbour above")
            << none << QList<int>{0, 0, 0, 0, 0} << 0 << 1 << 0 << 1 << false;
        QTest::newRow("stranger beside") << none << QList<int>{1, 0, 3, 3, 0} << 0 << 0 << 0 << 0 << true;
        QTest::newRow("neighbour on the wrong side")
            << none << QList<int>{1, 0, 0, 0, 0} << 0 << 0 << 1 << 0 << true;
        // At the last column, panel (4, 1) at (9, 1) still blocks its picture neighbour (4, 0)
        // from the cell above it.
        QTest::newRow("own neighbour below in the last column")
            << none << QList<int>{9, 1, 4, 1, 0} << 9 << 0 << 4 << 0 << false;
        // Panel (2, 0) at (1, 0) would let a face-down panel on its left be read as (1, 0), so
        // that blind panel may not go there; beside (3, 0) nothing is implied.
        QTest::newRow("face-down beside a panel implying its position")
            << blind10 << QList<int>{1, 0, 2, 0, 0} << 0 << 0 << 1 << 0 << false;
        QTest::newRow("face-down beside a panel implying an ordinary position")
            << blind10 << QList<int>{1, 0, 3, 0, 0} << 0 << 0 << 1 << 0 << true;
        QTest::newRow("face-down beside face-down")
            << blind10 << QList<int>{1, 0, -1, -1, BlindFlag} << 0 << 0 << 1 << 0 << true;
        // Cell (1, 0) is face down and blind panel (1, 0) exists, so panel (0, 0) on its left
        // would turn it into (1, 0); a stranger such as (3, 3) may go there.
        QTest::newRow("panel whose neighbour is blind beside face-down")
            << blind10 << QList<int>{1, 0, -1, -1, BlindFlag} << 0 << 0 << 0 << 0 << false;
        QTest::newRow("panel whose neighbour is ordinary beside face-down")
            << blind10 << QList<int>{1, 0, -1, -1, BlindFlag} << 0 << 0 << 3 << 3 << true;
        QTest::newRow("panel beside its neighbour dealt blind in a group")
            << placed10 << QList<int>{1, 0, 1, 0, BlindFlag} << 0 << 0 << 0 << 0 << false;
        QTest::newRow("panel beside a stranger dealt blind in a group")
            << placed10 << QList<int>{1, 0, 1, 0, BlindFlag} << 0 << 0 << 3 << 3 << true;
    }
    void canDealAt() {
        QFETCH(QStringList, blinds);
        QFETCH(QList<int>, cells);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, c);
        QFETCH(int, r);
        QFETCH(bool, allowed);
        Puzzle p(Rows(5, "."), blinds);
        const BoardGeometry geo = FiveByFive();
        Board board;
        // Cells are read five at a time, and an incomplete tail is ignored.
        for (qsizetype i = 0; i + 4 < cells.size(); i += 5)
            Put(board, cells[i], cells[i + 1], cells[i + 2], cells[i + 3], cells[i + 4]);
        const Board before = board;
        QCOMPARE(CanDealAt(board, geo, p.grid(), x, y, c, r), allowed);
        // CanDealAt only inspects: the board must be unchanged.
        QVERIFY(board == before);
    }

    void dealKeepsItsRules_data() {
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("blinds");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("seeds");
        QTest::newRow("plain") << Rows(5, ".") << QStringList{} << 5 << 200;
        QTest::newRow("L group") << QStringList{"11...", "1....", ".....", "...22", "....."} << QStringList{}
                                 << 5 << 200;
        QTest::newRow("one value in two areas")
            << QStringList{"1...1", "1...1", ".....", ".....", "....."} << QStringList{} << 5 << 200;
        QTest::newRow("corner group")
            << QStringList{"11111", "1...1", "1...1", "1...1", "11111"} << QStringList{} << 5 << 200;
        QTest::newRow("corner group with blind panels")
            << QStringList{"11111", "1...1", "1...1", "1...1", "11111"}
            << QStringList{".....", "..#..", "....#", "...#.", "#...."} << 5 << 300;
        QTest::newRow("groups and blind panels")
            << QStringList{"11.22", "1..2.", ".33..", "....4", "55.44"}
            << QStringList{"#....", "...#.", "..#..", "#....", "....#"} << 5 << 300;
        QTest::newRow("group of blind panels")
            << QStringList{"11...", ".....", ".....", ".....", "....."}
            << QStringList{"##...", "..#..", ".....", ".....", "....."} << 5 << 200;
        QTest::newRow("many blind panels") << Rows(5, ".") << Rows(5, "#.") << 5 << 200;
        QTest::newRow("16 x 16 checkerboard") << Dominoes16() << Rows(16, "#.") << 16 << 30;
    }
    void dealKeepsItsRules() {
        QFETCH(QStringList, groups);
        QFETCH(QStringList, blinds);
        QFETCH(int, side);
        QFETCH(int, seeds);
        const BoardGeometry geo = LaidOut(64, 64, side, side, 1024, 1024);
        for (int seed = 1; seed <= seeds; ++seed) {
            // A fresh Puzzle for every seed, because dealing changes p.blind and VerifyDeal checks
            // those states.
            Puzzle p(groups, blinds);
            const int n = NumberGroups(p.connect, p.px, p.py);
            SeededRandom random{std::uint64_t(seed)};
            Board board;
            QVERIFY2(DealPanels(board, geo, p.grid(), n, random),
                     qPrintable(QStringLiteral("seed %1").arg(seed)));
            VerifyDeal(board, geo, p);
            // A failed check inside VerifyDeal returns only from VerifyDeal, so these lines report
            // the seed and stop the loop.
            if (QTest::currentTestFailed()) qWarning("seed %d", seed);
            if (QTest::currentTestFailed()) return;
        }
    }

    // Sizes 3, 5 and 3: the scripted offsets put the group of 5 on row 7, then
    // the first group of 3 on row 0 and the other on row 9. Dealt in any other
    // order, a group would meet an offset that does not fit it.
    void groupsDealtLargestFirst() {
        // Picture rows 0 and 4 hold groups of 3 and row 2 a group of 5.
        Puzzle p({"111..", ".....", "22222", ".....", "333.."});
        const int n = NumberGroups(p.connect, p.px, p.py);
        ScriptedRandom random{Pick(0, 10), Pick(5, 10), Pick(0, 10), Pick(0, 10), Pick(5, 10), Pick(5, 10)};
        Board board;
        QVERIFY(DealPanels(board, FiveByFive(), p.grid(), n, random));
        for (int c = 0; c < 5; ++c)
            QCOMPARE(board(7, c), (BoardCell{std::int16_t(c), 2, 0}));
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(board(0, c), (BoardCell{std::int16_t(c), 0, 0}));
            QCOMPARE(board(9, 5 + c), (BoardCell{std::int16_t(c), 4, 0}));
        }
    }

    // Eight panels of a 3 x 3 picture never fit outside the home rectangle of the
    // 6 x 6 board; the 9 x 9 board takes them.
    void largeGroupNeedsLargerBoard_data() {
        QTest::addColumn<int>("span");
        QTest::addColumn<int>("boardSide");
        QTest::addColumn<bool>("dealt");
        QTest::newRow("normal board") << 240 << 6 << false;
        QTest::newRow("larger board") << 160 << 9 << true;
    }
    void largeGroupNeedsLargerBoard() {
        QFETCH(int, span);
        QFETCH(int, boardSide);
        QFETCH(bool, dealt);
        const BoardGeometry geo = ThreeByThree(span);
        QCOMPARE(geo.BoardCols, boardSide);
        QCOMPARE(geo.BoardRows, boardSide);
        for (int seed = 1; seed <= 50; ++seed) {
            Puzzle p({"111", "111", "11."});
            const int n = NumberGroups(p.connect, p.px, p.py);
            SeededRandom random{std::uint64_t(seed)};
            Board board;
            QCOMPARE(DealPanels(board, geo, p.grid(), n, random), dealt);
            if (dealt) VerifyDeal(board, geo, p);
        }
    }

    // The group makes exactly 100 attempts, two draws each, before the deal
    // gives up.
    void groupGivesUpAfterItsAttempts() {
        struct Counting : Random {
            int draws = 0;
            // Always draws 0.0 and counts the draws.
            double next() override {
                ++draws;
                return 0.0;
            }
        } random;
        Puzzle p({"111", "111", "11."});
        const int n = NumberGroups(p.connect, p.px, p.py);
        Board board;
        // Offset (0, 0) puts the group over the home rectangle every time.
        QVERIFY(!DealPanels(board, ThreeByThree(240), p.grid(), n, random));
        // 200 draws are 100 attempts of two draws each.
        QCOMPARE(random.draws, 200);
    }

    // A loose panel whose left neighbour is blind is scripted to the cell right
    // of the corner group's face-down panel at (4, 2). It must not go there, or
    // that face-down panel would take the blind identity (2, 1) at home.
    void cornerGroupBlindKeepsItsOwnIdentity() {
        // Blind (2, 1) is inside the ring and so loose; blind (4, 2) is on the ring, part of the
        // corner group, and lands face down at home, board row 4, column 6.
        Puzzle p({"11111", "1...1", "1...1", "1...1", "11111"},
                 {".....", "..#..", "....#", ".....", "....."});
        const int n = NumberGroups(p.connect, p.px, p.py);
        ScriptedRandom random{Pick(0, 10), Pick(9, 10), Pick(9, 10), Pick(9, 10), Pick(7, 10), Pick(4, 10)};
        Board board;
        const BoardGeometry geo = FiveByFive();
        QVERIFY(DealPanels(board, geo, p.grid(), n, random));
        // Loose panel (1, 1) lands at row 9, column 0, and the loose blind panel face down at row
        // 9, column 9.
        QCOMPARE(board(9, 0), (BoardCell{1, 1, 0}));
        QCOMPARE(board(9, 9), (BoardCell{-1, -1, BlindFlag}));
        // Panel (3, 1), whose left neighbour (2, 1) is blind, must not be right of the face-down
        // home cell.
        QVERIFY(board(4, 7) != (BoardCell{3, 1, 0}));
        SettleJoins(board, geo, p.grid());
        QCOMPARE(board(4, 6).srcCol, std::int16_t(4));
        QCOMPARE(board(4, 6).srcRow, std::int16_t(2));
        // After settling, the home face-down cell takes its own identity (4, 2), and picture panel
        // (2, 1) stays BlindFree.
        QCOMPARE(p.blind(1, 2), std::int16_t(BlindFree));
    }

    // Boards that cannot take the puzzle make the deal fail instead of looping.
    void boardWithoutRoomFails_data() {
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        // A 5 x 5 board that is all home, a board with no cells, and one with 400 rows beyond the
        // grid: all must fail with zero groups.
        QTest::newRow("board is all home") << 5 << 5;
        QTest::newRow("no cells") << 0 << 0;
        QTest::newRow("beyond the grid") << 10 << 400;
    }
    void boardWithoutRoomFails() {
        QFETCH(int, cols);
        QFETCH(int, rows);
        BoardGeometry geo;
        geo.BoardCols = cols;
        geo.BoardRows = rows;
        Puzzle p(Rows(5, "."));
        SeededRandom random(7);
        Board board;
        QVERIFY(!DealPanels(board, geo, p.grid(), 0, random));
    }

    void previousGameIdentitiesAreFreedFirst() {
        // '+' marks (0, 0) from an earlier game, and a leftover face-down (0, 0) lies at home. The
        // deal must free that identity to BlindFree, and VerifyDeal then finds no duplicate or
        // stray panel.
        Puzzle p(Rows(5, "."), {"+....", ".....", ".....", ".....", "....#"});
        SeededRandom random(3);
        Board board;
        Put(board, 2, 2, 0, 0, BlindFlag);
        QVERIFY(DealPanels(board, FiveByFive(), p.grid(), 0, random));
        QCOMPARE(p.blind(0, 0), std::int16_t(BlindFree));
        VerifyDeal(board, FiveByFive(), p);
    }
};

QTEST_MAIN(TestDeal)
#include "test_deal.moc"

// The editor's marks: blind panels toggled by clicks and joined groups made by
// join drags, with the refusals that keep a puzzle playable.

#include "tests/board/PlayFixtures.h"

#include <QtTest>

using namespace tess;
using namespace tess::fixtures;

// Drives the editor's marking functions on small Puzzle fixtures and reads the results back
// through GroupMap. In that map '.' is an unmarked cell and digits number the marked groups.
class TestEditorMarks : public QObject {
    Q_OBJECT

  private slots:
    void toggleBlind_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("r");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("accepted");
        // In before, '#' and '+' cells start blind. In after, every blind panel reads as 1.
        QTest::newRow("ordinary becomes blind")
            << QStringList{"...", "...", "..."} << 1 << 2 << QStringList{"...", "...", ".1."} << true;
        QTest::newRow("blind becomes ordinary")
            << QStringList{"#..", "...", "..."} << 0 << 0 << QStringList{"...", "...", "..."} << true;
        QTest::newRow("placed blind becomes ordinary")
            << QStringList{"+..", "...", "..."} << 0 << 0 << QStringList{"...", "...", "..."} << true;
        // Eight blind panels surround one ordinary centre, so toggling the centre is refused and
        // all eight stay blind.
        QTest::newRow("last ordinary panel stays")
            << QStringList{"###", "#.#", "###"} << 1 << 1 << QStringList{"111", "1.1", "111"} << false;
        // Column 3 lies past the three-column picture. The toggle still reports acceptance but
        // changes nothing.
        QTest::newRow("outside the picture ignored")
            << QStringList{"...", "...", "..."} << 3 << 0 << QStringList{"...", "...", "..."} << true;
    }
    void toggleBlind() {
        QFETCH(QStringList, before);
        QFETCH(int, c);
        QFETCH(int, r);
        QFETCH(QStringList, after);
        QFETCH(bool, accepted);
        // The picture is three rows of three ordinary panels, and before supplies the starting
        // blind marks.
        Puzzle p(QStringList(3, QStringLiteral("...")), before);
        QCOMPARE(ToggleBlindPanel(p.grid(), c, r), accepted);
        QCOMPARE(GroupMap(p.blind, p.px, p.py), after);
        // The entry at (0, 3), just outside the picture, must stay zero even after a click aimed
        // there.
        QCOMPARE(p.blind(0, 3), std::int16_t(0));
    }

    // A join drag as a script of events: "P c r" press, "C c r" press with
    // Ctrl, "M c r" move, "R" release.
    void joinDrag_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("events");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("drag forms a group") << QStringList{"...", "...", "..."} << "P00 M10 M11 R"
                                            << QStringList{"11.", ".1.", "..."} << true;
        QTest::newRow("Ctrl drag extends a group")
            << QStringList{"11.", "...", "22."} << "C00 M01 R" << QStringList{"11.", "1..", "22."} << true;
        QTest::newRow("Ctrl press anywhere in the group extends it")
            << QStringList{"11.", "...", "22."} << "C10 M20 R" << QStringList{"111", "...", "22."} << true;
        QTest::newRow("dragged panels leave their group")
            << QStringList{"11.", "...", "..."} << "P10 M20 R" << QStringList{".11", "...", "..."} << true;
        QTest::newRow("click on a loose panel forms no group")
            << QStringList{"...", "...", "..."} << "P11 R" << QStringList{"...", "...", "..."} << true;
        // Removing the top middle of the U leaves two separate columns, which GroupMap renumbers
        // as groups 1 and 2.
        QTest::newRow("click takes a panel out and splits its group")
            << QStringList{"111", "1.1", "1.1"} << "P10 R" << QStringList{"1.2", "1.2", "1.2"} << true;
        QTest::newRow("moves over marked panels and off the picture")
            << QStringList{"...", "...", "..."} << "P00 M00 M30 M10 M00 R" << QStringList{"11.", "...", "..."}
            << true;
        QTest::newRow("moves and release without a press")
            << QStringList{"1..", "1..", "..."} << "M10 M20 R" << QStringList{"1..", "1..", "..."} << true;
        // A Ctrl drag from group 1 toward the loose corner would join all nine panels, so release
        // refuses and the map is unchanged.
        QTest::newRow("whole picture refused") << QStringList{"111", "111", "11."} << "C00 M22 M21 R"
                                               << QStringList{"111", "111", "11."} << false;
        // Here the refused release still alters the map: the pressed centre leaves the group and
        // the corner joins it, so refusal does not restore before.
        QTest::newRow("whole picture refused without a move")
            << QStringList{"111", "111", "11~"} << "C11 R" << QStringList{"111", "1.1", "111"} << false;
    }
    void joinDrag() {
        QFETCH(QStringList, before);
        QFETCH(QString, events);
        QFETCH(QStringList, after);
        QFETCH(bool, accepted);
        Puzzle p(before);
        ConnectDrag drag;
        // Starts true so that a script ending without a release would compare as accepted.
        bool released = true;
        for (const QString& e : events.split(u' ')) {
            // The first digit is the column and the second is the row. A bare "R" has no digits
            // and reads as (0, 0), which the release ignores.
            const int c = e.size() > 1 ? e[1].digitValue() : 0;
            const int r = e.size() > 2 ? e[2].digitValue() : 0;
            if (e[0] == u'P' || e[0] == u'C') {
                ConnectPress(p.grid(), drag, c, r, e[0] == u'C');
                QVERIFY(drag.dragging);
                // Every press in these scripts sets mark to 1000, whether or not Ctrl extends an
                // existing group.
                QCOMPARE(drag.mark, 1000);
            } else if (e[0] == u'M') {
                ConnectMove(p.grid(), drag, c, r);
            } else {
                released = ConnectRelease(p.grid(), drag);
                QVERIFY(!drag.dragging);
            }
        }
        QCOMPARE(released, accepted);
        QCOMPARE(GroupMap(p.connect, p.px, p.py), after);
    }

    // The cell a refused whole-picture drag gives back is the last one whose
    // mark changed, not the last one the pointer passed.
    void lastMarkedCellFollowsChanges() {
        // Press marks (0, 0), and the move marks (2, 1). Returning to the already marked (0, 0)
        // changes nothing, and (5, 5) lies off the picture, so (2, 1) remains the last changed
        // cell.
        Puzzle p({"...", "...", "..."});
        ConnectDrag drag;
        ConnectPress(p.grid(), drag, 0, 0, false);
        ConnectMove(p.grid(), drag, 2, 1);
        ConnectMove(p.grid(), drag, 0, 0);
        ConnectMove(p.grid(), drag, 5, 5);
        QCOMPARE(drag.lastCol, 2);
        QCOMPARE(drag.lastRow, 1);
    }

    void pictureCells_data() {
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("r");
        QTest::addColumn<bool>("inside");
        QTest::newRow("top-left") << 0 << 0 << true;
        // The picture is four cells wide and three tall, so (3, 2) is its last cell and column 4
        // or row 3 fall outside.
        QTest::newRow("bottom-right") << 3 << 2 << true;
        QTest::newRow("right of the picture") << 4 << 0 << false;
        QTest::newRow("below the picture") << 0 << 3 << false;
        QTest::newRow("left of the picture") << -1 << 0 << false;
    }
    void pictureCells() {
        QFETCH(int, c);
        QFETCH(int, r);
        QFETCH(bool, inside);
        Puzzle p({"....", "....", "...."});
        QCOMPARE(IsPictureCell(p.grid(), c, r), inside);
    }
};

QTEST_MAIN(TestEditorMarks)
#include "test_editor_marks.moc"

// The editor's steps over the puzzle on their own: what counts as a change,
// how steps are taken back and made again, typing runs, and when the puzzle
// counts as saved.

#include "editor/EditHistory.h"

#include <QTest>

using namespace tess;

namespace {

PuzzleSettings Puzzle(int px = 5, int py = 5) {
    PuzzleSettings s;
    s.Px = px;
    s.Py = py;
    return s;
}

} // namespace

class EditHistoryTest : public QObject {
    Q_OBJECT
  private slots:
    // Play's marks and a drag's working values are no edit; a panel made
    // blind or a group joined is.
    void whatCountsAsAChange_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("same");
        QTest::newRow("blind panel placed in play") << 0 << true;
        QTest::newRow("groups numbered otherwise") << 1 << true;
        QTest::newRow("marks outside the grid") << 2 << true;
        QTest::newRow("a panel made blind") << 3 << false;
        QTest::newRow("a group joined") << 4 << false;
        QTest::newRow("a setting changed") << 5 << false;
        QTest::newRow("the message changed") << 6 << false;
    }
    void whatCountsAsAChange() {
        QFETCH(int, kind);
        QFETCH(bool, same);
        PuzzleSettings a = Puzzle();
        a.BlindTable(1, 1) = BlindFree;
        a.ConnectTable(0, 0) = a.ConnectTable(0, 1) = 1;
        a.ConnectTable(3, 3) = a.ConnectTable(4, 3) = 2;
        PuzzleSettings b = a;
        switch (kind) {
        case 0:
            b.BlindTable(1, 1) = BlindPlaced;
            break;
        case 1:
            b.ConnectTable(0, 0) = b.ConnectTable(0, 1) = 7;
            b.ConnectTable(3, 3) = b.ConnectTable(4, 3) = 1000;
            break;
        case 2:
            b.BlindTable(9, 9) = BlindFree;
            b.ConnectTable(0, 7) = 3;
            break;
        case 3:
            b.BlindTable(2, 4) = BlindFree;
            break;
        case 4:
            b.ConnectTable(2, 2) = b.ConnectTable(2, 3) = 3;
            break;
        case 5:
            b.FC1 = 0x123456;
            break;
        case 6:
            b.MessageText = QStringLiteral("できた");
            break;
        }
        QCOMPARE(SamePuzzle(a, b), same);
        EditHistory h;
        h.reset(a, true);
        QCOMPARE(h.record(b), !same);
        QCOMPARE(h.unsaved(), !same);
    }

    // Each step comes back exactly as it was recorded, tables and all; a new
    // edit after steps taken back drops them.
    void stepsBackAndForward() {
        EditHistory h;
        PuzzleSettings s = Puzzle();
        s.BlindTable(0, 0) = BlindFree;
        h.reset(s, true);
        QVERIFY(!h.canUndo());
        QVERIFY(!h.undo());
        std::vector<PuzzleSettings> states{s};
        for (int px = 6; px <= 8; ++px) {
            PuzzleSettings next = Puzzle(px, 5);
            next.ConnectTable(1, 1) = next.ConnectTable(1, 2) = std::int16_t(px);
            QVERIFY(h.record(next));
            states.push_back(next);
        }
        QVERIFY(!h.record(states.back()));
        for (int i = int(states.size()) - 2; i >= 0; --i)
            QCOMPARE(*h.undo(), states[std::size_t(i)]);
        QVERIFY(!h.undo());
        QVERIFY(!h.unsaved());
        for (std::size_t i = 1; i < states.size(); ++i)
            QCOMPARE(*h.redo(), states[i]);
        QVERIFY(!h.redo());

        h.undo();
        h.undo();
        QVERIFY(h.canRedo());
        QVERIFY(h.record(Puzzle(3, 3)));
        QVERIFY(!h.canRedo());
        QCOMPARE(h.undo()->Px, 6);
    }

    // Keys typed one after another are one step; another edit ends the run.
    void typingIsOneStep() {
        EditHistory h;
        PuzzleSettings s = Puzzle();
        h.reset(s, true);
        for (const char* text : {"a", "ab", "abc"}) {
            s.MessageText = QString::fromLatin1(text);
            h.record(s, 1);
        }
        s.FC2 = 0;
        h.record(s);
        s.MessageText = QStringLiteral("abcd");
        h.record(s, 1);
        QCOMPARE(h.undo()->MessageText, QStringLiteral("abc"));
        QCOMPARE(h.undo()->FC2, 0xFFFFFF);
        QCOMPARE(h.undo()->MessageText, QString());
        QVERIFY(!h.canUndo());
    }

    // Saved, never saved, dismissed, and back at the saved puzzle by steps.
    void savedOrNot() {
        EditHistory h;
        const PuzzleSettings first = Puzzle();
        h.reset(first, false);
        QVERIFY(h.unsaved());
        h.dismiss();
        QVERIFY(!h.unsaved());
        const PuzzleSettings wider = Puzzle(6, 5);
        h.record(wider);
        QVERIFY(h.unsaved());
        h.markSaved(wider);
        QVERIFY(!h.unsaved());
        h.undo();
        QVERIFY(h.unsaved());
        h.redo();
        QVERIFY(!h.unsaved());

        // What the editor puts right itself keeps a saved puzzle saved, and
        // is no step.
        PuzzleSettings mended = wider;
        mended.Bgm1.clear();
        PuzzleSettings named = wider;
        named.Bgm1 = QStringLiteral("/gone.mid");
        h.reset(named, true);
        h.amend(mended);
        QVERIFY(!h.unsaved());
        QVERIFY(!h.canUndo());
        QVERIFY(!h.record(mended));
    }

    // The oldest steps go once there are very many.
    void stepsAreBounded() {
        EditHistory h;
        PuzzleSettings s = Puzzle();
        h.reset(s, true);
        for (int i = 1; i <= 1500; ++i) {
            s.FC1 = i;
            h.record(s);
        }
        int back = 0;
        while (h.undo())
            ++back;
        QCOMPARE(back, 999);
    }
};

QTEST_APPLESS_MAIN(EditHistoryTest)
#include "test_edit_history.moc"

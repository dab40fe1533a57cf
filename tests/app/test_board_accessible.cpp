// The board as assistive technology reads it on the real window: named after
// the puzzle, and described cell by cell as the keys walk and carry, with the
// news of a refused drop, a join, an arrange and the completion; in English
// too.

#include "app/Language.h"
#include "tests/support/GameTestView.h"
#include "tests/support/MainWindowRig.h"

#include <QAccessible>
#include <QTest>

using namespace tess;
using namespace tess::test;

namespace {

// The real window on a 3 x 3 puzzle whose board holds the corner panel at
// home, panel (1, 0) in the board's first cell and panel (2, 1) in its third;
// or, complete, every panel at home but (2, 2), which lies in the first cell.
struct BoardRig : MainWindowRig {
    explicit BoardRig(bool nearlyComplete = false) {
        startPlaying();
        Game& game = g();
        TestView(game).settings.Px = TestView(game).settings.Py = 3;
        TestView(game).settings.ViewAllowed = false;
        game.StartGame(false);
        const BoardGeometry& geo = TestView(game).geo;
        Board& board = TestView(game).board;
        board = Board();
        const auto put = [&board](int col, int row, int c, int r) {
            board(row, col) = BoardCell{std::int16_t(c), std::int16_t(r), 0};
        };
        if (nearlyComplete) {
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    if (c != 2 || r != 2) put(geo.HomeCol + c, geo.HomeRow + r, c, r);
            put(0, 0, 2, 2);
        } else {
            put(geo.HomeCol, geo.HomeRow, 0, 0);
            put(0, 0, 1, 0);
            put(2, 0, 2, 1);
        }
        game.SettleBoard(false);
    }
    QString text(QAccessible::Text t) const {
        return QAccessible::queryAccessibleInterface(w->pict())->text(t);
    }
    // "Left", "Tab", ... or "home c r", which walks the cursor to home + (c, r).
    void press(const QString& step) {
        static const QHash<QString, Qt::Key> kKeys{
            {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right},   {"Up", Qt::Key_Up},
            {"Down", Qt::Key_Down}, {"Space", Qt::Key_Space},   {"Enter", Qt::Key_Return},
            {"Tab", Qt::Key_Tab},   {"Escape", Qt::Key_Escape},
        };
        const QStringList words = step.split(u' ');
        if (words[0] != QStringLiteral("home")) {
            QTest::keyClick(w->pict(), kKeys.value(step));
            return;
        }
        const BoardGeometry& geo = TestView(g()).geo;
        const QPoint to(geo.HomeCol + words[1].toInt(), geo.HomeRow + words[2].toInt());
        for (int guard = 0; guard < 100; ++guard) {
            const QPoint at(g().boardCursor().col(), g().boardCursor().row());
            if (at == to) return;
            press(at.x() < to.x() ? "Right" : at.x() > to.x() ? "Left" : at.y() < to.y() ? "Down" : "Up");
        }
    }
};

} // namespace

class BoardAccessibleTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    }

    void theBoardIsNamedAfterThePuzzle() {
        BoardRig rig;
        QCOMPARE(QAccessible::queryAccessibleInterface(rig.w->pict())->role(), QAccessible::Canvas);
        QCOMPARE(rig.text(QAccessible::Name), QStringLiteral("パズル盤面: 名前のないパズル"));
        TestView(rig.g()).docPath = rig.appDir() + "Sea Cliffs.tsn";
        QCOMPARE(rig.text(QAccessible::Name), QStringLiteral("パズル盤面: Sea Cliffs"));
    }

    // %1 and %2 stand for home's column and row as a player counts them, %3
    // for the column right of home.
    void theCursorCellIsDescribed_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("description");
        const QStringList tab{"Left", "Tab"};
        const QStringList joined = tab + QStringList{"Space", "home 1 0", "Space"};
        QTest::newRow("before a key") << QStringList() << "矢印キーでカーソルを出します";
        QTest::newRow("first key: from home") << QStringList{"Left"} << "空き: %0 列 %2 行";
        QTest::newRow("home") << QStringList{"Left", "Right"}
                              << "パネル 1: 正しい位置は 1 列 1 行、いまは %1 列 %2 行";
        QTest::newRow("tab: a loose panel") << tab << "パネル 2: 正しい位置は 2 列 1 行、いまは 1 列 1 行";
        QTest::newRow("an empty cell") << tab + QStringList{"Right"} << "空き: 2 列 1 行";
        QTest::newRow("held") << tab + QStringList{"Space", "Right"}
                              << "持っているパネル: 1 枚。パネル 2: 正しい位置は 2 列 1 行、いまは 2 列 1 行";
        QTest::newRow("refused") << tab + QStringList{"Space", "Right", "Right", "Space"}
                                 << "ここには置けません。持っているパネル: 1 枚。パネル 2: 正しい位置は 2 列 "
                                    "1 行、いまは 3 列 1 行";
        QTest::newRow("put back") << tab + QStringList{"Space", "Right", "Escape"}
                                  << "パネル 2: 正しい位置は 2 列 1 行、いまは 1 列 1 行";
        QTest::newRow("joined") << joined
                                << "つながりました。パネル 2: 正しい位置は 2 列 1 行、いまは %3 列 %2 行";
        QTest::newRow("the news lasts one key")
            << joined + QStringList{"Left"} << "パネル 1: 正しい位置は 1 列 1 行、いまは %1 列 %2 行";
    }
    void theCursorCellIsDescribed() {
        QFETCH(QStringList, keys);
        QFETCH(QString, description);
        BoardRig rig;
        for (const QString& key : keys)
            rig.press(key);
        const BoardGeometry& geo = TestView(rig.g()).geo;
        description.replace("%0", QString::number(geo.HomeCol))
            .replace("%1", QString::number(geo.HomeCol + 1))
            .replace("%2", QString::number(geo.HomeRow + 1))
            .replace("%3", QString::number(geo.HomeCol + 2));
        QCOMPARE(rig.text(QAccessible::Description), description);
    }

    // Each arrange tells its order and how many panels moved, and a join it
    // made; the cursor's cell at home is empty then. The picture is of one
    // colour, so that by colour the panels keep their order.
    void theArrangeIsTold_data() {
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("description");
        QTest::newRow("edge panels, the corner and its neighbour joined")
            << "Ctrl+Shift+E" << QStringList()
            << "端のパネルを先に整列しました: 2 枚が動きました。つながりました。空き: %1 列 %2 行";
        QTest::newRow("by colour") << "Ctrl+Shift+C" << QStringList()
                                   << "パネルを色で整列しました: 2 枚が動きました。空き: %1 列 %2 行";
        QTest::newRow("as they lie") << "Ctrl+P" << QStringList()
                                     << "パネルを整列しました: 2 枚が動きました。空き: %1 列 %2 行";
        QTest::newRow("the news lasts one key") << "Ctrl+Shift+E" << QStringList{"Up"} << "空き: %1 列 %3 行";
    }
    void theArrangeIsTold() {
        QFETCH(QString, shortcut);
        QFETCH(QStringList, after);
        QFETCH(QString, description);
        BoardRig rig;
        QVERIFY(QTest::qWaitForWindowActive(rig.w.get()));
        // The cursor at home: the first key shows it and steps away.
        rig.press("Left");
        rig.press("Right");
        QTest::keySequence(rig.w.get(), QKeySequence(shortcut));
        for (const QString& key : after)
            rig.press(key);
        const BoardGeometry& geo = TestView(rig.g()).geo;
        description.replace("%1", QString::number(geo.HomeCol + 1))
            .replace("%2", QString::number(geo.HomeRow + 1))
            .replace("%3", QString::number(geo.HomeRow));
        QCOMPARE(rig.text(QAccessible::Description), description);
    }

    void theCompletionIsTold() {
        BoardRig rig(true);
        for (const char* key : {"Left", "Tab", "Space", "home 2 2", "Space"})
            rig.press(key);
        QCOMPARE(rig.g().mode(), GameMode::Cleared);
        QCOMPARE(rig.text(QAccessible::Description),
                 QStringLiteral("完成しました。Enter でもう一度遊べます"));
    }

    void inEnglish() {
        const InterfaceLanguage english(Language::English);
        BoardRig rig;
        for (const char* key : {"Left", "Tab", "Space"})
            rig.press(key);
        QCOMPARE(rig.text(QAccessible::Name), QStringLiteral("Puzzle board: Untitled puzzle"));
        QCOMPARE(
            rig.text(QAccessible::Description),
            QStringLiteral("Panels held: 1. Panel 2: belongs at column 2, row 1; now at column 1, row 1"));
    }
};

QTEST_MAIN(BoardAccessibleTest)
#include "test_board_accessible.moc"

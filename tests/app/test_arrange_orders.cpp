// 端のパネルを整列 and 色で整列 in play, through the items of the game menu
// and the play popup: each is one move that undo takes back exactly, settled
// as パネル整列 is, and kept so that the game resumes where it was.

#include "app/MenuCommands.h"
#include "board/Artwork.h"
#include "tests/app/MenuItems.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameSnapshot.h"
#include "tests/support/GameTestView.h"
#include "tests/support/PuzzleFiles.h"

#include <QPainter>
#include <QTest>

using namespace tess;
using namespace tess::test;

namespace {

// A game with its menu commands, keeping its games in folder when one is given.
struct OrderRig : GameRig {
    RecordingHelp help;
    MenuCommands commands{*game, window, help};

    explicit OrderRig(const QString& folder = QString(), std::uint64_t seed = 12345) {
        random.reseed(seed);
        if (!folder.isEmpty()) game->keepGamesIn(folder);
        game->startUp({});
    }
    Game& g() { return *game; }
};

// A 6 x 5 puzzle of panels of seven colours, with a face-down panel and a
// group of two on the top row, written to path.
void WritePuzzle(const QString& appDir, const QString& path) {
    static const QColor kColours[] = {Qt::red,  Qt::darkGreen, Qt::blue,   Qt::yellow,
                                      Qt::gray, Qt::cyan,      Qt::darkRed};
    PuzzleSettings s;
    s.Px = 6;
    s.Py = 5;
    s.Joint = true;
    s.ViewAllowed = true;
    s.EditAllowed = true;
    s.BlindTable(2, 1) = BlindFree;
    s.ConnectTable(0, 3) = s.ConnectTable(0, 4) = 1;
    QImage picture(120, 100, QImage::Format_RGB32);
    QPainter p(&picture);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 6; ++c)
            p.fillRect(c * 20, r * 20, 20, 20, kColours[(5 * c + 2 * r) % 7]);
    p.end();
    QVERIFY(WriteFile(path, PuzzleBytes(appDir, s, PictureBytes(picture, "BMP"))));
}

using Snapshot = GameSnapshot;

// The board an order should leave: the loose panels packed by their ranks,
// then settled as after any move.
Board Expected(Game& g, ArrangeOrder order) {
    const GameTestView v = TestView(g);
    Board board = v.board;
    PanelTable blind = v.settings.BlindTable, connect = v.settings.ConnectTable;
    const QImage faces = BlindFaces();
    PanelArranger arranger;
    arranger.arrange(board, v.geo, order,
                     PanelLook{v.img, faces, v.settings.Px, v.settings.Py, v.settings.BlindNo});
    SettleJoins(board, v.geo, PanelGrid{v.settings.Px, v.settings.Py, &blind, &connect});
    return board;
}

} // namespace

class ArrangeOrdersTest : public QObject {
    Q_OBJECT
  private slots:
    void eachOrderIsOneMove_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("fromView");
        QTest::newRow("edge, menu") << "mPanelEdge" << int(ArrangeOrder::Edge) << false;
        QTest::newRow("edge, popup, from the view") << "pPanelEdge" << int(ArrangeOrder::Edge) << true;
        QTest::newRow("colour, menu") << "mPanelColour" << int(ArrangeOrder::Colour) << false;
        QTest::newRow("colour, popup") << "pPanelColour" << int(ArrangeOrder::Colour) << false;
        QTest::newRow("as they lie, unchanged") << "mPanel" << int(ArrangeOrder::Board) << false;
    }
    void eachOrderIsOneMove() {
        QFETCH(QString, item);
        QFETCH(int, order);
        QFETCH(bool, fromView);
        OrderRig rig;
        Game& g = rig.g();
        const QString path = rig.appDir() + "colours.tsn";
        WritePuzzle(rig.appDir(), path);
        g.LoadPuzzleFile(path);
        g.SetMode(GameMode::Play); // the puzzle opens on its completed picture
        g.Pict_Paint();
        const Snapshot dealt(g);
        const Board expected = Expected(g, ArrangeOrder(order));
        QVERIFY(!(expected == dealt.board));
        if (fromView) g.SetMode(GameMode::View);

        rig.commands.run(ItemCommand(item));
        QCOMPARE(g.mode(), GameMode::Play);
        QVERIFY(TestView(g).board == expected);
        QCOMPARE(g.moves(), 1);
        QVERIFY(g.menuState().canUndo);
        // Drawn as a whole repaint draws the arranged board.
        const Snapshot arranged(g);
        g.Pict_Paint();
        QCOMPARE(TestView(g).pict.image(), arranged.drawn);

        g.undoMove();
        QVERIFY(Snapshot(g) == dealt);
        QCOMPARE(g.moves(), 2);
        g.redoMove();
        QVERIFY(Snapshot(g) == arranged);
    }

    // A face-down panel by colour lies where its face puts it, whatever
    // picture panel is under it: the same deal of two puzzles that differ
    // only there arranges alike.
    void aFaceDownPanelKeepsItsSecretByColour() {
        Board arranged[2];
        for (int i = 0; i < 2; ++i) {
            OrderRig rig;
            PuzzleSettings s;
            s.Px = 4;
            s.Py = 4;
            s.BlindTable(1, 2) = BlindFree;
            QImage picture(80, 80, QImage::Format_RGB32);
            picture.fill(Qt::darkBlue);
            QPainter p(&picture);
            for (int c = 0; c < 4; ++c)
                p.fillRect(c * 20, 0, 20, 20, QColor::fromHsv(c * 60, 255, 255));
            p.fillRect(40, 20, 20, 20, i == 0 ? Qt::red : Qt::white);
            p.end();
            const QString path = rig.appDir() + "hidden.tsn";
            QVERIFY(WriteFile(path, PuzzleBytes(rig.appDir(), s, PictureBytes(picture, "BMP"))));
            rig.g().LoadPuzzleFile(path);
            rig.commands.run(MenuCommand::ArrangeColour);
            arranged[i] = TestView(rig.g()).board;
        }
        QVERIFY(arranged[0] == arranged[1]);
    }

    // The kept game after each order resumes exactly, from a copy of the
    // puzzle too.
    void theKeptGameResumesAfterAnOrder_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("edge") << "mPanelEdge";
        QTest::newRow("colour") << "pPanelColour";
    }
    void theKeptGameResumesAfterAnOrder() {
        QFETCH(QString, item);
        QTemporaryDir data;
        const QString folder = data.filePath("tessarune/progress/");
        std::optional<Snapshot> left;
        const QString copy = data.filePath("copy.tsn");
        {
            OrderRig a(folder);
            const QString path = a.appDir() + "colours.tsn";
            WritePuzzle(a.appDir(), path);
            QVERIFY(QFile::copy(path, copy));
            a.g().LoadPuzzleFile(path);
            const Board dealt = TestView(a.g()).board;
            a.commands.run(ItemCommand(item));
            QVERIFY(!(TestView(a.g()).board == dealt));
            a.g().Pict_Paint();
            left.emplace(a.g());
            a.g().shutDown();
        }
        OrderRig b(folder, 999);
        b.g().LoadPuzzleFile(copy);
        QVERIFY(b.boxes.shown.empty());
        QVERIFY(Snapshot(b.g()) == *left);
    }
};

QTEST_MAIN(ArrangeOrdersTest)
#include "test_arrange_orders.moc"

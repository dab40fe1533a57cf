// The magnifier: the lens goes beside the cell under the pointer and never on
// it, wherever on the board the pointer is; it shows the board's own pixels
// enlarged; it is only a view, so that with it off nothing is drawn and the
// board is what it always was; and the player's choice of it and of the
// stronger outlines is kept.

#include "app/Magnifier.h"
#include "tests/support/GameTestView.h"
#include "tests/support/MainWindowRig.h"

#include <QMouseEvent>
#include <QTest>

using namespace tess;
using namespace tess::test;

namespace {

// A picture whose every pixel differs from its neighbours, so that a pixel
// taken from the wrong place shows.
QImage Pattern(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 7) % 256, (y * 11) % 256, ((x + y) * 5) % 256));
    return img;
}

void MoveTo(QWidget* w, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// The main window on a dealt board of a patterned picture, with choices the
// test can read.
struct LensRig {
    MemoryPlayerChoices* choices;
    std::unique_ptr<MainWindowRig> rig;

    explicit LensRig(bool magnifierOn = false) {
        auto owned = std::make_unique<MemoryPlayerChoices>();
        choices = owned.get();
        if (magnifierOn) choices->setOn(choice::kMagnifier, true);
        rig = std::make_unique<MainWindowRig>(std::move(owned));
        rig->w->resize(800, 700);
        rig->startPlaying();
        TestView(g()).img = Pattern(200, 150);
        g().Pict_Paint();
        QCoreApplication::processEvents();
    }
    Game& g() { return rig->g(); }
    PictWidget* pict() { return rig->w->pict(); }
    QImage shown() { return pict()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage board() { return g().boardSurface().image().convertToFormat(QImage::Format_RGB32); }
};

} // namespace

class MagnifierTest : public QObject {
    Q_OBJECT
  private slots:
    void lensStaysOnTheBoardBesideTheCell_data() {
        QTest::addColumn<QRect>("keep");
        QTest::addColumn<QRect>("expected"); // empty: anywhere that is allowed
        const QSize lens(200, 150);
        QTest::newRow("middle: above and to the right")
            << QRect(400, 300, 40, 40) << QRect(QPoint(448, 300 - 8 - 150), lens);
        QTest::newRow("right edge: flips left")
            << QRect(760, 300, 40, 40) << QRect(QPoint(760 - 8 - 200, 142), lens);
        QTest::newRow("top edge: below the cell") << QRect(400, 0, 40, 40) << QRect(QPoint(448, 48), lens);
        QTest::newRow("left edge") << QRect(0, 300, 40, 40) << QRect(QPoint(48, 142), lens);
        QTest::newRow("bottom edge") << QRect(400, 560, 40, 40) << QRect(QPoint(448, 402), lens);
        QTest::newRow("top-left corner") << QRect(0, 0, 40, 40) << QRect(QPoint(48, 48), lens);
        QTest::newRow("top-right corner") << QRect(760, 0, 40, 40) << QRect(QPoint(552, 48), lens);
        QTest::newRow("bottom-left corner") << QRect(0, 560, 40, 40) << QRect(QPoint(48, 402), lens);
        QTest::newRow("bottom-right corner") << QRect(760, 560, 40, 40) << QRect(QPoint(552, 402), lens);
        QTest::newRow("a tall cell in the middle of the top") << QRect(300, 0, 200, 600) << QRect();
        QTest::newRow("a wide cell across the middle") << QRect(0, 200, 800, 200) << QRect();
    }
    void lensStaysOnTheBoardBesideTheCell() {
        QFETCH(QRect, keep);
        QFETCH(QRect, expected);
        const QRect area(0, 0, 800, 600);
        const std::optional<QRect> lens = PlaceLens(area, keep, QSize(200, 150));
        QVERIFY(lens);
        QVERIFY(area.contains(*lens));
        QVERIFY(!lens->intersects(keep));
        QVERIFY(lens->width() >= 48 && lens->height() >= 48);
        if (!expected.isEmpty()) QCOMPARE(*lens, expected);
    }

    void lensShrinksOrStaysAwayWhereThereIsNoRoom() {
        const std::optional<QRect> small =
            PlaceLens(QRect(0, 0, 260, 200), QRect(100, 80, 40, 40), QSize(200, 150));
        QVERIFY(small);
        QVERIFY(small->width() < 200);
        QVERIFY(!small->intersects(QRect(100, 80, 40, 40)));
        QVERIFY(!PlaceLens(QRect(0, 0, 100, 100), QRect(10, 10, 80, 80), QSize(200, 150)));
    }

    // A held group's landing cells stay in sight where a whole lens fits
    // beside them; where none does, the cell under the pointer still does.
    void lensKeepsClearOfTheLandingCells_data() {
        QTest::addColumn<QRect>("landing");
        QTest::addColumn<bool>("clear");
        QTest::newRow("a group of three across") << QRect(380, 300, 120, 40) << true;
        QTest::newRow("a tall group at the right edge") << QRect(640, 100, 160, 400) << true;
        QTest::newRow("a group over most of the board") << QRect(20, 20, 760, 560) << false;
    }
    void lensKeepsClearOfTheLandingCells() {
        QFETCH(QRect, landing);
        QFETCH(bool, clear);
        const QRect board(0, 0, 800, 600), cell(400, 300, 40, 40);
        Magnifier m;
        m.follow(board, cell.center(), cell, landing);
        QVERIFY(m.shown());
        QVERIFY(board.contains(m.lens()));
        QVERIFY(!m.lens().intersects(cell));
        QCOMPARE(!m.lens().intersects(landing), clear);
        QCOMPARE(m.keep(), cell);
    }

    void sourceKeepsInsideTheBoard_data() {
        QTest::addColumn<QPoint>("hot");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("middle") << QPoint(400, 300) << QRect(351, 263, 100, 75);
        QTest::newRow("top-left") << QPoint(3, 2) << QRect(0, 0, 100, 75);
        QTest::newRow("bottom-right") << QPoint(798, 599) << QRect(700, 525, 100, 75);
    }
    void sourceKeepsInsideTheBoard() {
        QFETCH(QPoint, hot);
        QFETCH(QRect, expected);
        QCOMPARE(LensSource(QRect(0, 0, 800, 600), hot, QSize(200, 150), 2), expected);
    }

    // Every few pixels of the lens, away from its frame and its marks, is the
    // board surface's pixel at twice the scale.
    void lensShowsTheBoardEnlarged() {
        LensRig r;
        r.rig->item(QStringLiteral("mMagnifier"))->trigger();
        const BoardGeometry& geo = r.g().geometry();
        const QPoint at(geo.BoardLeft + geo.CellW * 3 + 5, geo.BoardTop + geo.CellH * 4 + 7);
        MoveTo(r.pict(), at);
        const Magnifier& m = r.pict()->magnifier();
        QVERIFY(m.shown());
        QVERIFY(!m.lens().intersects(m.keep()));
        QVERIFY(m.keep().contains(at));
        const QImage shown = r.shown(), board = r.board();
        const QRect lens = m.lens();
        const QRect cellInLens(lens.topLeft() + (m.keep().topLeft() - m.source().topLeft()) * 2,
                               m.keep().size() * 2);
        const QPoint hotInLens = lens.topLeft() + (m.hot() - m.source().topLeft()) * 2;
        int checked = 0;
        for (int y = lens.top() + 4; y < lens.bottom() - 3; y += 5)
            for (int x = lens.left() + 4; x < lens.right() - 3; x += 5) {
                const QPoint q(x, y);
                if (cellInLens.adjusted(-4, -4, 4, 4).contains(q) &&
                    !cellInLens.adjusted(1, 1, -1, -1).contains(q))
                    continue;
                if (QRect(hotInLens - QPoint(8, 8), QSize(17, 17)).contains(q)) continue;
                const QPoint from = m.source().topLeft() + (q - lens.topLeft()) / 2;
                QCOMPARE(shown.pixel(q), board.pixel(from));
                ++checked;
            }
        QVERIFY(checked > 100);
        // Outside the lens the window shows the board as it is.
        QCOMPARE(shown.pixel(m.keep().center()), board.pixel(m.keep().center()));
    }

    void offDrawsNoLensAndLeavesTheBoardAsItWas() {
        LensRig r;
        const QImage before = r.board();
        MoveTo(r.pict(), QPoint(200, 200));
        QVERIFY(!r.pict()->magnifier().shown());
        QCOMPARE(r.shown(), before);
        r.rig->item(QStringLiteral("mMagnifier"))->trigger();
        MoveTo(r.pict(), QPoint(200, 200));
        QVERIFY(r.pict()->magnifier().shown());
        QCOMPARE(r.board(), before); // the lens never draws on the board surface
        QVERIFY(r.shown() != before);
        r.rig->item(QStringLiteral("mMagnifier"))->trigger();
        QVERIFY(!r.pict()->magnifier().shown());
        MoveTo(r.pict(), QPoint(220, 210));
        QVERIFY(!r.pict()->magnifier().shown());
        QCOMPARE(r.shown(), before);
        QCOMPARE(r.board(), before);
    }

    void lensFollowsTheKeyboardCell() {
        LensRig r(true);
        QTest::keyClick(r.pict(), Qt::Key_Right);
        QTest::keyClick(r.pict(), Qt::Key_Right);
        const Magnifier& m = r.pict()->magnifier();
        QVERIFY(m.shown());
        QCOMPARE(m.keep(), r.g().boardCursorFrame());
        QVERIFY(!m.lens().intersects(m.keep()));
    }

    void choicesAreMarkedAndKept() {
        LensRig r;
        QAction* lens = r.rig->item(QStringLiteral("mMagnifier"));
        QAction* outline = r.rig->item(QStringLiteral("mOutline"));
        QVERIFY(lens && outline);
        QVERIFY(lens->isCheckable() && outline->isCheckable());
        QVERIFY(!lens->isChecked() && !outline->isChecked());
        lens->trigger();
        outline->trigger();
        QVERIFY(lens->isChecked() && outline->isChecked());
        QCOMPARE(r.choices->isOn(choice::kMagnifier, false), true);
        QCOMPARE(r.choices->isOn(choice::kStrongOutlines, false), true);
        lens->trigger();
        QVERIFY(!lens->isChecked());
        QCOMPARE(r.choices->isOn(choice::kMagnifier, true), false);

        // The next run starts with what the player chose.
        auto kept = std::make_unique<MemoryPlayerChoices>();
        kept->setOn(choice::kMagnifier, true);
        kept->setOn(choice::kStrongOutlines, true);
        MainWindowRig next(std::move(kept));
        QVERIFY(next.g().magnifierOn());
        QVERIFY(next.g().strongOutlines());
        QVERIFY(next.item(QStringLiteral("mMagnifier"))->isChecked());
        QVERIFY(next.item(QStringLiteral("mOutline"))->isChecked());
    }

    // The outlines change the board's panel edges only, and turned off again
    // give back the board byte for byte.
    void outlinesRedrawTheBoard() {
        LensRig r;
        const QImage before = r.board();
        r.rig->item(QStringLiteral("mOutline"))->trigger();
        const QImage outlined = r.board();
        QVERIFY(outlined != before);
        r.rig->item(QStringLiteral("mOutline"))->trigger();
        QCOMPARE(r.board(), before);
    }
};

QTEST_MAIN(MagnifierTest)
#include "test_magnifier.moc"

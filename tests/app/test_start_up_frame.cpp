#include "app/DecodeAhead.h"
#include "app/FormMain.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"
#include "tests/support/PuzzleFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace tess;
using namespace tess::test;

namespace {

// Watches the main window and its board widget from before the first show:
// the board's paints with their rectangles, and every resize of the window
// once it is on screen.
class FrameWatch : public QObject {
  public:
    FrameWatch(FormMain& w) : window_(w) {
        w.installEventFilter(this);
        w.pict()->installEventFilter(this);
    }
    QList<QRect> paints;
    int resizesOnScreen = 0;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == window_.pict() && e->type() == QEvent::Paint) paints << static_cast<QPaintEvent*>(e)->rect();
        if (o == &window_ && e->type() == QEvent::Resize && window_.isVisible()) ++resizesOnScreen;
        return false;
    }

  private:
    FormMain& window_;
};

int DistinctColours(const QImage& img) {
    QSet<QRgb> seen;
    for (int y = 0; y < img.height(); y += 4)
        for (int x = 0; x < img.width(); x += 4)
            seen.insert(img.pixel(x, y));
    return int(seen.size());
}

} // namespace

// The main window started as the program starts it: start-up first, then the
// first show. Its first frame must already be the dealt board at the final
// size, with no blank frame and no resize after it is on screen.
class StartUpFrameTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    }

    void firstFrameIsTheBoard_data() {
        QTest::addColumn<bool>("defaultPuzzle");
        QTest::addColumn<QByteArray>("audioDriver");
        QTest::newRow("built-in picture") << false << QByteArray("dummy");
        QTest::newRow("default puzzle") << true << QByteArray("dummy");
        QTest::newRow("default puzzle, no audio device") << true << QByteArray("nosuchdriver");
    }

    void firstFrameIsTheBoard() {
        QFETCH(bool, defaultPuzzle);
        QFETCH(QByteArray, audioDriver);
        qputenv("SDL_AUDIODRIVER", audioDriver);
        QTemporaryDir dir;
        const QString appDir = dir.path() + "/";
        if (defaultPuzzle) {
            QDir().mkpath(appDir + "TSN");
            PuzzleSettings s;
            s.Px = 4;
            s.Py = 3;
            s.EditAllowed = true;
            QImage picture(240, 180, QImage::Format_RGB32);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    picture.setPixel(x, y, qRgb(x, y, (x * y) % 256));
            QByteArray bmp;
            QBuffer buffer(&bmp);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(picture.save(&buffer, "BMP"));
            QVERIFY(WriteFile(appDir + "TSN/TSN.tsn", PuzzleBytes(appDir, s, bmp)));
        }

        // As the program starts: the puzzle's pictures decoded ahead.
        DecodeAhead::start(appDir + "TSN/TSN.tsn", DecodeAhead::Kind::Puzzle, appDir);
        FormMain w(appDir, std::make_unique<RecordingBoxes>(), 3);
        FrameWatch watch(w);
        w.startUp({});
        DecodeAhead::finish();
        QCOMPARE(w.game().mode(), GameMode::Play);
        QVERIFY(watch.paints.isEmpty());
        // The tool windows are built when first opened.
        for (const char* tool : {"FormMake", "FormMenu", "FormText"})
            QVERIFY2(!w.findChild<QWidget*>(tool), tool);
        const QRect planned = w.geometry();

        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(!watch.paints.isEmpty());
        // The frame on screen now is the first one the board painted.
        const QImage frame = w.screen()->grabWindow(w.winId()).toImage();
        QCOMPARE(watch.paints.size(), 1);
        QCOMPARE(watch.paints.first(), w.pict()->rect());
        QCOMPARE(watch.resizesOnScreen, 0);
        // A frame added by the window system moves the client area inside it.
        QCOMPARE(w.geometry().size(), planned.size());
        QCOMPARE(w.frameGeometry().topLeft(), planned.topLeft());

        const QImage board = frame.copy(w.pict()->geometry()).convertToFormat(QImage::Format_RGB32);
        const QImage drawn = TestView(w.game()).pict.image().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(board.size(), drawn.size());
        QVERIFY(board == drawn);
        // Not a blank surface: the panels of the picture lie on the board.
        QVERIFY2(DistinctColours(board) >= 24, qPrintable(QString::number(DistinctColours(board))));
        QVERIFY(TestView(w.game()).pict.width() >= 480);
    }

    // A puzzle on the command line that cannot be read: its message comes up
    // over a board whose background is laid out, and that board is the first
    // frame.
    void aRefusedFirstPuzzleLeavesALaidOutBoard() {
        QTemporaryDir dir;
        const QString appDir = dir.path() + "/";
        QVERIFY(WriteFile(appDir + "bad.tsn", QByteArray(600, 'x')));
        auto boxes = std::make_unique<RecordingBoxes>();
        RecordingBoxes& shown = *boxes;
        QImage behindTheBox;
        FormMain w(appDir, std::move(boxes), 3);
        shown.onShow = [&] { behindTheBox = TestView(w.game()).pict.image().copy(); };
        w.startUp({appDir + "bad.tsn"});
        QCOMPARE(shown.shown.size(), size_t(1));
        QVERIFY(!w.game().background().pending());
        QCOMPARE(behindTheBox, TestView(w.game()).pict.image());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QImage frame = w.screen()->grabWindow(w.winId()).toImage();
        QVERIFY(frame.copy(w.pict()->geometry()).convertToFormat(QImage::Format_RGB32) ==
                TestView(w.game()).pict.image().convertToFormat(QImage::Format_RGB32));
    }
};

QTEST_MAIN(StartUpFrameTest)
#include "test_start_up_frame.moc"

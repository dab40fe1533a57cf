// The board's widget on a screen of 150 %: the board surface is made at the
// widget's device pixel ratio and reaches the window's pixels unscaled.

#include "tests/support/GameTestView.h"
#include "tests/support/MainWindowRig.h"

#include <QApplication>
#include <QPixmap>

using namespace tess;
using namespace tess::test;

class BoardWidgetRatioTest : public QObject {
    Q_OBJECT
  private slots:
    void boardShownAtTheScreensPixels() {
        MainWindowRig rig(std::make_unique<MemoryPlayerChoices>());
        rig.startPlaying();
        PictWidget* pict = rig.w->pict();
        QCOMPARE(pict->devicePixelRatioF(), 1.5);
        const Surface& board = rig.g().boardSurface();
        QCOMPARE(board.ratio(), 1.5);
        QCOMPARE(board.width(), pict->width());
        QCOMPARE(board.image().size(), (QSizeF(pict->size()) * 1.5).toSize());
        const QPixmap shown = pict->grab();
        QCOMPARE(shown.devicePixelRatio(), 1.5);
        QImage pixels = shown.toImage().convertToFormat(QImage::Format_RGB32);
        pixels.setDevicePixelRatio(1);
        QCOMPARE(pixels, board.image());
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication app(argc, argv);
    BoardWidgetRatioTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_board_widget_ratio.moc"

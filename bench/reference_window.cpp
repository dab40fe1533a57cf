// The reference of the start-up benchmark: an empty main window with a menu
// bar, at the size the game's window starts at on the same screen, shown and
// painted once. The game's start-up is measured against its first paint.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("File"));
    auto* area = new QWidget(&window);
    area->setAutoFillBackground(true);
    window.setCentralWidget(area);
    // The game's first drawable area: a square of the screen's height less the
    // task bar strip, or of its width when that is smaller.
    const QSize screen = window.screen()->size();
    const int side = std::min(screen.width(), screen.height() - 28);
    window.resize(side, side + window.menuBar()->sizeHint().height());
    window.show();
    return app.exec();
}

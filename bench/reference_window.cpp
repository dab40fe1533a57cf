// The reference of the start-up benchmark: an empty main window with a menu
// bar, at the size the game's window starts at on the same screen, shown and
// painted once. The game's start-up is measured against its first paint.
//
// Given a JPEG, it is also the reference of the large puzzle's start: the
// picture is decoded into memory on a second thread while the window is
// made, as the game decodes its picture beside its own start, and the window
// is shown once both are done. Both sides of that line then keep both cores
// busy, so that other work on either core lands on both alike.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <thread>

#include "WholeDecode.h"

int main(int argc, char** argv) {
    bool decoded = true;
    std::thread decoder;
    if (argc > 1) decoder = std::thread([&decoded, path = argv[1]] { decoded = DecodeWholeJpeg(path); });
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
    if (decoder.joinable()) decoder.join();
    if (!decoded) return 1;
    window.show();
    return app.exec();
}

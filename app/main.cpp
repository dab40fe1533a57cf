#include "app/FormMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QTimer>
#include <QWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The game asks for its two Japanese faces by name; the IPA fonts carry them here.
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));

    tess::FormMain window(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    window.show();
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    // Start-up measures the real window frame, which the window manager adds
    // once the window is on screen; it waits for that, a moment at most.
    QElapsedTimer waited;
    waited.start();
    while (!window.windowHandle()->isExposed() && waited.elapsed() < 2000)
        app.processEvents(QEventLoop::AllEvents, 50);
    QTimer::singleShot(0, &window, [&window, arguments] { window.startUp(arguments); });
    return app.exec();
}

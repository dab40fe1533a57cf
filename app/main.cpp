#include "app/FormMain.h"
#include "document/ProgramFolder.h"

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

    // Installed for all users the program's own folder is read-only; each user
    // then plays in a program folder of their own.
    tess::FormMain window(tess::ChooseProgramFolder(QCoreApplication::applicationDirPath()).appDir);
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

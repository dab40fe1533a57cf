#include "app/FormMain.h"

#include <QApplication>
#include <QFont>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The game asks for its two Japanese faces by name; the IPA fonts carry them here.
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));

    tess::FormMain window(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    window.show();
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    // Start-up measures the real window frame, so it runs once the window is up.
    QTimer::singleShot(0, &window, [&window, arguments] { window.startUp(arguments); });
    return app.exec();
}

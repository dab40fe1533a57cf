#include "app/FormMain.h"
#include "document/ProgramFolder.h"

#include <QApplication>
#include <QFont>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The game asks for its two Japanese faces by name; the IPA fonts carry them here.
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));

    // Installed for all users the program's own folder is read-only; each user
    // then plays in a program folder of their own.
    tess::FormMain window(tess::ChooseProgramFolder(QCoreApplication::applicationDirPath()).appDir);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    // The window is sized and the board dealt and drawn before the window is
    // first shown, so that it maps once, at its final size, with the board.
    window.startUp(arguments);
    window.show();
    return app.exec();
}

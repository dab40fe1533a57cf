#include "app/CommandLine.h"
#include "app/DecodeAhead.h"
#include "app/FormMain.h"
#include "app/Language.h"
#include "app/WindowSystem.h"
#include "base/ReplacingFile.h"
#include "base/SystemNames.h"
#include "document/KeptGame.h"
#include "document/PlayRecords.h"
#include "document/PlayerChoices.h"
#include "document/ProgramFolder.h"
#include "document/picture/PictureDecoding.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QScreen>
#include <fontconfig/fontconfig.h>
#include <malloc.h>

namespace {

// The folder of the running executable, as Qt gives it once the application
// exists: known here before, so that start-up's reading can begin at once.
QString ExecutableFolder() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

// Fontconfig reads its configuration and font caches once, on first use,
// which the menu bar's first text would wait for; the pictures of what
// start-up is going to open are decoded before they are drawn. Both are done
// on the second core while Qt connects to the display and the window is
// built, one after the other on one thread: a third thread beside Qt's
// set-up left the two cores short and made Qt's own set-up a third slower
// (13 against 9 ms). Should the menu bar's first text come before fontconfig
// is through, fontconfig builds a configuration of its own on the main
// thread rather than wait; where no thread can be had, Qt sets fontconfig up
// itself. A command line Qt takes options from may make the guess of what
// start-up opens wrong; that costs the second core only, since only the very
// same bytes are taken.
void PrepareStartupAhead(const QStringList& arguments, const QString& appDir) {
    const auto setUpFonts = [] { FcInit(); };
    QString path;
    switch (tess::CommandLineDocument(arguments, &path)) {
    case tess::PathKind::Puzzle:
        tess::DecodeAhead::start(path, tess::DecodeAhead::Kind::Puzzle, appDir, setUpFonts);
        return;
    case tess::PathKind::Picture:
        tess::DecodeAhead::start(path, tess::DecodeAhead::Kind::Picture, appDir, setUpFonts);
        return;
    case tess::PathKind::Unsupported:
        tess::DecodeAhead::start(tess::DefaultPuzzlePath(appDir), tess::DecodeAhead::Kind::Puzzle, appDir,
                                 setUpFonts);
        return;
    }
}

} // namespace

int main(int argc, char** argv) {
    // Pictures and surfaces take megabytes each: each gets a mapping of its
    // own that goes back to the system when it is freed, rather than leaving
    // the heap grown by the largest one ever freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // Each thread that allocates would get an arena of its own, which keeps
    // what the thread freed: the decoders' arenas, idle once the pictures are
    // out, would sit beside the sound's. Two arenas let the threads share
    // (half a megabyte less at the start) without the main thread waiting
    // on the decoders' locks.
    mallopt(M_ARENA_MAX, 2);
    // Installed for all users the program's own folder is read-only; each user
    // then plays in a program folder of their own.
    const QString appDir = tess::ChooseProgramFolder(ExecutableFolder()).appDir;
    PrepareStartupAhead(tess::CommandLineArguments(argc, argv), appDir);

    // The menus stay in the window, whose size rules count the menu bar's
    // height, even on a desktop that gathers menus into a bar of its own;
    // nor does the first menu bar wait for the session bus to be asked
    // about one.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    if (const QByteArray systems = tess::WindowSystemsToTry(
            qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_SESSION_TYPE"), qgetenv("WAYLAND_DISPLAY"));
        !systems.isEmpty())
        qputenv("QT_QPA_PLATFORM", systems);
    QApplication app(argc, argv);
    // No picture is decoded larger than the largest screen can show it;
    // the thread reading ahead waits for this before it decodes.
    const auto largestScreen = [] {
        QSize largest;
        for (const QScreen* screen : QGuiApplication::screens())
            largest = largest.expandedTo((QSizeF(screen->size()) * screen->devicePixelRatio()).toSize());
        return largest;
    };
    tess::DecodeAhead::setShownBound(largestScreen());
    // A screen plugged in later may show the picture larger: the board's next
    // paint decodes it again for it.
    QObject::connect(&app, &QGuiApplication::screenAdded,
                     [largestScreen](QScreen*) { tess::SetShownBound(largestScreen()); });
    const tess::InterfaceLanguage language(tess::LanguageOfEnvironment());
    // The game asks for its two Japanese faces by name; the IPA fonts carry them here.
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));

    tess::FormMain window(appDir);
    window.game().keepGamesIn(tess::KeptGamesFolder(qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath()));
    window.game().keepRecordsIn(
        tess::PuzzleRecordsFolder(qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath()));
    // The kept games' and records' threads clear their folders of what a kill
    // during a write left there; the settings' folder is cleared here.
    const QFileInfo settings(tess::SettingsPlayerChoices::playerChoicesPath());
    tess::RemoveLeftOverNewFiles(settings.path(), [name = tess::SystemName(settings.fileName())](
                                                      QByteArrayView entry) { return entry == name; });
    // The window is sized and the board dealt and drawn before the window is
    // first shown, so that it maps once, at its final size, with the board.
    // QApplication has taken its own options out of argv by now.
    window.startUp(tess::CommandLineArguments(argc, argv));
    tess::DecodeAhead::finish();
    window.show();
    return app.exec();
}

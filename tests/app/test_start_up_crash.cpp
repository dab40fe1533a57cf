#include "tests/support/PuzzleFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tess::test;

// The real game, started over and over on a small picture. Start-up reads
// ahead on a second thread while Qt sets itself up; that thread once reached
// into Qt's image plugins while the application object was resetting them,
// and the game died in about one start of ten.
class StartUpCrashTest : public QObject {
    Q_OBJECT
  private slots:
    void fiftyStartsOnASmallPictureNeverCrash() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A program folder of its own, so that its scratch files tell when a
        // start has opened the picture.
        const QString game = dir.filePath("tessarune");
        QVERIFY(QFile::copy(qEnvironmentVariable("TESS_PROGRAM_DIR") + "/tessarune", game));
        const QString picture = dir.filePath("small.bmp");
        const QByteArray bmp = PictureBytes(56, 54, QColor(40, 120, 200), "BMP");
        QVERIFY(bmp.size() > 8000 && bmp.size() < 10000);
        QVERIFY(WriteFile(picture, bmp));
        // Each game keeps its scratch files in a folder of its own below Dat.
        const auto opened = [&] {
            QDirIterator it(dir.filePath("Dat"), {"Dmy2.dat"}, QDir::Files, QDirIterator::Subdirectories);
            return it.hasNext();
        };

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir.path());
        env.insert("XDG_DATA_HOME", dir.filePath("data"));
        env.insert("XDG_RUNTIME_DIR", dir.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SDL_AUDIODRIVER", "dummy");
        for (int start = 0; start < 50; ++start) {
            QDir(dir.filePath("Dat")).removeRecursively();
            QProcess p;
            p.setProcessEnvironment(env);
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.start(game, {picture});
            QVERIFY(p.waitForStarted());
            // Started once the picture is open and its copy kept; a crash
            // ends the process before that.
            const bool started =
                QTest::qWaitFor([&] { return opened() || p.state() == QProcess::NotRunning; }, 30000);
            const bool running = p.state() == QProcess::Running;
            p.kill();
            p.waitForFinished();
            QVERIFY2(started && running,
                     qPrintable(QStringLiteral("start %1 ended: %2, exit code %3")
                                    .arg(start)
                                    .arg(p.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed")
                                                                               : QStringLiteral("exited"))
                                    .arg(p.exitCode())));
        }
    }
};

QTEST_GUILESS_MAIN(StartUpCrashTest)
#include "test_start_up_crash.moc"

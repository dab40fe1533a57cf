// The one writer's own promises beyond those every writer is held to: a new
// file has the usual permissions whatever the old one had, a commit names
// the file in any folder, and the new files a kill left behind are cleared
// by exactly their names, for processes that are gone, without following a
// link.

#include "base/ReplacingFile.h"
#include "tests/support/FolderSnapshot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace tess;
using tess::test::EndedProcess;

namespace {

QByteArray Name(const QString& path) {
    return QFile::encodeName(path);
}

QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

mode_t ModeOf(const QString& path) {
    struct stat st {};
    return ::lstat(Name(path).constData(), &st) == 0 ? st.st_mode : 0;
}

mode_t UsualMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

class ReplacingFileTest : public QObject {
    Q_OBJECT

  private slots:
    // A file the player could not read, or had made private, is replaced
    // by one of the usual permissions: no mode is handed down.
    void aNewFileHasTheUsualMode_data() {
        QTest::addColumn<int>("oldMode");
        QTest::newRow("no permission at all") << 0000;
        QTest::newRow("the owner's alone") << 0600;
        QTest::newRow("everyone's") << 0777;
        QTest::newRow("no file before") << -1;
    }
    void aNewFileHasTheUsualMode() {
        QFETCH(int, oldMode);
        QTemporaryDir dir;
        const QString path = dir.filePath("kept.tsk");
        if (oldMode >= 0) {
            Write(path, "old");
            QCOMPARE(::chmod(Name(path).constData(), mode_t(oldMode)), 0);
        }
        QString why;
        QVERIFY2(ReplaceFile(path, "new", FileKind::Kept, &why), qPrintable(why));
        QCOMPARE(Read(path), QByteArray("new"));
        QCOMPARE(ModeOf(path) & 07777, UsualMode());
        QVERIFY2(ReplaceFile(path, "scratch", FileKind::Scratch, &why), qPrintable(why));
        QCOMPARE(ModeOf(path) & 07777, mode_t(0600));
    }

    // The commit syncs the folder that holds the name, wherever the name
    // says it is.
    void aCommitNamesTheFileInItsFolder_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("in a folder") << "sub/kept.tsk";
        QTest::newRow("in the current folder") << "kept.tsk";
    }
    void aCommitNamesTheFileInItsFolder() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("sub")));
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        QString why;
        ReplacingFile file(name, FileKind::Kept);
        const bool written = file.write("whole", &why) && file.commit(&why);
        QDir::setCurrent(before);
        QVERIFY2(written, qPrintable(why));
        QCOMPARE(Read(dir.filePath(name)), QByteArray("whole"));
        QCOMPARE(QDir(QFileInfo(dir.filePath(name)).path()).entryList(QDir::Files),
                 QStringList{QFileInfo(name).fileName()});
    }

    // Only a regular file of exactly the shape the writer names its new
    // files, for a name the folder's owner takes, of a process that is gone.
    void leftOverNewFilesOfEndedProcessesGo_data() {
        const QByteArray dead = QByteArray::number(EndedProcess());
        const QByteArray alive = QByteArray::number(::getpid());
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<char>("kind"); // f: file, l: link outside, d: folder, p: pipe
        QTest::addColumn<bool>("removed");
        QTest::newRow("an ended process's") << "a.tsk.new-" + dead + "-3" << 'f' << true;
        QTest::newRow("an ended process's second try") << "a.tsk.new-" + dead + "-3-1" << 'f' << true;
        QTest::newRow("a running process's") << "a.tsk.new-" + alive + "-3" << 'f' << false;
        QTest::newRow("another file's") << "a.txt.new-" + dead + "-3" << 'f' << false;
        QTest::newRow("no name before") << ".new-" + dead + "-3" << 'f' << false;
        QTest::newRow("no count") << "a.tsk.new-" + dead << 'f' << false;
        QTest::newRow("a count too many") << "a.tsk.new-" + dead + "-3-1-2" << 'f' << false;
        QTest::newRow("an empty count") << "a.tsk.new-" + dead + "--3" << 'f' << false;
        QTest::newRow("a leading zero") << "a.tsk.new-0" + dead + "-3" << 'f' << false;
        QTest::newRow("a letter") << "a.tsk.new-" + dead + "-3x" << 'f' << false;
        QTest::newRow("process 0") << QByteArray("a.tsk.new-0-3") << 'f' << false;
        QTest::newRow("a process beyond any") << QByteArray("a.tsk.new-9999999999-3") << 'f' << false;
        QTest::newRow("something after") << "a.tsk.new-" + dead + "-3.bak" << 'f' << false;
        QTest::newRow("a link of that name") << "a.tsk.new-" + dead + "-3" << 'l' << false;
        QTest::newRow("a folder of that name") << "a.tsk.new-" + dead + "-3" << 'd' << false;
        QTest::newRow("a pipe of that name") << "a.tsk.new-" + dead + "-3" << 'p' << false;
    }
    void leftOverNewFilesOfEndedProcessesGo() {
        QFETCH(QByteArray, name);
        QFETCH(char, kind);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        const QString folder = dir.filePath("progress/");
        const QString outside = dir.filePath("theirs.txt");
        QVERIFY(QDir().mkpath(folder));
        Write(outside, "theirs");
        Write(folder + "a.tsk", "the kept file");
        const QString path = folder + QFile::decodeName(name);
        switch (kind) {
        case 'f':
            Write(path, "half written");
            break;
        case 'l':
            QCOMPARE(::symlink(Name(outside).constData(), Name(path).constData()), 0);
            break;
        case 'd':
            QVERIFY(QDir().mkpath(path));
            Write(path + "/inside", "inside");
            break;
        default:
            QCOMPARE(::mkfifo(Name(path).constData(), 0600), 0);
        }

        RemoveLeftOverNewFiles(folder, [](QByteArrayView n) { return n.endsWith(".tsk"); });
        struct stat st {};
        QCOMPARE(::lstat(Name(path).constData(), &st) != 0, removed);
        QCOMPARE(Read(folder + "a.tsk"), QByteArray("the kept file"));
        QCOMPARE(Read(outside), QByteArray("theirs"));
        if (kind == 'd') QCOMPARE(Read(path + "/inside"), QByteArray("inside"));
    }

    // A folder that is a link is not cleared, nor is what it leads to.
    void aLinkedFolderIsNotCleared() {
        QTemporaryDir dir;
        const QString elsewhere = dir.filePath("elsewhere/");
        QVERIFY(QDir().mkpath(elsewhere));
        const QString left = elsewhere + "a.tsk.new-" + QString::number(EndedProcess()) + "-1";
        Write(left, "half written");
        QCOMPARE(::symlink(Name(elsewhere).constData(), Name(dir.filePath("progress")).constData()), 0);
        RemoveLeftOverNewFiles(dir.filePath("progress/"), [](QByteArrayView) { return true; });
        QCOMPARE(Read(left), QByteArray("half written"));
    }
};

QTEST_APPLESS_MAIN(ReplacingFileTest)
#include "test_replacing_file.moc"

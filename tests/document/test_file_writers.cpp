// Every file the program writes, against everything that can stand in the
// way of a write: a full disk, a link planted at the file's name (to a file
// outside the folder, to a pipe standing in for a device, to nothing), a
// read-only folder and a file where the folder should be. The old file
// survives every failure, nothing outside the folder ever changes, a link is
// replaced rather than written through, and a failure is either reported (a
// save the player asked for) or tried again at the next write (the files the
// game keeps by itself).

#include "base/ReplacingFile.h"
#include "document/KeptGame.h"
#include "document/PlayRecords.h"
#include "document/PlayerChoices.h"
#include "document/PuzzleFile.h"
#include "tests/document/DocumentTestFiles.h"
#include "tests/support/FolderSnapshot.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cstring>
#include <functional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tess;
using namespace tess::testing;
using tess::test::FolderSnapshot;

namespace {

const QByteArray kOld = "the old file, whole";
const QByteArray kTheirs = "a file of someone else's";

ssize_t DiskFull(int, const void*, size_t) {
    errno = ENOSPC;
    return -1;
}

bool IsLink(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// One of the program's writers, made for a folder: where its file lies,
// what it writes there, and how a write is made.
struct Writer {
    QString file; // the file's name in the folder
    bool reports; // a save the player asked for says why it failed
    // Makes one write; false with the reason when it says it failed.
    std::function<bool(QString* why)> write;
    // A later write of something else, after which a failed write must have
    // been made good (the files the game keeps by itself).
    std::function<void()> writeAgain;
};

} // namespace

class FileWritersTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    QString outside_; // stands for everything outside the folder
    QString data_;    // the folder the writers write in
    QString appDir_;
    QString tool_;
    QString picture_;
    std::unique_ptr<KeptGames> kept_;
    std::unique_ptr<PuzzleRecords> records_;
    std::unique_ptr<SettingsPlayerChoices> choices_;
    bool mounted_ = false;

    const QByteArray key_ = PuzzleContentKey("a puzzle");
    const QByteArray otherKey_ = PuzzleContentKey("another puzzle");

    Writer writer(const QString& name) {
        if (name == u"puzzle save")
            return {QStringLiteral("saved.tsn"),
                    true,
                    [this](QString* why) {
                        PuzzleSettings s;
                        s.Px = 4;
                        s.Py = 3;
                        return WritePuzzleFile(data_ + QStringLiteral("saved.tsn"), s, true, appDir_, why);
                    },
                    {}};
        if (name == u"tsn make")
            return {QStringLiteral("made.tsn"),
                    true,
                    [this](QString* why) {
                        QProcess p;
                        // A file size limit is the tool's full disk: its
                        // writes fail as they would on one.
                        if (QTest::currentDataTag() == QLatin1String("tsn make: full"))
                            p.setChildProcessModifier([] {
                                std::signal(SIGXFSZ, SIG_IGN);
                                const rlimit small{64, 64};
                                setrlimit(RLIMIT_FSIZE, &small);
                            });
                        p.start(tool_, {QStringLiteral("make"), picture_, data_ + QStringLiteral("made.tsn"),
                                        QStringLiteral("--force"), QStringLiteral("--appdir"), appDir_});
                        p.waitForFinished(60000);
                        *why = QString::fromLocal8Bit(p.readAllStandardError());
                        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
                    },
                    {}};
        if (name == u"scratch copy")
            return {QStringLiteral("Dmy2.dat"),
                    true,
                    [this](QString* why) {
                        return ReplaceScratchCopy(data_ + QStringLiteral("Dmy2.dat"), "a new picture", why);
                    },
                    {}};
        if (name == u"kept game")
            return {QString::fromLatin1(key_.toHex()) + QStringLiteral(".tsk"), false,
                    [this](QString*) {
                        kept_->keep(key_, "TSNKEEP2 the new game");
                        kept_->flush();
                        return true;
                    },
                    [this] {
                        kept_->keep(otherKey_, "TSNKEEP2 another game");
                        kept_->flush();
                    }};
        if (name == u"record")
            return {QString::fromLatin1(key_.toHex()) + QStringLiteral(".tsr"), false,
                    [this](QString*) {
                        records_->complete(key_, 1000, 10);
                        records_->flush();
                        return true;
                    },
                    [this] {
                        records_->complete(otherKey_, 2000, 20);
                        records_->flush();
                    }};
        return {QStringLiteral("tessarune.conf"), false,
                [this](QString*) {
                    choices_->setOn(choice::kSound, false);
                    return true;
                },
                [this] { choices_->setOn(choice::kMagnifier, true); }};
    }

    // The content the writer's write leaves at its name.
    bool holdsNewContent(const QString& name, const QByteArray& bytes) {
        if (name == u"kept game") return bytes == "TSNKEEP2 the new game";
        if (name == u"record") {
            const std::optional<PuzzleRecord> r = DecodePuzzleRecord(bytes, key_);
            return r && r->completions == 1 && r->fewestMoves == 10;
        }
        if (name == u"settings") return bytes.contains("[sound]\non=false");
        if (name == u"scratch copy") return bytes == "a new picture";
        return bytes.size() > 16 && DecodeHeader(bytes.constData()).px >= 3;
    }

    // A read-only folder: a file system mounted read-only, since the folder's
    // permissions do not stop root.
    bool makeReadOnly() {
        if (::geteuid() != 0) return ::chmod(QFile::encodeName(data_).constData(), 0555) == 0;
        const QByteArray folder = QFile::encodeName(data_);
        if (::mount("tmpfs", folder.constData(), "tmpfs", 0, "size=256k") != 0) return false;
        mounted_ = true;
        return true;
    }

  private slots:
    void initTestCase() {
        QVERIFY(root_.isValid());
        tool_ = qEnvironmentVariable("TESS_PROGRAM_DIR") + QStringLiteral("/tsn");
        QVERIFY2(QFileInfo(tool_).isExecutable(), qPrintable(tool_));
    }

    void init() {
        const QString here = root_.path() + u'/' + QString::fromLatin1(QTest::currentDataTag()) + u'/';
        outside_ = here + QStringLiteral("outside/");
        data_ = here + QStringLiteral("data/");
        appDir_ = here + QStringLiteral("app/");
        QVERIFY(QDir().mkpath(outside_) && QDir().mkpath(data_) && QDir().mkpath(appDir_ + "Dat"));
        WriteAll(outside_ + QStringLiteral("theirs.txt"), kTheirs);
        QCOMPARE(::mkfifo(QFile::encodeName(outside_ + QStringLiteral("device")).constData(), 0600), 0);
        WriteAll(PictureScratchPath(appDir_), Encoded(TestImage(64, 64), "BMP"));
        picture_ = outside_ + QStringLiteral("picture.bmp");
        WriteAll(picture_, Encoded(TestImage(64, 64), "BMP"));
        kept_ = std::make_unique<KeptGames>(data_);
        records_ = std::make_unique<PuzzleRecords>(data_);
        choices_ = std::make_unique<SettingsPlayerChoices>(data_ + QStringLiteral("tessarune.conf"));
    }

    void cleanup() {
        kept_.reset();
        records_.reset();
        choices_.reset();
        if (mounted_) ::umount2(QFile::encodeName(data_).constData(), MNT_DETACH);
        mounted_ = false;
        ::chmod(QFile::encodeName(data_).constData(), 0755);
    }

    void everyWriterAgainstEveryObstacle_data() {
        QTest::addColumn<QString>("writerName");
        QTest::addColumn<QString>("obstacle");
        for (const char* w : {"puzzle save", "tsn make", "scratch copy", "kept game", "record", "settings"})
            for (const char* o :
                 {"full", "link outside", "link to a device", "dangling link", "read-only", "folder a file"})
                QTest::addRow("%s: %s", w, o) << QString::fromLatin1(w) << QString::fromLatin1(o);
    }

    void everyWriterAgainstEveryObstacle() {
        QFETCH(QString, writerName);
        QFETCH(QString, obstacle);
        const Writer w = writer(writerName);
        const QString path = data_ + w.file;
        const bool linked = obstacle.contains(QLatin1String("link"));
        std::optional<ScopedFileWriteCall> full;

        if (obstacle == u"full") {
            WriteAll(path, kOld);
            if (writerName != u"tsn make") full.emplace(&DiskFull);
        } else if (obstacle == u"link outside") {
            QVERIFY(QFile::link(outside_ + QStringLiteral("theirs.txt"), path));
        } else if (obstacle == u"link to a device") {
            QVERIFY(QFile::link(outside_ + QStringLiteral("device"), path));
        } else if (obstacle == u"dangling link") {
            QVERIFY(QFile::link(outside_ + QStringLiteral("nothing"), path));
        } else if (obstacle == u"read-only") {
            if (!makeReadOnly()) QSKIP("this system lets no folder be made read-only here");
            WriteAll(path, kOld);
            const QByteArray folder = QFile::encodeName(data_);
            if (mounted_)
                QCOMPARE(::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
        } else {
            QVERIFY(QDir(data_).removeRecursively());
            WriteAll(root_.path() + u'/' + QString::fromLatin1(QTest::currentDataTag()) + "/data", kOld);
        }
        const QMap<QString, QByteArray> before = FolderSnapshot(outside_);

        QString why;
        const bool said = w.write(&why);
        QCOMPARE(FolderSnapshot(outside_), before);
        if (linked) {
            QVERIFY2(said, qPrintable(why));
            QVERIFY(!IsLink(path));
            QVERIFY(holdsNewContent(writerName, ReadAll(path)));
            return;
        }
        if (obstacle == u"folder a file")
            QCOMPARE(ReadAll(root_.path() + u'/' + QString::fromLatin1(QTest::currentDataTag()) + "/data"),
                     kOld);
        else
            QCOMPARE(ReadAll(path), kOld);
        if (w.reports) {
            QVERIFY(!said);
            QVERIFY2(!why.isEmpty(), "a failed save says why");
            return;
        }
        // The game's own files: once the obstacle is gone, the next write
        // makes good the one that failed.
        full.reset();
        if (mounted_) {
            const QByteArray folder = QFile::encodeName(data_);
            QCOMPARE(::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT, nullptr), 0);
        }
        if (obstacle == u"folder a file") {
            QVERIFY(
                QFile::remove(root_.path() + u'/' + QString::fromLatin1(QTest::currentDataTag()) + "/data"));
        }
        w.writeAgain();
        QVERIFY(holdsNewContent(writerName, ReadAll(path)));
        QCOMPARE(FolderSnapshot(outside_), before);
    }

    // The same on a real full file system, where one can be mounted: the
    // system's own refusal, not a stand-in for it.
    void aFullFileSystemKeepsTheOldFiles() {
        const QByteArray folder = QFile::encodeName(data_);
        if (::mount("tmpfs", folder.constData(), "tmpfs", 0, "size=256k") != 0)
            QSKIP("no file system can be mounted here");
        mounted_ = true;
        const Writer save = writer(QStringLiteral("puzzle save"));
        const Writer keep = writer(QStringLiteral("kept game"));
        WriteAll(data_ + save.file, kOld);
        WriteAll(data_ + keep.file, kOld);
        QFile filler(data_ + QStringLiteral("filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        while (filler.write(QByteArray(4096, 'x')) > 0) {
        }
        filler.close();
        QString why;
        QVERIFY(!save.write(&why));
        QVERIFY2(why.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(why));
        keep.write(&why);
        QCOMPARE(ReadAll(data_ + save.file), kOld);
        QCOMPARE(ReadAll(data_ + keep.file), kOld);
        QVERIFY(QFile::remove(data_ + QStringLiteral("filler")));
        keep.writeAgain();
        QVERIFY(holdsNewContent(QStringLiteral("kept game"), ReadAll(data_ + keep.file)));
    }
};

QTEST_GUILESS_MAIN(FileWritersTest)
#include "test_file_writers.moc"

// The player's choices file: a choice made is there on the next run, and a
// file damaged by hand or by a crash gives the fallbacks rather than a guess.

#include "document/PlayerChoices.h"
#include "tests/support/MemoryPlayerChoices.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <cstring>
#include <functional>
#include <grp.h>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace tess;
using tess::test::MemoryPlayerChoices;

namespace {

// Runs body in a process of its own, standing for another run of the game,
// and gives its exit code (-1 when it did not end by itself). As another
// user, when the test runs as root, for whom no file is unreadable.
int InOtherProcess(const std::function<int()>& body, bool asOtherUser = false) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        constexpr uid_t kNobody = 65534;
        if (asOtherUser && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

} // namespace

class PlayerChoicesTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt reads the config folder once per process: it is set before any
    // settings are opened.
    void initTestCase() {
        QVERIFY(home_.isValid());
        qputenv("XDG_CONFIG_HOME", home_.path().toLocal8Bit());
        QVERIFY(QDir().mkpath(home_.path() + QStringLiteral("/tessarune")));
        QFile damaged(filePath());
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("[sound]\non=perhaps\n[view\n\x01\x02\xff=\n");
    }

    void unreadableValuesGiveTheFallback() {
        SettingsPlayerChoices choices;
        QCOMPARE(choices.isOn(choice::kSound, true), true);
        QCOMPARE(choices.isOn(choice::kSound, false), false);
        QCOMPARE(choices.isOn(QStringLiteral("never/set"), true), true);
    }

    void aChoiceIsKeptForTheNextRun() {
        SettingsPlayerChoices().setOn(choice::kSound, false);
        QCOMPARE(SettingsPlayerChoices().isOn(choice::kSound, true), false);
        QFile file(filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("on=false"));
    }

    void textsAreReadAsAPersonWouldWriteThem_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("expected");
        QTest::newRow("true") << QVariant(QStringLiteral("true")) << true;
        QTest::newRow("TRUE spaced") << QVariant(QStringLiteral(" TRUE ")) << true;
        QTest::newRow("1") << QVariant(QStringLiteral("1")) << true;
        QTest::newRow("0") << QVariant(QStringLiteral("0")) << false;
        QTest::newRow("false") << QVariant(QStringLiteral("false")) << false;
        QTest::newRow("bool") << QVariant(false) << false;
        QTest::newRow("other") << QVariant(QStringLiteral("yes please")) << true;
        QTest::newRow("number") << QVariant(7) << true;
    }
    void textsAreReadAsAPersonWouldWriteThem() {
        QFETCH(QVariant, stored);
        QFETCH(bool, expected);
        MemoryPlayerChoices choices;
        choices.setValue(QStringLiteral("k"), stored);
        QCOMPARE(choices.isOn(QStringLiteral("k"), true), expected);
    }

    // The file as Qt's settings wrote it, and as a person may edit it, reads
    // the same; a change rewrites only its own value.
    void filesOfTheEarlierVersionStillRead() {
        const QString path = home_.path() + QStringLiteral("/earlier.conf");
        writeFile(path, "[General]\nlastRun=3\n\n[sound]\non = \"false\"\n\n[view]\nmagnifier=true\r\n"
                        "; a comment\nstrongOutlines=false\n");
        SettingsPlayerChoices choices(path);
        QCOMPARE(choices.isOn(choice::kSound, true), false);
        QCOMPARE(choices.isOn(choice::kMagnifier, false), true);
        QCOMPARE(choices.isOn(choice::kStrongOutlines, true), false);
        choices.setOn(choice::kMagnifier, false);
        choices.setOn(choice::kSound, true);
        QCOMPARE(readFile(path), QByteArray("[General]\nlastRun=3\n\n[sound]\non = true\n\n[view]\n"
                                            "magnifier=false\r\n; a comment\nstrongOutlines=false\n"));
        QCOMPARE(SettingsPlayerChoices(path).isOn(choice::kMagnifier, true), false);
    }

    // Whatever a person or another version put in the file stays byte for
    // byte: a change rewrites its own value, or adds its line to its group,
    // or its group at the end.
    void aChangeTouchesOnlyItsOwnLine_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        const QByteArray odd = "# kept by hand\n\nzeta=1\n[zoo]\nb=2\na=1\n\n[view\nmagnifier=true\n"
                               "junk without an equals sign\n  ; indented comment\n[view]\n"
                               "strongOutlines=false\nmagnifier=true\n\n\n[alpha]\nz=\"q\"\n\xff\xfe=bytes\n";
        QByteArray changed = odd;
        changed.replace("strongOutlines=false", "strongOutlines=true");
        QTest::newRow("its value, among comments, odd order, a damaged group")
            << odd << choice::kStrongOutlines << "true" << changed;
        changed = odd;
        changed.replace("strongOutlines=false\nmagnifier=true\n", "strongOutlines=false\nmagnifier=false\n");
        QTest::newRow("the key under its group, not the one under the damaged line")
            << odd << choice::kMagnifier << "false" << changed;
        changed = odd;
        changed.replace("magnifier=true\n\n\n", "magnifier=true\nsize=3\n\n\n");
        QTest::newRow("a new key after the last of its group")
            << odd << QStringLiteral("view/size") << "3" << changed;
        QTest::newRow("a new group at the end")
            << odd << choice::kSound << "false" << odd + "\n[sound]\non=false\n";
        QTest::newRow("a general key before the first group")
            << odd << QStringLiteral("top") << "1"
            << odd.left(odd.indexOf("[zoo]")) + "top=1\n" + odd.mid(odd.indexOf("[zoo]"));
        QTest::newRow("the last of a key given twice")
            << QByteArray("[sound]\non=true\non=true\n") << choice::kSound << "false"
            << QByteArray("[sound]\non=true\non=false\n");
        QTest::newRow("the key's spelling, spaces and return")
            << QByteArray("[sound]\r\n  on =\t\"true\"  \r\n") << choice::kSound << "false"
            << QByteArray("[sound]\r\n  on =\tfalse\r\n");
        QTest::newRow("no line end at the end of the file")
            << QByteArray("; only a comment") << choice::kSound << "false"
            << QByteArray("; only a comment\n\n[sound]\non=false\n");
        QTest::newRow("an empty file")
            << QByteArray() << choice::kSound << "false" << QByteArray("[sound]\non=false\n");
    }
    void aChangeTouchesOnlyItsOwnLine() {
        QFETCH(QByteArray, before);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        const QString path = home_.path() + QStringLiteral("/lines.conf");
        writeFile(path, before);
        SettingsPlayerChoices(path).setValue(key, value);
        QCOMPARE(readFile(path), after);
        QCOMPARE(SettingsPlayerChoices(path).value(key, QVariant()).toString(), value);
    }

    // Two runs at one time, each holding the file as it read it at start:
    // a choice made in one is not undone by a choice made in the other.
    void twoRunsKeepEachOthersChoices() {
        const QString path = home_.path() + QStringLiteral("/two runs.conf");
        writeFile(path, "; mine\n[view]\nmagnifier=false\n");
        SettingsPlayerChoices one(path);
        SettingsPlayerChoices other(path);
        one.setOn(choice::kSound, false);
        other.setOn(choice::kMagnifier, true);
        one.setOn(choice::kStrongOutlines, true);
        const SettingsPlayerChoices next(path);
        QCOMPARE(next.isOn(choice::kSound, true), false);
        QCOMPARE(next.isOn(choice::kMagnifier, false), true);
        QCOMPARE(next.isOn(choice::kStrongOutlines, false), true);
        QVERIFY(readFile(path).startsWith("; mine\n[view]\nmagnifier=true\nstrongOutlines=true\n"));
    }

    // The same with two processes: the other one chooses after this one
    // read the file, and this one's next choice keeps it.
    void twoProcessesKeepEachOthersChoices() {
        const QString path = home_.path() + QStringLiteral("/two processes.conf");
        SettingsPlayerChoices mine(path);
        const int other = InOtherProcess([&] {
            SettingsPlayerChoices(path).setOn(choice::kSound, false);
            return 0;
        });
        QCOMPARE(other, 0);
        mine.setOn(choice::kMagnifier, true);
        const SettingsPlayerChoices next(path);
        QCOMPARE(next.isOn(choice::kSound, true), false);
        QCOMPARE(next.isOn(choice::kMagnifier, false), true);
    }

    // A value that could be taken for a comment, a quote or a line's end
    // comes back as it was set.
    void anyTextComesBack() {
        const QString path = home_.path() + QStringLiteral("/texts.conf");
        const QString text = QStringLiteral(" ; \"quoted\" back\\slash\nnew line\t= 手 ");
        SettingsPlayerChoices(path).setValue(QStringLiteral("free/text"), text);
        QCOMPARE(SettingsPlayerChoices(path).value(QStringLiteral("free/text"), QVariant()).toString(), text);
    }

    // Whatever stands at the settings file's name or at a name beside it,
    // the game reads the fallbacks and takes a choice at once, without
    // waiting on a pipe or a huge file: the choice then holds for the run.
    // A file is written where none was; what stands there and cannot be
    // read is left as it was, and said to be unreadable.
    void noSettingsFileHoldsUpTheGame_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("written");
        QTest::newRow("pipe") << "pipe" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("100 MB") << "huge" << false;
        QTest::newRow("lock a folder") << "lock folder" << true;
        QTest::newRow("lock a pipe") << "lock pipe" << true;
        QTest::newRow("lock of another host") << "lock host" << true;
    }
    void noSettingsFileHoldsUpTheGame() {
        QFETCH(QString, kind);
        QFETCH(bool, written);
        const QString folder = home_.path() + u'/' + QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/tessarune.conf");
        const QByteArray name = QFile::encodeName(path);
        const QByteArray lock = name + ".lock";
        if (kind == u"pipe") QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        if (kind == u"folder") QVERIFY(QDir().mkpath(path));
        if (kind == u"huge") {
            writeFile(path, "[sound]\non=false\n");
            QCOMPARE(::truncate(name.constData(), 100 << 20), 0);
        }
        if (kind == u"lock folder") QVERIFY(QDir().mkpath(QFile::decodeName(lock)));
        if (kind == u"lock pipe") QCOMPARE(::mkfifo(lock.constData(), 0600), 0);
        if (kind == u"lock host") writeFile(QFile::decodeName(lock), "12345\ntessarune\nelsewhere\n");
        struct stat before {};
        QCOMPARE(::lstat(name.constData(), &before) == 0, !written);

        // Run away from the test's thread, so that a wait fails the test
        // rather than hanging it.
        struct Outcome {
            std::atomic<bool> done{false};
            bool before = false;
            bool after = true;
            bool unreadable = false;
        };
        auto outcome = std::make_shared<Outcome>();
        std::thread([outcome, path] {
            SettingsPlayerChoices choices(path);
            outcome->before = choices.isOn(choice::kSound, true);
            choices.setOn(choice::kSound, false);
            outcome->after = choices.isOn(choice::kSound, true);
            outcome->unreadable = choices.unreadable();
            outcome->done = true;
        }).detach();
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done, 10000);
        QCOMPARE(outcome->before, true);
        QCOMPARE(outcome->after, false);
        QCOMPARE(outcome->unreadable, !written);
        const SettingsPlayerChoices next(path);
        QCOMPARE(next.isOn(choice::kSound, true), !written);
        QCOMPARE(next.unreadable(), !written);
        if (written) QCOMPARE(readFile(path), QByteArray("[sound]\non=false\n"));
        struct stat after {};
        if (!written) {
            QCOMPARE(::lstat(name.constData(), &after), 0);
            QCOMPARE(after.st_mode, before.st_mode);
            QCOMPARE(after.st_size, before.st_size);
            QCOMPARE(after.st_ino, before.st_ino);
        }
    }

    // A settings file the player cannot read (mode 000) is the player's all
    // the same: it is not replaced, a choice holds for the run, and the
    // choices say why, so that the game can tell the player. As root, who
    // reads any file, the player is another process of an ordinary user.
    void aFileThePlayerCannotReadIsLeftAlone() {
        QTemporaryDir open;
        QVERIFY(open.isValid());
        QCOMPARE(::chmod(QFile::encodeName(open.path()).constData(), 0777), 0);
        const QString path = open.path() + QStringLiteral("/tessarune.conf");
        const QByteArray kept = "[view]\nmagnifier=true\n";
        writeFile(path, kept);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0), 0);
        const int player = InOtherProcess(
            [&] {
                SettingsPlayerChoices choices(path);
                if (!choices.unreadable() || choices.isOn(choice::kMagnifier, false)) return 1;
                choices.setOn(choice::kSound, false);
                if (!choices.unreadable() || choices.isOn(choice::kSound, true)) return 2;
                return choices.unreadableReason().contains(QString::fromLocal8Bit(std::strerror(EACCES))) ? 0
                                                                                                          : 3;
            },
            true);
        QCOMPARE(player, 0);
        QCOMPARE(readFile(path), kept);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, 0u);
        QCOMPARE(QDir(open.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("tessarune.conf")});
    }

    // The config folder: a relative XDG_CONFIG_HOME is invalid, and ignored
    // like an empty or unset one, rather than taken from the current folder.
    void theFileFollowsTheBaseDirectoryRules_data() {
        QTest::addColumn<QByteArray>("xdg");
        QTest::addColumn<bool>("set");
        QTest::addColumn<QString>("expected");
        const QString home = QStringLiteral("/home/ann/.config/tessarune/tessarune.conf");
        QTest::newRow("unset") << QByteArray() << false << home;
        QTest::newRow("empty") << QByteArray() << true << home;
        QTest::newRow("relative") << QByteArray("conf") << true << home;
        QTest::newRow("relative with a dot") << QByteArray("./conf") << true << home;
        QTest::newRow("absolute") << QByteArray("/cfg/ann") << true
                                  << QStringLiteral("/cfg/ann/tessarune/tessarune.conf");
        QTest::newRow("absolute, trailing slash")
            << QByteArray("/cfg/ann/") << true << QStringLiteral("/cfg/ann/tessarune/tessarune.conf");
    }
    void theFileFollowsTheBaseDirectoryRules() {
        QFETCH(QByteArray, xdg);
        QFETCH(bool, set);
        QFETCH(QString, expected);
        const QByteArray oldXdg = qgetenv("XDG_CONFIG_HOME"), oldHome = qgetenv("HOME");
        const auto restore = qScopeGuard([&] {
            qputenv("XDG_CONFIG_HOME", oldXdg);
            qputenv("HOME", oldHome);
        });
        qputenv("HOME", "/home/ann");
        if (set)
            qputenv("XDG_CONFIG_HOME", xdg);
        else
            qunsetenv("XDG_CONFIG_HOME");
        QCOMPARE(SettingsPlayerChoices::playerChoicesPath(), expected);
    }

  private:
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray readFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString filePath() const { return home_.path() + QStringLiteral("/tessarune/tessarune.conf"); }
    QTemporaryDir home_;
};

QTEST_GUILESS_MAIN(PlayerChoicesTest)
#include "test_player_choices.moc"

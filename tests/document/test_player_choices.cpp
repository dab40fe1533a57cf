// The player's choices file: a choice made is there on the next run, and a
// file damaged by hand or by a crash gives the fallbacks rather than a guess.

#include "document/PlayerChoices.h"
#include "tests/support/MemoryPlayerChoices.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace tess;
using tess::test::MemoryPlayerChoices;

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
    // the same; what this version does not know is written back unchanged.
    void filesOfTheEarlierVersionStillRead() {
        const QString path = home_.path() + QStringLiteral("/earlier.conf");
        writeFile(path, "[General]\nlastRun=3\n\n[sound]\non = \"false\"\n\n[view]\nmagnifier=true\r\n"
                        "; a comment\nstrongOutlines=false\n");
        SettingsPlayerChoices choices(path);
        QCOMPARE(choices.isOn(choice::kSound, true), false);
        QCOMPARE(choices.isOn(choice::kMagnifier, false), true);
        QCOMPARE(choices.isOn(choice::kStrongOutlines, true), false);
        choices.setOn(choice::kMagnifier, false);
        QCOMPARE(readFile(path), QByteArray("[General]\nlastRun=3\n\n[sound]\non=\"false\"\n\n[view]\n"
                                            "magnifier=false\nstrongOutlines=false\n"));
        QCOMPARE(SettingsPlayerChoices(path).isOn(choice::kMagnifier, true), false);
    }

    // A value that could be taken for a comment, a quote or a line's end
    // comes back as it was set.
    void anyTextComesBack() {
        const QString path = home_.path() + QStringLiteral("/texts.conf");
        const QString text = QStringLiteral(" ; \"quoted\" back\\slash\nnew line\t= 手 ");
        SettingsPlayerChoices(path).setValue(QStringLiteral("free/text"), text);
        QCOMPARE(SettingsPlayerChoices(path).value(QStringLiteral("free/text"), QVariant()).toString(), text);
    }

    // Whatever stands at the settings file's name or its lock's, the game
    // reads the fallbacks and saves a choice at once, without waiting on a
    // pipe, a lock or a huge file: the choice then holds for the run, and
    // reaches the file where a file can be written.
    void noSettingsFileHoldsUpTheGame_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("written");
        QTest::newRow("pipe") << "pipe" << true;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("100 MB") << "huge" << true;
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

        // Run away from the test's thread, so that a wait fails the test
        // rather than hanging it.
        struct Outcome {
            std::atomic<bool> done{false};
            bool before = false;
            bool after = true;
        };
        auto outcome = std::make_shared<Outcome>();
        std::thread([outcome, path] {
            SettingsPlayerChoices choices(path);
            outcome->before = choices.isOn(choice::kSound, true);
            choices.setOn(choice::kSound, false);
            outcome->after = choices.isOn(choice::kSound, true);
            outcome->done = true;
        }).detach();
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done, 10000);
        QCOMPARE(outcome->before, true);
        QCOMPARE(outcome->after, false);
        QCOMPARE(SettingsPlayerChoices(path).isOn(choice::kSound, true), !written);
        if (written) QVERIFY(QFileInfo(path).size() < 100);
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

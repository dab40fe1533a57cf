// The player's choices file: a choice made is there on the next run, and a
// file damaged by hand or by a crash gives the fallbacks rather than a guess.

#include "document/PlayerChoices.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tess;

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

  private:
    QString filePath() const { return home_.path() + QStringLiteral("/tessarune/tessarune.conf"); }
    QTemporaryDir home_;
};

QTEST_GUILESS_MAIN(PlayerChoicesTest)
#include "test_player_choices.moc"

#include "base/RegularFile.h"
#include "base/ReplacingFile.h"
#include "base/SystemNames.h"
#include "tests/support/ByteNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <unistd.h>

using namespace tess;

// File names as the system has them: every string of bytes comes back as the
// same bytes, text comes through as Qt would give it, and a byte that is no
// text is shown as a replacement mark; the readers and the writer name the
// very file.
class TestSystemNames : public QObject {
    Q_OBJECT
  private slots:
    void roundTrip_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        const QString mark(QChar::ReplacementCharacter);
        QTest::newRow("text") << QByteArray("café パズル.tsn") << QStringLiteral("café パズル.tsn");
        QTest::newRow("a newline") << QByteArray("a\nb.tsn") << QStringLiteral("a\nb.tsn");
        QTest::newRow("four-byte character") << QByteArray("\xf0\x9f\x8e\x89") << QStringLiteral("🎉");
        QTest::newRow("0xff") << QByteArray("\xff.tsn") << mark + ".tsn";
        QTest::newRow("Latin-1") << QByteArray("caf\xe9.tsn") << "caf" + mark + ".tsn";
        QTest::newRow("the replacement mark itself") << QByteArray("\xef\xbf\xbd") << mark;
        QTest::newRow("an encoded surrogate") << QByteArray("\xed\xb2\x80") << mark.repeated(3);
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << mark.repeated(2);
        QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << mark.repeated(4);
        QTest::newRow("cut short at the end") << QByteArray("a\xe3\x81") << "a" + mark.repeated(2);
        QTest::newRow("a pair whose low half is in the stand-ins' range, then a byte")
            << QByteArray("\xf0\x90\x82\x80\x80") << QStringLiteral("\U00010080") + mark;
    }
    void roundTrip() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        const QString name = NameFromSystem(bytes);
        QCOMPARE(SystemName(name), bytes);
        QCOMPARE(ShownName(name), shown);
        if (QFile::encodeName(QFile::decodeName(bytes)) == bytes) QCOMPARE(name, QFile::decodeName(bytes));
    }

    // A name that holds no stand-in is handed over as Qt would hand it,
    // whatever odd halves of pairs it holds.
    void textIsEncodedAsQtDoes() {
        for (const QString& name : {QStringLiteral("パズル.tsn"), QStringLiteral("\U00010080"),
                                    QString(QChar(0xD800)) + "x", QString(QChar(0xDC7F))})
            QCOMPARE(SystemName(name), QFile::encodeName(name));
    }

    // The readers and the writer open the named file, not the one Qt's
    // conversion would name; that one is left as it was.
    void filesAreOpenedByTheirOwnName() {
        QTemporaryDir dir;
        const test::EmptiedAtEnd emptied(dir.path());
        const QByteArray folder = QFile::encodeName(dir.path()) + '/';
        const QString path = NameFromSystem(folder + "\xff.tsn");
        const QByteArray decoy = folder + "\xef\xbf\xbd.tsn";
        const int fd = ::open(decoy.constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0 && ::write(fd, "decoy", 5) == 5 && ::close(fd) == 0);
        QVERIFY(!IsRegularFile(path));
        QVERIFY(ReplaceFile(path, "mine", FileKind::Kept));
        QVERIFY(IsRegularFile(path));
        QCOMPARE(ReadRegularFile(path, 100), QByteArray("mine"));
        QFile file;
        QVERIFY(OpenRegularFile(file, path));
        QCOMPARE(file.readAll(), QByteArray("mine"));
        QCOMPARE(ReadRegularFile(QFile::decodeName(decoy), 100), QByteArray("decoy"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1); // Qt sees only the decoy
    }
};

QTEST_APPLESS_MAIN(TestSystemNames)
#include "test_system_names.moc"

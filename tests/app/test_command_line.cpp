/*
 * Tests how the program turns its command line into one document path and a kind. ParseCommandLine
 * works on the raw arguments wrapped by RawCommandLine, and ClassifyPath sorts a path by its
 * extension. CommandLineDocument takes argv bytes through CommandLineArguments and gives both the
 * path and the kind. Each _data function fills a table whose rows the matching test fetches by
 * column name.
 */
#include "app/CommandLine.h"
#include "base/SystemNames.h"

#include <QTest>

using namespace tess;

class CommandLineTest : public QObject {
    Q_OBJECT
  private slots:
    void parse_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << QStringList{} << QString();
        // The surrounding quotes are dropped and the spaces inside are kept.
        QTest::newRow("quoted path with spaces") << QStringList{QStringLiteral("\"C:\\My Pictures\\a.bmp\"")}
                                                 << QStringLiteral("C:\\My Pictures\\a.bmp");
        QTest::newRow("unquoted path with spaces, one argument")
            << QStringList{QStringLiteral("C:\\My Pictures\\a.bmp")}
            << QStringLiteral("C:\\My Pictures\\a.bmp");
        // Two arguments that are pieces of one path are joined again with a single space between
        // them.
        QTest::newRow("unquoted path with spaces, split")
            << QStringList{QStringLiteral("C:\\My"), QStringLiteral("Pictures\\a.bmp")}
            << QStringLiteral("C:\\My Pictures\\a.bmp");
        // Unlike the split row, a second argument that is a drive-letter path of its own is not
        // joined on, and only the first is kept.
        QTest::newRow("several drive-letter paths")
            << QStringList{QStringLiteral("C:\\a.tsn"), QStringLiteral("C:\\b.tsn")}
            << QStringLiteral("C:\\a.tsn");
        // With no closing quote, the rest of the argument after the opening quote is the path.
        QTest::newRow("quote never closed")
            << QStringList{QStringLiteral("\"/home/me/a b.tsn")} << QStringLiteral("/home/me/a b.tsn");
        // Once a quoted path is closed, later arguments are dropped rather than joined.
        QTest::newRow("quoted then more")
            << QStringList{QStringLiteral("\"/x/a.tsn\""), QStringLiteral("/y/b.tsn")}
            << QStringLiteral("/x/a.tsn");
        QTest::newRow("linux path") << QStringList{QStringLiteral("/home/me/My Puzzles/p.tsn")}
                                    << QStringLiteral("/home/me/My Puzzles/p.tsn");
    }
    void parse() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, path);
        QCOMPARE(ParseCommandLine(RawCommandLine(arguments)), path);
    }

    void classify_data() {
        QTest::addColumn<QString>("path");
        // The kind is carried as an int, so PathKind needs no metatype registration to be a
        // column.
        QTest::addColumn<int>("kind");
        QTest::newRow("tsn") << QStringLiteral("/a/b.tsn") << int(PathKind::Puzzle);
        // Matching ignores case, as "B.TSN" and "x.Gif" show.
        QTest::newRow("TSN upper") << QStringLiteral("/a/B.TSN") << int(PathKind::Puzzle);
        QTest::newRow("A.BMP") << QStringLiteral("A.BMP") << int(PathKind::Picture);
        QTest::newRow("jpg") << QStringLiteral("x.jpg") << int(PathKind::Picture);
        QTest::newRow("gif") << QStringLiteral("x.Gif") << int(PathKind::Picture);
        // Only the three-letter forms count: "jpeg" and "png" are unsupported, and so is a bare
        // "bmp" with no dot before it.
        QTest::newRow(".jpeg") << QStringLiteral("x.jpeg") << int(PathKind::Unsupported);
        QTest::newRow("png") << QStringLiteral("x.png") << int(PathKind::Unsupported);
        QTest::newRow("short") << QStringLiteral("bmp") << int(PathKind::Unsupported);
    }
    void classify() {
        QFETCH(QString, path);
        QFETCH(int, kind);
        QCOMPARE(int(ClassifyPath(path)), kind);
    }

    // The argument is the name the system gives, text or not: the path
    // found in it has the argument's own bytes, and its kind is that of its
    // extension.
    void byteNames_data() {
        QTest::addColumn<QByteArray>("argument");
        QTest::addColumn<int>("kind");
        QTest::newRow("0xff puzzle") << QByteArray("/p/\xff.tsn") << int(PathKind::Puzzle);
        QTest::newRow("Latin-1 picture") << QByteArray("/p/caf\xe9.JPG") << int(PathKind::Picture);
        QTest::newRow("a newline") << QByteArray("/p/a\nb.tsn") << int(PathKind::Puzzle);
        QTest::newRow("not text in the extension") << QByteArray("/p/a.ts\xee") << int(PathKind::Unsupported);
    }
    void byteNames() {
        QFETCH(QByteArray, argument);
        QFETCH(int, kind);
        // Shaped as main receives it: the program name first, then the one argument, so the count
        // is 2.
        const char* argv[] = {"tessarune", argument.constData()};
        QString path;
        QCOMPARE(int(CommandLineDocument(CommandLineArguments(2, argv), &path)), kind);
        // SystemName turns the found path back into the exact bytes of the argument, even where
        // they are not valid text.
        QCOMPARE(SystemName(path), argument);
    }
};

QTEST_APPLESS_MAIN(CommandLineTest)
#include "test_command_line.moc"

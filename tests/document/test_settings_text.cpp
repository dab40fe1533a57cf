// The settings text of a puzzle file: the exact text the writer makes, the
// lenient reading of values other tools wrote, the message and its limit,
// and what the writer refuses.

#include "document/MediaFile.h"
#include "tests/document/PuzzleTestFolder.h"

#include <QtTest>

using namespace tess;
using namespace tess::testing;

// Inherits PuzzleTestFolder privately for makeFolder, the program folder appDir_ and the picture
// data jpeg_ that every test builds puzzles with.
class SettingsTextTest : public QObject, private PuzzleTestFolder {
    Q_OBJECT
  private slots:
    // Builds the shared folder once, before any test runs, so appDir_ and jpeg_ are ready for all
    // of them.
    void initTestCase() { makeFolder(); }

    // Every line of a known puzzle, blanks included.
    void exactSettingsText() {
        // FullPuzzle supplies media below appDir_, which the writer stores as '#' plus folder and
        // backslash-separated name; Bgm2 is moved outside so that an absolute path shows up
        // written unchanged.
        PuzzleSettings s = FullPuzzle(appDir_);
        s.Bgm2 = QStringLiteral("/elsewhere/fanfare.mid");
        s.TextColor2 = -1;
        // Numbers are written with one blank before and after, but a negative one such as
        // TEXTCOLOR2 has no leading blank; truth values are True or False, and the final empty
        // string comes from the line break after the message.
        const QStringList expected = {
            QStringLiteral("BACK=#Back\\sky.jpg"),
            QStringLiteral("BACKMODE= 2 "),
            QStringLiteral("FC1= 255 "),
            QStringLiteral("FC2= 16777215 "),
            QStringLiteral("BGM1=#Bgm1\\stroll.mid"),
            QStringLiteral("BGM2=/elsewhere/fanfare.mid"),
            QStringLiteral("WAVE=#Wave\\click.wav"),
            QStringLiteral("BLIND=3,0,1,2,"),
            QStringLiteral("BLINDNO= 4 "),
            QStringLiteral("CONNECT=000000000101000000000202"),
            QStringLiteral("FONTNAME=ＭＳ Ｐゴシック"),
            QStringLiteral("FONTSIZE= 36 "),
            QStringLiteral("FONTBOLD=True"),
            QStringLiteral("FONTITALIC=False"),
            QStringLiteral("TEXTPOS1= 2 "),
            QStringLiteral("TEXTPOS2= 0 "),
            QStringLiteral("TEXTPATTERN= 3 "),
            QStringLiteral("TEXTTRIM= 1 "),
            QStringLiteral("TEXTCOLOR1= 65280 "),
            QStringLiteral("TEXTCOLOR2=-1 "),
            QStringLiteral("TEXT"),
            QStringLiteral("おめでとう！"),
            QStringLiteral("全部そろいました"),
            QString(),
        };
        // The comparison is line by line on CR LF, so any stray LF or a missing line shows up as a
        // mismatch.
        QCOMPARE(SettingsText(s, appDir_).split(kCrLf), expected);
    }

    void emptyTablesAndMessage() {
        PuzzleSettings s;
        const QStringList lines = SettingsText(s, appDir_).split(kCrLf);
        // Default settings write BLIND and CONNECT with nothing after the equals sign, and an
        // empty message still ends with its own line break after TEXT.
        QVERIFY(lines.contains(QStringLiteral("BLIND=")));
        QVERIFY(lines.contains(QStringLiteral("CONNECT=")));
        QVERIFY(SettingsText(s, appDir_).endsWith(QStringLiteral("TEXT\r\n\r\n")));
    }

    void connectExample() {
        PuzzleSettings s;
        s.Px = 3;
        s.Py = 3;
        s.ConnectTable(0, 0) = 1;
        s.ConnectTable(0, 1) = 1;
        // A 3 x 3 grid gives nine cells of two hex digits each, eighteen characters in all; cells
        // (0,0) and (0,1) set to 1 give the leading 0101.
        QCOMPARE(ConnectString(s), QStringLiteral("010100000000000000"));
        s.ConnectTable(2, 2) = 300;
        // 300 is 0x12C, and the string ends with its last two hex digits, 2C.
        QVERIFY(ConnectString(s).endsWith(QStringLiteral("2C")));
    }

    void lenientValues_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("value");
        // Each row gives the settings lines, the name of one value in the map built below, and
        // what that value must be after loading.
        QTest::newRow("no number reads 0") << "BACKMODE=abc"
                                           << "BackMode" << 0;
        QTest::newRow("number with a tail") << "BACKMODE= 2 x"
                                            << "BackMode" << 2;
        // 2.5 and 3.5 round to the even neighbour, 2 and 4, while 0.51 rounds up to 1.
        QTest::newRow("half to even, down") << "BLINDNO=2.5"
                                            << "BlindNo" << 2;
        QTest::newRow("half to even, up") << "BLINDNO= 3.5 "
                                          << "BlindNo" << 4;
        QTest::newRow("fraction above half") << "TEXTPOS1=0.51"
                                             << "TextPos1" << 1;
        QTest::newRow("negative") << "TEXTTRIM=-1 "
                                  << "TextTrim" << -1;
        QTest::newRow("strict number with blanks") << "FONTSIZE=  30  "
                                                   << "FontSize" << 30;
        QTest::newRow("strict fraction") << "FONTSIZE=12.5"
                                         << "FontSize" << 12;
        QTest::newRow("truth as a number") << "FONTBOLD=-1"
                                           << "FontBold" << 1;
        QTest::newRow("truth zero") << "FONTITALIC= 0 "
                                    << "FontItalic" << 0;
        // TEXTCOLOR2 is absent, so the 77 preset in the current settings must survive the load.
        QTest::newRow("missing key keeps its value") << "BLINDNO= 1 "
                                                     << "TextColor2" << 77;
        QTest::newRow("later key wins") << "BLINDNO= 1 \r\nBLINDNO= 3 "
                                        << "BlindNo" << 3;
        QTest::newRow("unknown key skipped") << "COLOUR=red\r\nBLINDNO= 2 "
                                             << "BlindNo" << 2;
        QTest::newRow("line without =") << "BLINDNO\r\nBLINDNO= 2 "
                                        << "BlindNo" << 2;
        QTest::newRow("LF line ends") << "BLINDNO= 5 \nTEXTPOS2= 2 "
                                      << "TextPos2" << 2;
        // A pair counts only when a comma closes it: without the final comma the pair (1,2) is not
        // marked, and with it BlindTable(2,1) is set.
        QTest::newRow("blind list without its final comma") << "BLIND=3,0,1,2"
                                                            << "blind 1,2" << 0;
        QTest::newRow("blind list pair") << "BLIND=3,0,1,2,"
                                         << "blind 1,2" << 1;
        // The blind and connect tables are rebuilt on every load, so the marks preset in the
        // current settings are gone even when the file has no BLIND or CONNECT key.
        QTest::newRow("blinds rebuilt without the key") << "BLINDNO= 1 "
                                                        << "blind 4,4" << 0;
        // Digits are read two at a time as hex, in either case: 0a is 10 and 0B is 11, and the
        // lone final 1 reads as 1 for the third cell.
        QTest::newRow("short connect string") << "CONNECT=0a0B1"
                                              << "connect 0,2" << 1;
        QTest::newRow("short connect, second panel") << "CONNECT=0a0B1"
                                                     << "connect 0,1" << 11;
        QTest::newRow("connect rebuilt without the key") << "BLINDNO= 1 "
                                                         << "connect 0,0" << 0;
        // Text after the number is ignored, so 16777215 survives as 0xFFFFFF.
        QTest::newRow("high colour") << "FC1= 16777215 junk"
                                     << "FC1" << 0xFFFFFF;
        QTest::newRow("missing media") << "BACK=#Back\\none.jpg"
                                       << "Back empty" << 1;
    }

    void lenientValues() {
        QFETCH(QString, lines);
        QFETCH(QString, field);
        QFETCH(int, value);
        PuzzleSettings current;
        // These presets reveal which values a load keeps from the current settings and which ones
        // it replaces.
        current.TextColor2 = 77;
        current.BlindTable(4, 4) = 1;
        current.ConnectTable(0, 0) = 9;
        current.Back = QStringLiteral("/was/here.jpg");
        // Each row's lines are followed by a TEXT line and the message m, so every row can also
        // check that the message was read.
        const QByteArray file = RawPuzzle(lines + QStringLiteral("\r\nTEXT\r\nm\r\n"), jpeg_);
        AddToCorpus(QTest::currentDataTag(), file);
        const DecodedPuzzle d = DecodePuzzle(file, appDir_, current);
        QVERIFY2(d.status == LoadStatus::Ok, qPrintable(d.reason));
        const PuzzleSettings& s = d.settings;
        // Blind labels are (column, row) while the tables take (row, column), which is why blind
        // 1,2 reads BlindTable(2, 1).
        const QMap<QString, int> fields = {
            {QStringLiteral("BackMode"), s.BackMode},
            {QStringLiteral("BlindNo"), s.BlindNo},
            {QStringLiteral("TextPos1"), s.TextPos1},
            {QStringLiteral("TextPos2"), s.TextPos2},
            {QStringLiteral("TextTrim"), s.TextTrim},
            {QStringLiteral("FontSize"), s.FontSize},
            {QStringLiteral("FontBold"), s.FontBold},
            {QStringLiteral("FontItalic"), s.FontItalic},
            {QStringLiteral("TextColor2"), s.TextColor2},
            {QStringLiteral("FC1"), s.FC1},
            {QStringLiteral("blind 1,2"), s.BlindTable(2, 1)},
            {QStringLiteral("blind 4,4"), s.BlindTable(4, 4)},
            {QStringLiteral("connect 0,0"), s.ConnectTable(0, 0)},
            {QStringLiteral("connect 0,1"), s.ConnectTable(0, 1)},
            {QStringLiteral("connect 0,2"), s.ConnectTable(0, 2)},
            {QStringLiteral("Back empty"), s.Back.isEmpty()},
        };
        QVERIFY(fields.contains(field));
        QCOMPARE(fields.value(field), value);
        QCOMPARE(s.MessageText, QStringLiteral("m"));
    }

    // A truth value is "True" or "False" as the writer writes them, or a
    // number, true when it is not zero before any rounding.
    void truthValues_data() {
        QTest::addColumn<QString>("value");
        // Only the exact spellings True and False count as words; any other word, a number with a
        // tail, or an empty value makes the whole load fail.
        QTest::addColumn<int>("expected"); // -1: the load fails
        QTest::newRow("True") << "True" << 1;
        QTest::newRow("False") << "False" << 0;
        QTest::newRow("blanks around") << " True " << 1;
        QTest::newRow("-1") << "-1" << 1;
        QTest::newRow("0") << "0" << 0;
        // The value is true when it is not zero before rounding, so 0.4 and -0.4 are true although
        // they would round to 0.
        QTest::newRow("0.4") << "0.4" << 1;
        QTest::newRow("-0.4") << "-0.4" << 1;
        QTest::newRow("0.00") << "0.00" << 0;
        QTest::newRow("big number") << "123456789012345678901234567890" << 1;
        QTest::newRow("true") << "true" << -1;
        QTest::newRow("FALSE") << "FALSE" << -1;
        QTest::newRow("Yes") << "Yes" << -1;
        QTest::newRow("number with a tail") << "1x" << -1;
        QTest::newRow("empty") << "" << -1;
    }

    void truthValues() {
        QFETCH(QString, value);
        QFETCH(int, expected);
        // Both keys go through the same reading, so every row is checked against each of them.
        for (const char* key : {"FONTBOLD", "FONTITALIC"}) {
            const QString text = QLatin1String(key) + u'=' + value + QStringLiteral("\r\nTEXT\r\n");
            const QByteArray file = RawPuzzle(text, jpeg_);
            AddToCorpus(QStringLiteral("truth ") + QTest::currentDataTag(), file);
            const DecodedPuzzle d = DecodePuzzle(file, appDir_, {});
            QCOMPARE(d.status, expected < 0 ? LoadStatus::LoadErr : LoadStatus::Ok);
            if (expected < 0) continue;
            QCOMPARE(int(key == QLatin1String("FONTBOLD") ? d.settings.FontBold : d.settings.FontItalic),
                     expected);
        }
    }

    // Blind entries anywhere in the table (-1 to 16) load; those outside the
    // grid are no panels and leave no mark.
    void blindEntries_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("loads");
        // The grid is 4 columns by 3 rows; entries from -1 to 16 load, and only those inside the
        // grid are marked.
        QTest::addColumn<QList<QPoint>>("blind"); // (column, row) inside the 4 x 3 grid
        QTest::newRow("inside") << "3,2," << true << QList<QPoint>{{3, 2}};
        QTest::newRow("column 16") << "16,1," << true << QList<QPoint>{};
        QTest::newRow("column 4 of 4") << "4,0," << true << QList<QPoint>{};
        QTest::newRow("row 3 of 3") << "0,3," << true << QList<QPoint>{};
        QTest::newRow("the ring at -1") << "-1,0,0,-1," << true << QList<QPoint>{};
        QTest::newRow("outside and inside") << "16,1,2,2," << true << QList<QPoint>{{2, 2}};
        // Column 17 or row -2 lies past the table itself, so the whole load fails.
        QTest::newRow("column 17") << "17,0," << false << QList<QPoint>{};
        QTest::newRow("row -2") << "0,-2," << false << QList<QPoint>{};
    }

    void blindEntries() {
        QFETCH(QString, list);
        QFETCH(bool, loads);
        QFETCH(QList<QPoint>, blind);
        const QByteArray file =
            RawPuzzle(QStringLiteral("BLIND=") + list + QStringLiteral("\r\nTEXT\r\n"), jpeg_, 4, 3);
        AddToCorpus(QStringLiteral("blind ") + QTest::currentDataTag(), file);
        const DecodedPuzzle d = DecodePuzzle(file, appDir_, {});
        QCOMPARE(d.status, loads ? LoadStatus::Ok : LoadStatus::LoadErr);
        if (!loads) return;
        PanelTable expected;
        // PanelTable is indexed (row, column), so each (column, row) point is swapped here.
        for (const QPoint& p : blind)
            expected(p.y(), p.x()) = 1;
        QCOMPARE(d.settings.BlindTable, expected);
    }

    // The five single bytes Windows maps and the system library does not:
    // read as Windows reads them and written back the same.
    void windowsSingleBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Each row gives bytes and the text they must decode to, and encoding that text must give
        // the same bytes back.
        QTest::newRow("0x80") << QByteArray("\x80") << QString(QChar(0x0080));
        QTest::newRow("0xA0") << QByteArray("\xA0") << QString(QChar(0xF8F0));
        QTest::newRow("0xFD") << QByteArray("\xFD") << QString(QChar(0xF8F1));
        QTest::newRow("0xFE") << QByteArray("\xFE") << QString(QChar(0xF8F2));
        QTest::newRow("0xFF") << QByteArray("\xFF") << QString(QChar(0xF8F3));
        QTest::newRow("among others") << QByteArray("a\xFF\x82\xA0\x80z")
                                      << QStringLiteral("a") + QChar(0xF8F3) + QStringLiteral("あ") +
                                             QChar(0x0080) + QStringLiteral("z");
        // Bytes 0x80 and 0xA0 change meaning only when they stand alone; as the second byte of a
        // pair they decode as part of an ordinary character.
        QTest::newRow("0x80 as a second byte") << QByteArray("\x81\x80") << QStringLiteral("÷");
        QTest::newRow("0xA0 as a second byte") << QByteArray("\x82\xA0") << QStringLiteral("あ");
    }

    void windowsSingleBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(DecodeCp932(bytes), std::optional<QString>(text));
        QCOMPARE(EncodeCp932(text), std::optional<QByteArray>(bytes));
        // Through a whole puzzle: the font name comes back, and a save
        // writes the same bytes again.
        PuzzleSettings s;
        // The same bytes go into both the font name and the message, so both read paths are
        // covered.
        const QByteArray settingsText = "FONTNAME=" + bytes + "\r\nTEXT\r\n" + bytes + "\r\n";
        const QByteArray file = *EncodePuzzle(s, true, settingsText, jpeg_);
        AddToCorpus(QStringLiteral("cp932 ") + QTest::currentDataTag(), file);
        const DecodedPuzzle d = DecodePuzzle(file, appDir_, {});
        QVERIFY2(d.status == LoadStatus::Ok, qPrintable(d.reason));
        QCOMPARE(d.settings.FontName, text);
        QCOMPARE(d.settings.MessageText, text);
        // Saving the loaded settings again must write the font name with exactly the bytes that
        // came in.
        QVERIFY(EncodeSettingsText(d.settings, appDir_, nullptr)->contains("FONTNAME=" + bytes + "\r\n"));
    }

    void messageReading_data() {
        QTest::addColumn<QString>("tail");
        QTest::addColumn<QString>("message");
        // With no TEXT line the message becomes empty rather than keeping "before" from the
        // current settings, unlike other missing keys.
        QTest::newRow("no TEXT line") << "BLINDNO= 1 \r\n"
                                      << "";
        QTest::newRow("nothing after TEXT") << "TEXT\r\n"
                                            << "";
        // A value after TEXT= is ignored; the message starts on the next line.
        QTest::newRow("TEXT with a value") << "TEXT=ignored\r\nm\r\n"
                                           << "m";
        // Everything after the TEXT line is message text, even lines shaped like keys.
        QTest::newRow("keys after TEXT are message") << "TEXT\r\nFONTSIZE=big\r\n"
                                                     << "FONTSIZE=big";
        QTest::newRow("no final line break") << "TEXT\r\na\r\nb"
                                             << "a\r\nb";
        // Message lines are joined with CR LF whatever the file used, and a final line break is
        // not part of the message.
        QTest::newRow("lone line feeds") << "TEXT\na\nb\n"
                                         << "a\r\nb";
    }

    void messageReading() {
        QFETCH(QString, tail);
        QFETCH(QString, message);
        PuzzleSettings current;
        current.MessageText = QStringLiteral("before");
        const DecodedPuzzle d = DecodePuzzle(RawPuzzle(tail, jpeg_), appDir_, current);
        QVERIFY2(d.status == LoadStatus::Ok, qPrintable(d.reason));
        QCOMPARE(d.settings.MessageText, message);
    }

    // A message is read and written up to its limit, in bytes of code page
    // 932, and refused one byte past it.
    void messageLimit_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("ok");
        // One ASCII character is one byte, so kMaxMessageBytes of them sit exactly at the limit.
        const QString ascii(kMaxMessageBytes, u'a');
        QTest::newRow("at the limit") << ascii << true;
        QTest::newRow("one byte past") << ascii + u'a' << false;
        QTest::newRow("two-byte characters at the limit") << QString(kMaxMessageBytes / 2, u'あ') << true;
        // For an even limit, kMaxMessageBytes / 2 - 1 two-byte characters plus two ASCII bytes
        // fill the limit exactly, so the final two-byte character lies past it.
        QTest::newRow("one two-byte character past")
            << QString(kMaxMessageBytes / 2 - 1, u'あ') + QStringLiteral("aaい") << false;
        QTest::newRow("a megabyte") << QString(1 << 20, u'x') << false;
    }

    void messageLimit() {
        QFETCH(QString, message);
        QFETCH(bool, ok);
        PuzzleSettings s = FullPuzzle(appDir_);
        s.MessageText = message;
        QString why;
        // The writer must refuse exactly when the reader does, and must give a reason whenever it
        // refuses.
        QCOMPARE(EncodeSettingsText(s, appDir_, &why).has_value(), ok);
        QCOMPARE(why.isEmpty(), ok);
        const DecodedPuzzle d =
            DecodePuzzle(RawPuzzle(QStringLiteral("TEXT\r\n") + message, jpeg_), appDir_, {});
        QCOMPARE(d.status, ok ? LoadStatus::Ok : LoadStatus::LoadErr);
        if (ok) QCOMPARE(d.settings.MessageText, message);
    }

    // A media path that the settings text could not give back as it was is
    // refused by the writer, whoever calls it.
    void unstorableMediaPaths_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("ok");
        QTest::newRow("below the program folder") << appDir_ + "Back/sky.jpg" << true;
        QTest::newRow("outside it") << "/srv/pictures/sky.jpg" << true;
        QTest::newRow("a backslash outside it") << "/srv/a\\b.jpg" << true;
        // A line break in a path would end the BACK line early, and the rest, FONTSIZE=0.jpg,
        // would be read as a key of its own.
        QTest::newRow("CR LF") << appDir_ + "Back/a\r\nFONTSIZE=0.jpg" << false;
        QTest::newRow("LF outside") << "/srv/a\nb.jpg" << false;
        QTest::newRow("CR") << "/srv/a\rb.jpg" << false;
        // Below the program folder a path is written in the '#Back\sky.jpg' form, where a
        // backslash is the separator, so a backslash inside a name could not be told apart from
        // it.
        QTest::newRow("a backslash below it") << appDir_ + "Back/a\\b.jpg" << false;
        QTest::newRow("outside code page 932") << appDir_ + "Back/\u00e9t\u00e9\U0001F600.jpg" << false;
    }

    void unstorableMediaPaths() {
        QFETCH(QString, path);
        QFETCH(bool, ok);
        // StorableMediaPath is checked directly, and then through the writer for each of the four
        // media fields in turn.
        QCOMPARE(StorableMediaPath(path, appDir_), ok);
        for (QString PuzzleSettings::*field :
             {&PuzzleSettings::Back, &PuzzleSettings::Bgm1, &PuzzleSettings::Bgm2, &PuzzleSettings::Wave}) {
            PuzzleSettings s = FullPuzzle(appDir_);
            s.*field = path;
            QString why;
            QCOMPARE(EncodeSettingsText(s, appDir_, &why).has_value(), ok);
            QCOMPARE(why.isEmpty(), ok);
        }
    }
};

QTEST_MAIN(SettingsTextTest)
#include "test_settings_text.moc"

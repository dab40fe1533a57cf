// Puzzle files: the exact bytes the writer makes, reading them back, the
// stored path form, files that must be refused without harm, and saves that
// must fail without harm.

#include "../support/FileSizeLimit.h"
#include "document/Cp932.h"
#include "document/PuzzleFile.h"
#include "document/PuzzleFormat.h"
#include "tests/document/DocumentTestFiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace tess;
using namespace tess::testing;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A puzzle that sets every field away from its start value.
PuzzleSettings FullPuzzle(const QString& appDir) {
    PuzzleSettings s;
    s.Px = 4;
    s.Py = 3;
    s.ViewAllowed = true;
    s.Joint = false;
    s.TextFlg = true;
    s.EditAllowed = true;
    s.FC1 = 255;
    s.FC2 = 0xFFFFFF;
    s.Back = appDir + QStringLiteral("Back/sky.jpg");
    s.BackMode = 2;
    s.BlindNo = 4;
    s.Bgm1 = appDir + QStringLiteral("Bgm1/stroll.mid");
    s.Bgm2 = appDir + QStringLiteral("Bgm2/fanfare.mid");
    s.Wave = appDir + QStringLiteral("Wave/click.wav");
    s.FontName = QStringLiteral("ＭＳ Ｐゴシック");
    s.FontSize = 36;
    s.FontBold = true;
    s.FontItalic = false;
    s.TextPos1 = 2;
    s.TextPos2 = 0;
    s.TextPattern = 3;
    s.TextTrim = 1;
    s.TextColor1 = 0x00FF00;
    s.TextColor2 = 0x123456;
    s.MessageText = QStringLiteral("おめでとう！\r\n全部そろいました");
    s.BlindTable(0, 3) = 1;
    s.BlindTable(2, 1) = 1;
    s.ConnectTable(1, 0) = 1;
    s.ConnectTable(1, 1) = 1;
    s.ConnectTable(2, 2) = 2;
    s.ConnectTable(2, 3) = 2;
    return s;
}

// Raw puzzle bytes from a settings text, for files the writer would not make.
QByteArray RawPuzzle(const QString& text, const QByteArray& picture, int px = 5, int py = 5,
                     bool editAllowed = true) {
    PuzzleSettings s;
    s.Px = px;
    s.Py = py;
    return *EncodePuzzle(s, editAllowed, *EncodeCp932(text), picture);
}

void SetInt32(QByteArray& file, int at, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
        file[at + i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
}

// The files of these tests are the fuzz target's seed corpus, kept in the
// build folder beside the program folder.
void AddToCorpus(const QString& name, const QByteArray& bytes) {
    const QString programDir = qEnvironmentVariable("TESS_PROGRAM_DIR");
    if (programDir.isEmpty()) return;
    const QString dir = programDir + QStringLiteral("/../fuzz-corpus");
    QDir().mkpath(dir);
    QString safe = name;
    safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    WriteAll(dir + u'/' + safe + QStringLiteral(".tsn"), bytes);
}

using Mutation = std::function<QByteArray(QByteArray good, const QByteArray& picture)>;

} // namespace

Q_DECLARE_METATYPE(Mutation)
Q_DECLARE_METATYPE(tess::LoadStatus)

class TestPuzzleFile : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir dir_;
    QString appDir_;
    QByteArray jpeg_;

    QString scratch() const { return PictureScratchPath(appDir_); }

    // The media files of FullPuzzle, which must exist to be read back.
    void makeMedia() {
        for (const char* f : {"Back/sky.jpg", "Bgm1/stroll.mid", "Bgm2/fanfare.mid", "Wave/click.wav"}) {
            const QString path = appDir_ + QLatin1String(f);
            QDir().mkpath(QFileInfo(path).path());
            WriteAll(path, "x");
        }
    }

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        appDir_ = dir_.path() + QStringLiteral("/Game/");
        QVERIFY(QDir().mkpath(appDir_ + QStringLiteral("Dat")));
        jpeg_ = Encoded(TestImage(96, 64), "JPEG");
        QVERIFY(!jpeg_.isEmpty());
        makeMedia();
    }

    void init() { WriteAll(scratch(), jpeg_); }

    void scrambleIsItsOwnInverse() {
        for (int b = 0; b < 256; ++b)
            QCOMPARE(BlockScramble(BlockScramble(std::uint8_t(b))), std::uint8_t(b));
    }

    // Every line of a known puzzle, blanks included.
    void exactSettingsText() {
        PuzzleSettings s = FullPuzzle(appDir_);
        s.Bgm2 = QStringLiteral("/elsewhere/fanfare.mid");
        s.TextColor2 = -1;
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
        QCOMPARE(SettingsText(s, appDir_).split(kCrLf), expected);
    }

    void emptyTablesAndMessage() {
        PuzzleSettings s;
        const QStringList lines = SettingsText(s, appDir_).split(kCrLf);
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
        QCOMPARE(ConnectString(s), QStringLiteral("010100000000000000"));
        s.ConnectTable(2, 2) = 300;
        QVERIFY(ConnectString(s).endsWith(QStringLiteral("2C")));
    }

    void storedPaths_data() {
        QTest::addColumn<QString>("appDir");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("stored");
        QTest::newRow("inside") << "/opt/Game/"
                                << "/opt/Game/Back/sky.jpg"
                                << "#Back\\sky.jpg";
        QTest::newRow("other case") << "/opt/Game/"
                                    << "/OPT/game/Back/sky.jpg"
                                    << "#Back\\sky.jpg";
        QTest::newRow("prefix without separator") << "/opt/Game/"
                                                  << "/opt/Game2/sky.jpg"
                                                  << "/opt/Game2/sky.jpg";
        QTest::newRow("outside") << "/opt/Game/"
                                 << "/home/a/b.mid"
                                 << "/home/a/b.mid";
        QTest::newRow("empty") << "/opt/Game/"
                               << ""
                               << "";
    }

    void storedPaths() {
        QFETCH(QString, appDir);
        QFETCH(QString, path);
        QFETCH(QString, stored);
        QCOMPARE(ToStoredPath(path, appDir), stored);
    }

    void readStoredPaths_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("relative");
        QTest::newRow("backslashes") << "#Back\\sky.jpg"
                                     << "Back/sky.jpg";
        QTest::newRow("slashes") << "#Back/sky.jpg"
                                 << "Back/sky.jpg";
        QTest::newRow("missing file") << "#Back\\rain.jpg"
                                      << "";
        QTest::newRow("folder") << "#Back"
                                << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void readStoredPaths() {
        QFETCH(QString, stored);
        QFETCH(QString, relative);
        QCOMPARE(FromStoredPath(stored, appDir_), relative.isEmpty() ? QString() : appDir_ + relative);
        const QString full = appDir_ + QStringLiteral("Wave/click.wav");
        QCOMPARE(FromStoredPath(full, appDir_), full);
        QCOMPARE(ResolveStoredPath(QStringLiteral("#a\\b\\c.mid"), QStringLiteral("/x/")),
                 QStringLiteral("/x/a/b/c.mid"));
    }

    void roundTrip_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("makeFlg");
        QTest::newRow("full") << "おめでとう！\r\n全部そろいました" << true;
        QTest::newRow("editing forbidden") << "forbidden" << false;
        QTest::newRow("empty message") << "" << true;
        QTest::newRow("message ending in a line break") << "a\r\nb\r\n" << true;
        QTest::newRow("blank lines") << "\r\n\r\nx\r\n\r\n" << true;
        QTest::newRow("half-width kana and symbols") << "ｶﾀｶﾅ ①② ＝=～" << true;
        // Filled in by the test so that the text fills its last record.
        QTest::newRow("fills last record") << "fill" << true;
        QTest::newRow("one byte over a record") << "over" << true;
    }

    void roundTrip() {
        QFETCH(QString, message);
        QFETCH(bool, makeFlg);
        PuzzleSettings s = FullPuzzle(appDir_);
        s.MessageText = message;
        if (message == u"fill" || message == u"over") {
            s.MessageText = QStringLiteral("行1\r\n行2\r\n");
            while (EncodeSettingsText(s, appDir_, nullptr)->size() % kRecordSize !=
                   (message == u"over" ? 1 : 0))
                s.MessageText += u'x';
        }
        const QString path = appDir_ + QStringLiteral("round.tsn");
        QString why;
        QVERIFY2(WritePuzzleFile(path, s, makeFlg, appDir_, &why), qPrintable(why));
        QVERIFY(!QFile::exists(SettingsScratchPath(appDir_)));
        const QByteArray file = ReadAll(path);
        AddToCorpus(QTest::currentDataTag(), file);
        const QByteArray text = *EncodeSettingsText(s, appDir_, &why);
        const qint64 settingsRecords = (text.size() + 15) / 16;
        const qint64 pictureRecords = (jpeg_.size() + 15) / 16;
        QCOMPARE(file.size(), 16 * (1 + settingsRecords + pictureRecords));
        if (message == u"over") QCOMPARE(file.at(16 * settingsRecords + 1), char(BlockScramble('\0')));

        // Loading starts from a different puzzle, which must leave no trace.
        PuzzleSettings other;
        other.FontName = QStringLiteral("other");
        other.BlindTable(4, 4) = 1;
        other.ConnectTable(0, 0) = 7;
        WriteAll(scratch(), "previous picture");
        const LoadedPuzzle loaded = ReadPuzzleFile(path, appDir_, other);
        QVERIFY2(loaded.status == LoadStatus::Ok, qPrintable(loaded.reason));
        PuzzleSettings expected = s;
        expected.EditAllowed = makeFlg;
        QCOMPARE(loaded.settings.MessageText, expected.MessageText);
        QVERIFY(loaded.settings == expected);
        QCOMPARE(loaded.picture.size(), QSize(96, 64));
        QCOMPARE(loaded.picture.convertToFormat(QImage::Format_RGB32),
                 QImage::fromData(jpeg_).convertToFormat(QImage::Format_RGB32));
        QVERIFY(!QFile::exists(SettingsScratchPath(appDir_)));
        if (makeFlg) {
            QByteArray padded = jpeg_;
            padded.append(QByteArray(int(pictureRecords * 16 - jpeg_.size()), '\0'));
            QCOMPARE(ReadAll(scratch()), padded);
        } else {
            QVERIFY(!QFile::exists(scratch()));
        }
    }

    void header() {
        const QString path = appDir_ + QStringLiteral("header.tsn");
        QString why;
        QVERIFY(WritePuzzleFile(path, FullPuzzle(appDir_), false, appDir_, &why));
        const QByteArray file = ReadAll(path);
        QCOMPARE(file.at(0), char(4));
        QCOMPARE(file.at(1), char(3));
        QCOMPARE(file.at(2), char(FlagViewAllowed | FlagTextFlg));
        QCOMPARE(file.mid(3, 5), QByteArray(5, '\0'));
        const PuzzleHeader h = DecodeHeader(file.constData());
        QCOMPARE(h.pictureRecords, (jpeg_.size() + 15) / 16);
        QCOMPARE(file.size(), 16 * (1 + h.settingsRecords + h.pictureRecords));
        // The first stored byte is "B" of "BACK=" through the scramble.
        QCOMPARE(file.at(16), char(BlockScramble('B')));
    }

    void malformed_data() {
        QTest::addColumn<Mutation>("mutate");
        QTest::addColumn<LoadStatus>("expected");
        const auto text = [](QString replaceFrom, QString replaceTo) {
            return Mutation([=](QByteArray, const QByteArray& picture) {
                QString t = QStringLiteral("BACKMODE= 0 \r\nFONTSIZE= 24 \r\nFONTBOLD=False\r\nBLIND=1,2,\r\n"
                                           "CONNECT=0101\r\nTEXT\r\nmessage\r\n");
                t.replace(replaceFrom, replaceTo);
                return RawPuzzle(t, picture);
            });
        };
        const auto header = [](int at, std::int32_t v) {
            return Mutation([=](QByteArray f, const QByteArray&) {
                SetInt32(f, at, v);
                return f;
            });
        };
        const auto grid = [](int at, char v) {
            return Mutation([=](QByteArray f, const QByteArray&) {
                f[at] = v;
                return f;
            });
        };
        QTest::newRow("one byte more")
            << Mutation([](QByteArray f, const QByteArray&) { return f + 'x'; }) << LoadStatus::NotOpen;
        QTest::newRow("one byte less")
            << Mutation([](QByteArray f, const QByteArray&) { return f.chopped(1); }) << LoadStatus::NotOpen;
        QTest::newRow("empty file") << Mutation([](QByteArray, const QByteArray&) { return QByteArray(); })
                                    << LoadStatus::NotOpen;
        QTest::newRow("header only, cut")
            << Mutation([](QByteArray f, const QByteArray&) { return f.left(15); }) << LoadStatus::NotOpen;
        QTest::newRow("settings records 0") << Mutation([](QByteArray f, const QByteArray&) {
            SetInt32(f, 8, 0);
            SetInt32(f, 12, std::int32_t(f.size() / 16 - 1));
            return f;
        }) << LoadStatus::LoadErr;
        QTest::newRow("counts overflow 32 bits") << Mutation([](QByteArray f, const QByteArray&) {
            SetInt32(f, 8, 0x7FFFFFFF);
            SetInt32(f, 12, 0x7FFFFFFF);
            return f;
        }) << LoadStatus::NotOpen;
        QTest::newRow("counts that wrap to the length") << Mutation([](QByteArray f, const QByteArray&) {
            SetInt32(f, 8, 0x7FFFFFFF);
            SetInt32(f, 12, std::int32_t(f.size() / 16 - 1 - 0x7FFFFFFFLL));
            return f;
        }) << LoadStatus::LoadErr;
        QTest::newRow("negative settings count") << header(8, -1) << LoadStatus::NotOpen;
        QTest::newRow("Px 0") << grid(0, 0) << LoadStatus::LoadErr;
        QTest::newRow("Px 200") << grid(0, char(200)) << LoadStatus::LoadErr;
        QTest::newRow("Py 2") << grid(1, 2) << LoadStatus::LoadErr;
        QTest::newRow("Py 17") << grid(1, 17) << LoadStatus::LoadErr;
        QTest::newRow("FONTSIZE not a number")
            << text("FONTSIZE= 24 ", "FONTSIZE=big") << LoadStatus::LoadErr;
        QTest::newRow("FONTSIZE with a tail")
            << text("FONTSIZE= 24 ", "FONTSIZE= 24pt") << LoadStatus::LoadErr;
        QTest::newRow("FONTSIZE beyond 16 bits")
            << text("FONTSIZE= 24 ", "FONTSIZE= 40000 ") << LoadStatus::LoadErr;
        QTest::newRow("FONTSIZE empty") << text("FONTSIZE= 24 ", "FONTSIZE=") << LoadStatus::LoadErr;
        QTest::newRow("truth value not one") << text("FONTBOLD=False", "FONTBOLD=Yes") << LoadStatus::LoadErr;
        QTest::newRow("BACKMODE beyond 16 bits")
            << text("BACKMODE= 0 ", "BACKMODE= 70000 ") << LoadStatus::LoadErr;
        QTest::newRow("colour beyond 32 bits")
            << text("BACKMODE= 0 ", "FC1= 4294967296 ") << LoadStatus::LoadErr;
        QTest::newRow("blind column outside the table")
            << text("BLIND=1,2,", "BLIND=17,0,") << LoadStatus::LoadErr;
        QTest::newRow("blind row outside the table")
            << text("BLIND=1,2,", "BLIND=0,-2,") << LoadStatus::LoadErr;
        QTest::newRow("truth value in lower case")
            << text("FONTBOLD=False", "FONTBOLD=true") << LoadStatus::LoadErr;
        QTest::newRow("blind index not a number") << text("BLIND=1,2,", "BLIND=a,b,") << LoadStatus::LoadErr;
        QTest::newRow("connect not hexadecimal")
            << text("CONNECT=0101", "CONNECT=01ZZ") << LoadStatus::LoadErr;
        QTest::newRow("undecodable picture") << Mutation([](QByteArray, const QByteArray& picture) {
            QByteArray junk = picture;
            for (qsizetype i = 0; i < junk.size(); ++i)
                junk[i] = char(i * 37);
            return RawPuzzle(QStringLiteral("TEXT\r\n"), junk);
        }) << LoadStatus::LoadErr;
        QTest::newRow("truncated picture") << Mutation([](QByteArray, const QByteArray& picture) {
            return RawPuzzle(QStringLiteral("TEXT\r\n"), picture.left(40));
        }) << LoadStatus::LoadErr;
        // The header gives a size, so the picture is refused only when it is
        // decoded, after its scratch copy was written beside the old one.
        QTest::newRow("picture cut after its header") << Mutation([](QByteArray, const QByteArray&) {
            QByteArray gif("GIF89a\x28\x00\x28\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                           "\x2c\x00\x00\x00\x00\x28\x00\x28\x00\x00\x02\x04\xff\xff\xff\xff\x00\x3b",
                           36);
            return RawPuzzle(QStringLiteral("TEXT\r\n"), gif);
        }) << LoadStatus::LoadErr;
        QTest::newRow("PNG picture") << Mutation([](QByteArray, const QByteArray&) {
            return RawPuzzle(QStringLiteral("TEXT\r\n"), Encoded(TestImage(40, 40), "PNG"));
        }) << LoadStatus::LoadErr;
        QTest::newRow("no picture") << Mutation([](QByteArray, const QByteArray&) {
            return RawPuzzle(QStringLiteral("TEXT\r\n"), QByteArray());
        }) << LoadStatus::LoadErr;
        QTest::newRow("settings not code page 932") << Mutation([](QByteArray, const QByteArray& picture) {
            PuzzleSettings s;
            return *EncodePuzzle(s, true, QByteArray("FONTNAME=\x81\x20\r\nTEXT\r\n"), picture);
        }) << LoadStatus::LoadErr;
    }

    // A bad file is refused with its message and changes nothing: the picture
    // scratch keeps the current puzzle's picture.
    void malformed() {
        QFETCH(Mutation, mutate);
        QFETCH(LoadStatus, expected);
        PuzzleSettings s = FullPuzzle(appDir_);
        const QByteArray good = *EncodePuzzle(s, true, *EncodeSettingsText(s, appDir_, nullptr), jpeg_);
        const QByteArray bad = mutate(good, jpeg_);
        AddToCorpus(QTest::currentDataTag(), bad);
        const QString path = appDir_ + QStringLiteral("bad.tsn");
        WriteAll(path, bad);
        WriteAll(scratch(), "current picture");
        const LoadedPuzzle loaded = ReadPuzzleFile(path, appDir_, s);
        QCOMPARE(loaded.status, expected);
        QVERIFY(!loaded.reason.isEmpty());
        QVERIFY(!QFile::exists(SettingsScratchPath(appDir_)));
        QCOMPARE(ReadAll(scratch()), QByteArray("current picture"));
        QCOMPARE(QDir(appDir_ + QStringLiteral("Dat")).entryList(QDir::Files).filter(QStringLiteral("Dmy2")),
                 QStringList{QStringLiteral("Dmy2.dat")});
        const DecodedPuzzle decoded = DecodePuzzle(bad, appDir_, s);
        QCOMPARE(decoded.status, expected);
    }

    void missingFile() {
        const LoadedPuzzle loaded = ReadPuzzleFile(appDir_ + QStringLiteral("nothing.tsn"), appDir_, {});
        QCOMPARE(loaded.status, LoadStatus::LoadErr);
        QCOMPARE(QByteArray(loaded.messageKey()), QByteArray("LoadErr"));
        QCOMPARE(ReadAll(scratch()), jpeg_);
    }

    void lenientValues_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("value");
        QTest::newRow("no number reads 0") << "BACKMODE=abc"
                                           << "BackMode" << 0;
        QTest::newRow("number with a tail") << "BACKMODE= 2 x"
                                            << "BackMode" << 2;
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
        QTest::newRow("blind list without its final comma") << "BLIND=3,0,1,2"
                                                            << "blind 1,2" << 0;
        QTest::newRow("blind list pair") << "BLIND=3,0,1,2,"
                                         << "blind 1,2" << 1;
        QTest::newRow("blinds rebuilt without the key") << "BLINDNO= 1 "
                                                        << "blind 4,4" << 0;
        QTest::newRow("short connect string") << "CONNECT=0a0B1"
                                              << "connect 0,2" << 1;
        QTest::newRow("short connect, second panel") << "CONNECT=0a0B1"
                                                     << "connect 0,1" << 11;
        QTest::newRow("connect rebuilt without the key") << "BLINDNO= 1 "
                                                         << "connect 0,0" << 0;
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
        current.TextColor2 = 77;
        current.BlindTable(4, 4) = 1;
        current.ConnectTable(0, 0) = 9;
        current.Back = QStringLiteral("/was/here.jpg");
        const QByteArray file = RawPuzzle(lines + QStringLiteral("\r\nTEXT\r\nm\r\n"), jpeg_);
        AddToCorpus(QTest::currentDataTag(), file);
        const DecodedPuzzle d = DecodePuzzle(file, appDir_, current);
        QVERIFY2(d.status == LoadStatus::Ok, qPrintable(d.reason));
        const PuzzleSettings& s = d.settings;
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

    // Media paths: devices, pipes and folders read as missing; "#" paths
    // stay below the program folder and find their file in any letter case.
    void mediaPaths_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("found");
        QTest::addColumn<int>("state");
        const int found = int(MediaState::Found), missing = int(MediaState::Missing),
                  notRegular = int(MediaState::NotRegular), outside = int(MediaState::OutsideProgramFolder);
        QTest::newRow("regular file") << "#Back\\sky.jpg"
                                      << "Back/sky.jpg" << found;
        QTest::newRow("zero device") << "/dev/zero"
                                     << "" << notRegular;
        QTest::newRow("random device") << "/dev/urandom"
                                       << "" << notRegular;
        QTest::newRow("pipe") << "#Wave\\pipe.wav"
                              << "" << notRegular;
        QTest::newRow("link to a device") << "#Bgm1\\zero.mid"
                                          << "" << notRegular;
        QTest::newRow("folder") << "#Back"
                                << "" << notRegular;
        QTest::newRow("climbs to a device") << "#..\\..\\..\\..\\..\\..\\..\\dev\\zero"
                                            << "" << outside;
        QTest::newRow("climbs to a sibling") << "#..\\Other\\sky.jpg"
                                             << "" << outside;
        QTest::newRow("climbs out and back in") << "#..\\Game\\Back\\sky.jpg"
                                                << "Back/sky.jpg" << found;
        QTest::newRow("dot segments inside") << "#Back\\.\\..\\Back\\sky.jpg"
                                             << "Back/sky.jpg" << found;
        QTest::newRow("upper case") << "#BACK\\SKY.JPG"
                                    << "Back/sky.jpg" << found;
        QTest::newRow("mixed case") << "#back\\Sky.Jpg"
                                    << "Back/sky.jpg" << found;
        QTest::newRow("exact case first") << "#CASE\\Photo.jpg"
                                          << "Case/Photo.jpg" << found;
        QTest::newRow("first match in order") << "#case\\photo.JPG"
                                              << "Case/PHOTO.jpg" << found;
        QTest::newRow("missing in any case") << "#BACK\\RAIN.JPG"
                                             << "" << missing;
    }

    void mediaPaths() {
        QFETCH(QString, stored);
        QFETCH(QString, found);
        QFETCH(int, state);
        const QString pipe = appDir_ + QStringLiteral("Wave/pipe.wav");
        if (!QFileInfo::exists(pipe)) QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QFile::link(QStringLiteral("/dev/zero"), appDir_ + QStringLiteral("Bgm1/zero.mid"));
        QDir().mkpath(dir_.path() + QStringLiteral("/Other"));
        QDir().mkpath(appDir_ + QStringLiteral("Case"));
        WriteAll(dir_.path() + QStringLiteral("/Other/sky.jpg"), "x");
        WriteAll(appDir_ + QStringLiteral("Case/Photo.jpg"), "x");
        WriteAll(appDir_ + QStringLiteral("Case/PHOTO.jpg"), "x");

        const MediaLookup lookup = LookUpStoredPath(stored, appDir_);
        QCOMPARE(int(lookup.state), state);
        QCOMPARE(MediaProblem(lookup).isEmpty(), state == int(MediaState::Found));
        const QString expected = found.isEmpty() ? QString() : appDir_ + found;
        QCOMPARE(FromStoredPath(stored, appDir_), expected);
        // A puzzle naming the path loads with the setting empty, as for a
        // file that does not exist.
        for (const char* key : {"BACK", "BGM1", "BGM2", "WAVE"}) {
            const QString text = QLatin1String(key) + u'=' + stored + QStringLiteral("\r\nTEXT\r\n");
            PuzzleSettings current;
            current.Back = current.Bgm1 = current.Bgm2 = current.Wave = QStringLiteral("/was/here");
            const DecodedPuzzle d = DecodePuzzle(RawPuzzle(text, jpeg_), appDir_, current);
            QVERIFY2(d.status == LoadStatus::Ok, qPrintable(d.reason));
            const QMap<QString, QString> fields = {{"BACK", d.settings.Back},
                                                   {"BGM1", d.settings.Bgm1},
                                                   {"BGM2", d.settings.Bgm2},
                                                   {"WAVE", d.settings.Wave}};
            QCOMPARE(fields.value(QLatin1String(key)), expected);
        }
    }

    // Every reader of a media file reads a regular file only, and no more
    // than its cap, whatever the file system says about the size.
    void regularFileReads_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("cap");
        QTest::addColumn<bool>("read");
        QTest::newRow("regular file") << "Back/sky.jpg" << 16 << true;
        QTest::newRow("exactly the cap") << "Back/sky.jpg" << 1 << true;
        QTest::newRow("over the cap") << "Dat/Dmy2.dat" << 16 << false;
        QTest::newRow("zero device") << "/dev/zero" << 1 << false;
        QTest::newRow("random device") << "/dev/urandom" << 1 << false;
        QTest::newRow("pipe without a writer") << "Wave/pipe.wav" << 16 << false;
        QTest::newRow("link to a device") << "Bgm1/zero.mid" << 16 << false;
        QTest::newRow("folder") << "Back" << 16 << false;
        QTest::newRow("missing") << "Back/rain.jpg" << 16 << false;
    }

    void regularFileReads() {
        QFETCH(QString, path);
        QFETCH(int, cap);
        QFETCH(bool, read);
        const QString pipe = appDir_ + QStringLiteral("Wave/pipe.wav");
        if (!QFileInfo::exists(pipe)) QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QFile::link(QStringLiteral("/dev/zero"), appDir_ + QStringLiteral("Bgm1/zero.mid"));
        const QString full = path.startsWith(u'/') ? path : appDir_ + path;
        QString why;
        const std::optional<QByteArray> bytes = ReadRegularFile(full, cap, &why);
        QCOMPARE(bytes.has_value(), read);
        QCOMPARE(why.isEmpty(), read);
        if (read) QCOMPARE(*bytes, ReadAll(full));
        QCOMPARE(IsRegularFile(full), read || path.startsWith(QStringLiteral("Dat")));
        // A puzzle file that is not a regular file is not read either.
        if (!read && !QFileInfo(full).isFile())
            QCOMPARE(ReadPuzzleFile(full, appDir_, {}).status, LoadStatus::LoadErr);
    }

    // A file whose header matches its length but that is larger than any
    // puzzle may be is refused before it is read (a sparse file here).
    void oversizedPuzzleFileIsNotRead() {
        const QString path = appDir_ + QStringLiteral("huge.tsn");
        const qint64 records = kMaxPuzzleFileBytes / kRecordSize + 2;
        PuzzleHeader h;
        h.px = h.py = 5;
        h.settingsRecords = 1;
        h.pictureRecords = std::int32_t(records - 2);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(EncodeHeader(h));
        QVERIFY(f.resize(records * kRecordSize));
        f.close();
        const LoadedPuzzle loaded = ReadPuzzleFile(path, appDir_, {});
        QCOMPARE(loaded.status, LoadStatus::LoadErr);
        QVERIFY2(loaded.reason.contains(QStringLiteral("more than a puzzle file may hold")),
                 qPrintable(loaded.reason));
        QFile::remove(path);
    }

    // A truth value is "True" or "False" as the writer writes them, or a
    // number, true when it is not zero before any rounding.
    void truthValues_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expected"); // -1: the load fails
        QTest::newRow("True") << "True" << 1;
        QTest::newRow("False") << "False" << 0;
        QTest::newRow("blanks around") << " True " << 1;
        QTest::newRow("-1") << "-1" << 1;
        QTest::newRow("0") << "0" << 0;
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
        QTest::addColumn<QList<QPoint>>("blind"); // (column, row) inside the 4 x 3 grid
        QTest::newRow("inside") << "3,2," << true << QList<QPoint>{{3, 2}};
        QTest::newRow("column 16") << "16,1," << true << QList<QPoint>{};
        QTest::newRow("column 4 of 4") << "4,0," << true << QList<QPoint>{};
        QTest::newRow("row 3 of 3") << "0,3," << true << QList<QPoint>{};
        QTest::newRow("the ring at -1") << "-1,0,0,-1," << true << QList<QPoint>{};
        QTest::newRow("outside and inside") << "16,1,2,2," << true << QList<QPoint>{{2, 2}};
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
        for (const QPoint& p : blind)
            expected(p.y(), p.x()) = 1;
        QCOMPARE(d.settings.BlindTable, expected);
    }

    // The five single bytes Windows maps and the system library does not:
    // read as Windows reads them and written back the same.
    void windowsSingleBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0x80") << QByteArray("\x80") << QString(QChar(0x0080));
        QTest::newRow("0xA0") << QByteArray("\xA0") << QString(QChar(0xF8F0));
        QTest::newRow("0xFD") << QByteArray("\xFD") << QString(QChar(0xF8F1));
        QTest::newRow("0xFE") << QByteArray("\xFE") << QString(QChar(0xF8F2));
        QTest::newRow("0xFF") << QByteArray("\xFF") << QString(QChar(0xF8F3));
        QTest::newRow("among others") << QByteArray("a\xFF\x82\xA0\x80z")
                                      << QStringLiteral("a") + QChar(0xF8F3) + QStringLiteral("あ") +
                                             QChar(0x0080) + QStringLiteral("z");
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
        const QByteArray settingsText = "FONTNAME=" + bytes + "\r\nTEXT\r\n" + bytes + "\r\n";
        const QByteArray file = *EncodePuzzle(s, true, settingsText, jpeg_);
        AddToCorpus(QStringLiteral("cp932 ") + QTest::currentDataTag(), file);
        const DecodedPuzzle d = DecodePuzzle(file, appDir_, {});
        QVERIFY2(d.status == LoadStatus::Ok, qPrintable(d.reason));
        QCOMPARE(d.settings.FontName, text);
        QCOMPARE(d.settings.MessageText, text);
        QVERIFY(EncodeSettingsText(d.settings, appDir_, nullptr)->contains("FONTNAME=" + bytes + "\r\n"));
    }

    void cutCharacterIsRefused() { QCOMPARE(DecodeCp932(QByteArray("ab\x82")), std::nullopt); }

    void messageReading_data() {
        QTest::addColumn<QString>("tail");
        QTest::addColumn<QString>("message");
        QTest::newRow("no TEXT line") << "BLINDNO= 1 \r\n"
                                      << "";
        QTest::newRow("nothing after TEXT") << "TEXT\r\n"
                                            << "";
        QTest::newRow("TEXT with a value") << "TEXT=ignored\r\nm\r\n"
                                           << "m";
        QTest::newRow("keys after TEXT are message") << "TEXT\r\nFONTSIZE=big\r\n"
                                                     << "FONTSIZE=big";
        QTest::newRow("no final line break") << "TEXT\r\na\r\nb"
                                             << "a\r\nb";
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

    void otherPictureFormats_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("bmp") << QByteArray("BMP");
        QTest::newRow("jpeg") << QByteArray("JPEG");
    }

    void otherPictureFormats() {
        QFETCH(QByteArray, format);
        const QImage img = TestImage(40, 33);
        const DecodedPuzzle d = DecodePuzzle(
            RawPuzzle(QStringLiteral("TEXT\r\n"), Encoded(img, format.constData())), appDir_, {});
        QVERIFY2(d.status == LoadStatus::Ok, qPrintable(d.reason));
        QCOMPARE(d.pictureFormat, format.toLower());
        QCOMPARE(d.picture.size(), img.size());
    }

    // A 108-megapixel photo decodes with an allocation limit taken from its
    // header; a header that claims far more is refused before anything is
    // allocated.
    void bigPictures() {
        QImage photo(12000, 9000, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x)
                line[x] = qRgb(x / 64, y / 48, 128);
        }
        const QByteArray jpeg = Encoded(photo, "JPEG");
        photo = QImage();
        QImage image;
        QByteArray format;
        QString why;
        QVERIFY2(DecodePicture(jpeg, &image, &format, &why), qPrintable(why));
        QCOMPARE(image.size(), QSize(12000, 9000));
        QCOMPARE(format, QByteArray("jpeg"));
        QVERIFY(qAbs(qRed(image.pixel(6400, 10)) - 100) <= 2);
        image = QImage();

        // Saved as a puzzle and read back as the game reads it.
        WriteAll(scratch(), jpeg);
        PuzzleSettings s = FullPuzzle(appDir_);
        const QString path = appDir_ + QStringLiteral("photo.tsn");
        QVERIFY2(WritePuzzleFile(path, s, true, appDir_, &why), qPrintable(why));
        const LoadedPuzzle loaded = ReadPuzzleFile(path, appDir_, {});
        QVERIFY2(loaded.status == LoadStatus::Ok, qPrintable(loaded.reason));
        QCOMPARE(loaded.picture.size(), QSize(12000, 9000));
    }

    void pictureHeaderClaimingTooMuch_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("reason");
        QTest::newRow("100000 x 100000") << 100000 << 100000 << "no size that can be read";
        QTest::newRow("16000 x 8001") << 16000 << 8001 << "more than the 128 megapixels";
    }

    void pictureHeaderClaimingTooMuch() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, reason);
        // A BMP header of that size over a few bytes of pixels.
        QByteArray bmp = Encoded(TestImage(40, 40), "BMP");
        for (int i = 0; i < 4; ++i) {
            bmp[18 + i] = char((quint32(width) >> (8 * i)) & 0xFF);
            bmp[22 + i] = char((quint32(height) >> (8 * i)) & 0xFF);
        }
        QImage image;
        QByteArray format;
        QString why;
        QVERIFY(!DecodePicture(bmp, &image, &format, &why));
        QVERIFY2(why.contains(reason), qPrintable(why));
        QVERIFY(image.isNull());
        const DecodedPuzzle d = DecodePuzzle(RawPuzzle(QStringLiteral("TEXT\r\n"), bmp), appDir_, {});
        QCOMPARE(d.status, LoadStatus::LoadErr);
    }

    void characterOutsideCodePage_data() {
        QTest::addColumn<QString>("message");
        QTest::newRow("wave dash") << QStringLiteral("また明日〜");
        QTest::newRow("emoji") << QStringLiteral("よくできました 🎉");
        QTest::newRow("hangul") << QStringLiteral("축하합니다");
    }

    // A message that code page 932 cannot hold fails the save and writes
    // nothing, neither a new file nor over an old one.
    void characterOutsideCodePage() {
        QFETCH(QString, message);
        PuzzleSettings s = FullPuzzle(appDir_);
        s.MessageText = message;
        QFile::remove(SettingsScratchPath(appDir_));
        QString why;
        const QString fresh = appDir_ + QStringLiteral("fresh.tsn");
        QVERIFY(!WritePuzzleFile(fresh, s, true, appDir_, &why));
        QVERIFY(why.contains(QStringLiteral("U+")));
        QVERIFY(!QFile::exists(fresh));
        QVERIFY(!QFile::exists(SettingsScratchPath(appDir_)));
        const QString old = appDir_ + QStringLiteral("old.tsn");
        WriteAll(old, "old puzzle");
        QVERIFY(!WritePuzzleFile(old, s, true, appDir_, &why));
        QCOMPARE(ReadAll(old), QByteArray("old puzzle"));
    }

    // A message is read and written up to its limit, in bytes of code page
    // 932, and refused one byte past it.
    void messageLimit_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("ok");
        const QString ascii(kMaxMessageBytes, u'a');
        QTest::newRow("at the limit") << ascii << true;
        QTest::newRow("one byte past") << ascii + u'a' << false;
        QTest::newRow("two-byte characters at the limit") << QString(kMaxMessageBytes / 2, u'あ') << true;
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
        QTest::newRow("CR LF") << appDir_ + "Back/a\r\nFONTSIZE=0.jpg" << false;
        QTest::newRow("LF outside") << "/srv/a\nb.jpg" << false;
        QTest::newRow("CR") << "/srv/a\rb.jpg" << false;
        QTest::newRow("a backslash below it") << appDir_ + "Back/a\\b.jpg" << false;
        QTest::newRow("outside code page 932") << appDir_ + "Back/\u00e9t\u00e9\U0001F600.jpg" << false;
    }

    void unstorableMediaPaths() {
        QFETCH(QString, path);
        QFETCH(bool, ok);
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

    // The scratch files are made anew: a link planted at one of their names
    // is replaced, and what it leads to is left alone.
    void plantedLinksAreNotWrittenThrough_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("settings scratch") << "Dat/Dmy1.dat";
        QTest::newRow("picture scratch") << "Dat/Dmy2.dat";
        QTest::newRow("picture scratch being written") << "Dat/Dmy2.dat.new";
    }

    void plantedLinksAreNotWrittenThrough() {
        QFETCH(QString, name);
        const QString target = dir_.path() + QStringLiteral("/someone-elses.txt");
        const QString puzzle = appDir_ + QStringLiteral("linked.tsn");
        QString why;
        QVERIFY(WritePuzzleFile(puzzle, FullPuzzle(appDir_), true, appDir_, &why));
        for (int round = 0; round < 2; ++round) {
            WriteAll(target, "a file of the user's own");
            QFile::remove(appDir_ + name);
            QVERIFY(QFile::link(target, appDir_ + name));
            // Reading writes both scratch files; saving the settings one.
            const bool done = round == 0 ? ReadPuzzleFile(puzzle, appDir_, {}).status == LoadStatus::Ok
                                         : WritePuzzleFile(puzzle, FullPuzzle(appDir_), true, appDir_, &why);
            QVERIFY2(done, qPrintable(why));
            QCOMPARE(ReadAll(target), QByteArray("a file of the user's own"));
            if (round == 0) QVERIFY(!QFileInfo(appDir_ + name).isSymLink());
        }
        QFile::remove(appDir_ + name);
    }

    void failedSave_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing picture scratch") << "scratch";
        QTest::newRow("grid outside 3..16") << "grid";
        QTest::newRow("target folder unwritable") << "folder";
        QTest::newRow("disk full") << "full";
    }

    // A save that fails leaves an existing file byte for byte.
    void failedSave() {
        QFETCH(QString, kind);
        const QString folder = appDir_ + QStringLiteral("saves");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/puzzle.tsn");
        WriteAll(path, "old puzzle bytes");
        PuzzleSettings s = FullPuzzle(appDir_);
        QString why;
        bool saved = true;
        if (kind == u"scratch") {
            QFile::remove(scratch());
            saved = WritePuzzleFile(path, s, true, appDir_, &why);
        } else if (kind == u"grid") {
            s.Px = 17;
            saved = WritePuzzleFile(path, s, true, appDir_, &why);
        } else if (kind == u"folder") {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            // The superuser writes through permissions; an immutable folder
            // stops it too.
            const bool probe = QFile(folder + QStringLiteral("/probe")).open(QIODevice::WriteOnly);
            if (probe) {
                QFile::remove(folder + QStringLiteral("/probe"));
                QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder});
            }
            const bool blocked = !QFile(folder + QStringLiteral("/probe")).open(QIODevice::WriteOnly);
            if (blocked) saved = WritePuzzleFile(path, s, true, appDir_, &why);
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
            QFile::remove(folder + QStringLiteral("/probe"));
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            if (!blocked) QSKIP("cannot make a folder unwritable here");
        } else {
            const test::FileSizeLimit full(jpeg_.size() / 2);
            saved = WritePuzzleFile(path, s, true, appDir_, &why);
        }
        QVERIFY(!saved);
        QVERIFY(!why.isEmpty());
        QCOMPARE(ReadAll(path), QByteArray("old puzzle bytes"));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("puzzle.tsn")});
    }

    void saveReplacesWholeFile() {
        const QString path = appDir_ + QStringLiteral("replace.tsn");
        WriteAll(path, QByteArray(1 << 16, 'Z'));
        QString why;
        QVERIFY(WritePuzzleFile(path, FullPuzzle(appDir_), true, appDir_, &why));
        const QByteArray file = ReadAll(path);
        QVERIFY(!file.contains("ZZZZ"));
        QCOMPARE(ReadPuzzleFile(path, appDir_, {}).status, LoadStatus::Ok);
    }

    void pictureRefusal_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("key");
        QTest::newRow("300x100") << QSize(300, 100) << "";
        QTest::newRow("301x100") << QSize(301, 100) << "Bmp1";
        QTest::newRow("100x301") << QSize(100, 301) << "Bmp1";
        QTest::newRow("100x20") << QSize(100, 20) << "Bmp1";
        QTest::newRow("32x32") << QSize(32, 32) << "";
        QTest::newRow("31x64") << QSize(31, 64) << "Bmp2";
        QTest::newRow("64x31") << QSize(64, 31) << "Bmp2";
    }

    void pictureRefusal() {
        QFETCH(QSize, size);
        QFETCH(QString, key);
        QCOMPARE(PictureRefusalKey(size), key);
    }

    void caption() {
        QCOMPARE(DocumentCaption(QStringLiteral("/home/a/パズル.tsn")),
                 QStringLiteral("パズル.tsn - Tessarune"));
        QCOMPARE(DocumentCaption(QStringLiteral("x.tsn")), QStringLiteral("x.tsn - Tessarune"));
    }

    void newPuzzleDefaults() {
        PuzzleSettings previous = FullPuzzle(appDir_);
        const PuzzleSettings s = NewPuzzleSettings(previous);
        QCOMPARE(s.Px, 4);
        QCOMPARE(s.Joint, false);
        QCOMPARE(s.Back, previous.Back);
        QCOMPARE(s.BlindNo, 4);
        QCOMPARE(s.Wave, previous.Wave);
        QVERIFY(!s.ViewAllowed && !s.TextFlg && s.EditAllowed);
        QCOMPARE(s.FontName, QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(s.FontSize, 24);
        QCOMPARE(s.TextPos1, 1);
        QCOMPARE(s.TextPos2, 1);
        QCOMPARE(s.TextPattern, 0);
        QCOMPARE(s.TextColor1, 0xFFFFFF);
        QCOMPARE(s.MessageText, QStringLiteral("テキストを編集してください"));
        QCOMPARE(s.BlindTable, PanelTable{});
        QCOMPARE(s.ConnectTable, PanelTable{});
    }
};

QTEST_MAIN(TestPuzzleFile)
#include "test_puzzlefile.moc"

// Puzzle files on disk: the records the writer makes, reading them back
// through the scratch files, files that must be refused without harm, and
// saves that must fail without harm.

#include "document/MediaFile.h"
#include "document/picture/PictureDecoding.h"
#include "tests/document/PuzzleTestFolder.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QtTest>
#include <functional>

using namespace tess;
using namespace tess::testing;

using Mutation = std::function<QByteArray(QByteArray good, const QByteArray& picture)>;

// Registering Mutation and LoadStatus as metatypes lets them be stored in QTest data columns and
// read back with QFETCH.
Q_DECLARE_METATYPE(Mutation)
Q_DECLARE_METATYPE(tess::LoadStatus)

class TestPuzzleFile : public QObject, private PuzzleTestFolder {
    Q_OBJECT
  private slots:
    void initTestCase() { makeFolder(); }
    // Before each test the picture scratch is rewritten with jpeg_, because WritePuzzleFile takes
    // the picture it stores from there and several tests overwrite or delete it.
    void init() { WriteAll(scratch(), jpeg_); }

    void scrambleIsItsOwnInverse() {
        // The header test shows stored bytes passing through BlockScramble, so reading them back
        // with the same function needs it to undo itself for each of the 256 byte values.
        for (int b = 0; b < 256; ++b)
            QCOMPARE(BlockScramble(BlockScramble(std::uint8_t(b))), std::uint8_t(b));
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
        // For fill and over, x characters are appended until the encoded settings size modulo
        // kRecordSize is 0, so the text ends on a record boundary, or 1, so one byte spills into a
        // new record.
        if (message == u"fill" || message == u"over") {
            s.MessageText = QStringLiteral("行1\r\n行2\r\n");
            while (EncodeSettingsText(s, appDir_, nullptr)->size() % kRecordSize !=
                   (message == u"over" ? 1 : 0))
                s.MessageText += u'x';
        }
        const QString path = appDir_ + QStringLiteral("round.tsn");
        QString why;
        QVERIFY2(WritePuzzleFile(path, s, makeFlg, appDir_, &why), qPrintable(why));
        // Saving passes through the settings scratch file but must delete it before it returns.
        QVERIFY(!QFile::exists(SettingsScratchPath(appDir_)));
        const QByteArray file = ReadAll(path);
        AddToCorpus(QTest::currentDataTag(), file);
        const QByteArray text = *EncodeSettingsText(s, appDir_, &why);
        // Records are 16 bytes, with the last one of each part padded; e.g. a 33-byte text takes
        // (33 + 15) / 16 = 3 records, and the file is one header record plus both rounded counts.
        const qint64 settingsRecords = (text.size() + 15) / 16;
        const qint64 pictureRecords = (jpeg_.size() + 15) / 16;
        QCOMPARE(file.size(), 16 * (1 + settingsRecords + pictureRecords));
        // With over, the last settings record holds a single text byte, so the next byte is
        // padding: a zero stored through BlockScramble.
        if (message == u"over") QCOMPARE(file.at(16 * settingsRecords + 1), char(BlockScramble('\0')));

        // Loading starts from a different puzzle, which must leave no trace.
        PuzzleSettings other;
        // The font name, one blind cell, one connect cell and the scratch picture all differ from
        // the file, so any of them surviving the load breaks the comparisons below.
        other.FontName = QStringLiteral("other");
        other.BlindTable(4, 4) = 1;
        other.ConnectTable(0, 0) = 7;
        WriteAll(scratch(), "previous picture");
        const LoadedPuzzle loaded = ReadPuzzleFile(path, appDir_, other);
        QVERIFY2(loaded.status == LoadStatus::Ok, qPrintable(loaded.reason));
        PuzzleSettings expected = s;
        // The makeFlg given to the writer comes back as EditAllowed, whatever s held.
        expected.EditAllowed = makeFlg;
        // Comparing the message alone first gives a readable failure before the whole-settings
        // comparison, which prints no values.
        QCOMPARE(loaded.settings.MessageText, expected.MessageText);
        QVERIFY(loaded.settings == expected);
        QCOMPARE(loaded.picture.size(), QSize(96, 64));
        // Pixels are compared in RGB32 against Qt's own decode of the same JPEG bytes, so the
        // loaded image's pixel format does not matter.
        QCOMPARE(loaded.picture.convertToFormat(QImage::Format_RGB32),
                 QImage::fromData(jpeg_).convertToFormat(QImage::Format_RGB32));
        QVERIFY(!QFile::exists(SettingsScratchPath(appDir_)));
        // With editing allowed, the load leaves the picture in the scratch along with its zero
        // padding up to a whole record; with editing forbidden, no scratch picture remains.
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
        // Bytes 0 and 1 must be 4 and 3 for FullPuzzle; with makeFlg false, byte 2 carries only
        // the view and text flags, and bytes 3 to 7 are zero.
        QCOMPARE(file.at(0), char(4));
        QCOMPARE(file.at(1), char(3));
        QCOMPARE(file.at(2), char(FlagViewAllowed | FlagTextFlg));
        QCOMPARE(file.mid(3, 5), QByteArray(5, '\0'));
        // DecodeHeader reads back both record counts, which the malformed rows place at bytes 8
        // and 12; with the header record they must add up to the file length.
        const PuzzleHeader h = DecodeHeader(file.constData());
        QCOMPARE(h.pictureRecords, (jpeg_.size() + 15) / 16);
        QCOMPARE(file.size(), 16 * (1 + h.settingsRecords + h.pictureRecords));
        // The first stored byte is "B" of "BACK=" through the scramble.
        QCOMPARE(file.at(16), char(BlockScramble('B')));
    }

    void malformed_data() {
        // Each row turns the good file, or the bare picture, into a bad one and names the status
        // the load must give: in these rows NotOpen goes with a length that doesn't match the
        // header, and LoadErr goes with faults found past that check.
        QTest::addColumn<Mutation>("mutate");
        QTest::addColumn<LoadStatus>("expected");
        // Builds a new puzzle around the real picture from a short settings text with one
        // substring replaced, so that field is the only thing wrong.
        const auto text = [](QString replaceFrom, QString replaceTo) {
            return Mutation([=](QByteArray, const QByteArray& picture) {
                QString t = QStringLiteral("BACKMODE= 0 \r\nFONTSIZE= 24 \r\nFONTBOLD=False\r\nBLIND=1,2,\r\n"
                                           "CONNECT=0101\r\nTEXT\r\nmessage\r\n");
                t.replace(replaceFrom, replaceTo);
                return RawPuzzle(t, picture);
            });
        };
        // Writes a 32-bit value into the file at a byte offset and leaves the rest as it was.
        const auto header = [](int at, std::int32_t v) {
            return Mutation([=](QByteArray f, const QByteArray&) {
                SetInt32(f, at, v);
                return f;
            });
        };
        // Replaces one byte of the file at the given offset.
        const auto grid = [](int at, char v) {
            return Mutation([=](QByteArray f, const QByteArray&) {
                f[at] = v;
                return f;
            });
        };
        // A byte added, a byte removed, an empty file and a header cut to 15 bytes all make the
        // length disagree with the header.
        QTest::newRow("one byte more")
            << Mutation([](QByteArray f, const QByteArray&) { return f + 'x'; }) << LoadStatus::NotOpen;
        QTest::newRow("one byte less")
            << Mutation([](QByteArray f, const QByteArray&) { return f.chopped(1); }) << LoadStatus::NotOpen;
        QTest::newRow("empty file") << Mutation([](QByteArray, const QByteArray&) { return QByteArray(); })
                                    << LoadStatus::NotOpen;
        QTest::newRow("header only, cut")
            << Mutation([](QByteArray f, const QByteArray&) { return f.left(15); }) << LoadStatus::NotOpen;
        // The picture count is set to the file's records minus the header record, so the counts
        // still add up and the zero settings count is the only thing wrong.
        QTest::newRow("settings records 0") << Mutation([](QByteArray f, const QByteArray&) {
            SetInt32(f, 8, 0);
            SetInt32(f, 12, std::int32_t(f.size() / 16 - 1));
            return f;
        }) << LoadStatus::LoadErr;
        // Both counts at their maximum add to far more records than the file has.
        QTest::newRow("counts overflow 32 bits") << Mutation([](QByteArray f, const QByteArray&) {
            SetInt32(f, 8, 0x7FFFFFFF);
            SetInt32(f, 12, 0x7FFFFFFF);
            return f;
        }) << LoadStatus::NotOpen;
        // The picture count is negative by just enough that 0x7FFFFFFF plus it equals the file's
        // records minus the header, e.g. n - 1 for n records; the sum then matches the length, and
        // the load must still refuse it with LoadErr.
        QTest::newRow("counts that wrap to the length") << Mutation([](QByteArray f, const QByteArray&) {
            SetInt32(f, 8, 0x7FFFFFFF);
            SetInt32(f, 12, std::int32_t(f.size() / 16 - 1 - 0x7FFFFFFFLL));
            return f;
        }) << LoadStatus::LoadErr;
        QTest::newRow("negative settings count") << header(8, -1) << LoadStatus::NotOpen;
        // Bytes 0 and 1 of the file are overwritten with values the load must refuse: 0 and 200 at
        // byte 0, 2 and 17 at byte 1.
        QTest::newRow("Px 0") << grid(0, 0) << LoadStatus::LoadErr;
        QTest::newRow("Px 200") << grid(0, char(200)) << LoadStatus::LoadErr;
        QTest::newRow("Py 2") << grid(1, 2) << LoadStatus::LoadErr;
        QTest::newRow("Py 17") << grid(1, 17) << LoadStatus::LoadErr;
        QTest::newRow("FONTSIZE not a number")
            << text("FONTSIZE= 24 ", "FONTSIZE=big") << LoadStatus::LoadErr;
        QTest::newRow("FONTSIZE with a tail")
            << text("FONTSIZE= 24 ", "FONTSIZE= 24pt") << LoadStatus::LoadErr;
        // 40000 and 70000 exceed what their 16-bit fields take, per the row names.
        QTest::newRow("FONTSIZE beyond 16 bits")
            << text("FONTSIZE= 24 ", "FONTSIZE= 40000 ") << LoadStatus::LoadErr;
        QTest::newRow("FONTSIZE empty") << text("FONTSIZE= 24 ", "FONTSIZE=") << LoadStatus::LoadErr;
        // Truth values are matched with their case, so Yes and a lower-case true both fail.
        QTest::newRow("truth value not one") << text("FONTBOLD=False", "FONTBOLD=Yes") << LoadStatus::LoadErr;
        QTest::newRow("BACKMODE beyond 16 bits")
            << text("BACKMODE= 0 ", "BACKMODE= 70000 ") << LoadStatus::LoadErr;
        // 4294967296 is 2^32, one past the largest unsigned 32-bit value.
        QTest::newRow("colour beyond 32 bits")
            << text("BACKMODE= 0 ", "FC1= 4294967296 ") << LoadStatus::LoadErr;
        // Column 17 and row -2 fall outside the table that BLIND indexes.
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
            // Each byte is replaced by a number pattern while the picture keeps its length, so the
            // record counts still match and only the picture's content is wrong.
            QByteArray junk = picture;
            for (qsizetype i = 0; i < junk.size(); ++i)
                junk[i] = char(i * 37);
            return RawPuzzle(QStringLiteral("TEXT\r\n"), junk);
        }) << LoadStatus::LoadErr;
        QTest::newRow("truncated picture") << Mutation([](QByteArray, const QByteArray& picture) {
            // Only the first 40 bytes of the JPEG are kept.
            return RawPuzzle(QStringLiteral("TEXT\r\n"), picture.left(40));
        }) << LoadStatus::LoadErr;
        // The header gives a size, so the picture is refused only when it is
        // decoded, after its scratch copy was written beside the old one.
        QTest::newRow("picture cut after its header") << Mutation([](QByteArray, const QByteArray&) {
            // The length 36 is passed explicitly so the embedded zero bytes are kept and do not
            // end the string.
            QByteArray gif("GIF89a\x28\x00\x28\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                           "\x2c\x00\x00\x00\x00\x28\x00\x28\x00\x00\x02\x04\xff\xff\xff\xff\x00\x3b",
                           36);
            return RawPuzzle(QStringLiteral("TEXT\r\n"), gif);
        }) << LoadStatus::LoadErr;
        QTest::newRow("PNG picture") << Mutation([](QByteArray, const QByteArray&) {
            // PNG is a format Qt reads, so this refusal comes from the formats a puzzle may carry,
            // not from a failed decode.
            return RawPuzzle(QStringLiteral("TEXT\r\n"), Encoded(TestImage(40, 40), "PNG"));
        }) << LoadStatus::LoadErr;
        QTest::newRow("no picture") << Mutation([](QByteArray, const QByteArray&) {
            return RawPuzzle(QStringLiteral("TEXT\r\n"), QByteArray());
        }) << LoadStatus::LoadErr;
        QTest::newRow("settings not code page 932") << Mutation([](QByteArray, const QByteArray& picture) {
            PuzzleSettings s;
            // EncodePuzzle takes the settings as raw bytes, so text that the code page 932 decoder
            // cannot read reaches the file unchanged.
            return *EncodePuzzle(s, true, QByteArray("FONTNAME=\x81\x20\r\nTEXT\r\n"), picture);
        }) << LoadStatus::LoadErr;
    }

    // A bad file is refused with its message and changes nothing: the picture
    // scratch keeps the current puzzle's picture.
    void malformed() {
        QFETCH(Mutation, mutate);
        QFETCH(LoadStatus, expected);
        PuzzleSettings s = FullPuzzle(appDir_);
        // The good file is built from FullPuzzle and the real JPEG, so each row's change is the
        // only thing wrong with it.
        const QByteArray good = *EncodePuzzle(s, true, *EncodeSettingsText(s, appDir_, nullptr), jpeg_);
        const QByteArray bad = mutate(good, jpeg_);
        AddToCorpus(QTest::currentDataTag(), bad);
        const QString path = appDir_ + QStringLiteral("bad.tsn");
        WriteAll(path, bad);
        // The scratch picture holds a marker that the refused load must leave in place.
        WriteAll(scratch(), "current picture");
        const LoadedPuzzle loaded = ReadPuzzleFile(path, appDir_, s);
        QCOMPARE(loaded.status, expected);
        QVERIFY(!loaded.reason.isEmpty());
        QVERIFY(!QFile::exists(SettingsScratchPath(appDir_)));
        QCOMPARE(ReadAll(scratch()), QByteArray("current picture"));
        // Exactly one Dat entry may mention Dmy2, so a picture copy written during the load must
        // not be left beside the scratch.
        QCOMPARE(QDir(appDir_ + QStringLiteral("Dat")).entryList(QDir::Files).filter(QStringLiteral("Dmy2")),
                 QStringList{QStringLiteral("Dmy2.dat")});
        // Decoding the same bytes from memory must give the same status as reading the file.
        const DecodedPuzzle decoded = DecodePuzzle(bad, appDir_, s);
        QCOMPARE(decoded.status, expected);
    }

    void missingFile() {
        // A missing file gives LoadErr, not NotOpen, and the scratch picture from init stays as it
        // was.
        const LoadedPuzzle loaded = ReadPuzzleFile(appDir_ + QStringLiteral("nothing.tsn"), appDir_, {});
        QCOMPARE(loaded.status, LoadStatus::LoadErr);
        QCOMPARE(QByteArray(loaded.messageKey()), QByteArray("LoadErr"));
        QCOMPARE(ReadAll(scratch()), jpeg_);
    }

    // A file whose header matches its length but that is larger than any
    // puzzle may be is refused before it is read (a sparse file here).
    void oversizedPuzzleFileIsNotRead() {
        const QString path = appDir_ + QStringLiteral("huge.tsn");
        // Two records past the ceiling, split as one header record, one settings record and the
        // rest picture, so 1 + 1 + (records - 2) matches the length and only the size is wrong.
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

    // A 108-megapixel photo decodes with an allocation limit taken from its
    // header; a header that claims far more is refused before anything is
    // allocated.
    void bigPictures() {
        // Each pixel's red is x / 64, so column 6400 holds 100, which the check below accepts
        // within 2 to allow for JPEG loss.
        QImage photo(12000, 9000, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x)
                line[x] = qRgb(x / 64, y / 48, 128);
        }
        const QByteArray jpeg = Encoded(photo, "JPEG");
        // The source is released before decoding, so two 108-megapixel images, about 432 MB each
        // in RGB32, are not held at once.
        photo = QImage();
        QImage image;
        QByteArray format;
        QString why;
        QVERIFY2(DecodePicture(jpeg, &image, &format, &why), qPrintable(why));
        QCOMPARE(image.size(), QSize(12000, 9000));
        QCOMPARE(format, QByteArray("jpeg"));
        QVERIFY(qAbs(qRed(image.pixel(6400, 10)) - 100) <= 2);
        // The decoded image is released as well before the puzzle round trip decodes the photo
        // again.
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

    // The scratch files are made anew: a link planted at one of their names
    // is replaced, and what it leads to is left alone.
    void plantedLinksAreNotWrittenThrough_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("settings scratch") << "Dat/Dmy1.dat";
        QTest::newRow("picture scratch") << "Dat/Dmy2.dat";
    }

    void plantedLinksAreNotWrittenThrough() {
        QFETCH(QString, name);
        const QString target = dir_.path() + QStringLiteral("/someone-elses.txt");
        const QString puzzle = appDir_ + QStringLiteral("linked.tsn");
        QString why;
        QVERIFY(WritePuzzleFile(puzzle, FullPuzzle(appDir_), true, appDir_, &why));
        // The target is rewritten and the link planted again before each round, so the save meets
        // the link even after the load replaced it.
        for (int round = 0; round < 2; ++round) {
            WriteAll(target, "a file of the user's own");
            QFile::remove(appDir_ + name);
            QVERIFY(QFile::link(target, appDir_ + name));
            // Reading writes both scratch files; saving the settings one.
            const bool done = round == 0 ? ReadPuzzleFile(puzzle, appDir_, {}).status == LoadStatus::Ok
                                         : WritePuzzleFile(puzzle, FullPuzzle(appDir_), true, appDir_, &why);
            QVERIFY2(done, qPrintable(why));
            // The file the link leads to keeps its content after both the load and the save.
            QCOMPARE(ReadAll(target), QByteArray("a file of the user's own"));
            // Only the load is checked to leave a plain file at the name.
            if (round == 0) QVERIFY(!QFileInfo(appDir_ + name).isSymLink());
        }
        QFile::remove(appDir_ + name);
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
        // The settings scratch is removed first, so its absence afterwards shows that the failed
        // save left none.
        QFile::remove(SettingsScratchPath(appDir_));
        QString why;
        const QString fresh = appDir_ + QStringLiteral("fresh.tsn");
        QVERIFY(!WritePuzzleFile(fresh, s, true, appDir_, &why));
        // The reason names the character it could not store in U+ notation.
        QVERIFY(why.contains(QStringLiteral("U+")));
        QVERIFY(!QFile::exists(fresh));
        QVERIFY(!QFile::exists(SettingsScratchPath(appDir_)));
        const QString old = appDir_ + QStringLiteral("old.tsn");
        WriteAll(old, "old puzzle");
        // Saving over an existing file must fail the same way and leave its bytes as they were.
        QVERIFY(!WritePuzzleFile(old, s, true, appDir_, &why));
        QCOMPARE(ReadAll(old), QByteArray("old puzzle"));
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
        // Saves go to a subfolder of their own, so listing it afterwards shows whether a temporary
        // file was left.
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
            // 17 lies just past the 3..16 range in the row's name.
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
            // The flag and permissions are undone before any skip or verdict, so the folder stays
            // removable; chattr -i runs even when +i was never set.
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
            QFile::remove(folder + QStringLiteral("/probe"));
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            if (!blocked) QSKIP("cannot make a folder unwritable here");
        } else {
            // While the save runs, files are limited to half the picture's size, so the new puzzle
            // cannot be written whole.
            const test::FileSizeLimit full(jpeg_.size() / 2);
            saved = WritePuzzleFile(path, s, true, appDir_, &why);
        }
        QVERIFY(!saved);
        QVERIFY(!why.isEmpty());
        // The old bytes survive and the folder holds only puzzle.tsn, so no partial or temporary
        // file remains.
        QCOMPARE(ReadAll(path), QByteArray("old puzzle bytes"));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("puzzle.tsn")});
    }

    void saveReplacesWholeFile() {
        const QString path = appDir_ + QStringLiteral("replace.tsn");
        // The old file is 65536 bytes of Z; a run of Z found after the save would mean the old
        // tail was kept.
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
        // An empty key means the size is accepted; the rows test 300 against 301 and 32 against 31
        // on each side, and 100 x 20 is expected to get Bmp1, not Bmp2.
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
        // Only the file name, without its folder, goes before the program name.
        QCOMPARE(DocumentCaption(QStringLiteral("/home/a/パズル.tsn")),
                 QStringLiteral("パズル.tsn - Tessarune"));
        QCOMPARE(DocumentCaption(QStringLiteral("x.tsn")), QStringLiteral("x.tsn - Tessarune"));
    }

    void newPuzzleDefaults() {
        PuzzleSettings previous = FullPuzzle(appDir_);
        // Back and Wave carry over from the previous puzzle; each other field checked here takes a
        // fixed value whatever the previous puzzle held, and both tables come back empty.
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

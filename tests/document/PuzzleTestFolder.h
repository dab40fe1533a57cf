#pragma once

// A program folder for the tests of puzzle files and their parts: the puzzle
// that sets every field, raw files the writer would not make, and the fuzz
// target's seed corpus these tests add to.

#include "document/Cp932.h"
#include "document/PuzzleFile.h"
#include "document/PuzzleFormat.h"
#include "tests/document/DocumentTestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

namespace tess::testing {

inline const QString kCrLf = QStringLiteral("\r\n");

// A puzzle that sets every field away from its start value.
inline PuzzleSettings FullPuzzle(const QString& appDir) {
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
inline QByteArray RawPuzzle(const QString& text, const QByteArray& picture, int px = 5, int py = 5,
                            bool editAllowed = true) {
    PuzzleSettings s;
    s.Px = px;
    s.Py = py;
    return *EncodePuzzle(s, editAllowed, *EncodeCp932(text), picture);
}

inline void SetInt32(QByteArray& file, int at, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
        file[at + i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
}

// The files of these tests are the fuzz target's seed corpus, kept in the
// build folder beside the program folder.
inline void AddToCorpus(const QString& name, const QByteArray& bytes) {
    const QString programDir = qEnvironmentVariable("TESS_PROGRAM_DIR");
    if (programDir.isEmpty()) return;
    const QString dir = programDir + QStringLiteral("/../fuzz-corpus");
    QDir().mkpath(dir);
    QString safe = name;
    safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    WriteAll(dir + u'/' + safe + QStringLiteral(".tsn"), bytes);
}

// A program folder below a temporary one, with Dat, the media files
// FullPuzzle names (which must exist to be read back), and a JPEG picture for
// the picture scratch. Test classes take it as a base beside QObject.
class PuzzleTestFolder {
  protected:
    QTemporaryDir dir_;
    QString appDir_;
    QByteArray jpeg_;

    QString scratch() const { return PictureScratchPath(appDir_); }

    void makeFolder() {
        QVERIFY(dir_.isValid());
        appDir_ = dir_.path() + QStringLiteral("/Game/");
        QVERIFY(QDir().mkpath(appDir_ + QStringLiteral("Dat")));
        jpeg_ = Encoded(TestImage(96, 64), "JPEG");
        QVERIFY(!jpeg_.isEmpty());
        for (const char* f : {"Back/sky.jpg", "Bgm1/stroll.mid", "Bgm2/fanfare.mid", "Wave/click.wav"}) {
            const QString path = appDir_ + QLatin1String(f);
            QDir().mkpath(QFileInfo(path).path());
            WriteAll(path, "x");
        }
    }
};

} // namespace tess::testing

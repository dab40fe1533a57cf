/*
 * Drives Game::ShowCommonDialog through a GameRig. In it, ScriptedDialogs hands back queued
 * answers and records every dialog shown with its shape, preset, folder, suffix, colour and font,
 * and rig.boxes records each message box. TestView reaches the game's inner state (docPath,
 * cmnDlg, settings, appDir, pict), so a test can preset it before a call and read the result
 * after. Each call uses up the answer queued just before it.
 */
#include "document/CommonDialog.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"

#include <QTest>

using namespace tess;
using tess::test::GameRig;
using tess::test::ScriptedDialogs;

// Registers DialogKind so it can be a QTest column and be read with QFETCH.
Q_DECLARE_METATYPE(tess::DialogKind)

// Every dialog of the program goes through one door: its kind picks the
// dialog and its type list, an open dialog's file must carry one of the kind's
// extensions, and a refused file is reported and forgotten.
class TestCommonDialog : public QObject {
    Q_OBJECT
  private slots:
    void filterLists();
    void openKinds_data();
    void openKinds();
    void cancelKeepsPresetTest_data();
    void cancelKeepsPresetTest();
    void saveAddsTheExtensionAndPresetsDocPath_data();
    void saveAddsTheExtensionAndPresetsDocPath();
    void puzzleDialogsStartInThePuzzleFolder_data();
    void puzzleDialogsStartInThePuzzleFolder();
    void colourStartsOnPresetAndFontOnMessage();
    void dialogLeavesModeAsItWas();
};

void TestCommonDialog::filterLists() {
    // The Tsn kind offers three filters in this order: puzzles, pictures, then every file.
    const QList<FileFilter> tsn = DialogSetupOf(DialogKind::Tsn).filters;
    QCOMPARE(tsn.size(), 3);
    QCOMPARE(tsn[0], (FileFilter{QStringLiteral("*.tsn"), {QStringLiteral("*.tsn")}}));
    QCOMPARE(tsn[1],
             (FileFilter{QStringLiteral("ピクチャファイル"),
                         {QStringLiteral("*.bmp"), QStringLiteral("*.jpg"), QStringLiteral("*.gif")}}));
    QCOMPARE(tsn[2], (FileFilter{QStringLiteral("すべて(*.*)"), {QStringLiteral("*")}}));
    QCOMPARE(DialogSetupOf(DialogKind::Bmp).filters.first().description, QStringLiteral("ピクチャファイル"));
    QCOMPARE(DialogSetupOf(DialogKind::Bgm2).filters,
             (QList<FileFilter>{{QStringLiteral("MIDIファイル"), {QStringLiteral("*.mid")}}}));
    QCOMPARE(DialogSetupOf(DialogKind::Wave).filters,
             (QList<FileFilter>{{QStringLiteral("WAVEファイル"), {QStringLiteral("*.wav")}}}));
}

void TestCommonDialog::openKinds_data() {
    QTest::addColumn<DialogKind>("kind");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("accepted");
    // Each row gives the file the scripted dialog returns and whether the kind keeps it. Case is
    // ignored, as "PHOTO.JPG" and "a.MID" show.
    QTest::newRow("puzzle in Tsn") << DialogKind::Tsn << "/p/a.tsn" << true;
    QTest::newRow("upper-case picture in Tsn") << DialogKind::Tsn << "/p/PHOTO.JPG" << true;
    QTest::newRow("text file in Tsn") << DialogKind::Tsn << "/p/readme.txt" << false;
    // The last four characters "jpeg" appear nowhere in ".tsn.bmp.jpg.gif", so the file is
    // refused. In the row below, "n.bm" sits across ".tsn" and ".bmp", so it passes.
    QTest::newRow("jpeg is five letters") << DialogKind::Tsn << "/p/a.jpeg" << false;
    QTest::newRow("puzzle in Bmp") << DialogKind::Bmp << "/p/a.tsn" << true;
    // Back accepts pictures but not puzzles, while Bmp accepts both.
    QTest::newRow("puzzle in Back") << DialogKind::Back << "/p/a.tsn" << false;
    QTest::newRow("gif in Back") << DialogKind::Back << "/p/a.gif" << true;
    QTest::newRow("tune in Bgm1") << DialogKind::Bgm1 << "/p/a.MID" << true;
    QTest::newRow("sound in Bgm2") << DialogKind::Bgm2 << "/p/a.wav" << false;
    QTest::newRow("sound in Wave") << DialogKind::Wave << "/p/a.wav" << true;
    // The last four characters are searched for anywhere in ".tsn.bmp.jpg.gif".
    QTest::newRow("four characters across two extensions") << DialogKind::Tsn << "/p/scan.bm" << true;
}

void TestCommonDialog::openKinds() {
    QFETCH(DialogKind, kind);
    QFETCH(QString, chosen);
    QFETCH(bool, accepted);
    GameRig rig;
    rig.dialogs.answers = {ScriptedDialogs::file(chosen)};
    QCOMPARE(rig.game->ShowCommonDialog(kind), accepted);
    // Each call opens exactly one dialog, whichever way it ends.
    QCOMPARE(rig.dialogs.shown.size(), std::size_t(1));
    QCOMPARE(rig.dialogs.shown[0].shape, QStringLiteral("open"));
    // A refused file is not kept: fileName is left empty.
    QCOMPARE(TestView(*rig.game).cmnDlg.fileName, accepted ? chosen : QString());
    // Exactly one message box appears for a refusal, and none for an accepted file.
    QCOMPARE(rig.boxes.shown.size(), std::size_t(accepted ? 0 : 1));
    if (!accepted) QCOMPARE(rig.boxes.shown[0].text, QStringLiteral("このファイルは読み込めません"));
}

void TestCommonDialog::cancelKeepsPresetTest_data() {
    QTest::addColumn<QString>("docPath");
    QTest::addColumn<int>("messages");
    QTest::newRow("no document") << QString() << 0;
    QTest::newRow("a puzzle") << "/p/a.tsn" << 0;
    // ".tsx" is not one of the Tsn kind's extensions, so the preset alone brings a message even
    // though the dialog was cancelled.
    QTest::newRow("a preset the kind refuses") << "/p/a.tsx" << 1;
}

// A cancelled "Tsn" dialog still tests the name it was preset with.
void TestCommonDialog::cancelKeepsPresetTest() {
    QFETCH(QString, docPath);
    QFETCH(int, messages);
    GameRig rig;
    TestView(*rig.game).docPath = docPath;
    rig.dialogs.answers = {ScriptedDialogs::cancel()};
    QVERIFY(!rig.game->ShowCommonDialog(DialogKind::Tsn));
    // The Tsn dialog is preset with the document path, or with an empty name when none is open.
    QCOMPARE(rig.dialogs.shown[0].preset, docPath);
    QCOMPARE(int(rig.boxes.shown.size()), messages);
    // Kinds without a preset never complain about a cancel.
    rig.dialogs.answers = {ScriptedDialogs::cancel()};
    QVERIFY(!rig.game->ShowCommonDialog(DialogKind::Bmp));
    QCOMPARE(rig.dialogs.shown[1].preset, QString());
    // The count is unchanged from the Tsn call, so the Bmp cancel added no box.
    QCOMPARE(int(rig.boxes.shown.size()), messages);
}

// A name typed without ".tsn" gets it, so that the saved puzzle is listed by
// the puzzle menu and opened by a double-click.
void TestCommonDialog::saveAddsTheExtensionAndPresetsDocPath_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("a bare name") << "/p/Plasma"
                                 << "/p/Plasma.tsn";
    QTest::newRow("with the extension") << "/p/Plasma.tsn"
                                        << "/p/Plasma.tsn";
    QTest::newRow("in upper case") << "/p/PLASMA.TSN"
                                   << "/p/PLASMA.TSN";
    // An unknown extension is kept and ".tsn" is added after it: "plasma.v2" becomes
    // "plasma.v2.tsn". Upper-case ".TSN" counts as present.
    QTest::newRow("another extension") << "/p/plasma.v2"
                                       << "/p/plasma.v2.tsn";
}

void TestCommonDialog::saveAddsTheExtensionAndPresetsDocPath() {
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    GameRig rig;
    TestView(*rig.game).docPath = QStringLiteral("/p/old.tsn");
    rig.dialogs.answers = {ScriptedDialogs::file(typed)};
    QVERIFY(rig.game->ShowCommonDialog(DialogKind::Save));
    QCOMPARE(rig.dialogs.shown[0].shape, QStringLiteral("save"));
    QCOMPARE(rig.dialogs.shown[0].preset, QStringLiteral("/p/old.tsn"));
    // The save dialog is also handed "tsn" as its default suffix.
    QCOMPARE(rig.dialogs.shown[0].suffix, QStringLiteral("tsn"));
    QCOMPARE(TestView(*rig.game).cmnDlg.fileName, saved);
    QVERIFY(rig.boxes.shown.empty());
    rig.dialogs.answers = {ScriptedDialogs::cancel()};
    // A cancelled Save returns false.
    QVERIFY(!rig.game->ShowCommonDialog(DialogKind::Save));
}

// The puzzle dialogs open in the folder of the open puzzle, or in the puzzle
// folder when none is open; the others where the toolkit likes.
void TestCommonDialog::puzzleDialogsStartInThePuzzleFolder_data() {
    QTest::addColumn<DialogKind>("kind");
    QTest::addColumn<QString>("docPath");
    QTest::addColumn<QString>("folder");
    // "TSN/" marks the rows whose expected folder is the program folder's TSN subfolder, which is
    // resolved at the comparison below.
    QTest::newRow("open, no puzzle") << DialogKind::Tsn << QString() << "TSN/";
    // The expected folder is the puzzle's folder, with no trailing slash.
    QTest::newRow("open, a puzzle") << DialogKind::Tsn << "/p/q/a.tsn"
                                    << "/p/q";
    QTest::newRow("save, no puzzle") << DialogKind::Save << QString() << "TSN/";
    QTest::newRow("save, a puzzle") << DialogKind::Save << "/p/q/a.tsn"
                                    << "/p/q";
    // The picture dialog gets no folder even while a puzzle is open.
    QTest::newRow("picture") << DialogKind::Bmp << "/p/q/a.tsn" << QString();
    QTest::newRow("background") << DialogKind::Back << QString() << QString();
}

void TestCommonDialog::puzzleDialogsStartInThePuzzleFolder() {
    QFETCH(DialogKind, kind);
    QFETCH(QString, docPath);
    QFETCH(QString, folder);
    GameRig rig;
    TestView(*rig.game).docPath = docPath;
    rig.dialogs.answers = {ScriptedDialogs::cancel()};
    rig.game->ShowCommonDialog(kind);
    // Marker rows expect appDir + "TSN/", and the other rows expect their folder as written.
    QCOMPARE(rig.dialogs.shown[0].folder, folder == "TSN/" ? TestView(*rig.game).appDir + folder : folder);
}

void TestCommonDialog::colourStartsOnPresetAndFontOnMessage() {
    GameRig rig;
    TestView(*rig.game).cmnDlg.color = 0x00336699;
    rig.dialogs.answers = {ScriptedDialogs::color(0x000000FF)};
    QVERIFY(rig.game->ShowCommonDialog(DialogKind::Color));
    // The colour dialog starts on the colour kept in cmnDlg, and the answer then replaces it.
    QCOMPARE(rig.dialogs.shown[0].color, 0x00336699);
    QCOMPARE(TestView(*rig.game).cmnDlg.color, 0x000000FF);

    TestView(*rig.game).settings.FontName = QStringLiteral("ＭＳ Ｐゴシック");
    TestView(*rig.game).settings.FontSize = 24;
    TestView(*rig.game).settings.FontBold = true;
    const FontChoice picked{QStringLiteral("IPAGothic"), 30, false, true};
    rig.dialogs.answers = {ScriptedDialogs::font(picked)};
    QVERIFY(rig.game->ShowCommonDialog(DialogKind::Font));
    // The font dialog is seeded from settings' FontName, FontSize and FontBold, with the fourth
    // field false.
    QCOMPARE(rig.dialogs.shown[1].font, (FontChoice{QStringLiteral("ＭＳ Ｐゴシック"), 24, true, false}));
    QCOMPARE(TestView(*rig.game).cmnDlg.font, picked);
    rig.dialogs.answers = {ScriptedDialogs::cancel()};
    QVERIFY(!rig.game->ShowCommonDialog(DialogKind::Font));
    // A cancel leaves cmnDlg.font at the font the dialog was seeded with, not at the one picked
    // before.
    QCOMPARE(TestView(*rig.game).cmnDlg.font,
             (FontChoice{QStringLiteral("ＭＳ Ｐゴシック"), 24, true, false}));
}

// The board is drawn into the kept image behind the dialog, but the dialog
// itself runs with the mode the game was in.
void TestCommonDialog::dialogLeavesModeAsItWas() {
    GameRig rig;
    // startUp with no arguments leaves the game in Play.
    rig.game->startUp({});
    QCOMPARE(rig.game->mode(), GameMode::Play);
    // Loading is a value the game is not in here, so the check below fails if onShow never ran.
    GameMode during = GameMode::Loading;
    bool keptDuring = false;
    // Runs while the dialog is up and records the mode and whether the picture is kept at that
    // moment.
    rig.dialogs.onShow = [&] {
        during = rig.game->mode();
        keptDuring = TestView(*rig.game).pict.persistent();
    };
    // With no answer queued, the colour dialog returns false here.
    QVERIFY(!rig.game->ShowCommonDialog(DialogKind::Color));
    QCOMPARE(during, GameMode::Play);
    QVERIFY(keptDuring);
    QCOMPARE(rig.game->mode(), GameMode::Play);
    // Keeping the picture ends when the dialog closes.
    QVERIFY(!TestView(*rig.game).pict.persistent());
}

QTEST_MAIN(TestCommonDialog)
#include "test_common_dialog.moc"

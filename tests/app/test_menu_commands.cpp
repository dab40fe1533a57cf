/*
 * Tests MenuCommands against a started game whose message boxes, file dialogs, window and help
 * viewer are fakes that record what they are asked to show. Each test builds a fresh MenuRig, runs
 * a command by its MenuCommand value or by a menu item's name through ItemCommand, then checks the
 * fakes' records and the game's inner state through TestView. Dialog and box replies are scripted
 * in the fakes' answers lists; with no answer scripted, a file dialog acts as cancelled, as
 * cancelledOpenChangesNothing shows.
 */
#include "app/MenuCommands.h"
#include "tests/app/MenuItems.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"
#include "tests/support/PuzzleFiles.h"

#include <QDir>
#include <QTest>

using namespace tess;
using namespace tess::test;

// Registers GameMode with the meta-type system so that it can serve as a QTest data column and be
// read back with QFETCH.
Q_DECLARE_METATYPE(tess::GameMode)

namespace {

// A started game with its menu commands, a help viewer that records, and a
// 4 x 3 puzzle file "one.tsn" in the program folder.
struct MenuRig : GameRig {
    // Declared before commands on purpose: members are built in declaration order, so help exists
    // before commands takes a reference to it, as game and window from GameRig already do.
    RecordingHelp help;
    MenuCommands commands{*game, window, help};

    // The game is started before the file is written, so the start-up sees the default picture and
    // docPath stays empty until a test opens one.tsn.
    MenuRig() {
        game->startUp({});
        puzzle = appDir() + "one.tsn";
        WriteFile(puzzle, puzzleBytes(4, 3));
    }
    // Builds a puzzle file with px by py pieces, editing allowed, over a 64 x 48 blue bitmap; the
    // size lets a test tell which file loaded, as 4 for one.tsn against 6 for two.tsn.
    QByteArray puzzleBytes(int px, int py) const {
        PuzzleSettings s;
        s.Px = px;
        s.Py = py;
        s.EditAllowed = true;
        return PuzzleBytes(appDir(), s, BmpBytes(64, 48, Qt::blue));
    }
    Game& g() { return *game; }
    // Gives an empty string when no box has been shown, so that tests can compare it without
    // indexing an empty list.
    QString lastBox() const { return boxes.shown.empty() ? QString() : boxes.shown.back().text; }
    QString puzzle;
};

} // namespace

class MenuCommandsTest : public QObject {
    Q_OBJECT
  private slots:
    // One open dialog filtered to "*.tsn"; the chosen file then sets docPath, Px 4 from the 4 x 3
    // file, and the title "one.tsn - Tessarune".
    void openAsksForAPuzzleAndOpensIt() {
        MenuRig rig;
        rig.dialogs.answers = {ScriptedDialogs::file(rig.puzzle)};
        rig.commands.run(MenuCommand::Open);
        QCOMPARE(rig.dialogs.shown.size(), size_t(1));
        QCOMPARE(rig.dialogs.shown[0].shape, QStringLiteral("open"));
        QCOMPARE(rig.dialogs.shown[0].filters.constFirst().patterns, QStringList{"*.tsn"});
        QCOMPARE(TestView(rig.g()).docPath, rig.puzzle);
        QCOMPARE(TestView(rig.g()).settings.Px, 4);
        QCOMPARE(rig.window.title, QStringLiteral("one.tsn - Tessarune"));
    }

    // No answer is scripted, so the dialog is cancelled; an unchanged board shows that nothing was
    // dealt, and no box appears either.
    void cancelledOpenChangesNothing() {
        MenuRig rig;
        const Board before = TestView(rig.g()).board;
        rig.commands.run(MenuCommand::Open);
        QCOMPARE(rig.dialogs.shown.size(), size_t(1));
        QVERIFY(rig.boxes.shown.empty());
        QVERIFY(TestView(rig.g()).board == before);
        QVERIFY(TestView(rig.g()).docPath.isEmpty());
    }

    // A puzzle chosen in the new-puzzle dialog opens as a puzzle.
    void newAcceptsAPuzzleFileToo() {
        // The new-puzzle dialog's first filter is for picture files, yet a .tsn chosen there loads
        // as a puzzle and the game goes to Play.
        MenuRig rig;
        rig.dialogs.answers = {ScriptedDialogs::file(rig.puzzle)};
        rig.commands.run(MenuCommand::New);
        QCOMPARE(rig.dialogs.shown[0].filters.constFirst().description, QStringLiteral("ピクチャファイル"));
        QCOMPARE(TestView(rig.g()).docPath, rig.puzzle);
        QCOMPARE(rig.g().mode(), GameMode::Play);
    }

    // A name typed without ".tsn" is saved with it, where the puzzle menu
    // lists it.
    void saveAsWritesTheChosenNameAsAPuzzle() {
        MenuRig rig;
        rig.dialogs.answers = {ScriptedDialogs::file(rig.puzzle)};
        rig.commands.run(MenuCommand::Open);
        // Chosen without an extension: the check below expects "copy.tsn" on disk and no bare
        // "copy", with the save dialog preset to the open puzzle's path.
        const QString chosen = rig.appDir() + "copy";
        rig.dialogs.answers = {ScriptedDialogs::file(chosen)};
        rig.commands.run(MenuCommand::SaveAs);
        QCOMPARE(rig.dialogs.shown.back().shape, QStringLiteral("save"));
        QCOMPARE(rig.dialogs.shown.back().preset, rig.puzzle);
        QVERIFY(QFile::exists(chosen + ".tsn"));
        QVERIFY(!QFile::exists(chosen));
        QCOMPARE(TestView(rig.g()).docPath, chosen + ".tsn");
        QCOMPARE(rig.lastBox(), QStringLiteral("保存しました"));
    }

    void saveAsksForANameOnlyWithoutOne() {
        MenuRig rig;
        // No name yet: the dialog asks, and a cancel writes nothing.
        rig.commands.run(MenuCommand::Save);
        QCOMPARE(rig.dialogs.shown.size(), size_t(1));
        QVERIFY(rig.boxes.shown.empty());
        QVERIFY(TestView(rig.g()).docPath.isEmpty());

        // The built-in picture has no scratch file: the save fails and the
        // puzzle stays unnamed, so that the next save asks again.
        rig.dialogs.answers = {ScriptedDialogs::file(rig.appDir() + "first.tsn")};
        rig.commands.run(MenuCommand::Save);
        QCOMPARE(rig.lastBox(), QStringLiteral("セーブに失敗しました"));
        QVERIFY(TestView(rig.g()).docPath.isEmpty());

        // With a name, the file is replaced without a question.
        rig.dialogs.answers = {ScriptedDialogs::file(rig.puzzle)};
        rig.commands.run(MenuCommand::Open);
        // Counted after Open so that an unchanged count proves Save asked nothing.
        const size_t dialogs = rig.dialogs.shown.size();
        // Three bytes of "old", so that a size above 100 afterwards shows Save wrote the whole
        // puzzle back.
        WriteFile(rig.puzzle, "old");
        rig.commands.run(MenuCommand::Save);
        QCOMPARE(rig.dialogs.shown.size(), dialogs);
        QCOMPARE(rig.lastBox(), QStringLiteral("保存しました"));
        QVERIFY(ReadFile(rig.puzzle).size() > 100);
    }

    void replayAsksFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("dealt");
        // Only a yes deals again; "no box" stands for a box that gave no answer and must act like
        // no.
        QTest::newRow("yes") << int(AnswerYes) << true;
        QTest::newRow("no") << int(AnswerNo) << false;
        QTest::newRow("no box") << int(AnswerNone) << false;
    }
    void replayAsksFirst() {
        QFETCH(int, answer);
        QFETCH(bool, dealt);
        // Each of the three items shows the same confirmation, and each gets a fresh rig so that
        // one item's deal cannot change the next item's starting board.
        for (const char* item : {"mReplay", "pReplay", "pReplay2"}) {
            MenuRig rig;
            const Board before = TestView(rig.g()).board;
            rig.boxes.answers = {answer};
            rig.commands.run(ItemCommand(item));
            QCOMPARE(rig.boxes.shown.size(), size_t(1));
            QCOMPARE(rig.boxes.shown[0].text, QStringLiteral("最初から始めますか?"));
            QCOMPARE(rig.boxes.shown[0].style, 4);
            // A changed board is what "dealt" means here.
            QCOMPARE(!(TestView(rig.g()).board == before), dealt);
        }
    }

    void viewTogglesBetweenPlayAndView() {
        MenuRig rig;
        rig.commands.run(MenuCommand::View);
        QCOMPARE(rig.g().mode(), GameMode::View);
        // pView from the popup toggles back, so View and pView share the same toggle.
        rig.commands.run(ItemCommand("pView"));
        QCOMPARE(rig.g().mode(), GameMode::Play);
    }

    void textTogglesTheMessage() {
        MenuRig rig;
        TestView(rig.g()).textChecked = true;
        rig.commands.run(MenuCommand::Text);
        QVERIFY(!TestView(rig.g()).textChecked);
        // pText2 toggles the same flag back on, so both items share one toggle.
        rig.commands.run(ItemCommand("pText2"));
        QVERIFY(TestView(rig.g()).textChecked);
    }

    void boxesOfTheGameMenuAndHelpMenu_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("style");
        // The properties text of the default picture, with "\r\n" line breaks; mProp and pProp
        // must give it alike.
        const QString prop = QStringLiteral("ピース: 5 x 5\r\n完成図表示: なし\r\nパネル結合: する\r\n"
                                            "メッセージ: なし\r\n編集: 不可\r\n経過時間: 0秒\r\n手数: 0\r\n"
                                            "最短時間: -  最少手数: -  完成回数: 0");
        QTest::newRow("mProp") << "mProp" << prop << 0;
        QTest::newRow("pProp") << "pProp" << prop << 0;
        QTest::newRow("mAbout") << "mAbout" << QStringLiteral("Tessarune\r\nVer:1.04.02") << 64;
    }
    void boxesOfTheGameMenuAndHelpMenu() {
        QFETCH(QString, item);
        QFETCH(QString, text);
        QFETCH(int, style);
        MenuRig rig;
        rig.commands.run(ItemCommand(item));
        QCOMPARE(rig.boxes.shown.size(), size_t(1));
        QCOMPARE(rig.boxes.shown[0].text, text);
        QCOMPARE(rig.boxes.shown[0].style, style);
    }

    void helpShowsTheProgramFoldersHelpFile() {
        MenuRig rig;
        rig.commands.run(MenuCommand::Help);
        QCOMPARE(rig.help.shown, QStringList{rig.appDir() + "Help.txt"});
    }

    void sizeItems_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("side");
        // 1024 x 768 screen, no frame: the largest square is 768 - 28 pixels high.
        QTest::newRow("mWindowMin") << "mWindowMin" << 600 << 480;
        QTest::newRow("pWinMin") << "pWinMin" << 600 << 480;
        QTest::newRow("pWinMin2") << "pWinMin2" << 600 << 480;
        // Small and Big both end at 512 pixels, one from just above it and one from below it.
        QTest::newRow("mWindowSmall") << "mWindowSmall" << 513 << 512;
        QTest::newRow("mWindowBig") << "mWindowBig" << 480 << 512;
        // 768 - 28 gives the 740 expected of every largest-size item.
        QTest::newRow("mWindowMax") << "mWindowMax" << 480 << 740;
        QTest::newRow("pWinMax") << "pWinMax" << 480 << 740;
        QTest::newRow("pWinMax2") << "pWinMax2" << 480 << 740;
    }
    void sizeItems() {
        QFETCH(QString, item);
        QFETCH(int, from);
        QFETCH(int, side);
        MenuRig rig;
        // A square window of side from, set before the command, so that the result shows whether
        // the item grew or shrank it.
        rig.window.rect.setSize(QSize(from, from));
        rig.commands.run(ItemCommand(item));
        QCOMPARE(rig.window.rect.size(), QSize(side, side));
    }

    void returnToEditing_data() {
        QTest::addColumn<GameMode>("mode");
        QTest::addColumn<GameMode>("after");
        QTest::addColumn<int>("window");
        QTest::newRow("blind panels")
            << GameMode::EditBlind << GameMode::Edit << int(ToolWindow::PuzzleEditor);
        QTest::newRow("joined panels")
            << GameMode::EditConnect << GameMode::Edit << int(ToolWindow::PuzzleEditor);
        QTest::newRow("message") << GameMode::EditText << GameMode::EditText
                                 << int(ToolWindow::MessageEditor);
    }
    // The mode is set directly through TestView; ReturnToEditing then maps blind and joined panels
    // back to Edit, keeps EditText, and activates exactly one tool window.
    void returnToEditing() {
        QFETCH(GameMode, mode);
        QFETCH(GameMode, after);
        QFETCH(int, window);
        MenuRig rig;
        TestView(rig.g()).mode = mode;
        rig.commands.run(MenuCommand::ReturnToEditing);
        QCOMPARE(rig.g().mode(), after);
        QCOMPARE(rig.window.activated.size(), size_t(1));
        QCOMPARE(int(rig.window.activated[0]), window);
    }

    // While the editor is open, 元に戻す and やり直し take its steps and read
    // its history.
    void undoAndRedoTakeTheEditorsStepsWhileItIsOpen() {
        MenuRig rig;
        Game& g = rig.g();
        // Opening the puzzle and the editor starts a history with nothing to undo; Px2 then makes
        // one step, from 4 to 5 pieces across.
        g.OpenDocument(rig.puzzle);
        g.MakeMain("Open");
        QVERIFY(!rig.commands.state().canUndo);
        g.MakeMain("Px2");
        QVERIFY(rig.commands.state().canUndo);
        QVERIFY(!rig.commands.state().canRedo);
        // Undo brings Px back to 4 and leaves one redo; Redo gives 5 again while the game stays in
        // Edit.
        rig.commands.run(MenuCommand::Undo);
        QCOMPARE(TestView(g).settings.Px, 4);
        QVERIFY(!rig.commands.state().canUndo);
        QVERIFY(rig.commands.state().canRedo);
        rig.commands.run(MenuCommand::Redo);
        QCOMPARE(TestView(g).settings.Px, 5);
        QCOMPARE(g.mode(), GameMode::Edit);
    }

    void startGameEndsEditing() {
        MenuRig rig;
        // StartGame leaves the message editor and goes to Play.
        TestView(rig.g()).mode = GameMode::EditText;
        rig.commands.run(MenuCommand::StartGame);
        QCOMPARE(rig.g().mode(), GameMode::Play);
    }

    // 終了 is the window's own: the commands leave it, and a separator's
    // empty command, alone.
    void closeAndSeparatorDoNothing() {
        MenuRig rig;
        const Board before = TestView(rig.g()).board;
        // Neither the separator's None nor Close may show a box or a dialog or change the board.
        rig.commands.run(MenuCommand::None);
        rig.commands.run(MenuCommand::Close);
        QVERIFY(rig.boxes.shown.empty() && rig.dialogs.shown.empty());
        QVERIFY(TestView(rig.g()).board == before);
    }

    void onlyTheFirstDroppedFileOpens() {
        MenuRig rig;
        const QString second = rig.appDir() + "two.tsn";
        // A 6 x 6 second file, so that Px 4 afterwards proves the first file won; the third, a
        // text file that was never written, must not bring a box either.
        WriteFile(second, rig.puzzleBytes(6, 6));
        rig.commands.dropFiles({rig.puzzle, second, rig.appDir() + "three.txt"});
        QCOMPARE(TestView(rig.g()).docPath, rig.puzzle);
        QCOMPARE(TestView(rig.g()).settings.Px, 4);
        QVERIFY(rig.boxes.shown.empty());
        // An empty drop leaves the open puzzle as it was.
        rig.commands.dropFiles({});
        QCOMPARE(TestView(rig.g()).docPath, rig.puzzle);
    }

    // A drop while the message editor is open closes it first.
    void dropClosesTheEditors() {
        MenuRig rig;
        TestView(rig.g()).mode = GameMode::EditText;
        // notes.txt is not written, so the open fails with a box saying the file cannot be read,
        // after the editor has closed and the game is back in Play.
        rig.commands.dropFiles({rig.appDir() + "notes.txt"});
        QCOMPARE(rig.g().mode(), GameMode::Play);
        QCOMPARE(rig.lastBox(), QStringLiteral("このファイルは読み込めません"));
    }
};

// QTEST_MAIN supplies main(); the moc include is needed because a Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(MenuCommandsTest)
#include "test_menu_commands.moc"

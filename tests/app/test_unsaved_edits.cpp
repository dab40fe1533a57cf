// Leaving a puzzle with edits not saved: every way of leaving asks once, and
// each answer does what it says, checked on the file on disk and in where the
// game ends up; a puzzle left as it was saved never asks.

#include "app/MenuCommands.h"
#include "document/PuzzleFormat.h"
#include "tests/support/FakeEditorWindow.h"
#include "tests/support/FakeMenuWindow.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"
#include "tests/support/MainWindowRig.h"
#include "tests/support/PuzzleFiles.h"

#include <QFileInfo>
#include <QTest>
#include <algorithm>

using namespace tess;
using namespace tess::test;

namespace {

const QString kQuestion = QStringLiteral("変更を保存しますか?");

// How the puzzle is left.
enum class Way { Close, Open, Drop, MenuNew, EditorNew, PuzzleMenu, Return };
// What the question is answered; YesCancelled is はい on a puzzle with no
// name, whose save dialog is then cancelled.
enum class Answer { Yes, YesCancelled, No, Cancel };

// A game with its menu commands and fake windows, in a program folder with a
// 5 x 5 puzzle file "mine.tsn", another puzzle and another picture to go to.
struct GuardRig : GameRig {
    RecordingHelp help;
    MenuCommands commands{*game, window, help};
    FakeEditorWindow editor;
    FakeMenuWindow menu;
    QString mine = appDir() + "mine.tsn";
    QString other = appDir() + "other.tsn";
    QString picture = appDir() + "next.bmp";
    QByteArray mineBytes;

    GuardRig() {
        game->setEditorWindow(&editor);
        game->setMenuWindow(&menu);
        game->startUp({});
        mineBytes = puzzle(5, 5, Qt::blue);
        WriteFile(mine, mineBytes);
        WriteFile(other, puzzle(3, 4, Qt::red));
        WriteFile(picture, BmpBytes(64, 96, Qt::green));
    }
    QByteArray puzzle(int px, int py, QColor colour) const {
        PuzzleSettings s;
        s.Px = px;
        s.Py = py;
        s.EditAllowed = true;
        return PuzzleBytes(appDir(), s, BmpBytes(80, 80, colour));
    }
    Game& g() { return *game; }
    void openInEditor() {
        game->LoadPuzzleFile(mine);
        game->MakeMain("Open");
    }
    // The grid of the puzzle file at path, as a fresh read finds it.
    int gridWidthOnDisk(const QString& path) const {
        return DecodePuzzle(ReadFile(path), appDir(), PuzzleSettings{}, PictureReading::HeaderOnly)
            .settings.Px;
    }
    int asked() const {
        return int(std::count_if(boxes.shown.cbegin(), boxes.shown.cend(),
                                 [](const RecordingBoxes::Shown& b) { return b.text == kQuestion; }));
    }
    // Leaves the puzzle the way given; the dialogs it opens are answered
    // after whatever the question's answer needs first.
    void leave(Way way) {
        switch (way) {
        case Way::Close:
            g().MakeMain("Run");
            break;
        case Way::Open:
            dialogs.answers.push_back(ScriptedDialogs::file(other));
            commands.run(MenuCommand::Open);
            break;
        case Way::Drop:
            commands.dropFiles({other});
            break;
        case Way::MenuNew:
            dialogs.answers.push_back(ScriptedDialogs::file(picture));
            commands.run(MenuCommand::New);
            break;
        case Way::EditorNew:
            dialogs.answers.push_back(ScriptedDialogs::file(picture));
            g().MakeMain("New");
            break;
        case Way::PuzzleMenu:
            commands.run(MenuCommand::PuzzleMenu);
            break;
        case Way::Return:
            commands.run(MenuCommand::StartGame);
            break;
        }
    }
    // Where the game is once it went the way given.
    void verifyWentOn(Way way) {
        switch (way) {
        case Way::Close:
        case Way::Return:
            QCOMPARE(g().mode(), GameMode::Play);
            QVERIFY(!editor.open);
            break;
        case Way::Open:
        case Way::Drop:
            QCOMPARE(g().docPath(), other);
            QCOMPARE(g().settings().Px, 3);
            QCOMPARE(g().mode(), GameMode::Play);
            break;
        case Way::MenuNew:
        case Way::EditorNew:
            QCOMPARE(TestView(g()).img.size(), QSize(64, 96));
            QCOMPARE(g().mode(), GameMode::Edit);
            QVERIFY(g().docPath().isEmpty());
            break;
        case Way::PuzzleMenu:
            QCOMPARE(menu.shownModal, 1);
            break;
        }
    }
};

} // namespace

Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Answer)

class UnsavedEditsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    }
    void answers_data();
    void answers();
    void aPuzzleNeverSavedAsksForAName_data();
    void aPuzzleNeverSavedAsksForAName();
    void unchangedNeverAsks_data();
    void unchangedNeverAsks();
    void quitting_data();
    void quitting();
    void closingTheEditorByItsTitleBar();
};

namespace {

// A row for every way of leaving in every case given, the case's value in
// the column named.
template <class T>
void EveryWayIn(const char* column, std::initializer_list<std::pair<const char*, T>> cases) {
    QTest::addColumn<Way>("way");
    QTest::addColumn<T>(column);
    const std::pair<const char*, Way> ways[] = {
        {"閉じる", Way::Close},
        {"開く", Way::Open},
        {"drop", Way::Drop},
        {"新規作成", Way::MenuNew},
        {"editor 新規作成", Way::EditorNew},
        {"メニュー", Way::PuzzleMenu},
        {"ゲーム開始", Way::Return},
    };
    for (const auto& [caseName, value] : cases)
        for (const auto& [wayName, way] : ways)
            QTest::newRow(QStringLiteral("%1, %2")
                              .arg(QString::fromUtf8(wayName), QString::fromUtf8(caseName))
                              .toUtf8()
                              .constData())
                << way << value;
}

} // namespace

void UnsavedEditsTest::answers_data() {
    EveryWayIn<Answer>("answer",
                       {{"はい", Answer::Yes}, {"いいえ", Answer::No}, {"キャンセル", Answer::Cancel}});
}

// A puzzle opened from its file, widened in the editor, then left: はい
// writes the wider grid to its file and goes on; いいえ goes on and leaves the
// file as it was; キャンセル stays in the editor with the edit, the file as it
// was. The question comes once.
void UnsavedEditsTest::answers() {
    QFETCH(Way, way);
    QFETCH(Answer, answer);
    GuardRig r;
    Game& g = r.g();
    r.openInEditor();
    g.MakeMain("Px2");
    QVERIFY(g.editor().unsavedEdits());
    r.boxes.answers = {answer == Answer::Yes ? AnswerYes : answer == Answer::No ? AnswerNo : AnswerCancel};
    r.leave(way);

    QCOMPARE(r.asked(), 1);
    if (answer == Answer::Cancel) {
        QCOMPARE(g.mode(), GameMode::Edit);
        QVERIFY(r.editor.open);
        QCOMPARE(g.settings().Px, 6);
        QCOMPARE(g.docPath(), r.mine);
        QCOMPARE(r.menu.shownModal, 0);
        QVERIFY(r.dialogs.shown.empty());
        QCOMPARE(ReadFile(r.mine), r.mineBytes);
        return;
    }
    if (answer == Answer::Yes)
        QCOMPARE(r.gridWidthOnDisk(r.mine), 6);
    else
        QCOMPARE(ReadFile(r.mine), r.mineBytes);
    r.verifyWentOn(way);
}

void UnsavedEditsTest::aPuzzleNeverSavedAsksForAName_data() {
    EveryWayIn<Answer>("answer", {{"はい", Answer::Yes}, {"はい, no name", Answer::YesCancelled}});
}

// A picture made into a puzzle and never saved asks even unchanged; はい asks
// for a name as 上書き保存 does, and a save dialog cancelled stays.
void UnsavedEditsTest::aPuzzleNeverSavedAsksForAName() {
    QFETCH(Way, way);
    QFETCH(Answer, answer);
    GuardRig r;
    Game& g = r.g();
    const QString made = r.appDir() + "made.bmp";
    WriteFile(made, BmpBytes(96, 64, Qt::darkCyan));
    g.ImportPicture(made);
    QCOMPARE(g.mode(), GameMode::Edit);
    const QString named = r.appDir() + "named.tsn";
    r.boxes.answers = {AnswerYes};
    r.dialogs.answers = {answer == Answer::Yes ? ScriptedDialogs::file(named) : ScriptedDialogs::cancel()};
    r.leave(way);

    QCOMPARE(r.asked(), 1);
    QCOMPARE(r.dialogs.shown.front().shape, QStringLiteral("save"));
    if (answer == Answer::YesCancelled) {
        QCOMPARE(g.mode(), GameMode::Edit);
        QVERIFY(r.editor.open);
        QCOMPARE(TestView(g).img.size(), QSize(96, 64));
        QVERIFY(!QFileInfo::exists(named));
        QCOMPARE(r.dialogs.shown.size(), std::size_t(1));
        return;
    }
    QCOMPARE(r.gridWidthOnDisk(named), 5);
    r.verifyWentOn(way);
}

void UnsavedEditsTest::unchangedNeverAsks_data() {
    EveryWayIn<int>("history", {{"opened", 0}, {"edited and taken back", 1}, {"saved after the edit", 2}});
}

// A puzzle as its file holds it never asks: opened and left, edited and
// taken back to the saved puzzle, or saved after the edit.
void UnsavedEditsTest::unchangedNeverAsks() {
    QFETCH(Way, way);
    QFETCH(int, history);
    GuardRig r;
    Game& g = r.g();
    r.openInEditor();
    if (history == 1) {
        g.MakeMain("Blind");
        const BoardGeometry& geo = TestView(g).geo;
        g.mousePress(1, 0, geo.PictureLeft + geo.CellW / 2.0, geo.PictureTop + geo.CellH / 2.0);
        g.MakeMain("Py1");
        QVERIFY(g.editor().unsavedEdits());
        g.MakeMain("Undo");
        g.MakeMain("Undo");
    } else if (history == 2) {
        g.MakeMain("Py1");
        r.dialogs.answers = {ScriptedDialogs::file(r.mine)};
        g.MakeMain("Save");
        QCOMPARE(r.gridWidthOnDisk(r.mine), 5);
    }
    QVERIFY(!g.editor().unsavedEdits());
    r.boxes.answers = {AnswerCancel}; // would stay, were it asked
    r.leave(way);
    QCOMPARE(r.asked(), 0);
    if (history != 2) QCOMPARE(ReadFile(r.mine), r.mineBytes);
    if (way == Way::Open || way == Way::Drop || way == Way::Close || way == Way::Return) r.verifyWentOn(way);

    // A game played on it is no edit either.
    if (g.mode() != GameMode::Play) return;
    g.arrange();
    r.leave(Way::Drop);
    QCOMPARE(r.asked(), 0);
}

void UnsavedEditsTest::quitting_data() {
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("quits");
    QTest::addColumn<int>("width"); // on disk afterwards
    QTest::newRow("edited, はい") << true << int(AnswerYes) << true << 6;
    QTest::newRow("edited, いいえ") << true << int(AnswerNo) << true << 5;
    QTest::newRow("edited, キャンセル") << true << int(AnswerCancel) << false << 5;
    QTest::newRow("unchanged") << false << int(AnswerCancel) << true << 5;
}

// 終了 and the close box of the real main window ask too; キャンセル keeps the
// window open with the editor and its edit.
void UnsavedEditsTest::quitting() {
    QFETCH(bool, edited);
    QFETCH(int, answer);
    QFETCH(bool, quits);
    QFETCH(int, width);
    MainWindowRig rig;
    const QString mine = rig.appDir() + "mine.tsn";
    PuzzleSettings s;
    s.EditAllowed = true;
    const QByteArray bytes = PuzzleBytes(rig.appDir(), s, BmpBytes(80, 80, Qt::blue));
    WriteFile(mine, bytes);
    rig.w->startUp({mine});
    Game& g = rig.g();
    rig.item("mMake")->trigger();
    QCOMPARE(g.mode(), GameMode::Edit);
    if (edited) g.MakeMain("Px2");
    rig.boxes->answers = {answer};
    rig.item("mClose")->trigger();

    const auto asked = std::count_if(rig.boxes->shown.cbegin(), rig.boxes->shown.cend(),
                                     [](const RecordingBoxes::Shown& b) { return b.text == kQuestion; });
    QCOMPARE(int(asked), edited ? 1 : 0);
    QCOMPARE(rig.w->isVisible(), !quits);
    QCOMPARE(rig.window("FormMake")->isVisible(), !quits);
    QCOMPARE(g.mode(), GameMode::Edit);
    QCOMPARE(
        DecodePuzzle(ReadFile(mine), rig.appDir(), PuzzleSettings{}, PictureReading::HeaderOnly).settings.Px,
        width);
    if (!quits) QCOMPARE(g.settings().Px, 6);
}

// The editor's own close box asks as 閉じる does; キャンセル keeps the window.
void UnsavedEditsTest::closingTheEditorByItsTitleBar() {
    MainWindowRig rig;
    rig.startEditing(); // a picture, never saved
    Game& g = rig.g();
    QWidget* form = rig.window("FormMake");
    QVERIFY(form && form->isVisible());
    rig.boxes->answers = {AnswerCancel};
    QVERIFY(!form->close());
    QVERIFY(form->isVisible());
    QCOMPARE(g.mode(), GameMode::Edit);
    rig.boxes->answers = {AnswerNo};
    QVERIFY(form->close());
    QVERIFY(!form->isVisible());
    QCOMPARE(g.mode(), GameMode::Play);
    QCOMPARE(rig.boxes->shown.size(), std::size_t(2));
    QCOMPARE(rig.boxes->shown.front().text, kQuestion);
    QCOMPARE(rig.boxes->shown.front().style, int(StyleYesNoCancel));
}

QTEST_MAIN(UnsavedEditsTest)
#include "test_unsaved_edits.moc"

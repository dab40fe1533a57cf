// The puzzle editor's steps back and forward over the game, with the windows
// faked: each kind of edit is taken back exactly and made again exactly, the
// window shows the puzzle of the step, and a grid change that emptied the
// blind and joined panels gives them back.

#include "editor/EditHistory.h"
#include "editor/FormMake.h"
#include "editor/PuzzleEditor.h"
#include "tests/support/FakeEditorWindow.h"
#include "tests/support/FakePorts.h"
#include "tests/support/FakeTextWindow.h"
#include "tests/support/GameTestView.h"
#include "tests/support/PuzzleFiles.h"

#include <QDir>
#include <QTest>

using namespace tess;
using namespace tess::test;

namespace {

// A picture made into a new puzzle, in a program folder with a background, a
// tune and a sound to choose, so that the editor is open on it.
struct UndoRig {
    GameRig rig;
    FakeEditorWindow window;
    FakeTextWindow text;
    Game& g = *rig.game;

    UndoRig() {
        for (const char* file : {"Back/wall.bmp", "Bgm1/tune.mid", "Wave/ding.wav"}) {
            const QString path = rig.appDir() + QLatin1String(file);
            QDir().mkpath(QFileInfo(path).path());
            WriteFile(path, BmpBytes(40, 40, Qt::blue));
        }
        g.setEditorWindow(&window);
        g.setTextWindow(&text);
        g.startUp({});
        const QString picture = rig.appDir() + "picture.bmp";
        WriteFile(picture, BmpBytes(96, 64, Qt::darkCyan));
        g.ImportPicture(picture);
    }
    PuzzleSettings& settings() { return TestView(g).settings; }
    QPointF centre(int col, int row) const {
        const BoardGeometry& geo = TestView(g).geo;
        return QPointF(geo.PictureLeft + (col + 0.5) * geo.CellW, geo.PictureTop + (row + 0.5) * geo.CellH);
    }
    void clickPanel(int col, int row) {
        const QPointF p = centre(col, row);
        g.mousePress(1, 0, p.x(), p.y());
        g.mouseRelease(1, 0, p.x(), p.y());
    }
    void joinPanels(int col, int row, int toCol, int toRow) {
        const QPointF a = centre(col, row), b = centre(toCol, toRow);
        g.mousePress(1, 0, a.x(), a.y());
        g.mouseMove(1, 0, b.x(), b.y());
        g.mouseRelease(1, 0, b.x(), b.y());
    }
    void pick(const QString& command, const QString& entry) {
        window.pick("Cmb" + command, entry);
        g.MakeMain(command);
    }
    void check(const QString& control, const QString& command, bool on) {
        window.checked[control] = on;
        g.MakeMain(command);
    }
    // What the window shows agrees with the puzzle.
    void verifyWindowShows(const PuzzleSettings& s) const {
        QCOMPARE(window.texts["LbPx"], QString::number(s.Px));
        QCOMPARE(window.texts["LbPy"], QString::number(s.Py));
        QCOMPARE(window.isEnabled("CbPx1"), s.Px > 3);
        QCOMPARE(window.isEnabled("CbPx2"), s.Px < 16);
        QCOMPARE(window.checked["CkView"], s.ViewAllowed);
        QCOMPARE(window.checked["CkJoint"], s.Joint);
        QCOMPARE(window.checked["CkText"], s.TextFlg);
        QCOMPARE(window.isEnabled("CbText"), s.TextFlg);
        QCOMPARE(window.lists["CmbBackMode"].selected, s.BackMode);
        QCOMPARE(window.isEnabled("CmbBackMode"), !s.Back.isEmpty());
        QCOMPARE(window.colors["LbFC1"], s.FC1);
        QCOMPARE(window.colors["LbFC2"], s.FC2);
        const auto shown = [this](const char* list) {
            const FakeEditorWindow::ListState l = window.lists[QLatin1String(list)];
            return l.selected < 0 ? QString() : l.texts.value(l.selected);
        };
        QCOMPARE(shown("CmbBack"), s.Back.isEmpty() ? QString() : QStringLiteral("wall"));
        QCOMPARE(shown("CmbBgm1"), s.Bgm1.isEmpty() ? QString() : QStringLiteral("tune"));
        QCOMPARE(shown("CmbWave"), s.Wave.isEmpty() ? QString() : QStringLiteral("ding"));
        QCOMPARE(window.isEnabled("CbBgm1"), !s.Bgm1.isEmpty());
    }
};

// One kind of edit, as the author makes it.
struct EditKind {
    const char* name;
    std::function<void(UndoRig&)> edit;
};

const std::vector<EditKind>& EditKinds() {
    static const std::vector<EditKind> kinds = {
        {"grid wider", [](UndoRig& r) { r.g.MakeMain("Px2"); }},
        {"grid narrower", [](UndoRig& r) { r.g.MakeMain("Px1"); }},
        {"grid taller", [](UndoRig& r) { r.g.MakeMain("Py2"); }},
        {"grid lower", [](UndoRig& r) { r.g.MakeMain("Py1"); }},
        {"view allowed", [](UndoRig& r) { r.check("CkView", "View", true); }},
        {"joining off", [](UndoRig& r) { r.check("CkJoint", "Joint", false); }},
        {"message shown", [](UndoRig& r) { r.check("CkText", "TextFlg", true); }},
        {"background layout",
         [](UndoRig& r) {
             r.window.selectListEntry("CmbBackMode", 3);
             r.g.MakeMain("BackMode");
         }},
        {"frame colour",
         [](UndoRig& r) {
             r.rig.dialogs.answers = {ScriptedDialogs::color(0x3366CC)};
             r.g.MakeMain("FC1");
         }},
        {"selected frame colour",
         [](UndoRig& r) {
             r.rig.dialogs.answers = {ScriptedDialogs::color(0x00FF00)};
             r.g.MakeMain("FC2");
         }},
        {"previous blind face", [](UndoRig& r) { r.g.MakeMain("Blind1"); }},
        {"next blind face", [](UndoRig& r) { r.g.MakeMain("Blind2"); }},
        {"background picture", [](UndoRig& r) { r.pick("Back", "wall"); }},
        {"play music", [](UndoRig& r) { r.pick("Bgm1", "tune"); }},
        {"sound effect", [](UndoRig& r) { r.pick("Wave", "ding"); }},
        {"blind panel",
         [](UndoRig& r) {
             r.g.MakeMain("Blind");
             r.clickPanel(2, 1);
         }},
        {"joined panels",
         [](UndoRig& r) {
             r.g.MakeMain("Connect");
             r.joinPanels(0, 3, 1, 3);
         }},
        {"message text",
         [](UndoRig& r) {
             r.g.MakeMain("Text");
             r.text.boxText = QStringLiteral("よくできました");
             r.g.TextMain("Text");
             r.text.boxText += QStringLiteral("!");
             r.g.TextMain("Text");
             r.g.TextMain("Make");
         }},
    };
    return kinds;
}

} // namespace

class EditorUndoTest : public QObject {
    Q_OBJECT
  private slots:
    void undoAcrossAGridChange();
    void everyKindOfEdit_data();
    void everyKindOfEdit();
    void keysOfTheEditorWindow();
    void noStepsOutsideTheEditor();
    void aNewPuzzleStartsWithNoSteps();
};

// The blind and joined panels a grid change emptied come back with the old
// grid, and the board is drawn as it was; redo empties them again.
void EditorUndoTest::undoAcrossAGridChange() {
    UndoRig r;
    Game& g = r.g;
    g.MakeMain("Blind");
    r.clickPanel(1, 1);
    r.clickPanel(3, 2);
    g.MakeMain("Connect");
    r.joinPanels(0, 0, 1, 0);
    r.joinPanels(4, 3, 4, 4);
    g.MakeMain("Connect"); // back to Edit, whose board is drawn alike after the steps
    QCOMPARE(g.mode(), GameMode::Edit);
    const PuzzleSettings marked = r.settings();
    const BoardGeometry geo = TestView(g).geo;
    const QImage board = g.boardSurface().image().copy();

    g.MakeMain("Px2");
    QCOMPARE(r.settings().Px, 6);
    QCOMPARE(r.settings().BlindTable, PanelTable{});
    QCOMPARE(r.settings().ConnectTable, PanelTable{});
    const PuzzleSettings cleared = r.settings();
    const QImage wider = g.boardSurface().image().copy();

    g.MakeMain("Undo");
    QCOMPARE(r.settings(), marked);
    QCOMPARE(TestView(g).geo.CellW, geo.CellW);
    QCOMPARE(TestView(g).geo.PictureLeft, geo.PictureLeft);
    QCOMPARE(g.boardSurface().image(), board);
    r.verifyWindowShows(marked);

    g.MakeMain("Redo");
    QCOMPARE(r.settings(), cleared);
    QCOMPARE(g.boardSurface().image(), wider);
    r.verifyWindowShows(cleared);

    // Back through every mark to the puzzle as it was made, and forward again.
    int back = 0;
    while (r.settings().BlindTable != PanelTable{} || r.settings().ConnectTable != PanelTable{} ||
           r.settings().Px != 5) {
        QVERIFY(back < 10);
        g.MakeMain("Undo");
        ++back;
    }
    QCOMPARE(back, 5); // the grid change, two joins, two blind panels
    for (int i = 0; i < back; ++i)
        g.MakeMain("Redo");
    QCOMPARE(r.settings(), cleared);
}

void EditorUndoTest::everyKindOfEdit_data() {
    QTest::addColumn<int>("kind");
    for (std::size_t i = 0; i < EditKinds().size(); ++i)
        QTest::newRow(EditKinds()[i].name) << int(i);
}

// For every kind: the edit changes the puzzle and is one step; undo gives
// the puzzle before it exactly and the window shows it; redo gives the
// puzzle after it exactly; an edit after an undo drops the redo.
void EditorUndoTest::everyKindOfEdit() {
    QFETCH(int, kind);
    UndoRig r;
    Game& g = r.g;
    // The message editor opens only on a puzzle whose message is shown.
    if (QLatin1String(EditKinds()[std::size_t(kind)].name) == QLatin1String("message text"))
        r.check("CkText", "TextFlg", true);
    r.g.MakeMain("Blind2"); // a step before the edit, which must stay
    const PuzzleSettings before = r.settings();
    EditKinds()[std::size_t(kind)].edit(r);
    if (g.mode() == GameMode::EditBlind || g.mode() == GameMode::EditConnect) {
        // The marking modes take their own steps; leave them first.
        const PuzzleSettings edited = r.settings();
        g.MakeMain(g.mode() == GameMode::EditBlind ? "Blind" : "Connect");
        QCOMPARE(r.settings(), edited);
    }
    QCOMPARE(g.mode(), GameMode::Edit);
    const PuzzleSettings after = r.settings();
    QVERIFY(!SamePuzzle(before, after));

    g.MakeMain("Undo");
    QCOMPARE(r.settings(), before);
    r.verifyWindowShows(before);
    g.MakeMain("Redo");
    QCOMPARE(r.settings(), after);
    r.verifyWindowShows(after);
    g.MakeMain("Redo"); // nothing further
    QCOMPARE(r.settings(), after);

    g.MakeMain("Undo");
    g.MakeMain("Py2");
    const PuzzleSettings branched = r.settings();
    g.MakeMain("Redo"); // the new edit dropped the step taken back
    QCOMPARE(r.settings(), branched);
    g.MakeMain("Undo");
    QCOMPARE(r.settings(), before);
    g.MakeMain("Undo");
    QCOMPARE(r.settings().BlindNo, 0); // the step before is still there
}

// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z in the real editor window send the steps.
void EditorUndoTest::keysOfTheEditorWindow() {
    QStringList sent;
    FormMake form([&](const QString& c) {
        if (c == "Undo" || c == "Redo") sent << c;
    });
    form.create(15, 15);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&form, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(sent, (QStringList{"Undo", "Redo", "Redo"}));
}

// Steps are taken only while the editor shows the puzzle: never on a board
// in play, where a grid of another size would not match the panels dealt.
void EditorUndoTest::noStepsOutsideTheEditor() {
    UndoRig r;
    Game& g = r.g;
    g.MakeMain("Px2");
    g.MakeMain("Run");
    QCOMPARE(g.mode(), GameMode::Play);
    const PuzzleSettings played = r.settings();
    g.MakeMain("Undo");
    QCOMPARE(r.settings(), played);
    // Back in the editor the step is there to take.
    g.MakeMain("Open");
    g.MakeMain("Undo");
    QCOMPARE(r.settings().Px, 5);
    r.verifyWindowShows(r.settings());
}

// Another picture or a puzzle file opened brings no steps of the last one.
void EditorUndoTest::aNewPuzzleStartsWithNoSteps() {
    UndoRig r;
    Game& g = r.g;
    g.MakeMain("Px2");
    QVERIFY(g.editor().history().canUndo());
    const QString next = r.rig.appDir() + "next.bmp";
    WriteFile(next, BmpBytes(64, 64, Qt::yellow));
    g.ImportPicture(next);
    QVERIFY(!g.editor().history().canUndo());
    const PuzzleSettings fresh = r.settings();
    g.MakeMain("Undo");
    QCOMPARE(r.settings(), fresh);
}

QTEST_MAIN(EditorUndoTest)
#include "test_editor_undo.moc"

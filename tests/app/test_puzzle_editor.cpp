/*
 * Drives the puzzle editor through `Game::MakeMain` commands with the editor window faked, and
 * checks what each command does to the puzzle settings, the game mode and the window's widgets.
 * `EditorRig` builds a `GameRig`, attaches a `FakeEditorWindow`, starts the game, lets a test
 * change state through an optional hook, and then imports a 96 x 64 bitmap, which leaves the
 * editor open in Edit mode. Tests read the game through `TestView` and the fake window's `texts`,
 * `checked`, `lists` and `colors` maps. Scripted dialogs and message boxes hand out their queued
 * answers in order.
 */
#include "editor/PuzzleEditor.h"
#include "tests/support/FakeEditorWindow.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"
#include "tests/support/PuzzleFiles.h"

#include <QDir>
#include <QTest>

using namespace tess;
using namespace tess::test;

namespace {

// The separator entry that follows the file names in each media list. Picking it empties the
// setting, as `mediaLists` checks after choosing "b".
const QString kSep = QStringLiteral("------------------");
// The last entry of each media list. Picking it opens a file dialog: cancelling keeps a setting
// outside the media folder and empties one inside it, and a chosen file becomes the setting.
const QString kOther = QStringLiteral("その他");

// A game started in a fresh program folder with the fake editor window
// attached, and a picture made into a new puzzle, so that the editor is open.
struct EditorRig {
    // Holds the game and the fake ports the tests script and inspect: message boxes, dialogs, MIDI
    // and wave players.
    GameRig rig;
    // The fake window's fields (`open`, `created`, `rect`, `tab`, `framesShown`, `blindFace`)
    // record what the editor did to it.
    FakeEditorWindow window;
    // Binds to the game the rig already built. This needs `rig` to be declared above, because
    // members are initialised in declaration order.
    Game& g = *rig.game;

    // The window is attached before start-up so the editor's commands reach the fake. The hook
    // runs after start-up so start-up does not overwrite what it sets, and before the import so
    // the new puzzle is made from those settings, as `startKeepsAndResets` relies on.
    explicit EditorRig(const std::function<void(EditorRig&)>& beforeStart = nullptr) {
        g.setEditorWindow(&window);
        g.startUp({});
        if (beforeStart) beforeStart(*this);
        QVERIFY(import(BmpBytes(96, 64, Qt::darkCyan)));
    }
    QString appDir() const { return rig.appDir(); }
    // Writes the picture as picture.bmp in the program folder and imports it. Returns false if
    // either step fails; a later import overwrites the same file.
    bool import(const QByteArray& picture) {
        const QString path = appDir() + "picture.bmp";
        return WriteFile(path, picture) && g.ImportPicture(path);
    }
    // Creates any missing folders first. The one-byte default is enough for media that is only
    // listed or handed to the fake players; backgrounds that get laid out are given real bitmap
    // bytes.
    void addFile(const QString& relative, const QByteArray& bytes = "x") const {
        QDir().mkpath(QFileInfo(appDir() + relative).path());
        QVERIFY(WriteFile(appDir() + relative, bytes));
    }
    // Measures from the picture's origin (`PictureLeft`/`PictureTop`), not the board's, since
    // editor clicks land on the picture. For example, with `CellW` 20, column 1's centre is
    // `PictureLeft` + 30.
    QPointF panelCentre(int col, int row) const {
        return QPointF(TestView(g).geo.PictureLeft + (col + 0.5) * TestView(g).geo.CellW,
                       TestView(g).geo.PictureTop + (row + 0.5) * TestView(g).geo.CellH);
    }
    // Presses and releases on the same point, so this is a click rather than a drag; in Blind mode
    // it marks one panel.
    void click(int col, int row) {
        const QPointF p = panelCentre(col, row);
        g.mousePress(1, 0, p.x(), p.y());
        g.mouseRelease(1, 0, p.x(), p.y());
    }
    // Counts non-zero entries only inside the Px x Py grid. The tables' border around the grid is
    // checked separately where it matters.
    int marked(const PanelTable& t) const {
        int n = 0;
        for (int r = 0; r < TestView(g).settings.Py; ++r)
            for (int c = 0; c < TestView(g).settings.Px; ++c)
                n += t(r, c) != 0;
        return n;
    }
    // Selects the text in the combo named "Cmb" plus the command, then runs the command. For
    // example, `pick("Back", "a")` selects "a" in CmbBack and runs "Back".
    void pick(const QString& command, const QString& text) {
        window.pick("Cmb" + command, text);
        g.MakeMain(command);
    }
    // Returns every message box text shown so far, in order, including those from earlier steps of
    // the same test.
    QStringList shown() const {
        QStringList t;
        for (const auto& s : rig.boxes.shown)
            t << s.text;
        return t;
    }
};

} // namespace

// The editor's commands over the game, with the window faked: what each one
// changes in the puzzle, the mode and the window.
class TestPuzzleEditor : public QObject {
    Q_OBJECT
  private slots:
    void startOpensTheEditor();
    void gridSteps_data();
    void gridSteps();
    void gridChangeInEditBlindReturnsToEdit();
    void gridChangeSaysItClearedMarks_data();
    void gridChangeSaysItClearedMarks();
    void subModes_data();
    void subModes();
    void blindFaces_data();
    void blindFaces();
    void startKeepsAndResets();
    void checkBoxes();
    void colours();
    void saving_data();
    void saving();
    void mediaLists();
    void mediaListsKeepSettingsOutsideTheirFolders();
    void mediaPathsThePuzzleFileCannotHold();
    void closeRemembersThePlace();
    void runTextAndNew();
    void tabsAndBusy();
    void backFromTheMessageEditorOnTheSameTab_data();
    void backFromTheMessageEditorOnTheSameTab();
};

// A fresh import at default settings opens a 5 x 5 puzzle with joints on, viewing off and the
// optional controls disabled.
void TestPuzzleEditor::startOpensTheEditor() {
    EditorRig e;
    Game& g = e.g;
    QCOMPARE(g.mode(), GameMode::Edit);
    QVERIFY(e.window.open);
    QCOMPARE(e.window.created, 1); // by "Open", which also measures it for its first place
    QCOMPARE(e.window.texts["LbPx"], QStringLiteral("5"));
    QCOMPARE(e.window.texts["LbPy"], QStringLiteral("5"));
    QCOMPARE(e.window.checked["CkJoint"], true);
    QCOMPARE(e.window.checked["CkView"], false);
    QCOMPARE(e.window.checked["CbBlind"], false);
    QVERIFY(!e.window.isEnabled("CbText"));
    QVERIFY(!e.window.isEnabled("CmbBackMode"));
    QVERIFY(!e.window.isEnabled("CbBgm1"));
    QCOMPARE(e.window.colors["LbFC2"], 0xFFFFFF);
    // With no files in Back, the list holds only the empty entry, the separator and the other-file
    // entry.
    QCOMPARE(e.window.lists["CmbBack"].texts, (QStringList{"", kSep, kOther}));
    QCOMPARE(e.window.lists["CmbBackMode"].selected, 0);
    // Only the first tab's frame is shown.
    QCOMPARE(e.window.framesShown, QSet<int>{0});
    // Just wide enough for the tab strip with 120 twips each side: 145 + 16
    // pixels inside, and the frame.
    QCOMPARE(e.window.rect.width(), 145 + 16 + e.window.frame);
    // The editor is placed to the left of the main window. The saved left, in twips, minus the
    // window's pixel width times 15, floored at 0. For example, with a saved left of 3000 and a
    // width of 169, the result is 3000 − 2535 = 465.
    const int left = std::max(0, g.windowSizer().savedRect().left - (145 + 16 + e.window.frame) * 15);
    QCOMPARE(g.editor().windowPlace().left(), left);
    QCOMPARE(g.editor().windowPlace().top(), g.windowSizer().savedRect().top);
    // The window's pixel position is the stored place divided by 15.
    QCOMPARE(e.window.rect.topLeft(), QPoint(left / 15, g.windowSizer().savedRect().top / 15));
    QCOMPARE(QSize(TestView(g).img.size()), QSize(96, 64));
    QVERIFY(e.window.blindFace.isNull()); // drawn when the window first paints it
}

// The grid runs from 3 to 16 each way: Px1/Py1 step down and Px2/Py2 step up. At a limit the
// command leaves the count unchanged and its own button is disabled; the middle row disables no
// button.
void TestPuzzleEditor::gridSteps_data() {
    QTest::addColumn<int>("px");
    QTest::addColumn<int>("py");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("newPx");
    QTest::addColumn<int>("newPy");
    QTest::addColumn<QString>("disabled");

    QTest::newRow("Px1 down to 3") << 4 << 5 << "Px1" << 3 << 5 << "CbPx1";
    QTest::newRow("Px1 at 3") << 3 << 5 << "Px1" << 3 << 5 << "CbPx1";
    QTest::newRow("Px2 up to 16") << 15 << 5 << "Px2" << 16 << 5 << "CbPx2";
    QTest::newRow("Px2 at 16") << 16 << 5 << "Px2" << 16 << 5 << "CbPx2";
    QTest::newRow("Py1 down to 3") << 5 << 4 << "Py1" << 5 << 3 << "CbPy1";
    QTest::newRow("Py1 at 3") << 5 << 3 << "Py1" << 5 << 3 << "CbPy1";
    QTest::newRow("Py2 up to 16") << 5 << 15 << "Py2" << 5 << 16 << "CbPy2";
    QTest::newRow("Py2 at 16") << 5 << 16 << "Py2" << 5 << 16 << "CbPy2";
    QTest::newRow("Px2 in the middle") << 7 << 7 << "Px2" << 8 << 7 << "";
}

void TestPuzzleEditor::gridSteps() {
    QFETCH(int, px);
    QFETCH(int, py);
    QFETCH(QString, command);
    QFETCH(int, newPx);
    QFETCH(int, newPy);
    QFETCH(QString, disabled);
    // The hook sets the starting grid before the import, so the editor opens on that grid.
    EditorRig e([&](EditorRig& r) {
        TestView(r.g).settings.Px = px;
        TestView(r.g).settings.Py = py;
    });
    Game& g = e.g;
    // A blind mark set before the command shows whether the command cleared the marks.
    TestView(g).settings.BlindTable(1, 1) = 1;
    g.MakeMain(command);
    const bool changed = newPx != px || newPy != py;
    QCOMPARE(TestView(g).settings.Px, newPx);
    QCOMPARE(TestView(g).settings.Py, newPy);
    QCOMPARE(e.window.texts["LbPx"], QString::number(newPx));
    QCOMPARE(e.window.texts["LbPy"], QString::number(newPy));
    // Only the button named in the row is disabled; the other three stay enabled.
    for (const QString c : {"CbPx1", "CbPx2", "CbPy1", "CbPy2"})
        QCOMPARE(e.window.isEnabled(c), c != disabled);
    // A change lays the board out for the new grid and forgets the marks.
    QCOMPARE(e.marked(TestView(g).settings.BlindTable), changed ? 0 : 1);
    // Laying the board out again must change nothing, which shows the command already laid it out
    // for the new grid.
    BoardGeometry fresh = TestView(g).geo;
    g.LayoutBoard();
    QCOMPARE(TestView(g).geo.CellW, fresh.CellW);
    QCOMPARE(TestView(g).geo.PictureLeft, fresh.PictureLeft);
}

// Leaves two joined and two blind panels, then changes the grid while in EditBlind.
void TestPuzzleEditor::gridChangeInEditBlindReturnsToEdit() {
    EditorRig e;
    Game& g = e.g;
    g.MakeMain("Connect");
    QCOMPARE(g.mode(), GameMode::EditConnect);
    // Press on one panel, move to its neighbour and release: a drag that joins the two.
    const QPointF a = e.panelCentre(0, 0), b = e.panelCentre(1, 0);
    g.mousePress(1, 0, a.x(), a.y());
    g.mouseMove(1, 0, b.x(), b.y());
    g.mouseRelease(1, 0, b.x(), b.y());
    QCOMPARE(e.marked(TestView(g).settings.ConnectTable), 2);
    g.MakeMain("Blind");
    QCOMPARE(g.mode(), GameMode::EditBlind);
    e.click(2, 2);
    e.click(3, 3);
    QCOMPARE(e.marked(TestView(g).settings.BlindTable), 2);
    QCOMPARE(e.window.checked["CbBlind"], true);

    g.MakeMain("Px2");
    // The grid change leaves the sub-mode, and both toggle buttons are released.
    QCOMPARE(g.mode(), GameMode::Edit);
    QCOMPARE(e.window.checked["CbBlind"], false);
    QCOMPARE(e.window.checked["CbConnect"], false);
    QCOMPARE(e.marked(TestView(g).settings.BlindTable), 0);
    QCOMPARE(e.marked(TestView(g).settings.ConnectTable), 0);
    g.MakeMain("Px1"); // back to the old size: the marks stay gone
    QCOMPARE(e.marked(TestView(g).settings.BlindTable), 0);
    QCOMPARE(e.marked(TestView(g).settings.ConnectTable), 0);
    // The whole tables, border included.
    for (int r = -1; r <= 16; ++r)
        for (int c = -1; c <= 16; ++c)
            QVERIFY(TestView(g).settings.BlindTable(r, c) == 0 &&
                    TestView(g).settings.ConnectTable(r, c) == 0);
}

// A grid change that lets go of blind or joined panels says so in the
// editor's status line, and how to take it back; the step back brings the
// panels back and clears the line, as does the next edit.
void TestPuzzleEditor::gridChangeSaysItClearedMarks_data() {
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("told");
    QTest::newRow("a blind panel, one column more") << "blind"
                                                    << "Px2" << true;
    QTest::newRow("joined panels, one row fewer") << "joined"
                                                  << "Py1" << true;
    QTest::newRow("no marks, one column more") << "none"
                                               << "Px2" << false;
    QTest::newRow("a blind panel, the grid at its least") << "blind at 3"
                                                          << "Px1" << false;
}

// The "blind at 3" row starts at three columns, so Px1 changes nothing and no message appears.
void TestPuzzleEditor::gridChangeSaysItClearedMarks() {
    QFETCH(QString, marks);
    QFETCH(QString, command);
    QFETCH(bool, told);
    EditorRig e([&](EditorRig& r) { TestView(r.g).settings.Px = marks == "blind at 3" ? 3 : 5; });
    Game& g = e.g;
    // Blind rows mark one panel by a click; the joined row drags across two panels.
    if (marks.startsWith("blind")) {
        g.MakeMain("Blind");
        e.click(1, 1);
    } else if (marks == "joined") {
        g.MakeMain("Connect");
        const QPointF a = e.panelCentre(0, 0), b = e.panelCentre(1, 0);
        g.mousePress(1, 0, a.x(), a.y());
        g.mouseMove(1, 0, b.x(), b.y());
        g.mouseRelease(1, 0, b.x(), b.y());
    }
    // A copy of the settings taken before the change, so Undo can be compared against it.
    const PuzzleSettings before = TestView(g).settings;
    QCOMPARE(e.window.texts.value("LbStatus"), QString());
    g.MakeMain(command);
    QCOMPARE(e.window.texts.value("LbStatus"),
             told ? QStringLiteral("パネル数を変えたため、？パネルと接合を解除しました（Ctrl+Zで戻せます）")
                  : QString());
    // Rows that expect no message stop here.
    if (!told) return;
    // Undo brings back the old grid and marks as a whole, compared with `SamePuzzle`, and clears
    // the status line.
    g.MakeMain("Undo");
    QVERIFY(SamePuzzle(TestView(g).settings, before));
    QCOMPARE(e.window.texts.value("LbStatus"), QString());
    // Redo makes the change again and clears the marks again, so the following Px2 has nothing to
    // report.
    g.MakeMain("Redo");
    g.MakeMain("Px2");
    QCOMPARE(e.window.texts.value("LbStatus"), QString()); // no marks left to clear
}

// Blind and Connect are toggles: the same command a second time returns to Edit, and the other
// command switches over. At most one of the two buttons is pressed at a time.
void TestPuzzleEditor::subModes_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("blindPressed");
    QTest::addColumn<bool>("connectPressed");

    QTest::newRow("Edit, Blind") << QStringList{} << "Blind" << int(GameMode::EditBlind) << true << false;
    QTest::newRow("EditBlind, Blind")
        << QStringList{"Blind"} << "Blind" << int(GameMode::Edit) << false << false;
    QTest::newRow("EditConnect, Blind")
        << QStringList{"Connect"} << "Blind" << int(GameMode::EditBlind) << true << false;
    QTest::newRow("Edit, Connect") << QStringList{} << "Connect" << int(GameMode::EditConnect) << false
                                   << true;
    QTest::newRow("EditConnect, Connect")
        << QStringList{"Connect"} << "Connect" << int(GameMode::Edit) << false << false;
    QTest::newRow("EditBlind, Connect")
        << QStringList{"Blind"} << "Connect" << int(GameMode::EditConnect) << false << true;
}

void TestPuzzleEditor::subModes() {
    QFETCH(QStringList, before);
    QFETCH(QString, command);
    QFETCH(int, mode);
    QFETCH(bool, blindPressed);
    QFETCH(bool, connectPressed);
    EditorRig e;
    for (const QString& c : before)
        e.g.MakeMain(c);
    e.g.MakeMain(command);
    QCOMPARE(int(e.g.mode()), mode);
    QCOMPARE(e.window.checked["CbBlind"], blindPressed);
    QCOMPARE(e.window.checked["CbConnect"], connectPressed);
    QVERIFY(!e.g.busy());
}

// Faces run from 0 to 5 and wrap: previous from 0 is 5, next from 5 is 0. Numbers outside that
// range, set directly, both end on 4 in these rows.
void TestPuzzleEditor::blindFaces_data() {
    QTest::addColumn<int>("blindNo");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("expected");

    QTest::newRow("0, previous") << 0 << "Blind1" << 5;
    QTest::newRow("5, next") << 5 << "Blind2" << 0;
    QTest::newRow("3, previous") << 3 << "Blind1" << 2;
    QTest::newRow("3, next") << 3 << "Blind2" << 4;
    QTest::newRow("9 from elsewhere, next") << 9 << "Blind2" << 4;
    QTest::newRow("-1 from elsewhere, previous") << -1 << "Blind1" << 4;
}

void TestPuzzleEditor::blindFaces() {
    QFETCH(int, blindNo);
    QFETCH(QString, command);
    QFETCH(int, expected);
    EditorRig e;
    Game& g = e.g;
    TestView(g).settings.BlindNo = blindNo;
    // The "BlindNo" command draws the 21 x 21 thumbnail in the fake window for the number in
    // force.
    g.MakeMain("BlindNo");
    QCOMPARE(e.window.blindFace.size(), QSize(21, 21));
    g.MakeMain(command);
    QCOMPARE(TestView(g).settings.BlindNo, expected);
    // The thumbnail is the face's 31 x 31 square scaled down: its middle is
    // the middle of the face.
    const QImage face = e.window.blindFace;
    QCOMPARE(face.size(), QSize(21, 21));
    QCOMPARE(face, BlindFaceThumbnail(TestView(g).imgBlind, expected));
    // Faces lie side by side in `imgBlind` at a stride of 32 pixels, each a 31 x 31 square with
    // its middle at (32 n + 15, 15); face 4's middle is at x 143. A summed channel difference
    // under 90 allows for the blur of scaling down.
    const QColor middle = face.pixelColor(10, 10),
                 source = TestView(g).imgBlind.pixelColor(32 * expected + 15, 15);
    QVERIFY2(qAbs(middle.red() - source.red()) + qAbs(middle.green() - source.green()) +
                     qAbs(middle.blue() - source.blue()) <
                 90,
             qPrintable(middle.name() + " " + source.name()));
}

// The hook fills in every setting, then the import makes a new puzzle from them.
// `NewPuzzleSettings` defines the result, which the test then spells out in part.
void TestPuzzleEditor::startKeepsAndResets() {
    PuzzleSettings before;
    EditorRig e([&](EditorRig& r) {
        r.addFile("Back/lawn.bmp", BmpBytes(40, 40, Qt::green));
        r.addFile("Bgm1/play.mid");
        r.addFile("Bgm2/done.mid");
        r.addFile("Wave/click.wav");
        PuzzleSettings& s = TestView(r.g).settings;
        s.Px = 7;
        s.Py = 4;
        s.Joint = false;
        s.ViewAllowed = true;
        s.TextFlg = true;
        s.EditAllowed = false;
        s.Back = r.appDir() + "Back/lawn.bmp";
        s.BackMode = 2;
        s.FC1 = 0x123456;
        s.FC2 = 0x654321;
        s.BlindNo = 3;
        s.Bgm1 = r.appDir() + "Bgm1/play.mid";
        s.Bgm2 = r.appDir() + "Bgm2/done.mid";
        s.Wave = r.appDir() + "Wave/click.wav";
        s.BlindTable(1, 1) = 1;
        s.ConnectTable(0, 0) = s.ConnectTable(0, 1) = 1;
        s.FontName = "Old Font";
        s.FontSize = 50;
        s.MessageText = "old message";
        // A changed span shows that the import resets it to 240.
        TestView(r.g).geo.PictureSpan = 160;
        // Copied at the end of the hook, so the copy holds every change above.
        before = s;
    });
    Game& g = e.g;
    // The grid, joints, background, colours, face and sounds carry over. Viewing and the message
    // flag are turned off, editing is turned on, and the message text is replaced.
    QCOMPARE(TestView(g).settings, NewPuzzleSettings(before));
    QCOMPARE(TestView(g).settings.Px, 7);
    QVERIFY(!TestView(g).settings.ViewAllowed && !TestView(g).settings.TextFlg &&
            TestView(g).settings.EditAllowed);
    QCOMPARE(TestView(g).settings.MessageText, QStringLiteral("テキストを編集してください"));
    QCOMPARE(TestView(g).geo.PictureSpan, 240);
    QCOMPARE(g.mode(), GameMode::Edit);
    // The window shows the carried-over settings.
    QCOMPARE(e.window.texts["LbPx"], QStringLiteral("7"));
    // "lawn" is listed without its extension, between the empty entry and the separator, and is
    // selected at index 1.
    QCOMPARE(e.window.lists["CmbBack"].texts, (QStringList{"", "lawn", kSep, kOther}));
    QCOMPARE(e.window.lists["CmbBack"].selected, 1);
    QCOMPARE(e.window.lists["CmbBackMode"].selected, 2);
    QCOMPARE(e.window.lists["CmbBgm2"].selected, 1);
    QCOMPARE(e.window.colors["LbFC1"], 0x123456);
    QVERIFY(e.window.isEnabled("CmbBackMode") && e.window.isEnabled("CbBgm1") &&
            e.window.isEnabled("CbBgm2"));
    QCOMPARE(e.window.checked["CkJoint"], false);
}

// Each command reads its checkbox from the window rather than toggling the setting, so the test
// sets the box first. CbText is enabled only while `TextFlg` is on.
void TestPuzzleEditor::checkBoxes() {
    EditorRig e;
    Game& g = e.g;
    e.window.checked["CkView"] = true;
    g.MakeMain("View");
    QVERIFY(TestView(g).settings.ViewAllowed);
    e.window.checked["CkJoint"] = false;
    g.MakeMain("Joint");
    QVERIFY(!TestView(g).settings.Joint);
    e.window.checked["CkText"] = true;
    g.MakeMain("TextFlg");
    QVERIFY(TestView(g).settings.TextFlg);
    QVERIFY(e.window.isEnabled("CbText"));
    e.window.checked["CkText"] = false;
    g.MakeMain("TextFlg");
    QVERIFY(!TestView(g).settings.TextFlg);
    QVERIFY(!e.window.isEnabled("CbText"));
}

// The two dialog answers are used in turn: FC1 receives green, and FC2's dialog is cancelled,
// which keeps white.
void TestPuzzleEditor::colours() {
    EditorRig e;
    Game& g = e.g;
    TestView(g).settings.FC1 = 0x0000FF;
    e.rig.dialogs.answers = {ScriptedDialogs::color(0x00FF00), ScriptedDialogs::cancel()};
    g.MakeMain("FC1");
    QCOMPARE(e.rig.dialogs.shown.back().color, 0x0000FF); // the dialog starts on the colour in force
    QCOMPARE(TestView(g).settings.FC1, 0x00FF00);
    QCOMPARE(e.window.colors["LbFC1"], 0x00FF00);
    g.MakeMain("FC2");
    QCOMPARE(e.rig.dialogs.shown.back().color, 0xFFFFFF);
    QCOMPARE(TestView(g).settings.FC2, 0xFFFFFF);
    QCOMPARE(e.window.colors["LbFC2"], 0xFFFFFF);
    // The board's group lines take the new frame colour at once.
    const QPoint line(TestView(g).geo.PictureLeft + TestView(g).geo.CellW - 1,
                      TestView(g).geo.PictureTop + TestView(g).geo.CellH / 2);
    QCOMPARE(TestView(g).pict.image().pixel(line), qRgb(0, 0xFF, 0));
}

// Save2 asks first and, once confirmed, saves with editing forbidden, so the flag reads back as 0.
// Save keeps it at 1. A cancelled dialog or a No answer saves nothing.
void TestPuzzleEditor::saving_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<int>>("answers");   // of the message boxes
    QTest::addColumn<bool>("dialogConfirmed"); // the save dialog
    QTest::addColumn<QStringList>("shown");    // the messages
    QTest::addColumn<int>("saved");            // -1 none, else the editing flag read back

    const QString guard = QStringLiteral("編集禁止で保存します\r\nよろしいですか?");
    const QString done = QStringLiteral("保存しました");
    QTest::newRow("Save") << "Save" << QList<int>{} << true << QStringList{done} << 1;
    QTest::newRow("Save cancelled") << "Save" << QList<int>{} << false << QStringList{} << -1;
    QTest::newRow("Save2") << "Save2" << QList<int>{AnswerYes} << true << QStringList{guard, done} << 0;
    QTest::newRow("Save2 answered No") << "Save2" << QList<int>{AnswerNo} << true << QStringList{guard} << -1;
    QTest::newRow("Save2 cancelled") << "Save2" << QList<int>{AnswerYes} << false << QStringList{guard} << -1;
}

void TestPuzzleEditor::saving() {
    QFETCH(QString, command);
    QFETCH(QList<int>, answers);
    QFETCH(bool, dialogConfirmed);
    QFETCH(QStringList, shown);
    QFETCH(int, saved);
    EditorRig e;
    Game& g = e.g;
    TestView(g).settings.Px = 4;
    TestView(g).settings.BlindTable(1, 2) = 1;
    const QString path = e.appDir() + "made.tsn";
    // The message boxes receive these answers in order.
    e.rig.boxes.answers = std::vector<int>(answers.begin(), answers.end());
    e.rig.dialogs.answers = {dialogConfirmed ? ScriptedDialogs::file(path) : ScriptedDialogs::cancel()};
    g.MakeMain(command);
    QCOMPARE(e.shown(), shown);
    QCOMPARE(QFileInfo::exists(path), saved >= 0);
    // The puzzle being made stays editable and the editor stays open.
    QVERIFY(TestView(g).settings.EditAllowed);
    QCOMPARE(g.mode(), GameMode::Edit);
    if (saved < 0) {
        QCOMPARE(TestView(g).docPath, QString());
        return;
    }
    QCOMPARE(TestView(g).docPath, path);
    QCOMPARE(e.rig.window.title, QStringLiteral("made.tsn - Tessarune"));
    // Run closes the editor. The settings are then reset to defaults, so the values checked after
    // loading must come from the file.
    g.MakeMain("Run");
    TestView(g).settings = PuzzleSettings();
    g.LoadPuzzleFile(path);
    QCOMPARE(int(TestView(g).settings.EditAllowed), saved);
    QCOMPARE(TestView(g).settings.Px, 4);
    QCOMPARE(TestView(g).settings.BlindTable(1, 2), std::int16_t(1));
    // The picture scratch file exists only after loading a puzzle saved as editable.
    QCOMPARE(QFileInfo::exists(g.PictureScratch()), saved == 1);
}

// Files are listed by name without extension, in the case they have on disk.
void TestPuzzleEditor::mediaLists() {
    EditorRig e([](EditorRig& r) {
        r.addFile("Back/b.jpg", BmpBytes(500, 500, Qt::red));
        r.addFile("Back/a.bmp", BmpBytes(40, 40, Qt::blue));
        r.addFile("Bgm1/tune.mid");
        r.addFile("Bgm2/Fanfare.MID");
        r.addFile("Wave/ding.wav");
    });
    Game& g = e.g;
    QCOMPARE(e.window.lists["CmbBack"].texts, (QStringList{"", "a", "b", kSep, kOther}));
    QCOMPARE(e.window.lists["CmbBgm2"].texts, (QStringList{"", "Fanfare", kSep, kOther}));

    e.pick("Back", "a");
    QCOMPARE(TestView(g).settings.Back, e.appDir() + "Back/a.bmp");
    QVERIFY(e.window.isEnabled("CmbBackMode") && e.window.isEnabled("LbBackMode"));
    // The background is laid out at once: a small picture is tiled.
    QCOMPARE(g.background().surface().image().pixel(0, 0), qRgb(0, 0, 255));
    e.window.selectListEntry("CmbBackMode", 2);
    g.MakeMain("BackMode");
    QCOMPARE(TestView(g).settings.BackMode, 2);
    // The empty entry clears the background and disables the mode controls.
    e.pick("Back", "");
    QCOMPARE(TestView(g).settings.Back, QString());
    QVERIFY(!e.window.isEnabled("CmbBackMode") && !e.window.isEnabled("LbBackMode"));
    // Picking "b" and then the separator leaves no background.
    e.pick("Back", "b");
    e.pick("Back", kSep);
    QCOMPARE(TestView(g).settings.Back, QString());

    e.pick("Bgm1", "tune");
    QCOMPARE(TestView(g).settings.Bgm1, e.appDir() + "Bgm1/tune.mid");
    QVERIFY(e.window.isEnabled("CbBgm1"));
    e.pick("Bgm2", "Fanfare");
    QCOMPARE(TestView(g).settings.Bgm2, e.appDir() + "Bgm2/Fanfare.MID");
    // A preview plays while its box is up and stops when the box is closed.
    QStringList logAtBox;
    // The preview stops once the box closes, so the MIDI log is captured while the box is still
    // up.
    e.rig.boxes.onShow = [&] { logAtBox = e.rig.midi.log; };
    g.MakeMain("BgmPlay2");
    QCOMPARE(e.shown(), QStringList{"BGM演奏中"});
    QCOMPARE(logAtBox.last(), QStringLiteral("play"));
    QVERIFY(logAtBox.contains("open " + TestView(g).settings.Bgm2));
    // Closing the box closed the MIDI player.
    QVERIFY(!e.rig.midi.opened);
    e.pick("Bgm1", "");
    QVERIFY(!e.window.isEnabled("CbBgm1"));
    e.rig.midi.log.clear();
    g.MakeMain("BgmPlay1"); // nothing to play
    QVERIFY(e.rig.midi.log.isEmpty());
    // No box was shown for the empty BGM.
    QCOMPARE(e.rig.boxes.shown.size(), size_t(1));

    e.pick("Wave", "ding");
    QCOMPARE(TestView(g).settings.Wave, e.appDir() + "Wave/ding.wav");
    // Picking a wave plays it once; picking the empty entry plays nothing more.
    QCOMPARE(e.rig.wave.played, QStringList{TestView(g).settings.Wave});
    e.pick("Wave", "");
    QCOMPARE(e.rig.wave.played.size(), 1);
}

// The hook sets a background outside the Back folder and a wave inside Wave whose file is then
// removed. On opening, the missing wave is emptied, and the outside background is kept on the
// other-file entry at index 3 (empty, a, separator, other).
void TestPuzzleEditor::mediaListsKeepSettingsOutsideTheirFolders() {
    QTemporaryDir elsewhere;
    const QString sky = elsewhere.path() + "/sky.bmp";
    QVERIFY(WriteFile(sky, BmpBytes(50, 50, Qt::yellow)));
    EditorRig e([&](EditorRig& r) {
        r.addFile("Back/a.bmp", BmpBytes(40, 40, Qt::blue));
        r.addFile("Wave/gone.wav");
        TestView(r.g).settings.Back = sky;
        TestView(r.g).settings.Wave = r.appDir() + "Wave/gone.wav";
        QFile::remove(TestView(r.g).settings.Wave);
    });
    Game& g = e.g;
    QCOMPARE(TestView(g).settings.Back, sky);
    QCOMPARE(e.window.lists["CmbBack"].selected, 3); // その他
    QCOMPARE(TestView(g).settings.Wave, QString());
    QCOMPARE(e.window.lists["CmbWave"].selected, 0);
    // その他 cancelled keeps a setting outside the folder...
    e.pick("Back", kOther);
    // The first filter of the dialog last shown.
    QCOMPARE(e.rig.dialogs.shown.back().filters.first().patterns,
             (QStringList{"*.bmp", "*.jpg", "*.gif"})); // the "Back" dialog
    QCOMPARE(TestView(g).settings.Back, sky);
    // ...and empties one inside it.
    e.pick("Back", "a");
    e.pick("Back", kOther);
    QCOMPARE(TestView(g).settings.Back, QString());
    // A file chosen there becomes the setting.
    e.rig.dialogs.answers = {ScriptedDialogs::file(sky)};
    e.pick("Back", kOther);
    QCOMPARE(TestView(g).settings.Back, sky);
}

// A path with "é" is refused with a warning, leaving the setting and the list's selection as they
// were, both for a file from the dialog and for a listed wave. A Japanese name is accepted, and
// saving then succeeds.
void TestPuzzleEditor::mediaPathsThePuzzleFileCannotHold() {
    QTemporaryDir elsewhere;
    const QString odd = elsewhere.path() + "/dé/sky.bmp";
    QDir().mkpath(elsewhere.path() + "/dé");
    QVERIFY(WriteFile(odd, BmpBytes(50, 50, Qt::yellow)));
    EditorRig e([](EditorRig& r) {
        r.addFile("Back/a.bmp", BmpBytes(40, 40, Qt::blue));
        r.addFile("Wave/ding.wav");
        r.addFile("Wave/é.wav");
        r.addFile("Wave/日本語.wav");
    });
    Game& g = e.g;
    e.pick("Back", "a");
    const QString before = TestView(g).settings.Back;
    e.rig.dialogs.answers = {ScriptedDialogs::file(odd)};
    e.pick("Back", kOther);
    QCOMPARE(TestView(g).settings.Back, before);
    QCOMPARE(e.rig.boxes.shown.back().style, int(StyleWarning));
    QCOMPARE(
        e.rig.boxes.shown.back().text,
        QStringLiteral("パスにパズルファイルへ保存できない文字が含まれているため、このファイルは使えません"));
    QCOMPARE(e.window.lists["CmbBack"].selected, 1); // back on the setting's entry

    e.pick("Wave", "ding");
    e.rig.wave.played.clear();
    e.pick("Wave", "é");
    QCOMPARE(TestView(g).settings.Wave, e.appDir() + "Wave/ding.wav");
    QVERIFY(e.rig.wave.played.isEmpty());
    QCOMPARE(e.window.lists["CmbWave"].texts.at(e.window.lists["CmbWave"].selected), QStringLiteral("ding"));
    // Japanese names are what the file holds best.
    e.pick("Wave", "日本語");
    QCOMPARE(TestView(g).settings.Wave, e.appDir() + "Wave/日本語.wav");
    QCOMPARE(e.rig.boxes.shown.size(), size_t(2)); // the two refusals

    const QString path = e.appDir() + "saved.tsn";
    e.rig.dialogs.answers = {ScriptedDialogs::file(path)};
    g.MakeMain("Save");
    QCOMPARE(e.rig.boxes.shown.back().text, QStringLiteral("保存しました"));
}

void TestPuzzleEditor::closeRemembersThePlace() {
    EditorRig e;
    Game& g = e.g;
    // Places are stored in twips, 15 per pixel: 300, 200 becomes 4500, 3000.
    e.window.moveTo(QPoint(300, 200));
    g.MakeMain("Run");
    QVERIFY(!e.window.open);
    QCOMPARE(g.editor().windowPlace().left(), 300 * 15);
    QCOMPARE(g.editor().windowPlace().top(), 200 * 15);
    g.MakeMain("Open");
    QCOMPARE(e.window.rect.topLeft(), QPoint(300, 200));
    // Closed while minimized: the next opening is at the screen's left edge
    // and the last top kept.
    e.window.minimized = true;
    // A minimised window sits at −32000. On closing, its left is stored as −1 and the previous top
    // is kept.
    e.window.moveTo(QPoint(-32000, -32000));
    g.MakeMain("Run");
    QCOMPARE(g.editor().windowPlace().left(), -1);
    QCOMPARE(g.editor().windowPlace().top(), 200 * 15);
    e.window.minimized = false;
    g.MakeMain("Open");
    // A stored left of −1 opens the window at x 0.
    QCOMPARE(e.window.rect.topLeft(), QPoint(0, 200));
}

void TestPuzzleEditor::runTextAndNew() {
    EditorRig e;
    Game& g = e.g;
    // With viewing allowed, the game dealt by Run opens in View mode.
    TestView(g).settings.ViewAllowed = true;
    g.MakeMain("Run");
    QVERIFY(!e.window.open);
    QCOMPARE(g.mode(), GameMode::View); // a game was dealt
    int panels = 0;
    for (int r = 0; r < TestView(g).geo.BoardRows; ++r)
        for (int c = 0; c < TestView(g).geo.BoardCols; ++c)
            panels += !TestView(g).board(r, c).isEmpty();
    // A 5 x 5 puzzle deals all 25 panels onto the board.
    QCOMPARE(panels, 25);

    g.MakeMain("Open");
    QVERIFY(e.window.open);
    QCOMPARE(g.mode(), GameMode::Edit);
    g.MakeMain("Text");
    QVERIFY(!e.window.open);
    QCOMPARE(g.mode(), GameMode::EditText);

    g.MakeMain("Open");
    // New with the dialog cancelled keeps the editor open on the same picture.
    e.rig.dialogs.answers = {ScriptedDialogs::cancel()};
    g.MakeMain("New");
    QVERIFY(e.window.open);
    const QString next = e.appDir() + "next.bmp";
    QVERIFY(WriteFile(next, BmpBytes(64, 128, Qt::magenta)));
    const int created = e.window.created;
    e.rig.dialogs.answers = {ScriptedDialogs::file(next)};
    // New with a file imports that file and creates the editor window again.
    g.MakeMain("New");
    QCOMPARE(TestView(g).img.size(), QSize(64, 128));
    QCOMPARE(g.mode(), GameMode::Edit);
    QVERIFY(e.window.open);
    QCOMPARE(e.window.created, created + 1);
}

void TestPuzzleEditor::tabsAndBusy() {
    EditorRig e;
    Game& g = e.g;
    e.window.tab = 2;
    g.MakeMain("Tab");
    QCOMPARE(e.window.framesShown, QSet<int>{2});
    {
        // While the guard is held, commands are ignored: the grid stays at 5 and Run does not
        // close the window.
        const BusyGuard busy(TestView(g).busy);
        g.MakeMain("Px2");
        g.MakeMain("Run");
        QCOMPARE(TestView(g).settings.Px, 5);
        QVERIFY(e.window.open);
    }
    // An unknown command leaves the mode unchanged.
    g.MakeMain("Unknown");
    QCOMPARE(g.mode(), GameMode::Edit);
}

// The message editor, closed by its 閉じる, brings the editor back on the tab
// the author left it on; any other opening starts on the first tab.
void TestPuzzleEditor::backFromTheMessageEditorOnTheSameTab_data() {
    // The columns are the tab left open, how the editor comes back, and the tab expected
    // afterwards.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("back");
    QTest::addColumn<int>("shown");
    QTest::newRow("その他, back from the message editor") << 3 << "Make" << 3;
    QTest::newRow("BGM, back from the message editor") << 2 << "Make" << 2;
    QTest::newRow("その他, opened again after play") << 3 << "Open after play" << 0;
}

void TestPuzzleEditor::backFromTheMessageEditorOnTheSameTab() {
    QFETCH(int, tab);
    QFETCH(QString, back);
    QFETCH(int, shown);
    EditorRig e;
    Game& g = e.g;
    e.window.tab = tab;
    g.MakeMain("Tab");
    // Text closes the editor and opens the message editor.
    g.MakeMain("Text");
    QCOMPARE(g.mode(), GameMode::EditText);
    if (back == "Make") {
        // Make returns from the message editor to the tab recorded before leaving.
        g.TextMain("Make");
    } else {
        // Closing all editors and opening again starts on the first tab.
        g.CloseEditors();
        g.MakeMain("Open");
    }
    QVERIFY(e.window.open);
    QCOMPARE(e.window.tab, shown);
    QCOMPARE(e.window.framesShown, QSet<int>{shown});
}

QTEST_MAIN(TestPuzzleEditor)
#include "test_puzzle_editor.moc"

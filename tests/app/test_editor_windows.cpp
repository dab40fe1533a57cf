#include "app/FormMain.h"
#include "app/Language.h"
#include "tests/support/ControlDriving.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"
#include "tests/support/MainWindowRig.h"
#include "tests/support/PuzzleFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace tess;
using namespace tess::test;

namespace {

// The shared main window over a program folder with a background picture
// and a tune in its media folders as well.
struct WindowRig : MainWindowRig {
    WindowRig() {
        QDir().mkpath(appDir() + "Back");
        QDir().mkpath(appDir() + "Bgm1");
        QDir().mkpath(appDir() + "TSN");
        WriteFile(appDir() + "Back/lawn.bmp", BmpBytes(64, 64, QColor(0, 160, 0)));
        WriteFile(appDir() + "Back/Stones.BMP", BmpBytes(64, 64, Qt::gray));
        // One of the program's own tunes.
        QFile::copy(qEnvironmentVariable("TESS_PROGRAM_DIR") + "/Bgm1/stroll.mid",
                    appDir() + "Bgm1/stroll.mid");
    }
    // A tool window by its name, or a control within one: both windows have
    // a CbRun, so the menu's controls are asked for with the menu's name.
    template <class T> T* find(const QString& name, const QString& window = "FormMake") const {
        QWidget* tool = w->findChild<QWidget*>(window);
        T* found = name == window ? qobject_cast<T*>(tool) : tool ? tool->findChild<T*>(name) : nullptr;
        if (!found) qWarning() << "no control" << name;
        return found;
    }
    void click(const QString& name) {
        QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    QPoint panel(int col, int row) {
        const Game& game = g();
        return QPoint(
            TestView(game).geo.PictureLeft + col * TestView(game).geo.CellW + TestView(game).geo.CellW / 2,
            TestView(game).geo.PictureTop + row * TestView(game).geo.CellH + TestView(game).geo.CellH / 2);
    }
    void choose(const QString& list, const QString& entry) {
        QVERIFY(ChooseEntry(find<QComboBox>(list), entry));
        QCoreApplication::processEvents();
    }
    // The puzzle editor's message button, its check box ticked first.
    bool openMessageEditor() {
        find<QTabWidget>("TabMake")->setCurrentIndex(3);
        if (!find<QCheckBox>("CkText")->isChecked()) click("CkText");
        click("CbText");
        return g().mode() == GameMode::EditText && find<QWidget>("FormText", "FormText")->isVisible();
    }
};

// Run under a window manager (tests/run-with-window-manager.sh), every
// window has a frame, which the manager adds a moment after the window is
// shown; offscreen, Qt gives windows a frame of its own at once.
bool FramesExpected() {
    return qEnvironmentVariableIntValue("TESS_WINDOW_FRAMES") != 0;
}

bool Framed(const QWidget* w) {
    return w->frameGeometry() != w->geometry();
}

// Shown and, under a window manager, framed.
bool Settled(const QWidget* w) {
    return QTest::qWaitFor([w] { return w->isVisible() && (!FramesExpected() || Framed(w)); });
}

// A window manager gives a hidden window back unframed a moment later, as a
// player's next opening finds it.
void AwaitUnframed(const QWidget* w) {
    if (FramesExpected()) (void)QTest::qWaitFor([w] { return !Framed(w); }, 2000);
}

bool OnScreen(const QWidget* w) {
    return w->screen()->geometry().contains(w->frameGeometry());
}

// Minimises a tool window as its title bar's button does; true when it goes
// down. A window manager takes the main window down with it, as the tool
// windows are transient for it.
bool Minimised(QWidget* tool) {
    // A window just opened has asked to be activated; a window manager that
    // gets to that request only after the minimising would show it again.
    (void)QTest::qWaitForWindowActive(tool, 2000);
    tool->showMinimized();
    return QTest::qWaitFor([tool] { return tool->isMinimized(); });
}

// Moves the frame as a player dragging the title bar does, and waits for it
// to get there.
bool MoveFrame(QWidget* window, QPoint to) {
    window->move(to);
    return QTest::qWaitFor([&] { return window->frameGeometry().topLeft() == to; });
}

int Marked(const Game& g, const PanelTable& t) {
    int n = 0;
    for (int r = 0; r < TestView(g).settings.Py; ++r)
        for (int c = 0; c < TestView(g).settings.Px; ++c)
            n += t(r, c) != 0;
    return n;
}

// Carries a panel home: a known one to its own cell, a blind one without a
// face yet to a free cell of the picture's blind panels.
bool MovePanelHome(FormMain& w) {
    if (MoveOnePanelHome(w)) return true;
    const Game& g = w.game();
    for (int r = 0; r < TestView(g).geo.BoardRows; ++r)
        for (int c = 0; c < TestView(g).geo.BoardCols; ++c) {
            const BoardCell cell = TestView(g).board(r, c);
            if (cell.isEmpty() || cell.srcCol >= 0) continue;
            for (int pr = 0; pr < TestView(g).settings.Py; ++pr)
                for (int pc = 0; pc < TestView(g).settings.Px; ++pc) {
                    const int hc = TestView(g).geo.HomeCol + pc, hr = TestView(g).geo.HomeRow + pr;
                    if (TestView(g).settings.BlindTable(pr, pc) == 0 || !TestView(g).board(hr, hc).isEmpty())
                        continue;
                    QTest::mousePress(w.pict(), Qt::LeftButton, {}, CellCentre(g, c, r));
                    QTest::mouseMove(w.pict(), CellCentre(g, hc, hr));
                    QTest::mouseRelease(w.pict(), Qt::LeftButton, {}, CellCentre(g, hc, hr));
                    return true;
                }
        }
    return false;
}

// How many controls shown in the window answer to this access key: labels
// that name a control, buttons and check boxes, and tabs.
int KeyHolders(const QWidget& window, const QKeySequence& key) {
    int holders = 0;
    for (const QLabel* label : window.findChildren<QLabel*>())
        holders += label->buddy() && label->isVisible() && label->isEnabled() &&
                   QKeySequence::mnemonic(label->text()) == key;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        holders +=
            button->isVisible() && button->isEnabled() && QKeySequence::mnemonic(button->text()) == key;
    for (const QTabBar* tabs : window.findChildren<QTabBar*>())
        for (int i = 0; i < tabs->count(); ++i)
            holders += tabs->isVisible() && QKeySequence::mnemonic(tabs->tabText(i)) == key;
    return holders;
}

// Presses the access key of every label shown in the window, as the player
// would, and notes each label pressed. A key may change no setting, no table
// and no mode, nor close the window; the focus goes to the label's control
// unless another control shown holds the same key. What went otherwise is
// added to problems.
QStringList PressLabelKeys(QWidget& window, const Game& g, QStringList& problems) {
    QStringList pressed;
    window.activateWindow();
    const bool focused = QTest::qWaitFor(
        [&] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == &window; });
    if (!focused) {
        problems << window.objectName() + " never took the focus";
        return pressed;
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const QKeySequence key = QKeySequence::mnemonic(label->text());
        if (key.isEmpty() || !label->isVisible() || !label->isEnabled()) continue;
        pressed << label->objectName();
        const PuzzleSettings settings = TestView(g).settings;
        const GameMode mode = g.mode();
        QTest::keyClick(QApplication::focusWidget(), key[0].key(), key[0].keyboardModifiers());
        // Longer than a button's animated click takes to go off.
        QTest::qWait(250);
        const QString name = window.objectName() + "." + label->objectName() + " " + key.toString();
        if (!(TestView(g).settings == settings)) problems << name + " changed the puzzle";
        if (g.mode() != mode) problems << name + " changed the mode";
        if (!window.isVisible()) problems << name + " closed the window";
        if (label->buddy() && KeyHolders(window, key) == 1 && QApplication::focusWidget() != label->buddy())
            problems << name + " did not move the focus to " + label->buddy()->objectName();
    }
    return pressed;
}

} // namespace

// The editor and the puzzle menu on the real windows: a picture made into a
// puzzle with the mouse, saved, reopened, chosen in the menu and played; the
// access keys and lists as a player uses them; and the tool windows' places,
// frame included, which CTest checks once more under a window manager.
class TestEditorWindows : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
        QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    }
    void makeSaveReopenAndPlay();
    void editorControlsAtTheirPlaces();
    void titleBarCloseAndKeys();
    void labelAccessKeysOnlyMoveTheFocus();
    void otherFileChosenTwiceOpensTheDialogTwice();
    void editorComesBackWhereItWas();
    void statusLineAndTheTabBackFromTheMessageEditor();
    void messageEditorKeepsItsRectangle();
    void minimisedEditorsOpenAgainAtTheLeftEdge();
    void menuComesBackWhereItWas();
};

void TestEditorWindows::makeSaveReopenAndPlay() {
    WindowRig rig;
    Game& g = rig.g();
    rig.startEditing();
    QCoreApplication::processEvents();
    auto* form = rig.find<QWidget>("FormMake");
    QVERIFY(form && form->isVisible());
    QCOMPARE(form->windowTitle(), QStringLiteral("編集"));
    QCOMPARE(g.mode(), GameMode::Edit);
    QCOMPARE(rig.find<QLabel>("LbPx")->text(), QStringLiteral("5"));

    rig.click("CbPx2");
    QCOMPARE(TestView(g).settings.Px, 6);
    QCOMPARE(rig.find<QLabel>("LbPx")->text(), QStringLiteral("6"));

    rig.click("CbBlind");
    QCOMPARE(g.mode(), GameMode::EditBlind);
    QVERIFY(rig.find<QPushButton>("CbBlind")->isChecked());
    QTest::mouseClick(rig.w->pict(), Qt::LeftButton, {}, rig.panel(0, 0));
    QTest::mouseClick(rig.w->pict(), Qt::LeftButton, {}, rig.panel(5, 4));
    QCOMPARE(Marked(g, TestView(g).settings.BlindTable), 2);

    rig.click("CbConnect");
    QCOMPARE(g.mode(), GameMode::EditConnect);
    QVERIFY(!rig.find<QPushButton>("CbBlind")->isChecked());
    QTest::mousePress(rig.w->pict(), Qt::LeftButton, {}, rig.panel(2, 2));
    QTest::mouseMove(rig.w->pict(), rig.panel(3, 2));
    QTest::mouseMove(rig.w->pict(), rig.panel(3, 3));
    QTest::mouseRelease(rig.w->pict(), Qt::LeftButton, {}, rig.panel(3, 3));
    QCOMPARE(Marked(g, TestView(g).settings.ConnectTable), 3);

    rig.find<QTabWidget>("TabMake")->setCurrentIndex(1);
    QVERIFY(rig.find<QWidget>("Frames(1)")->isVisible());
    QVERIFY(!rig.find<QWidget>("Frames(0)")->isVisible());
    QCOMPARE(rig.find<QComboBox>("CmbBack")->count(), 5); // "", lawn, Stones, separator, その他
    rig.choose("CmbBack", "Stones");
    QCOMPARE(TestView(g).settings.Back, rig.appDir() + "Back/Stones.BMP");
    rig.choose("CmbBack", "lawn");
    QCOMPARE(TestView(g).settings.Back, rig.appDir() + "Back/lawn.bmp");
    QVERIFY(rig.find<QComboBox>("CmbBackMode")->isEnabled());
    rig.choose("CmbBackMode", "並べて表示");
    QCOMPARE(TestView(g).settings.BackMode, 3);
    // The board shows the new background beside the picture at once.
    QCOMPARE(QColor(TestView(g).pict.image().pixel(2, TestView(g).pict.height() - 3)), QColor(0, 160, 0));
    rig.click("CbBlind2");
    QCOMPARE(TestView(g).settings.BlindNo, 1);

    rig.find<QTabWidget>("TabMake")->setCurrentIndex(2);
    rig.choose("CmbBgm1", "stroll");
    QCOMPARE(TestView(g).settings.Bgm1, rig.appDir() + "Bgm1/stroll.mid");
    QVERIFY(rig.find<QPushButton>("CbBgm1")->isEnabled());

    rig.find<QTabWidget>("TabMake")->setCurrentIndex(3);
    const QString path = rig.appDir() + "TSN/made.tsn";
    rig.dialogs->answers = {ScriptedDialogs::file(path)};
    rig.click("CbSave");
    QCOMPARE(rig.boxes->shown.back().text, QStringLiteral("保存しました"));
    QCOMPARE(rig.w->windowTitle(), QStringLiteral("made.tsn - Tessarune"));
    const PuzzleSettings made = TestView(g).settings;

    // Closed by its title bar, the editor deals the puzzle as its close button does.
    QVERIFY(form->close());
    QCoreApplication::processEvents();
    QVERIFY(!form->isVisible());
    QCOMPARE(g.mode(), GameMode::Play);

    TestView(g).settings = PuzzleSettings();
    g.LoadPuzzleFile(path);
    QCOMPARE(TestView(g).settings, made);
    QCOMPARE(TestView(g).settings.Px, 6);
    QCOMPARE(TestView(g).settings.BlindTable(0, 0), std::int16_t(1));
    QCOMPARE(TestView(g).settings.BlindTable(4, 5), std::int16_t(1));
    QCOMPARE(TestView(g).settings.ConnectTable(2, 2), TestView(g).settings.ConnectTable(3, 3));
    QVERIFY(TestView(g).settings.ConnectTable(2, 2) > 0);
    QCOMPARE(TestView(g).settings.Back, rig.appDir() + "Back/lawn.bmp");
    QCOMPARE(TestView(g).settings.BackMode, 3);
    QCOMPARE(TestView(g).settings.BlindNo, 1);
    QCOMPARE(TestView(g).settings.Bgm1, rig.appDir() + "Bgm1/stroll.mid");
    QVERIFY(TestView(g).settings.EditAllowed);

    // The puzzle menu: choose the saved puzzle and play it.
    rig.w->setWindowTitle("Tessarune");
    QString status;
    QStringList entries;
    QTimer::singleShot(0, [&] {
        auto* menu = rig.find<QDialog>("FormMenu", "FormMenu");
        QVERIFY(menu && menu->isVisible());
        auto* list = rig.find<QListWidget>("LstMenu", "FormMenu");
        for (int i = 0; i < list->count(); ++i)
            entries << list->item(i)->text();
        QListWidgetItem* item = list->findItems("made", Qt::MatchExactly).value(0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        status = rig.find<QLabel>("LbStatus", "FormMenu")->text();
        QTest::mouseClick(rig.find<QPushButton>("CbRun", "FormMenu"), Qt::LeftButton);
    });
    g.MenuMain("Open");
    QCOMPARE(entries, QStringList{"made"});
    QCOMPARE(status, QString::fromUtf16(u"ピース\u3000\u3000:6 x 5\n完成図表示:なし\nパネル結合:する\n"
                                        u"メッセージ:なし\n編集\u3000\u3000\u3000:可"));
    QVERIFY(!rig.find<QDialog>("FormMenu", "FormMenu")->isVisible());
    QCOMPARE(rig.w->windowTitle(), QStringLiteral("made.tsn - Tessarune"));
    QCOMPARE(g.mode(), GameMode::Play);
    for (int moves = 0; g.mode() == GameMode::Play && moves < 60; ++moves)
        QVERIFY(MovePanelHome(*rig.w));
    QCOMPARE(g.mode(), GameMode::Cleared);
}

// Every control by its name, at its place in twips turned into pixels.
void TestEditorWindows::editorControlsAtTheirPlaces() {
    WindowRig rig;
    rig.startEditing();
    QCoreApplication::processEvents();
    const Game& g = rig.g();
    const int tx = g.windowSizer().twipsPerPixelX(), ty = g.windowSizer().twipsPerPixelY();
    const auto px = [&](int l, int t, int w, int h) { return QRect(l / tx, t / ty, w / tx, h / ty); };
    QCOMPARE(rig.find<QWidget>("CbPx1")->geometry(), px(600, 120, 495, 255));
    QCOMPARE(rig.find<QWidget>("LbFC2")->geometry(), px(1320, 1560, 615, 255));
    QCOMPARE(rig.find<QWidget>("CmbWave")->geometry(), px(0, 1440, 1935, 300));
    QCOMPARE(rig.find<QWidget>("CbSave2")->geometry(), px(0, 1800, 1935, 375));
    QCOMPARE(rig.find<QWidget>("Frames(2)")->geometry(), px(240, 720, 1935, 2295));
    // The close button spans the tab strip, which the tabs may have widened.
    const QRect run = rig.find<QWidget>("CbRun")->geometry();
    QCOMPARE(run.topLeft(), px(120, 3240, 2175, 495).topLeft());
    QCOMPARE(run.height(), 495 / ty);
    QCOMPARE(run.width(), rig.find<QWidget>("TabMake")->width());
    // The BGM tab's captions are as wide as their lists, so that their colons show.
    QCOMPARE(rig.find<QWidget>("LbBgm1")->geometry(), px(0, 30, 1575, 255));
    QCOMPARE(rig.find<QWidget>("LbBgm2")->geometry(), px(0, 600, 1575, 255));
    QCOMPARE(rig.find<QWidget>("LbWave")->geometry(), px(0, 1200, 1935, 255));
    QCOMPARE(rig.find<QWidget>("PicBlind")->geometry(), px(1200, 1920, 375, 375));
    for (const char* name :
         {"LbPxTitle",   "CbPx2",      "LbPx",    "LbPyTitle",  "CbPy1",   "LbPy",     "CbPy2",
          "CkView",      "CkJoint",    "CbBlind", "CbConnect",  "LbBack",  "CmbBack",  "LbBackMode",
          "CmbBackMode", "LbFC1Title", "LbFC1",   "LbFC2Title", "Label1",  "CbBlind1", "CbBlind2",
          "LbBgm1",      "CmbBgm1",    "CbBgm1",  "LbBgm2",     "CmbBgm2", "CbBgm2",   "LbWave",
          "CkText",      "CbText",     "CbNew",   "CbSave"})
        QVERIFY2(rig.find<QWidget>(name), name);
    // The window is as wide as the tab strip with 120 twips each side.
    auto* form = rig.find<QWidget>("FormMake");
    const QRect tabs = rig.find<QWidget>("TabMake")->geometry();
    QCOMPARE(form->width(), tabs.width() + 240 / tx);
    QCOMPARE(tabs.topLeft(), QPoint(120 / tx, 120 / ty));
    // The blind face: the strip's face scaled to 21 x 21 at the surface's corner.
    rig.find<QTabWidget>("TabMake")->setCurrentIndex(1);
    QWidget* face = rig.find<QWidget>("PicBlind");
    QTRY_VERIFY(!face->grab().isNull());
    const QImage shown = face->grab().toImage();
    const QColor middle = shown.pixelColor(10, 10), strip = TestView(g).imgBlind.pixelColor(15, 15);
    QVERIFY2(qAbs(middle.red() - strip.red()) + qAbs(middle.green() - strip.green()) +
                     qAbs(middle.blue() - strip.blue()) <
                 90,
             qPrintable(middle.name() + " " + strip.name()));
}

void TestEditorWindows::titleBarCloseAndKeys() {
    WindowRig rig;
    Game& g = rig.g();
    rig.startEditing();
    QCoreApplication::processEvents();
    auto* form = rig.find<QWidget>("FormMake");
    form->move(33, 44);
    QTest::keyClick(form, Qt::Key_Escape);
    QCOMPARE(g.mode(), GameMode::Play);
    QVERIFY(!form->isVisible());
    QCOMPARE(g.editor().windowPlace().left(),
             form->frameGeometry().left() * g.windowSizer().twipsPerPixelX());
    g.MakeMain("Open");
    QVERIFY(form->isVisible());
    QCOMPARE(form->frameGeometry().topLeft(), QPoint(33, 44));
    QCOMPARE(rig.find<QTabWidget>("TabMake")->currentIndex(), 0);

    // The menu: Esc presses its close button and remembers the place.
    WriteFile(rig.appDir() + "TSN/one.tsn",
              PuzzleBytes(rig.appDir(), PuzzleSettings(), BmpBytes(40, 40, Qt::red)));
    g.MakeMain("Run");
    QTimer::singleShot(0, [&] {
        auto* menu = rig.find<QDialog>("FormMenu", "FormMenu");
        menu->move(50, 60);
        QTest::keyClick(rig.find<QListWidget>("LstMenu", "FormMenu"), Qt::Key_Escape);
    });
    g.MenuMain("Open");
    QCOMPARE(g.menu().windowPlace().left(), 50 * g.windowSizer().twipsPerPixelX());
    QCOMPARE(g.mode(), GameMode::Play);
    // Enter presses the run button.
    QTimer::singleShot(
        0, [&] { QTest::keyClick(rig.find<QListWidget>("LstMenu", "FormMenu"), Qt::Key_Return); });
    g.MenuMain("Open");
    QCOMPARE(rig.w->windowTitle(), QStringLiteral("one.tsn - Tessarune"));
}

// Alt and a label's key, on every tab of the editor, in the message editor
// and in the puzzle menu, with blind and joined panels marked that a grid
// change would clear.
void TestEditorWindows::labelAccessKeysOnlyMoveTheFocus() {
    WindowRig rig;
    Game& g = rig.g();
    WriteFile(rig.appDir() + "TSN/one.tsn",
              PuzzleBytes(rig.appDir(), PuzzleSettings(), BmpBytes(40, 40, Qt::red)));
    rig.startEditing();
    QCoreApplication::processEvents();
    auto* form = rig.find<QWidget>("FormMake");
    auto* tabs = rig.find<QTabWidget>("TabMake");
    // A background, so that the caption of its layout is enabled.
    tabs->setCurrentIndex(1);
    rig.choose("CmbBack", "lawn");
    TestView(g).settings.BlindTable(1, 1) = 1;
    TestView(g).settings.ConnectTable(2, 2) = 1;
    TestView(g).settings.ConnectTable(2, 3) = 1;

    QStringList problems, pressed;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        pressed += PressLabelKeys(*form, g, problems);
    }
    QCOMPARE(pressed,
             (QStringList{"LbPxTitle", "LbPyTitle", "LbBack", "LbBackMode", "LbBgm1", "LbBgm2", "LbWave"}));

    QVERIFY(rig.openMessageEditor());
    auto* text = rig.find<QWidget>("FormText", "FormText");
    pressed = PressLabelKeys(*text, g, problems);
    QCOMPARE(pressed, (QStringList{"LbPos1", "LbPos2", "LbPattern"}));
    QTest::mouseClick(rig.find<QPushButton>("CbClose", "FormText"), Qt::LeftButton);
    rig.click("CbRun");
    QCOMPARE(g.mode(), GameMode::Play);

    // The menu has no label with an access key; were one added, it is pressed too.
    QTimer::singleShot(0, [&] {
        auto* menu = rig.find<QDialog>("FormMenu", "FormMenu");
        pressed = PressLabelKeys(*menu, g, problems);
        QTest::keyClick(rig.find<QListWidget>("LstMenu", "FormMenu"), Qt::Key_Escape);
    });
    g.MenuMain("Open");
    QCOMPARE(pressed, QStringList());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

// "その他" opens its dialog each time it is chosen, also when the list shows
// it already: after an outside file was taken, and after a cancel.
void TestEditorWindows::otherFileChosenTwiceOpensTheDialogTwice() {
    WindowRig rig;
    Game& g = rig.g();
    rig.startEditing();
    QCoreApplication::processEvents();
    const auto dialogs = [&] { return int(rig.dialogs->shown.size()); };

    rig.find<QTabWidget>("TabMake")->setCurrentIndex(1);
    const QString outside = rig.appDir() + "photo.bmp";
    rig.dialogs->answers = {ScriptedDialogs::file(outside)};
    rig.choose("CmbBack", "その他");
    QCOMPARE(dialogs(), 1);
    QCOMPARE(TestView(g).settings.Back, outside);
    rig.choose("CmbBack", "その他");
    QCOMPARE(dialogs(), 2);
    QCOMPARE(TestView(g).settings.Back, outside); // cancelled: a file outside the folder stays
    rig.choose("CmbBack", "その他");
    QCOMPARE(dialogs(), 3);

    // Cancelled with no tune set, the list stays on "その他" and the setting empty.
    rig.find<QTabWidget>("TabMake")->setCurrentIndex(2);
    rig.choose("CmbBgm1", "その他");
    QCOMPARE(dialogs(), 4);
    QCOMPARE(TestView(g).settings.Bgm1, QString());
    rig.choose("CmbBgm1", "その他");
    QCOMPARE(dialogs(), 5);
    for (const ScriptedDialogs::Shown& shown : rig.dialogs->shown)
        QCOMPARE(shown.shape, QStringLiteral("open"));
}

// The places of the tool windows mean their frames. Each window opened,
// moved, closed and opened again comes back with its frame where it was and
// wholly on screen, however often.
void TestEditorWindows::editorComesBackWhereItWas() {
    WindowRig rig;
    rig.startEditing();
    auto* editor = rig.find<QWidget>("FormMake");
    QVERIFY(Settled(editor));
    if (FramesExpected()) QVERIFY(Framed(rig.w.get()));
    QVERIFY(OnScreen(editor));
    for (const QPoint place : {QPoint(40, 30), QPoint(300, 200), QPoint(0, 0), QPoint(300, 200)}) {
        QVERIFY(MoveFrame(editor, place));
        rig.click("CbRun");
        QCOMPARE(rig.g().mode(), GameMode::Play);
        QVERIFY(!editor->isVisible());
        AwaitUnframed(editor);
        rig.g().MakeMain("Open");
        QVERIFY(Settled(editor));
        QTRY_COMPARE(editor->frameGeometry().topLeft(), place);
        QVERIFY(OnScreen(editor));
    }
}

// The editor keeps its own size while there is nothing to tell; a grid
// change that let go of marked panels grows it by a status line under the
// close button, which holds the whole note in either language, and the next
// step takes the line away again. The message editor, closed, brings the
// editor back on the tab it was opened from.
void TestEditorWindows::statusLineAndTheTabBackFromTheMessageEditor() {
    WindowRig rig;
    Game& g = rig.g();
    rig.startEditing();
    QCoreApplication::processEvents();
    auto* status = rig.find<QLabel>("LbStatus");
    auto* editor = rig.find<QWidget>("FormMake");
    const QRect run = rig.find<QWidget>("CbRun")->geometry();
    const int plain = editor->height();
    QVERIFY(!status->isVisible());
    QCOMPARE(plain, (3240 + 495 + 120) / g.windowSizer().twipsPerPixelY());
    rig.click("CbBlind");
    QTest::mouseClick(rig.w->pict(), Qt::LeftButton, {}, rig.panel(1, 1));
    for (const Language language : {Language::Japanese, Language::English}) {
        const InterfaceLanguage speaking(language);
        rig.click("CbPx2");
        QVERIFY(status->isVisible());
        QCOMPARE(status->x(), run.x());
        QCOMPARE(status->width(), run.width());
        QVERIFY(status->y() > run.bottom());
        QVERIFY(status->geometry().bottom() < editor->height());
        QVERIFY(status->text().startsWith(language == Language::Japanese ? "パネル数" : "The number"));
        QVERIFY2(status->heightForWidth(status->width()) <= status->height(), qPrintable(status->text()));
        g.MakeMain("Undo");
        QCOMPARE(status->text(), QString());
        QVERIFY(!status->isVisible());
        QCOMPARE(editor->height(), plain);
    }

    QVERIFY(rig.openMessageEditor());
    QTest::mouseClick(rig.find<QPushButton>("CbClose", "FormText"), Qt::LeftButton);
    QCOMPARE(g.mode(), GameMode::Edit);
    QCOMPARE(rig.find<QTabWidget>("TabMake")->currentIndex(), 3);
    QVERIFY(rig.find<QWidget>("Frames(3)")->isVisible());
    QVERIFY(!rig.find<QWidget>("Frames(0)")->isVisible());
}

// The message editor's remembered size is its outer size too; it first opens
// at its smallest, and springs back to it.
void TestEditorWindows::messageEditorKeepsItsRectangle() {
    WindowRig rig;
    rig.startEditing();
    QVERIFY(Settled(rig.find<QWidget>("FormMake")));
    QVERIFY(rig.openMessageEditor());
    auto* text = rig.find<QWidget>("FormText", "FormText");
    QVERIFY(Settled(text));
    const QSize smallest(4800 / rig.g().windowSizer().twipsPerPixelX(),
                         3840 / rig.g().windowSizer().twipsPerPixelY());
    QTRY_COMPARE(text->frameGeometry().size(), smallest);
    QVERIFY(OnScreen(text));

    for (const QRect outer : {QRect(60, 50, 400, 300), QRect(400, 0, 350, 280), QRect(60, 50, 400, 300)}) {
        QVERIFY(MoveFrame(text, outer.topLeft()));
        text->resize(outer.size() - (text->frameGeometry().size() - text->size()));
        QTRY_COMPARE(text->frameGeometry(), outer);
        QTest::mouseClick(rig.find<QPushButton>("CbClose", "FormText"), Qt::LeftButton);
        QCOMPARE(rig.g().mode(), GameMode::Edit);
        QVERIFY(!text->isVisible());
        AwaitUnframed(text);
        QVERIFY(rig.openMessageEditor());
        QVERIFY(Settled(text));
        QTRY_COMPARE(text->frameGeometry(), outer);
        QVERIFY(OnScreen(text));
    }

    text->resize(100, 80);
    QTRY_COMPARE(text->frameGeometry().size(), smallest);
}

// Closed while minimised, an editor opens again in its normal state at the
// screen's left edge and the top it was last closed at.
void TestEditorWindows::minimisedEditorsOpenAgainAtTheLeftEdge() {
    WindowRig rig;
    Game& g = rig.g();
    rig.startEditing();
    auto* editor = rig.find<QWidget>("FormMake");
    QVERIFY(Settled(editor));
    QVERIFY(MoveFrame(editor, QPoint(100, 120)));
    QVERIFY(Minimised(editor));
    // Kept on the screen: the first top came from the main window's place.
    const int screenTop = rig.w->screen()->availableGeometry().top();
    const int editorTop =
        std::max(screenTop, g.editor().windowPlace().top() / g.windowSizer().twipsPerPixelY());
    g.MakeMain("Run");
    QCOMPARE(g.editor().windowPlace().left(), -1);
    g.MakeMain("Open");
    QVERIFY(Settled(editor));
    QVERIFY(!editor->isMinimized());
    QTRY_COMPARE(editor->frameGeometry().topLeft(), QPoint(0, editorTop));

    QVERIFY(rig.openMessageEditor());
    auto* text = rig.find<QWidget>("FormText", "FormText");
    QVERIFY(Settled(text));
    QVERIFY(MoveFrame(text, QPoint(200, 90)));
    QVERIFY(Minimised(text));
    const int textTop =
        std::max(screenTop, g.messageEditor().windowPlace().top() / g.windowSizer().twipsPerPixelY());
    g.TextMain("Make");
    QCOMPARE(g.messageEditor().windowPlace().left(), -1);
    QVERIFY(rig.openMessageEditor());
    QVERIFY(Settled(text));
    QVERIFY(!text->isMinimized());
    QTRY_COMPARE(text->frameGeometry().topLeft(), QPoint(0, textTop));
    QVERIFY(OnScreen(text));
}

void TestEditorWindows::menuComesBackWhereItWas() {
    WindowRig rig;
    WriteFile(rig.appDir() + "TSN/one.tsn",
              PuzzleBytes(rig.appDir(), PuzzleSettings(), BmpBytes(40, 40, Qt::red)));
    rig.w->startUp({});
    for (const QPoint place : {QPoint(70, 60), QPoint(10, 300)}) {
        bool moved = false;
        QTimer::singleShot(0, [&] {
            auto* menu = rig.find<QDialog>("FormMenu", "FormMenu");
            moved = Settled(menu) && MoveFrame(menu, place);
            QTest::keyClick(rig.find<QListWidget>("LstMenu", "FormMenu"), Qt::Key_Escape);
        });
        rig.g().MenuMain("Open");
        QVERIFY(moved);
        AwaitUnframed(rig.find<QDialog>("FormMenu", "FormMenu"));
        QRect shown;
        QTimer::singleShot(0, [&] {
            auto* menu = rig.find<QDialog>("FormMenu", "FormMenu");
            if (Settled(menu))
                (void)QTest::qWaitFor([&] { return menu->frameGeometry().topLeft() == place; });
            shown = menu->frameGeometry();
            QTest::keyClick(rig.find<QListWidget>("LstMenu", "FormMenu"), Qt::Key_Escape);
        });
        rig.g().MenuMain("Open");
        QCOMPARE(shown.topLeft(), place);
        QVERIFY(rig.w->screen()->geometry().contains(shown));
    }
}

QTEST_MAIN(TestEditorWindows)
#include "test_editor_windows.moc"

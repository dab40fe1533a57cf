#include "../support/FakePorts.h"
#include "../support/PuzzleFiles.h"
#include "../support/WindowDriving.h"
#include "app/FormMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tess;
using namespace tess::test;

namespace {

// The real main window over a program folder with a background picture and a
// tune in its media folders; boxes and dialogs are answered by the test.
struct WindowRig {
    QTemporaryDir dir;
    RecordingBoxes* boxes = new RecordingBoxes;
    ScriptedDialogs* dialogs = new ScriptedDialogs;
    std::unique_ptr<FormMain> w;

    WindowRig() {
        QDir().mkpath(appDir() + "Back");
        QDir().mkpath(appDir() + "Bgm1");
        QDir().mkpath(appDir() + "TSN");
        WriteFile(appDir() + "Back/lawn.bmp", BmpBytes(64, 64, QColor(0, 160, 0)));
        WriteFile(appDir() + "Back/Stones.BMP", BmpBytes(64, 64, Qt::gray));
        // One of the program's own tunes.
        QFile::copy(qEnvironmentVariable("TESS_PROGRAM_DIR") + "/Bgm1/stroll.mid",
                    appDir() + "Bgm1/stroll.mid");
        WriteFile(appDir() + "photo.bmp", BmpBytes(200, 150, QColor(200, 120, 40)));
        w = std::make_unique<FormMain>(appDir(), std::unique_ptr<MessageBoxes>(boxes), 11,
                                       std::unique_ptr<DialogPort>(dialogs));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    QString appDir() const { return dir.path() + QLatin1Char('/'); }
    Game& g() { return w->game(); }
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
        return QPoint(game.geo.PictureLeft + col * game.geo.CellW + game.geo.CellW / 2,
                      game.geo.PictureTop + row * game.geo.CellH + game.geo.CellH / 2);
    }
    void choose(const QString& list, const QString& entry) {
        auto* combo = find<QComboBox>(list);
        combo->setCurrentIndex(combo->findText(entry));
        QCoreApplication::processEvents();
    }
};

int Marked(const Game& g, const PanelTable& t) {
    int n = 0;
    for (int r = 0; r < g.settings.Py; ++r)
        for (int c = 0; c < g.settings.Px; ++c)
            n += t(r, c) != 0;
    return n;
}

// Carries a panel home: a known one to its own cell, a blind one without a
// face yet to a free cell of the picture's blind panels.
bool MovePanelHome(FormMain& w) {
    if (MoveOnePanelHome(w)) return true;
    const Game& g = w.game();
    for (int r = 0; r < g.geo.BoardRows; ++r)
        for (int c = 0; c < g.geo.BoardCols; ++c) {
            const BoardCell cell = g.board(r, c);
            if (cell.isEmpty() || cell.srcCol >= 0) continue;
            for (int pr = 0; pr < g.settings.Py; ++pr)
                for (int pc = 0; pc < g.settings.Px; ++pc) {
                    const int hc = g.geo.HomeCol + pc, hr = g.geo.HomeRow + pr;
                    if (g.settings.BlindTable(pr, pc) == 0 || !g.board(hr, hc).isEmpty()) continue;
                    QTest::mousePress(w.pict(), Qt::LeftButton, {}, CellCentre(g, c, r));
                    QTest::mouseMove(w.pict(), CellCentre(g, hc, hr));
                    QTest::mouseRelease(w.pict(), Qt::LeftButton, {}, CellCentre(g, hc, hr));
                    return true;
                }
        }
    return false;
}

} // namespace

// The editor and the puzzle menu on the real windows: a picture made into a
// puzzle with the mouse, saved, reopened, chosen in the menu and played.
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
};

void TestEditorWindows::makeSaveReopenAndPlay() {
    WindowRig rig;
    Game& g = rig.g();
    rig.w->startUp({rig.appDir() + "photo.bmp"});
    QCoreApplication::processEvents();
    auto* form = rig.find<QWidget>("FormMake");
    QVERIFY(form && form->isVisible());
    QCOMPARE(form->windowTitle(), QStringLiteral("編集"));
    QCOMPARE(g.Mode, GameMode::Edit);
    QCOMPARE(rig.find<QLabel>("LbPx")->text(), QStringLiteral("5"));

    rig.click("CbPx2");
    QCOMPARE(g.settings.Px, 6);
    QCOMPARE(rig.find<QLabel>("LbPx")->text(), QStringLiteral("6"));

    rig.click("CbBlind");
    QCOMPARE(g.Mode, GameMode::EditBlind);
    QVERIFY(rig.find<QPushButton>("CbBlind")->isChecked());
    QTest::mouseClick(rig.w->pict(), Qt::LeftButton, {}, rig.panel(0, 0));
    QTest::mouseClick(rig.w->pict(), Qt::LeftButton, {}, rig.panel(5, 4));
    QCOMPARE(Marked(g, g.settings.BlindTable), 2);

    rig.click("CbConnect");
    QCOMPARE(g.Mode, GameMode::EditConnect);
    QVERIFY(!rig.find<QPushButton>("CbBlind")->isChecked());
    QTest::mousePress(rig.w->pict(), Qt::LeftButton, {}, rig.panel(2, 2));
    QTest::mouseMove(rig.w->pict(), rig.panel(3, 2));
    QTest::mouseMove(rig.w->pict(), rig.panel(3, 3));
    QTest::mouseRelease(rig.w->pict(), Qt::LeftButton, {}, rig.panel(3, 3));
    QCOMPARE(Marked(g, g.settings.ConnectTable), 3);

    rig.find<QTabWidget>("TabMake")->setCurrentIndex(1);
    QVERIFY(rig.find<QWidget>("Frames(1)")->isVisible());
    QVERIFY(!rig.find<QWidget>("Frames(0)")->isVisible());
    QCOMPARE(rig.find<QComboBox>("CmbBack")->count(), 5); // "", lawn, Stones, separator, その他
    rig.choose("CmbBack", "Stones");
    QCOMPARE(g.settings.Back, rig.appDir() + "Back/Stones.BMP");
    rig.choose("CmbBack", "lawn");
    QCOMPARE(g.settings.Back, rig.appDir() + "Back/lawn.bmp");
    QVERIFY(rig.find<QComboBox>("CmbBackMode")->isEnabled());
    rig.choose("CmbBackMode", "並べて表示");
    QCOMPARE(g.settings.BackMode, 3);
    // The board shows the new background beside the picture at once.
    QCOMPARE(QColor(g.Pict.image().pixel(2, g.Pict.height() - 3)), QColor(0, 160, 0));
    rig.click("CbBlind2");
    QCOMPARE(g.settings.BlindNo, 1);

    rig.find<QTabWidget>("TabMake")->setCurrentIndex(2);
    rig.choose("CmbBgm1", "stroll");
    QCOMPARE(g.settings.Bgm1, rig.appDir() + "Bgm1/stroll.mid");
    QVERIFY(rig.find<QPushButton>("CbBgm1")->isEnabled());

    rig.find<QTabWidget>("TabMake")->setCurrentIndex(3);
    const QString path = rig.appDir() + "TSN/made.tsn";
    rig.dialogs->answers = {ScriptedDialogs::File(path)};
    rig.click("CbSave");
    QCOMPARE(rig.boxes->shown.back().text, QStringLiteral("保存しました"));
    QCOMPARE(rig.w->windowTitle(), QStringLiteral("made.tsn - Tessarune"));
    const PuzzleSettings made = g.settings;

    // Closed by its title bar, the editor deals the puzzle as its close button does.
    QVERIFY(form->close());
    QCoreApplication::processEvents();
    QVERIFY(!form->isVisible());
    QCOMPARE(g.Mode, GameMode::Play);

    g.settings = PuzzleSettings();
    g.LoadPuzzleFile(path);
    QCOMPARE(g.settings, made);
    QCOMPARE(g.settings.Px, 6);
    QCOMPARE(g.settings.BlindTable(0, 0), std::int16_t(1));
    QCOMPARE(g.settings.BlindTable(4, 5), std::int16_t(1));
    QCOMPARE(g.settings.ConnectTable(2, 2), g.settings.ConnectTable(3, 3));
    QVERIFY(g.settings.ConnectTable(2, 2) > 0);
    QCOMPARE(g.settings.Back, rig.appDir() + "Back/lawn.bmp");
    QCOMPARE(g.settings.BackMode, 3);
    QCOMPARE(g.settings.BlindNo, 1);
    QCOMPARE(g.settings.Bgm1, rig.appDir() + "Bgm1/stroll.mid");
    QVERIFY(g.settings.EditAllowed);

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
    QCOMPARE(g.Mode, GameMode::Play);
    for (int moves = 0; g.Mode == GameMode::Play && moves < 60; ++moves)
        QVERIFY(MovePanelHome(*rig.w));
    QCOMPARE(g.Mode, GameMode::Cleared);
}

// Every control by its name, at its place in twips turned into pixels.
void TestEditorWindows::editorControlsAtTheirPlaces() {
    WindowRig rig;
    rig.w->startUp({rig.appDir() + "photo.bmp"});
    QCoreApplication::processEvents();
    const Game& g = rig.g();
    const int tx = g.TwipsPerPixelX, ty = g.TwipsPerPixelY;
    const auto px = [&](int l, int t, int w, int h) { return QRect(l / tx, t / ty, w / tx, h / ty); };
    QCOMPARE(rig.find<QWidget>("CbPx1")->geometry(), px(600, 120, 495, 255));
    QCOMPARE(rig.find<QWidget>("LbFC2")->geometry(), px(1320, 1560, 615, 255));
    QCOMPARE(rig.find<QWidget>("CmbWave")->geometry(), px(0, 1440, 1935, 300));
    QCOMPARE(rig.find<QWidget>("CbSave2")->geometry(), px(0, 1800, 1935, 375));
    QCOMPARE(rig.find<QWidget>("Frames(2)")->geometry(), px(240, 720, 1935, 2295));
    QCOMPARE(rig.find<QWidget>("CbRun")->geometry(), px(120, 3240, 2175, 495));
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
    const QColor middle = shown.pixelColor(10, 10), strip = g.ImgBlind.pixelColor(15, 15);
    QVERIFY2(qAbs(middle.red() - strip.red()) + qAbs(middle.green() - strip.green()) +
                     qAbs(middle.blue() - strip.blue()) <
                 90,
             qPrintable(middle.name() + " " + strip.name()));
}

void TestEditorWindows::titleBarCloseAndKeys() {
    WindowRig rig;
    Game& g = rig.g();
    rig.w->startUp({rig.appDir() + "photo.bmp"});
    QCoreApplication::processEvents();
    auto* form = rig.find<QWidget>("FormMake");
    form->move(33, 44);
    QTest::keyClick(form, Qt::Key_Escape);
    QCOMPARE(g.Mode, GameMode::Play);
    QVERIFY(!form->isVisible());
    QCOMPARE(g.editor().EditorLeft, form->frameGeometry().left() * g.TwipsPerPixelX);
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
    QCOMPARE(g.menu().MenuLeft, 50 * g.TwipsPerPixelX);
    QCOMPARE(g.Mode, GameMode::Play);
    // Enter presses the run button.
    QTimer::singleShot(
        0, [&] { QTest::keyClick(rig.find<QListWidget>("LstMenu", "FormMenu"), Qt::Key_Return); });
    g.MenuMain("Open");
    QCOMPARE(rig.w->windowTitle(), QStringLiteral("one.tsn - Tessarune"));
}

QTEST_MAIN(TestEditorWindows)
#include "test_editor_windows.moc"

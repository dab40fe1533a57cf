#pragma once

#include "app/FormMain.h"
#include "app/QtHelp.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"
#include "tests/support/PuzzleFiles.h"

#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace tess::test {

// The help file in the game's own window, a real window of the main
// window's. Each file asked for is recorded too.
class ViewerHelp : public HelpPort {
  public:
    QWidget* parent = nullptr;
    QStringList shown;
    void showHelp(const QString& path) override {
        shown.push_back(path);
        if (!help_) help_ = std::make_unique<QtHelp>(parent);
        help_->showHelp(path);
    }

  private:
    std::unique_ptr<QtHelp> help_;
};

// The real main window over a program folder holding one picture, with its
// boxes and dialogs answered by the test and its help in the game's viewer,
// and a way to open each of its tool windows. A test that needs more of the
// window derives its own rig from this one.
struct MainWindowRig {
    QTemporaryDir dir;
    RecordingBoxes* boxes = new RecordingBoxes;
    ScriptedDialogs* dialogs = new ScriptedDialogs;
    ViewerHelp* help = new ViewerHelp;
    std::unique_ptr<FormMain> w;

    // choices: the player's choices the window starts with; the real
    // settings file when none. seed: the deals' random numbers.
    explicit MainWindowRig(std::unique_ptr<PlayerChoices> choices = nullptr, std::uint64_t seed = 11) {
        WriteFile(appDir() + "photo.bmp", BmpBytes(200, 150, QColor(200, 120, 40)));
        w = std::make_unique<FormMain>(appDir(), std::unique_ptr<MessageBoxes>(boxes), seed,
                                       std::unique_ptr<DialogPort>(dialogs), std::unique_ptr<HelpPort>(help),
                                       std::move(choices));
        help->parent = w.get();
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get())) qWarning("the main window never showed");
    }
    QString appDir() const { return dir.path() + QLatin1Char('/'); }
    Game& g() { return w->game(); }

    // A menu item by its name.
    QAction* item(const QString& name) const {
        for (const MenuTable& table : MenuLayout())
            if (QAction* a = w->menu(table.name)->findChild<QAction*>(name, Qt::FindDirectChildrenOnly))
                return a;
        return nullptr;
    }
    // The items of every menu and popup.
    QList<QAction*> items() const {
        QList<QAction*> all;
        for (const MenuTable& table : MenuLayout())
            for (const MenuRow& entry : table.items)
                if (entry.caption != QStringLiteral("-")) all << item(entry.name);
        return all;
    }
    // A window of the game's by its name: "FormText", "FormMake", "FormMenu"
    // or "HelpViewer".
    QWidget* window(const QString& name) const { return w->findChild<QWidget*>(name); }

    // Starts on the built-in picture, dealt.
    void startOnBuiltInPicture() {
        w->startUp({});
        QCoreApplication::processEvents();
    }
    // Starts on the picture, which opens the puzzle editor.
    void startEditing() { w->startUp({appDir() + "photo.bmp"}); }
    // Starts on the picture and deals it.
    void startPlaying() {
        startEditing();
        g().MakeMain(QStringLiteral("Run"));
    }
    // Makes a window the active window; false if it does not become it.
    static bool activate(QWidget* window) {
        window->activateWindow();
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    }
};

// The centre of a board cell on the board surface, in pixels.
inline QPoint CellCentre(const Game& g, int col, int row) {
    return QPoint(TestView(g).geo.BoardLeft + col * TestView(g).geo.CellW + TestView(g).geo.CellW / 2,
                  TestView(g).geo.BoardTop + row * TestView(g).geo.CellH + TestView(g).geo.CellH / 2);
}

// Carries one panel that is not yet at its home cell there, with its group,
// by pressing, moving and releasing the mouse on the real board surface.
inline bool MoveOnePanelHome(FormMain& w) {
    const Game& g = w.game();
    for (int r = 0; r < TestView(g).geo.BoardRows; ++r)
        for (int c = 0; c < TestView(g).geo.BoardCols; ++c) {
            const BoardCell cell = TestView(g).board(r, c);
            if (cell.isEmpty() || cell.srcCol < 0) continue;
            const int homeC = TestView(g).geo.HomeCol + cell.srcCol,
                      homeR = TestView(g).geo.HomeRow + cell.srcRow;
            if (homeC == c && homeR == r) continue;
            QTest::mousePress(w.pict(), Qt::LeftButton, {}, CellCentre(g, c, r));
            QTest::mouseMove(w.pict(), CellCentre(g, homeC, homeR));
            QTest::mouseRelease(w.pict(), Qt::LeftButton, {}, CellCentre(g, homeC, homeR));
            return true;
        }
    return false;
}

} // namespace tess::test

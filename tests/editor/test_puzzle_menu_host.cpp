#include "editor/PuzzleMenu.h"
#include "tests/support/FakeMenuWindow.h"
#include "tests/support/PuzzleFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace tess;
using namespace tess::test;

namespace {

// The puzzle menu's host without a game: it records what the menu asks of it
// and sends the menu's own commands straight back, as the game's dispatcher
// does when it is not busy. It shows that the menu needs nothing of the game
// but these operations.
class RecordingMenuHost final : public PuzzleMenuHost {
  public:
    explicit RecordingMenuHost(const QString& appDir) : appDir_(appDir) {}

    int twipsPerPixelX() const override { return 15; }
    int twipsPerPixelY() const override { return 15; }
    QPoint savedMainWindowPlace() const override { return QPoint(6000, 300); }
    BusyGuard holdBusy() override { return BusyGuard(busy); }
    bool showCommonDialog(DialogKind kind) override {
        calls << (kind == DialogKind::Tsn ? QStringLiteral("dialog of puzzles")
                                          : QStringLiteral("other dialog"));
        answer.fileName = dialogChoice;
        return !dialogChoice.isEmpty();
    }
    const DialogState& dialogAnswer() const override { return answer; }
    QString appDir() const override { return appDir_; }
    GameMode mode() const override { return mode_; }
    void setMode(GameMode mode) override {
        mode_ = mode;
        calls << QStringLiteral("mode %1").arg(int(mode));
    }
    void openDocument(const QString& path) override { calls << "open " + path; }
    void menuMain(const QString& command) override {
        if (busy.isSet()) {
            calls << "busy " + command;
            return;
        }
        calls << "menu " + command;
        menu->command(command);
    }
    void loadPuzzleFile(const QString& path) override { calls << "load " + path; }

    PuzzleMenu* menu = nullptr;
    BusyFlag busy;
    QString dialogChoice;
    DialogState answer;
    QStringList calls;

  private:
    QString appDir_;
    GameMode mode_ = GameMode::Play;
};

struct HostRig {
    QTemporaryDir dir;
    QString appDir = dir.path() + '/';
    RecordingMenuHost host{appDir};
    PuzzleMenu menu{host};
    FakeMenuWindow window;

    HostRig() {
        host.menu = &menu;
        QDir().mkpath(appDir + "TSN");
        PuzzleSettings s;
        s.Px = 4;
        s.Py = 3;
        QVERIFY(WriteFile(appDir + "TSN/Boat.tsn", PuzzleBytes(appDir, s, BmpBytes(40, 30, Qt::blue))));
        menu.command("Init");
    }
};

} // namespace

// The puzzle menu driven through a host of the test's own, with the fake
// window and without any window.
class TestPuzzleMenuHost : public QObject {
    Q_OBJECT
  private slots:
    void runAsksTheHostToLoadTheChosenPuzzle() {
        HostRig r;
        r.menu.setWindow(&r.window);
        r.window.whileOpen = [&r] { r.menu.command("Run"); };
        r.menu.command("Open");
        QCOMPARE(r.window.texts, QStringList{"Boat"});
        QVERIFY(r.window.status.startsWith(QStringLiteral("ピース")));
        const QString boat = r.appDir + "TSN/Boat.tsn";
        QCOMPARE(r.host.calls, (QStringList{"menu List", "mode 0", "menu Close", "load " + boat}));
        // Left of the main window's kept place by the menu's width.
        QCOMPARE(r.window.rect.topLeft(), QPoint((6000 - 3900) / 15, 300 / 15));
    }

    void browsingOpensTheFileTheDialogConfirmed() {
        HostRig r;
        r.menu.setWindow(&r.window);
        r.host.dialogChoice = "/elsewhere/Kite.tsn";
        r.window.whileOpen = [&r] { r.menu.command("Sansyo"); };
        r.menu.command("Open");
        QCOMPARE(r.host.calls.mid(1),
                 (QStringList{"dialog of puzzles", "menu Close", "open /elsewhere/Kite.tsn"}));
    }

    // What the list sends while the menu fills it is turned away; the
    // summary is asked for once, when the list is full.
    void fillingTheWindowSendsNoCommand() {
        HostRig r;
        r.menu.setWindow(&r.window);
        r.window.send = [&r](const QString& c) { r.host.menuMain(c); };
        r.menu.command("Open");
        QCOMPARE(r.host.calls, (QStringList{"busy List", "busy List", "menu List"}));
        QVERIFY(r.window.status.startsWith(QStringLiteral("ピース")));
    }

    // Without a window the commands still run against a window that is not
    // there: nothing is shown, and nothing is asked of the game but the list.
    void withoutAWindowNothingIsShown() {
        HostRig r;
        r.menu.command("Open");
        r.menu.command("Close");
        QCOMPARE(r.host.calls, QStringList{"menu List"});
        QCOMPARE(r.menu.chosenFile(), QString());
    }
};

QTEST_MAIN(TestPuzzleMenuHost)
#include "test_puzzle_menu_host.moc"

// Where the windows meet: the tool windows stay above the main window after
// what used to raise it over them (a click on the board, a message box, the
// message editor closing), the editor's keys act from either window, and a
// dialog gives the focus back to the window that opened it. The real boxes and
// dialogs are shown and answered while they are up; CTest runs this once more
// under a window manager, where the stacking is read from the window system.

#include "app/FontDialog.h"
#include "app/FormMain.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"
#include "tests/support/PuzzleFiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

#ifdef TESS_TEST_XCB
#include <xcb/xcb.h>
#endif

using namespace tess;
using namespace tess::test;

namespace {

// Under tests/openbox/run-with-window-manager.sh the windows have a real
// window manager.
bool UnderWindowManager() {
    return qEnvironmentVariableIntValue("TESS_WINDOW_FRAMES") != 0;
}

// The real main window, with the real message boxes and dialogs unless the
// test scripts the dialogs, started on a picture, which opens the editor.
struct SeamRig {
    QTemporaryDir dir;
    ScriptedDialogs* scripted = nullptr;
    std::unique_ptr<FormMain> w;

    explicit SeamRig(bool scriptDialogs = false, bool picture = true) {
        if (scriptDialogs) scripted = new ScriptedDialogs;
        WriteFile(appDir() + "photo.bmp", BmpBytes(200, 150, QColor(200, 120, 40)));
        QDir().mkpath(appDir() + "TSN");
        WriteFile(appDir() + "TSN/one.tsn",
                  PuzzleBytes(appDir(), PuzzleSettings(), BmpBytes(40, 40, Qt::red)));
        w = std::make_unique<FormMain>(appDir(), nullptr, 5, std::unique_ptr<DialogPort>(scripted));
        w->show();
        (void)QTest::qWaitForWindowExposed(w.get());
        w->startUp(picture ? QStringList{appDir() + "photo.bmp"} : QStringList{});
        QCoreApplication::processEvents();
    }
    QString appDir() const { return dir.path() + QLatin1Char('/'); }
    Game& g() { return w->game(); }
    QWidget* editor() const { return w->findChild<QWidget*>("FormMake"); }
    QWidget* messageEditor() const { return w->findChild<QWidget*>("FormText"); }
    template <class T> T* control(QWidget* window, const char* name) const {
        return window ? window->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    void click(QWidget* window, const char* name) {
        QTest::mouseClick(control<QAbstractButton>(window, name), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // A click on a panel of the picture in the editor's board.
    void clickPanel(int col, int row) {
        const BoardGeometry& geo = TestView(g()).geo;
        const QPoint at(geo.PictureLeft + col * geo.CellW + geo.CellW / 2,
                        geo.PictureTop + row * geo.CellH + geo.CellH / 2);
        QTest::mouseClick(w->pict(), Qt::LeftButton, {}, at);
    }
    bool openMessageEditor() {
        QWidget* make = editor();
        control<QTabWidget>(make, "TabMake")->setCurrentIndex(3);
        if (!control<QCheckBox>(make, "CkText")->isChecked()) click(make, "CkText");
        click(make, "CbText");
        return messageEditor() && messageEditor()->isVisible();
    }
};

// Answers the next modal box or dialog with Esc once it is up (OK, いいえ or
// キャンセル), noting the window it belongs to. Should none come up, nothing
// waits for it.
void AnswerNextBox(QWidget** seenParent = nullptr) {
    QTimer::singleShot(0, [seenParent] {
        QWidget* box = nullptr;
        (void)QTest::qWaitFor([&] { return (box = QApplication::activeModalWidget()) != nullptr; }, 5000);
        if (!box) return;
        if (seenParent) *seenParent = box->parentWidget() ? box->parentWidget()->window() : nullptr;
        QTest::keyClick(box, Qt::Key_Escape);
    });
}

// Answers the modal boxes and dialogs as they come up, one after another,
// each by its own answer, noting the window each belongs to. It looks for
// them from a timer rather than waiting on them, so that a box that never
// comes up holds nothing up.
class BoxAnswers {
  public:
    explicit BoxAnswers(QList<std::function<void(QWidget*)>> answers) : answers_(std::move(answers)) {
        timer_.callOnTimeout([this] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || box == answered_ || answers_.isEmpty()) return;
            answered_ = box;
            openers << (box->parentWidget() ? box->parentWidget()->window() : nullptr);
            answers_.takeFirst()(box);
        });
        timer_.start(50);
    }
    QList<QWidget*> openers;

  private:
    QList<std::function<void(QWidget*)>> answers_;
    QPointer<QWidget> answered_;
    QTimer timer_;
};

// What a tool of the window system (xprop, xwininfo) prints.
QString XTool(const char* tool, const QStringList& arguments) {
    QProcess process;
    process.start(QString::fromLatin1(tool), arguments);
    if (!process.waitForFinished(5000)) return {};
    return QString::fromLatin1(process.readAllStandardOutput());
}

// A window's property as xprop prints it, after the "=".
QString XProperty(const QWidget* window, const char* name) {
    const QString out = XTool("xprop", {"-id", QString::number(window->winId()), QString::fromLatin1(name)});
    return out.section(QLatin1Char('='), 1).trimmed();
}

// The frame's rectangle as the window system has it: the window's place on
// the screen and its size, grown by the frame the window manager says it
// drew round it.
QRect FrameOnScreen(const QWidget* window) {
    const QString info = XTool("xwininfo", {"-id", QString::number(window->winId())});
    const auto field = [&info](const char* name) {
        const qsizetype at = info.indexOf(QLatin1String(name));
        return at < 0 ? 0
                      : info.mid(at + qsizetype(strlen(name)))
                            .section(QLatin1Char('\n'), 0, 0)
                            .trimmed()
                            .toInt();
    };
    const QStringList extents = XProperty(window, "_NET_FRAME_EXTENTS").split(QLatin1Char(','));
    if (extents.size() != 4) return {};
    const QRect inner(field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"),
                      field("Height:"));
    return inner.marginsAdded(QMargins(extents[0].trimmed().toInt(), extents[2].trimmed().toInt(),
                                       extents[1].trimmed().toInt(), extents[3].trimmed().toInt()));
}

// Minimised, as the window manager has it.
bool Iconic(const QWidget* window) {
    return XTool("xprop", {"-id", QString::number(window->winId()), "WM_STATE"})
        .contains(QLatin1String("Iconic"));
}

// What a title bar's buttons ask of the window manager.
enum class Ask { Maximise, Minimise };

// Sends the window manager the client message that a title bar's button, or
// a pager on the player's behalf, sends: _NET_WM_STATE adding both maximised
// states, or WM_CHANGE_STATE to the iconic state. False without the library
// of the X protocol.
bool AskWindowManager(const QWidget* window, Ask ask) {
#ifdef TESS_TEST_XCB
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    const auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return a;
    };
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    if (ask == Ask::Maximise) {
        message.type = atom("_NET_WM_STATE");
        message.data.data32[0] = 1; // add
        message.data.data32[1] = atom("_NET_WM_STATE_MAXIMIZED_VERT");
        message.data.data32[2] = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
        message.data.data32[3] = 2; // on the user's behalf
    } else {
        message.type = atom("WM_CHANGE_STATE");
        message.data.data32[0] = 3; // IconicState
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // A round trip, so that the server has taken the message before the
    // connection closes: closed sooner, the message may be lost with it.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
    return true;
#else
    Q_UNUSED(window);
    Q_UNUSED(ask);
    return false;
#endif
}

// The window states a window has been given, as its own events tell them:
// a state the program takes back at once shows here though the window was
// never seen in it from outside. The window system's reports, in order, are
// kept too: it reads the state anew when it reports a change, so a second
// request made before the report of the way back is seen may go unreported.
class StatesSeen : public QObject {
  public:
    explicit StatesSeen(QWidget* window) {
        window->installEventFilter(this);
        window->windowHandle()->installEventFilter(this);
    }
    Qt::WindowStates states;
    QList<Qt::WindowStates> given;    // to the widget, in order
    QList<Qt::WindowStates> reported; // by the window system, in order
    // The window system reported the state and then the way back from it.
    bool reportedAndBack(Qt::WindowState state) const {
        const qsizetype at = reported.indexOf(state);
        return at >= 0 && reported.indexOf(Qt::WindowNoState, at) > at;
    }
    // Asks the window manager and waits until the widget is given the
    // state. False without the library of the X protocol.
    bool ask(const QWidget* window, Ask what) {
        const Qt::WindowState state = what == Ask::Maximise ? Qt::WindowMaximized : Qt::WindowMinimized;
        const qsizetype before = given.count(state);
        if (!AskWindowManager(window, what)) return false;
        (void)QTest::qWaitFor([&] { return given.count(state) > before; });
        return true;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::WindowStateChange) return false;
        if (auto* window = qobject_cast<QWindow*>(watched))
            reported << window->windowStates();
        else {
            given << static_cast<QWidget*>(watched)->windowState();
            states |= given.back();
        }
        return false;
    }
};

// The window that the window manager has given the focus, as it tells.
WId ActiveClient() {
    const QString out = XTool("xprop", {"-root", "_NET_ACTIVE_WINDOW"});
    const qsizetype hash = out.indexOf(QLatin1Char('#'));
    return hash < 0 ? 0 : out.mid(hash + 1).trimmed().toULongLong(nullptr, 16);
}

// How a step answers a box or dialog that is up.
using Answer = std::function<void(QWidget*)>;

// Answers the modal boxes and dialogs that come up one after another, each by
// its step once it is up and active, noting the window each belongs to. Each next step
// waits in the event loop of the next box, which opens only once the last
// has closed; a box that does not come up ends the steps.
void AnswerBoxesInARow(QList<Answer> steps, QList<QWidget*>* parents) {
    if (steps.isEmpty()) return;
    QTimer::singleShot(0, [steps, parents]() mutable {
        QWidget* box = nullptr;
        (void)QTest::qWaitFor([&] { return (box = QApplication::activeModalWidget()) != nullptr; }, 5000);
        if (!box) return;
        *parents << (box->parentWidget() ? box->parentWidget()->window() : nullptr);
        // As a player answers it: once it has the focus.
        (void)QTest::qWaitForWindowActive(box);
        if (UnderWindowManager())
            (void)QTest::qWaitFor([box] { return ActiveClient() == box->winId(); }, 5000);
        const Answer answer = steps.takeFirst();
        answer(box);
        AnswerBoxesInARow(steps, parents);
    });
}

// The font dialog answered OK with the font at this size.
Answer FontOfSize(int points) {
    return [points](QWidget* box) {
        auto* dialog = dynamic_cast<FontDialog*>(box);
        if (!dialog) return QTest::keyClick(box, Qt::Key_Escape);
        QFont font = dialog->currentFont();
        font.setPointSize(points);
        dialog->setCurrentFont(font);
        dialog->accept();
    };
}

void PressEscape(QWidget* box) {
    QTest::keyClick(box, Qt::Key_Escape);
}

void PressNo(QWidget* box) {
    auto* question = qobject_cast<QMessageBox*>(box);
    if (QAbstractButton* no = question ? question->button(QMessageBox::No) : nullptr)
        no->click();
    else
        PressEscape(box);
}

// The client windows from the bottom of the stack to its top, as the window
// manager keeps them.
QList<WId> Stacking() {
    const QString out = XTool("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
    QList<WId> ids;
    const qsizetype hash = out.indexOf(QLatin1Char('#'));
    if (hash < 0) return ids;
    for (const QString& id : out.mid(hash + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids << id.trimmed().toULongLong(nullptr, 16);
    return ids;
}

// The tool window is above the main window: transient for it, which keeps it
// there, and under a window manager above it in the manager's stack once the
// manager has caught up with what was asked of it.
bool Above(QWidget* tool, QWidget* main, QString& why) {
    if (!tool || !tool->isVisible()) {
        why = "the tool window is not shown";
        return false;
    }
    if (tool->windowHandle()->transientParent() != main->windowHandle()) {
        why = "the tool window is not transient for the main window";
        return false;
    }
    if (!UnderWindowManager()) return true;
    QTest::qWait(400);
    const QList<WId> stack = Stacking();
    const qsizetype toolAt = stack.indexOf(tool->winId()), mainAt = stack.indexOf(main->winId());
    if (toolAt < 0 || mainAt < 0 || toolAt < mainAt) {
        why = QStringLiteral("stacked at %1, the main window at %2").arg(toolAt).arg(mainAt);
        return false;
    }
    return true;
}

// What a player's click on the main window does under a window manager: the
// window is activated and raised.
void ActivateMain(QWidget* main) {
    main->activateWindow();
    main->raise();
}

// Activates the window and waits until it has stayed active a moment: a
// window manager may still be handing the focus on from a window just hidden.
bool ActiveAndSettled(QWidget* window) {
    for (int tries = 0; tries < 5; ++tries) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) continue;
        QTest::qWait(300);
        if (QApplication::activeWindow() == window) return true;
    }
    return false;
}

// The puzzle as the editor's steps leave it: the grid and the marked panels.
QString Shape(const Game& g) {
    const PuzzleSettings& s = TestView(g).settings;
    int blind = 0;
    for (int r = 0; r < s.Py; ++r)
        for (int c = 0; c < s.Px; ++c)
            blind += s.BlindTable(r, c) != 0;
    return QStringLiteral("%1x%2 blind %3").arg(s.Px).arg(s.Py).arg(blind);
}

} // namespace

class WindowSeamsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
        if (UnderWindowManager())
            for (const char* tool : {"xprop", "xwininfo"})
                if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                    QSKIP("the window system's tools are not installed");
    }
    void toolWindowsStayAbove_data();
    void toolWindowsStayAbove();
    void menuStandsAboveTheMainWindow();
    void editorKeysFromEitherWindow();
    void focusReturnsToTheOpenerAfterADialog();
    void focusReturnsToTheEditorAfterASave();
    void focusReturnsToTheOpenerAfterBoxesInARow_data();
    void focusReturnsToTheOpenerAfterBoxesInARow();
    void maximisedByTheWindowManager_data();
    void maximisedByTheWindowManager();
    void menuMinimisedByTheWindowManager();
};

void WindowSeamsTest::toolWindowsStayAbove_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("after");
    for (const char* tool : {"FormMake", "FormText"})
        for (const char* after : {"a click on the board", "a message box", "the main window activated"})
            QTest::addRow("%s, %s", tool, after) << tool << after;
    QTest::newRow("FormMake, the message editor closed") << "FormMake"
                                                         << "the message editor closed";
}

void WindowSeamsTest::toolWindowsStayAbove() {
    QFETCH(QString, tool);
    QFETCH(QString, after);
    SeamRig rig;
    QWidget* main = rig.w.get();
    QString why;
    QVERIFY2(Above(rig.editor(), main, why), qPrintable(why));
    if (tool == "FormText") QVERIFY(rig.openMessageEditor());
    QWidget* window = rig.w->findChild<QWidget*>(tool);
    if (after == "a click on the board") {
        if (tool == "FormMake") rig.click(window, "CbBlind");
        ActivateMain(main);
        rig.clickPanel(1, 1);
        if (tool == "FormMake") QCOMPARE(Shape(rig.g()), QStringLiteral("5x5 blind 1"));
    } else if (after == "a message box") {
        // バージョン表示, from the main window's menu.
        ActivateMain(main);
        AnswerNextBox();
        rig.w->menu("mHelpMenu")->findChild<QAction*>("mAbout")->trigger();
    } else if (after == "the main window activated") {
        ActivateMain(main);
    } else {
        QVERIFY(rig.openMessageEditor());
        QTest::mouseClick(rig.control<QPushButton>(rig.messageEditor(), "CbClose"), Qt::LeftButton);
        QVERIFY(!rig.messageEditor()->isVisible());
        ActivateMain(main);
    }
    QVERIFY2(Above(window, main, why), qPrintable(why));
}

// The puzzle menu, a modal dialog, comes up above the main window too.
void WindowSeamsTest::menuStandsAboveTheMainWindow() {
    SeamRig rig(false, false);
    bool above = false;
    QString why;
    QTimer::singleShot(0, [&] {
        QWidget* menu = nullptr;
        (void)QTest::qWaitFor(
            [&] { return (menu = rig.w->findChild<QDialog*>("FormMenu")) && menu->isVisible(); });
        above = Above(menu, rig.w.get(), why);
        if (menu) QTest::keyClick(menu, Qt::Key_Escape);
    });
    rig.w->commands().run(MenuCommand::PuzzleMenu);
    QVERIFY2(above, qPrintable(why));
}

// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z take the editor's steps whether the main
// window has the focus, as after a click on the board, or the editor has it;
// the game menu's items say the same and never reach the moves of play.
void WindowSeamsTest::editorKeysFromEitherWindow() {
    const auto run = [](const QString& keysTo) {
        SeamRig rig(true);
        Game& g = rig.g();
        rig.click(rig.editor(), "CbPx2");
        rig.click(rig.editor(), "CbBlind");
        rig.clickPanel(2, 2);
        rig.clickPanel(0, 1);
        QWidget* target = keysTo == "main" ? static_cast<QWidget*>(rig.w.get()) : rig.editor();
        if (!ActiveAndSettled(target)) return QStringList{"not active"};
        QWidget* focus = keysTo == "main" ? static_cast<QWidget*>(rig.w->pict()) : rig.editor();
        QAction* undo = rig.w->menu("mGameMenu")->findChild<QAction*>("mUndo");
        QStringList shapes{Shape(g)};
        const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
            {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier},
            {Qt::Key_Y, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
            {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier},
            {Qt::Key_Z, Qt::ControlModifier}};
        for (const auto& [key, modifiers] : keys) {
            QTest::keyClick(focus, key, modifiers);
            shapes << Shape(g) + (undo->isEnabled() ? " undo" : "");
        }
        if (g.mode() != GameMode::EditBlind) shapes << "left the editor";
        if (g.moves() != 0) shapes << "moves of play taken";
        return shapes;
    };
    const QStringList steps{"6x5 blind 2",      "6x5 blind 1 undo", "6x5 blind 0 undo", "6x5 blind 1 undo",
                            "6x5 blind 2 undo", "6x5 blind 1 undo", "6x5 blind 0 undo", "5x5 blind 0"};
    QCOMPARE(run("editor"), steps);
    QCOMPARE(run("main"), steps);
}

// The font dialog opened from the message editor and cancelled: the message
// editor has the focus again, so that Esc closes it rather than acting in the
// main window; a message box opened from the editor is the editor's too.
void WindowSeamsTest::focusReturnsToTheOpenerAfterADialog() {
    SeamRig rig;
    QVERIFY(rig.openMessageEditor());
    QWidget* text = rig.messageEditor();
    QVERIFY(ActiveAndSettled(text));
    QWidget* opener = nullptr;
    AnswerNextBox(&opener);
    rig.click(text, "CbFont");
    QCOMPARE(opener, text);
    QTRY_COMPARE(QApplication::activeWindow(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!text->isVisible());
    QCOMPARE(rig.g().mode(), GameMode::Edit);

    // 編集禁止で保存 asks first, over the editor.
    QWidget* editor = rig.editor();
    QVERIFY(ActiveAndSettled(editor));
    opener = nullptr;
    AnswerNextBox(&opener);
    rig.click(editor, "CbSave2");
    QCOMPARE(opener, editor);
    QTRY_COMPARE(QApplication::activeWindow(), editor);
}

// 保存 from the editor: the file dialog, then the box that says the puzzle
// was saved, each over the editor, and the editor has the focus after them,
// so that the author's next key acts there.
void WindowSeamsTest::focusReturnsToTheEditorAfterASave() {
    SeamRig rig;
    QWidget* editor = rig.editor();
    rig.control<QTabWidget>(editor, "TabMake")->setCurrentIndex(3);
    QVERIFY(ActiveAndSettled(editor));
    // A new puzzle is saved in the puzzle folder unless told otherwise.
    const QString saved = rig.appDir() + "TSN/saved.tsn";
    const BoxAnswers answers({[&](QWidget* box) {
                                  auto* dialog = qobject_cast<QFileDialog*>(box);
                                  if (!dialog) return PressEscape(box);
                                  // The name typed as the author types it; the
                                  // dialog adds the extension.
                                  auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                                  if (name) {
                                      name->clear();
                                      QTest::keyClicks(name, QStringLiteral("saved"));
                                      QTest::keyClick(name, Qt::Key_Return);
                                  }
                                  // Never left up, should it refuse the name.
                                  if (dialog->isVisible()) dialog->reject();
                              },
                              PressEscape});
    rig.click(editor, "CbSave");
    QVERIFY(QFileInfo::exists(saved));
    QCOMPARE(answers.openers, (QList<QWidget*>{editor, editor}));
    QTRY_COMPARE(QApplication::activeWindow(), editor);
    QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == editor);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!editor->isVisible());
}

void WindowSeamsTest::focusReturnsToTheOpenerAfterBoxesInARow_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("fontSize");
    // A size out of range is refused with a box, and the font dialog comes
    // again.
    QTest::newRow("a refused font size, the box, the font dialog again and OK")
        << "FormText" << QStringList{"7 points", "Esc", "20 points"} << 20;
    QTest::newRow("a refused font size, the box, the font dialog again and Esc")
        << "FormText" << QStringList{"73 points", "Esc", "Esc"} << 24;
    // 新規作成 with edits unsaved asks first; いいえ goes on to the open
    // dialog, and cancelling it leaves the editor open.
    QTest::newRow("the unsaved-edits question, then the open dialog")
        << "FormMake" << QStringList{"いいえ", "Esc"} << 24;
}

// One box or dialog after another, each from the same tool window: each is
// that window's, and the window has the focus once the last has closed.
void WindowSeamsTest::focusReturnsToTheOpenerAfterBoxesInARow() {
    QFETCH(QString, window);
    QFETCH(QStringList, answers);
    QFETCH(int, fontSize);
    SeamRig rig;
    QWidget* opener = rig.editor();
    if (window == "FormText") {
        QVERIFY(rig.openMessageEditor());
        opener = rig.messageEditor();
    } else {
        rig.click(opener, "CbPx2");
        rig.control<QTabWidget>(opener, "TabMake")->setCurrentIndex(3);
    }
    QVERIFY(ActiveAndSettled(opener));
    QList<Answer> steps;
    for (const QString& answer : answers)
        steps << (answer == "Esc"      ? Answer(PressEscape)
                  : answer == "いいえ" ? Answer(PressNo)
                                       : FontOfSize(answer.section(QLatin1Char(' '), 0, 0).toInt()));
    QList<QWidget*> parents;
    AnswerBoxesInARow(steps, &parents);
    rig.click(opener, window == "FormText" ? "CbFont" : "CbNew");
    QCOMPARE(parents, QList<QWidget*>(answers.size(), opener));
    QVERIFY(opener->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), opener);
    QCOMPARE(TestView(rig.g()).settings.FontSize, fontSize);
}

void WindowSeamsTest::maximisedByTheWindowManager_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("the main window at 標準") << "FormMain";
    QTest::newRow("the message editor") << "FormText";
}

// The windows have no maximise button, but the window manager maximises
// them when asked all the same. The main window then takes 最大's square,
// within the screen with 420 twips free at the bottom, and asked once more it
// gives back the rectangle from before; the message editor keeps its
// rectangle. Neither stays maximised.
void WindowSeamsTest::maximisedByTheWindowManager() {
    QFETCH(QString, window);
    if (!UnderWindowManager()) QSKIP("the requests to the window manager need a window manager");
    SeamRig rig(false, window == "FormText");
    QWidget* asked = rig.w.get();
    if (window == "FormText") {
        QVERIFY(rig.openMessageEditor());
        asked = rig.messageEditor();
    } else {
        rig.w->findChild<QAction*>("mWindowMin")->trigger();
        QTRY_COMPARE(rig.w->pict()->size(), QSize(480, 480));
    }
    QVERIFY(ActiveAndSettled(asked));
    const QRect before = FrameOnScreen(asked);
    QVERIFY(!before.isEmpty());
    // Its smallest size, which it opens at, is the frame's: 4800 × 3840 twips.
    if (window == "FormText") QCOMPARE(before.size(), QSize(320, 256));
    StatesSeen seen(asked);
    if (!seen.ask(asked, Ask::Maximise)) QSKIP("built without the library of the X protocol");
    QVERIFY(seen.states & Qt::WindowMaximized);
    if (window == "FormMain") {
        const QSize screen = rig.w->screen()->size();
        const QSize frame = before.size() - QSize(480, 480);
        const int side = std::min(screen.width() - frame.width(), screen.height() - 28 - frame.height());
        QTRY_COMPARE(FrameOnScreen(asked).size(), QSize(side, side) + frame);
        QTRY_COMPARE(rig.w->pict()->size(), QSize(side, side));
        QVERIFY(QRect(QPoint(0, 0), screen - QSize(0, 28)).contains(FrameOnScreen(asked)));
        QVERIFY(!XProperty(asked, "_NET_WM_STATE").contains(QLatin1String("MAXIMIZED")));
        QTRY_VERIFY(seen.reportedAndBack(Qt::WindowMaximized));
        QVERIFY(seen.ask(asked, Ask::Maximise));
        QCOMPARE(seen.given.count(Qt::WindowMaximized), 2);
    }
    QTRY_COMPARE(FrameOnScreen(asked), before);
    QTest::qWait(300);
    QCOMPARE(FrameOnScreen(asked), before);
    QVERIFY(!asked->isMaximized());
    QVERIFY(!XProperty(asked, "_NET_WM_STATE").contains(QLatin1String("MAXIMIZED")));
}

// The puzzle menu has no minimise box, but the window manager minimises it
// when asked, and the main window with it, which would leave an empty
// screen while the game waits on the menu: both are on screen again at once.
void WindowSeamsTest::menuMinimisedByTheWindowManager() {
    if (!UnderWindowManager()) QSKIP("the requests to the window manager need a window manager");
    SeamRig rig(false, false);
    QWidget* main = rig.w.get();
    QString outcome = "the menu did not come up";
    QTimer::singleShot(0, [&] {
        QWidget* menu = nullptr;
        (void)QTest::qWaitFor(
            [&] { return (menu = rig.w->findChild<QDialog*>("FormMenu")) && menu->isVisible(); });
        if (!menu) return;
        const auto shown = [&] {
            return menu->isVisible() && !menu->isMinimized() && !main->isMinimized() && !Iconic(menu) &&
                   !Iconic(main);
        };
        StatesSeen seen(menu);
        if (!ActiveAndSettled(menu))
            outcome = "the menu is not active";
        else if (!seen.ask(menu, Ask::Minimise))
            outcome = "no library of the X protocol";
        else if (!QTest::qWaitFor([&] { return bool(seen.states & Qt::WindowMinimized); }))
            outcome = "the menu was not minimised";
        else if (!QTest::qWaitFor(shown))
            outcome = "the windows stay minimised";
        else {
            QTest::qWait(300);
            outcome = shown() ? "both on screen" : "minimised again";
        }
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    rig.w->commands().run(MenuCommand::PuzzleMenu);
    if (outcome == "no library of the X protocol") QSKIP("built without the library of the X protocol");
    QCOMPARE(outcome, QStringLiteral("both on screen"));
}

QTEST_MAIN(WindowSeamsTest)
#include "test_window_seams.moc"

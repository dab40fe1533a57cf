#pragma once

#include "app/Game.h"
#include "app/HelpPort.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ManualTimer.h"
#include "tests/support/MemoryPlayerChoices.h"
#include "tests/support/RecordingWave.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

namespace tess::test {

// A message box that records what it would have shown and answers from a
// script (when the script is empty: No to a question, else OK). A hook sees the game at the moment a box
// opens.
class RecordingBoxes : public MessageBoxes {
  public:
    struct Shown {
        QString text;
        int style;
        QString title;
    };
    int show(const QString& text, int style, const QString& title) override {
        shown.push_back({text, style, title});
        if (onShow) onShow();
        if (!answers.empty()) {
            const int a = answers.front();
            answers.erase(answers.begin());
            return a;
        }
        return style == StyleYesNo || style == StyleYesNoCancel ? AnswerNo : AnswerOk;
    }
    std::vector<Shown> shown;
    std::vector<int> answers;
    std::function<void()> onShow;
};

// A screen and a window without a window system: the window rectangle is what
// the game last asked for, and the frame adds a fixed margin.
class FakeWindow : public WindowPort {
  public:
    QSize screen{1024, 768};
    double dpi = 96;
    QRect rect{0, 0, 500, 520};
    QSize frame{0, 0}; // outer size less the drawable size
    bool minimized = false;
    QString title = QStringLiteral("Tessarune");
    int popups = 0;
    std::vector<ToolWindow> activated;
    QRegion dirty; // what the game asked to have drawn again on screen

    QSize screenSize() const override { return screen; }
    double logicalDpi() const override { return dpi; }
    QRect windowRect() const override { return rect; }
    QSize drawableSize() const override { return rect.size() - frame; }
    void setWindowRect(const QRect& outer) override { rect = outer; }
    bool isMinimized() const override { return minimized; }
    void showNormal() override { minimized = false; }
    void setTitle(const QString& t) override { title = t; }
    void showPopupMenu() override { ++popups; }
    void refresh(const QRect& r) override { dirty += r; }
    void activateToolWindow(ToolWindow which) override { activated.push_back(which); }
};

// A music device and a sound player that only record what they were asked.
class RecordingMidi : public MidiDevice {
  public:
    bool open(const QString& path) override {
        log.push_back(QStringLiteral("open ") + path);
        opened = !path.isEmpty();
        return opened;
    }
    QString statusMode() override { return opened ? QStringLiteral("stopped") : QString(); }
    void playFromStart() override { log.push_back(QStringLiteral("play")); }
    void close() override {
        log.push_back(QStringLiteral("close"));
        opened = false;
    }
    QStringList log;
    bool opened = false;
};

// Dialogs answered from a script, one answer per dialog shown, in order; a
// dialog with no answer left is cancelled. Each answer either confirms with a
// value or cancels; what each dialog was shown with is recorded.
class ScriptedDialogs : public DialogPort {
  public:
    struct Answer {
        bool confirm = true;
        QString fileName;
        std::int32_t color = 0;
        FontChoice font;
    };
    struct Shown {
        QString shape; // "open", "save", "color", "font"
        QString preset;
        QList<FileFilter> filters;
        std::int32_t color = 0;
        FontChoice font;
        QString folder; // where a file dialog starts without a preset name
        QString suffix; // what a save dialog adds to a bare name
    };
    static Answer file(const QString& name) { return Answer{true, name, 0, {}}; }
    static Answer cancel() { return Answer{false, {}, 0, {}}; }
    static Answer color(std::int32_t bgr) { return Answer{true, {}, bgr, {}}; }
    static Answer font(const FontChoice& f) { return Answer{true, {}, 0, f}; }

    bool openFile(QString& fileName, const QList<FileFilter>& filters, const QString& folder) override {
        shown.push_back({QStringLiteral("open"), fileName, filters, 0, {}, folder, {}});
        const Answer a = next();
        if (a.confirm) fileName = a.fileName;
        return a.confirm;
    }
    bool saveFile(QString& fileName, const QList<FileFilter>& filters, const QString& folder,
                  const QString& suffix) override {
        shown.push_back({QStringLiteral("save"), fileName, filters, 0, {}, folder, suffix});
        const Answer a = next();
        if (a.confirm) fileName = a.fileName;
        return a.confirm;
    }
    bool chooseColor(std::int32_t& bgr) override {
        shown.push_back({QStringLiteral("color"), {}, {}, bgr, {}, {}, {}});
        const Answer a = next();
        if (a.confirm) bgr = a.color;
        return a.confirm;
    }
    bool chooseFont(FontChoice& font) override {
        shown.push_back({QStringLiteral("font"), {}, {}, 0, font, {}, {}});
        const Answer a = next();
        if (a.confirm) font = a.font;
        return a.confirm;
    }

    std::vector<Answer> answers;
    std::vector<Shown> shown;
    std::function<void()> onShow;

  private:
    Answer next() {
        if (onShow) onShow();
        if (answers.empty()) return cancel();
        const Answer a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
};

// A help viewer that only records which files it was asked to show.
class RecordingHelp : public HelpPort {
  public:
    void showHelp(const QString& path) override { shown.push_back(path); }
    QStringList shown;
};

// A game in a temporary program folder with every port faked.
struct GameRig {
    QTemporaryDir dir;
    RecordingBoxes boxes;
    FakeWindow window;
    SeededRandom random{12345};
    ManualTimer timClear;
    ManualTimer timBgm;
    RecordingMidi midi;
    RecordingWave wave;
    Music music{midi, wave, timBgm};
    ScriptedDialogs dialogs;
    ManualClock clock;
    MemoryPlayerChoices choices;
    std::unique_ptr<Game> game;

    GameRig() {
        game = std::make_unique<Game>(
            GamePorts{boxes, window, random, timClear, music, dialogs, clock, choices}, appDir());
    }
    QString appDir() const { return dir.path() + QLatin1Char('/'); }
};

} // namespace tess::test

#pragma once

#include "app/Game.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

namespace tess::test {

// A message box that records what it would have shown and answers from a
// script (OK when the script is empty). A hook sees the game at the moment a box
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
        return style == StyleYesNo ? AnswerNo : AnswerOk;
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

    QSize screenSize() const override { return screen; }
    double logicalDpi() const override { return dpi; }
    QRect windowRect() const override { return rect; }
    QSize drawableSize() const override { return rect.size() - frame; }
    void setWindowRect(const QRect& outer) override { rect = outer; }
    bool isMinimized() const override { return minimized; }
    void showNormal() override { minimized = false; }
    void setTitle(const QString& t) override { title = t; }
    void showPopupMenu() override { ++popups; }
    void refresh(const QRect&) override {}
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

class RecordingWave : public WavePlayer {
  public:
    void play(const QString& path) override { played.push_back(path); }
    QStringList played;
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
    std::unique_ptr<Game> game;

    GameRig() { game = std::make_unique<Game>(GamePorts{boxes, window, random, timClear, music}, appDir()); }
    QString appDir() const { return dir.path() + QLatin1Char('/'); }
};

} // namespace tess::test

#pragma once

#include "document/MenuWindowPort.h"

#include <functional>

namespace tess::test {

// The puzzle menu's window without a window system. Its modal spell runs the
// test's script (the person's clicks, sent as the controls would send them)
// and returns; what the commands set is kept for the test to read.
class FakeMenuWindow : public MenuWindowPort {
  public:
    void create(int, int) override {
        ++created;
        texts.clear();
        selected = -1;
        runEnabled = true;
        status.clear();
        rect.setSize(QSize(260, 200));
    }
    void showModal() override {
        open = true;
        ++shownModal;
        if (whileOpen) whileOpen();
        open = false;
    }
    void close() override { open = false; }
    bool isMinimized() const override { return minimized; }
    QRect windowRect() const override { return rect; }
    void moveTo(QPoint p) override { rect.moveTopLeft(p); }
    void setListEntries(const QStringList& t, int s) override {
        texts = t;
        selected = s;
    }
    int selectedListEntry() const override { return selected; }
    void setRunEnabled(bool enabled) override { runEnabled = enabled; }
    void setStatus(const QString& text) override { status = text; }

    std::function<void()> whileOpen;
    int created = 0;
    int shownModal = 0;
    bool open = false;
    bool minimized = false;
    QRect rect;
    QStringList texts;
    int selected = -1;
    bool runEnabled = true;
    QString status;
};

} // namespace tess::test

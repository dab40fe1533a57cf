#pragma once

#include "editor/MenuNames.h"
#include "editor/MenuWindowPort.h"

#include <QString>
#include <functional>

namespace tess::test {

// The puzzle menu's window without a window system. Showing it runs the
// test's script (the person's clicks, sent as the controls would send them)
// and returns; what the commands set is kept for the test to read. With
// `send` set, building it and filling its list send "List", as the real
// list's change events do.
class FakeMenuWindow : public MenuWindowPort {
  public:
    void create(int, int) override {
        ++created;
        texts.clear();
        selected = -1;
        runEnabled = true;
        status.clear();
        rect.setSize(QSize(260, 200));
        echo(menu_cmd::List);
    }
    void showWindow() override {
        open = true;
        ++shownModal;
        if (whileOpen) whileOpen();
        open = false;
    }
    void closeWindow() override { open = false; }
    bool isMinimized() const override { return minimized; }
    QRect windowRect() const override { return rect; }
    void moveTo(QPoint p) override { rect.moveTopLeft(p); }
    void setEnabled(const QString& control, bool enabled) override {
        if (control == form_menu::CbRun) runEnabled = enabled;
    }
    void setListEntries(const QStringList& t, int s) override {
        texts = t;
        selected = s;
        echo(menu_cmd::List);
    }
    int selectedListEntry() const override { return selected; }
    void setText(const QString& control, const QString& text) override {
        if (control == form_menu::LbStatus) status = text;
    }

    std::function<void()> whileOpen;
    std::function<void(const QString&)> send;
    int created = 0;
    int shownModal = 0;
    bool open = false;
    bool minimized = false;
    QRect rect;
    QStringList texts;
    int selected = -1;
    bool runEnabled = true;
    QString status;

  private:
    void echo(const QString& command) {
        if (send) send(command);
    }
};

} // namespace tess::test

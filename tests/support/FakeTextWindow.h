#pragma once

#include "editor/TextWindowPort.h"

#include <QMap>
#include <QStringList>
#include <functional>

namespace tess::test {

// The message editor's window without widgets: it keeps what the commands set
// and answers reads from it. A test plays the author by setting a control's
// value and sending the control's command. With `send` set, every value the
// commands set comes back as the control's command, and closing sends "Make",
// as the real window's change events do.
class FakeTextWindow : public TextWindowPort {
  public:
    QRect rect;
    bool minimized = false;
    bool shown = false;
    int raised = 0;
    QString boxText;
    QList<QPair<int, int>> unsaveable;
    QMap<QString, int> lists;
    QMap<QString, bool> boxes;
    QMap<QString, bool> enabled;
    QMap<QString, std::int32_t> colors;
    QStringList log; // "show", "close", "text", in order
    std::function<void(const QString&)> send;

    QRect windowRect() const override { return rect; }
    void moveTo(QPoint outerTopLeft) override { rect.moveTopLeft(outerTopLeft); }
    void resizeTo(QSize outer) override { rect.setSize(outer); }
    bool isMinimized() const override { return minimized; }
    void showWindow() override {
        shown = true;
        log << QStringLiteral("show");
    }
    void closeWindow() override {
        shown = false;
        log << QStringLiteral("close");
        echo(QStringLiteral("Make"));
    }
    void bringToFront() override { ++raised; }
    QString text() const override { return boxText; }
    void setText(const QString& t) override {
        boxText = t;
        log << QStringLiteral("text");
        echo(QStringLiteral("Text"));
    }
    void markUnsaveable(const QList<QPair<int, int>>& ranges) override { unsaveable = ranges; }
    int selectedListEntry(const QString& list) const override { return lists.value(list, -1); }
    void selectListEntry(const QString& list, int index) override {
        lists[list] = index;
        echo(list.mid(3)); // "CmbPos1" sends "Pos1"
    }
    bool isChecked(const QString& box) const override { return boxes.value(box); }
    void setChecked(const QString& box, bool on) override {
        boxes[box] = on;
        echo(QStringLiteral("Trim"));
    }
    void setEnabled(const QString& control, bool on) override { enabled[control] = on; }
    void setColor(const QString& swatch, std::int32_t bgr) override { colors[swatch] = bgr; }

  private:
    void echo(const QString& command) {
        if (send) send(command);
    }
};

} // namespace tess::test

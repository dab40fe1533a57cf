#pragma once

#include "editor/EditorWindowPort.h"

#include <QHash>
#include <QSet>

namespace tess::test {

// The editor window without a window system: it keeps what the commands set,
// answers the reads from the same fields (a test sets a check box or a list's
// selection there before it sends the control's command), and places itself
// where it is moved, with a fixed frame around its inside.
class FakeEditorWindow : public EditorWindowPort {
  public:
    struct ListState {
        QStringList texts;
        int selected = -1;
    };

    void create(int twipsPerPixelX, int twipsPerPixelY) override {
        ++created;
        enabled.clear();
        checked.clear();
        texts.clear();
        tab = 0;
        tabs =
            QRect(120 / twipsPerPixelX, 120 / twipsPerPixelY, 2175 / twipsPerPixelX, 3015 / twipsPerPixelY);
        rect.setSize(QSize(100, 3780 / twipsPerPixelY));
    }
    void showWindow() override { open = true; }
    void closeWindow() override { open = false; }
    bool isOpen() const override { return open; }
    bool isMinimized() const override { return minimized; }
    QRect windowRect() const override { return rect; }
    void moveTo(QPoint p) override { rect.moveTopLeft(p); }
    void setInnerWidth(int width) override { rect.setWidth(width + frame); }
    QRect tabRect() const override { return tabs; }
    int currentTab() const override { return tab; }
    void setCurrentTab(int t) override { tab = t; }
    void setFrameVisible(int frame, bool visible) override {
        if (visible)
            framesShown.insert(frame);
        else
            framesShown.remove(frame);
    }
    void setText(const QString& control, const QString& text) override { texts[control] = text; }
    void setEnabled(const QString& control, bool on) override { enabled[control] = on; }
    void setChecked(const QString& control, bool on) override { checked[control] = on; }
    bool isChecked(const QString& control) const override { return checked.value(control); }
    void setColor(const QString& control, std::int32_t bgr) override { colors[control] = bgr; }
    void setListEntries(const QString& control, const QStringList& entries, int selected) override {
        lists[control] = ListState{entries, selected};
    }
    void selectListEntry(const QString& control, int index) override { lists[control].selected = index; }
    int selectedListEntry(const QString& control) const override { return lists.value(control).selected; }
    void setBlindFace(const QImage& face) override { blindFace = face; }

    // Controls never disabled count as enabled, as on a fresh window.
    bool isEnabled(const QString& control) const { return enabled.value(control, true); }
    // Selects the entry reading text, as a click in the list would.
    void pick(const QString& control, const QString& text) {
        lists[control].selected = lists[control].texts.indexOf(text);
    }

    int created = 0;
    bool open = false;
    bool minimized = false;
    int frame = 8;
    QRect rect;
    QRect tabs;
    int tab = 0;
    QSet<int> framesShown;
    QHash<QString, QString> texts;
    QHash<QString, bool> enabled;
    QHash<QString, bool> checked;
    QHash<QString, std::int32_t> colors;
    QHash<QString, ListState> lists;
    QImage blindFace;
};

} // namespace tess::test

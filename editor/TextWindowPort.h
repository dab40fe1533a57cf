#pragma once

#include "editor/ToolWindowPort.h"

#include <QList>
#include <QSize>
#include <cstdint>

namespace tess {

// The message editor's window as its commands see it. Controls are named as
// the window names them ("TxText", "CmbPos1", "CmbPos2", "CmbPattern",
// "CkTrim", "LbColor1", "LbColor2", "LbColor2Title"); places are pixels of the
// outer rectangle, frame included. It is not modal, and the author sizes it.
class TextWindowPort : public ToolWindowPort {
  public:
    // Sizes the outer rectangle; a size below the smallest is taken as the smallest.
    virtual void resizeTo(QSize outer) = 0;
    virtual void bringToFront() = 0;

    // The text box's text, its line breaks as "\n".
    virtual QString text() const = 0;
    // Replaces the text box's text; where only some characters change, the
    // caret and the undo history stay.
    virtual void setText(const QString& text) = 0;
    // Puts the author's last edit right: the text box is to hold `text`
    // instead of what the edit left. The edit is made again as the text has
    // it, so that the caret ends after it and one undo takes back all of it.
    // A window without an undo history may simply replace the text.
    virtual void amendText(const QString& text) { setText(text); }
    // Marks the characters at these places (start, length) of the text box as
    // ones the puzzle file cannot keep; an empty list clears the marks.
    virtual void markUnsaveable(const QList<QPair<int, int>>& ranges) = 0;

    virtual int selectedListEntry(const QString& list) const = 0; // -1 when nothing is selected
    virtual void selectListEntry(const QString& list, int index) = 0;
    virtual bool isChecked(const QString& box) const = 0;
    virtual void setChecked(const QString& box, bool on) = 0;
    // A colour swatch filled with 0x00BBGGRR.
    virtual void setColor(const QString& swatch, std::int32_t bgr) = 0;
};

// Stands in while no window is attached: what the commands do to it goes
// nowhere, and what they read of it is a window that is not there.
class NoTextWindow final : public NoToolWindow<TextWindowPort> {
  public:
    void resizeTo(QSize) override {}
    void bringToFront() override {}
    QString text() const override { return {}; }
    void setText(const QString&) override {}
    void markUnsaveable(const QList<QPair<int, int>>&) override {}
    int selectedListEntry(const QString&) const override { return -1; }
    void selectListEntry(const QString&, int) override {}
    bool isChecked(const QString&) const override { return false; }
    void setChecked(const QString&, bool) override {}
    void setColor(const QString&, std::int32_t) override {}
};

} // namespace tess

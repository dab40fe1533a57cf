#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <cstdint>

namespace tess {

// The message editor's window as its commands see it. Controls are named as
// the window names them ("TxText", "CmbPos1", "CmbPos2", "CmbPattern",
// "CkTrim", "LbColor1", "LbColor2", "LbColor2Title"); places are pixels of the
// outer rectangle, frame included. The real window implements it with
// widgets; tests use a fake that records what was set.
class TextWindowPort {
  public:
    virtual ~TextWindowPort() = default;

    virtual QRect outerRect() const = 0;
    virtual void setOuterRect(const QRect& outer) = 0;
    virtual bool isMinimized() const = 0;
    virtual void showWindow() = 0;  // not modal
    virtual void closeWindow() = 0; // without sending any command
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

    virtual int selected(const QString& list) const = 0; // -1 when nothing is selected
    virtual void select(const QString& list, int index) = 0;
    virtual bool checked(const QString& box) const = 0;
    virtual void setChecked(const QString& box, bool on) = 0;
    virtual void setEnabled(const QString& control, bool on) = 0;
    virtual void fillColor(const QString& swatch, std::int32_t bgr) = 0;
};

// Stands in while no window is attached: what the commands do to it goes
// nowhere, and what they read of it is a window that is not there.
class NoTextWindow final : public TextWindowPort {
  public:
    QRect outerRect() const override { return {}; }
    void setOuterRect(const QRect&) override {}
    bool isMinimized() const override { return false; }
    void showWindow() override {}
    void closeWindow() override {}
    void bringToFront() override {}
    QString text() const override { return {}; }
    void setText(const QString&) override {}
    void markUnsaveable(const QList<QPair<int, int>>&) override {}
    int selected(const QString&) const override { return -1; }
    void select(const QString&, int) override {}
    bool checked(const QString&) const override { return false; }
    void setChecked(const QString&, bool) override {}
    void setEnabled(const QString&, bool) override {}
    void fillColor(const QString&, std::int32_t) override {}
};

} // namespace tess

#pragma once

#include <QFrame>
#include <functional>

class QAbstractButton;
class QKeyEvent;

namespace tess {

// A bordered box filled with a colour that a click presses, as the tool
// windows show the colours a puzzle or a message uses. Tab reaches it, though
// a click does not give it the focus, and Space or Enter presses it as the
// click does; with the focus reached by a key it wears a focus frame inside
// its border, drawn as the style draws the other controls' frames. A screen
// reader meets it as a button named after its caption, its colour as its
// description.
class ColorSwatch : public QFrame {
  public:
    // Whether a press of the mouse button presses the swatch, or its release
    // over it.
    enum class Click { OnPress, OnRelease };

    ColorSwatch(std::function<void()> pressed, Click click, QWidget* parent);
    void fill(const QColor& color);
    void press();

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    std::function<void()> pressed_;
    Click click_;
};

// What a screen reader says for a caption: the caption without its access
// key, "(&N)" or "&", and without the colon that leads to its control.
QString SpokenCaption(QString caption);

// Names each control of the window that has no name yet, as a screen reader
// reads it: a button or a check box after its own caption. A control a label
// names is named by setting its accessible name where the label is made.
void NameButtonsByCaption(QWidget& window);

// Enter on a push button that has the focus presses it, as it does on a
// window's buttons wherever a focused button takes over from the default
// one; true when it did. Qt leaves Enter to the window unless a button is a
// dialog's automatic default.
bool PressFocusedButton(QWidget& window, const QKeyEvent& e);

} // namespace tess

/*
 * Makes a colour swatch behave as a button for the mouse, the keyboard and a screen reader, and
 * supplies helpers that give buttons spoken names and let Enter press a focused push button. A
 * swatch's press, whether it comes from a click, Space or Enter, or a screen reader's press
 * action, runs its `pressed` callback through press(). The accessibility factory is installed
 * once, by the first swatch built.
 */
#include "editor/KeyboardControls.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>

namespace tess {

namespace {

// The swatch to a screen reader: a button that its press action presses.
class SwatchAccessible : public QAccessibleWidget {
  public:
    explicit SwatchAccessible(ColorSwatch* swatch) : QAccessibleWidget(swatch, QAccessible::Button) {}

    QStringList actionNames() const override {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction())
            static_cast<ColorSwatch*>(widget())->press();
        else
            QAccessibleWidget::doAction(action);
    }
};

// Asked for every class a widget is made of, the swatch's own included, which
// has no meta-object of its own and so reaches here as a frame.
QAccessibleInterface* SwatchFactory(const QString&, QObject* object) {
    // Any other object gets null, which leaves it to Qt's own interfaces.
    if (auto* swatch = dynamic_cast<ColorSwatch*>(object)) return new SwatchAccessible(swatch);
    return nullptr;
}

} // namespace

ColorSwatch::ColorSwatch(std::function<void()> pressed, Click click, QWidget* parent)
    : QFrame(parent), pressed_(std::move(pressed)), click_(click) {
    // A function-local static runs its initialiser once, so the factory is installed only when the
    // first swatch is built.
    static const bool installed = [] {
        QAccessible::installFactory(SwatchFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::TabFocus);
}

void ColorSwatch::fill(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAccessibleDescription(color.name());
}

void ColorSwatch::press() {
    if (pressed_) pressed_();
}

void ColorSwatch::mousePressEvent(QMouseEvent* e) {
    QFrame::mousePressEvent(e);
    if (click_ == Click::OnPress) press();
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* e) {
    QFrame::mouseReleaseEvent(e);
    // Only a left-button release inside the swatch presses it, so dragging off before releasing
    // cancels the press.
    if (click_ == Click::OnRelease && e->button() == Qt::LeftButton &&
        rect().contains(e->position().toPoint()))
        press();
}

void ColorSwatch::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter or Space with Ctrl, Shift or Alt is passed on to QFrame without pressing.
        if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
            press();
            return;
        }
        break;
    default:
        break;
    }
    QFrame::keyPressEvent(e);
}

// Black dots on white, seen on whatever colour the swatch holds; only after
// a key has moved the focus, as the style's own focus frames.
void ColorSwatch::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange)) return;
    QPainter p(this);
    const QRect inside = contentsRect().adjusted(1, 1, -2, -2);
    p.setPen(Qt::white);
    p.drawRect(inside);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawRect(inside);
}

QString SpokenCaption(QString caption) {
    // For example, "Open (&O):" loses "(&O)" to become "Open :", and trimming and dropping the
    // colon give "Open".
    static const QRegularExpression accessKey(QStringLiteral("\\(&.\\)"));
    caption.remove(accessKey);
    // A doubled ampersand is a literal one, parked on \x01 while the single access-key marks are
    // removed, so "Save && &Quit" reads "Save & Quit".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    caption.replace(u'\x01', u'&');
    caption = caption.trimmed();
    // Both the ASCII colon and the full-width one are dropped.
    while (caption.endsWith(u':') || caption.endsWith(u'：'))
        caption.chop(1);
    return caption.trimmed();
}

void NameButtonsByCaption(QWidget& window) {
    // Buttons that already have a name keep it.
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->accessibleName().isEmpty() && !button->text().isEmpty())
            button->setAccessibleName(SpokenCaption(button->text()));
}

bool PressFocusedButton(QWidget& window, const QKeyEvent& e) {
    if (e.key() != Qt::Key_Return && e.key() != Qt::Key_Enter) return false;
    auto* button = qobject_cast<QPushButton*>(window.focusWidget());
    // Returns false for a focused button in another window or a disabled one, leaving Enter to the
    // caller.
    if (!button || button->window() != &window || !button->isEnabled()) return false;
    button->click();
    return true;
}

} // namespace tess

#pragma once

#include <QEvent>
#include <QLabel>

namespace tess {

// A caption whose access key moves the focus to the control it names and
// does nothing more. Qt's own label also clicks a button it names, so a key
// meant only to reach the grid's "<" buttons pressed one, shrinking the grid
// and clearing every blind and joined panel.
class FocusLabel : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    // The access key is the only shortcut a label holds.
    bool event(QEvent* e) override {
        if (e->type() != QEvent::Shortcut || !buddy()) return QLabel::event(e);
        if (buddy()->focusPolicy() != Qt::NoFocus) buddy()->setFocus(Qt::ShortcutFocusReason);
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
        return true;
    }
};

} // namespace tess

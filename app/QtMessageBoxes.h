#pragma once

#include "app/Messages.h"

class QWidget;

namespace tess {

// Message boxes as real modal Qt boxes: the style code picks the icon and the
// buttons, the pressed button becomes the answer code.
class QtMessageBoxes : public MessageBoxes {
  public:
    explicit QtMessageBoxes(QWidget* parent) : parent_(parent) {}
    int show(const QString& text, int style, const QString& title) override;

  private:
    QWidget* parent_;
};

} // namespace tess

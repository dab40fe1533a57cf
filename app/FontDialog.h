#pragma once

#include <QDialog>
#include <QFont>

class QLabel;
class QLineEdit;
class QListWidget;

namespace tess {

// The font dialog of the message editor. A message's font is a family, a size
// and two switches, bold and italic, so the style list offers exactly the four
// styles those make, by the interface's names for them (標準, 斜体, 太字,
// 太字 斜体), whatever faces a family has and whatever its files call them;
// a face the family lacks is drawn slanted or heavier by the system, as the
// message itself is. The sample shows text in the font as chosen. Sizes are
// typed or picked; one out of the message's range is answered by the editor,
// not refused here.
class FontDialog : public QDialog {
  public:
    explicit FontDialog(QWidget* parent = nullptr);

    // Selects the font's family (or, for a family the system does not have,
    // the one it stands in with), size and style.
    void setCurrentFont(const QFont& font);
    // The family, size, bold and italic as now chosen; size 0 when none is.
    QFont currentFont() const;

  private:
    void pickFamilyTyped(const QString& typed);
    void pickSizeTyped(const QString& typed);
    void fillSizes();
    void showSample();

    QLineEdit* familyEdit_;
    QListWidget* families_;
    QListWidget* styles_;
    QLineEdit* sizeEdit_;
    QListWidget* sizes_;
    QLabel* sample_;
};

} // namespace tess

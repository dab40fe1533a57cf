#pragma once

#include "document/DialogPort.h"

class QWidget;

namespace tess {

// The dialogs as Qt's own modal windows. Qt's file dialog rather than the
// desktop's, so that "*.bmp" also lists "PHOTO.BMP" and the replace question
// is always asked.
class QtDialogs : public DialogPort {
  public:
    explicit QtDialogs(QWidget* parent) : parent_(parent) {}
    bool openFile(QString& fileName, const QList<FileFilter>& filters) override;
    bool saveFile(QString& fileName, const QList<FileFilter>& filters) override;
    bool chooseColor(std::int32_t& bgr) override;
    bool chooseFont(FontChoice& font) override;

  private:
    bool runFileDialog(QString& fileName, const QList<FileFilter>& filters, bool save);
    QWidget* parent_;
};

// The type list as Qt's file dialog spells it: "ピクチャファイル (*.bmp *.jpg *.gif)".
QStringList QtNameFilters(const QList<FileFilter>& filters);

} // namespace tess

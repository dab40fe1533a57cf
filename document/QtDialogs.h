#pragma once

#include "document/DialogPort.h"

class QColorDialog;
class QFileDialog;
class QFontDialog;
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

// The type list as Qt's file dialog spells it: "ピクチャファイル (*.bmp *.jpg *.gif)",
// and a description that is its own pattern once: "*.tsn".
QStringList QtNameFilters(const QList<FileFilter>& filters);

// Each dialog set up as it is shown, kept apart so that tests can look at a
// dialog without opening it.
void PrepareFileDialog(QFileDialog& dialog, const QString& fileName, const QList<FileFilter>& filters,
                       bool save);
void PrepareColorDialog(QColorDialog& dialog, std::int32_t bgr);
void PrepareFontDialog(QFontDialog& dialog, const FontChoice& font);

} // namespace tess

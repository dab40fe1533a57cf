#pragma once

#include "document/DialogPort.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QPointer>

class QColorDialog;
class QFont;
class QWidget;

namespace tess {

class FontDialog;

// The window a box or dialog opens over, for as long as the box is up: the
// program's active window (a tool window or the main window), or the main
// window when none is active or the active one is going; a box that follows
// another at once opens over the window the first gave the focus back to. The
// box is made its child, so that a window manager keeps the box over the
// window it came from and never raises the main window over a tool window;
// when the box is gone, the opener is active again with the focus where it
// was, so that the next key, Esc among them, acts where the player was.
class DialogOpener {
  public:
    explicit DialogOpener(QWidget* mainWindow);
    ~DialogOpener();
    DialogOpener(const DialogOpener&) = delete;
    DialogOpener& operator=(const DialogOpener&) = delete;
    QWidget* window() const { return opener_; }

  private:
    QPointer<QWidget> opener_;
    QPointer<QWidget> focus_;
};

// The dialogs as Qt's own modal windows. Qt's file dialog rather than the
// desktop's, so that "*.bmp" also lists "PHOTO.BMP" and the replace question
// is always asked.
class QtDialogs : public DialogPort {
  public:
    explicit QtDialogs(QWidget* parent) : parent_(parent) {}
    bool openFile(QString& fileName, const QList<FileFilter>& filters, const QString& folder) override;
    bool saveFile(QString& fileName, const QList<FileFilter>& filters, const QString& folder,
                  const QString& suffix) override;
    bool chooseColor(std::int32_t& bgr) override;
    bool chooseFont(FontChoice& font) override;

  private:
    QWidget* parent_;
};

// Qt's file dialog, which for saving adds the kind's extension to a name typed
// without it before it asks whether to replace a file of that name.
class FileDialog : public QFileDialog {
  public:
    explicit FileDialog(QWidget* parent) : QFileDialog(parent) {}
    void setSaveSuffix(const QString& suffix) { suffix_ = suffix; }
    void accept() override;

  private:
    QString suffix_;
};

// The font the person chose, as the puzzle keeps it. A puzzle's font that is
// not installed opens the dialog on a stand-in family (shownFamily); unless
// another family is picked, the puzzle keeps its own name.
FontChoice ChosenFont(const FontChoice& asked, const QString& shownFamily, const QFont& picked);

// The type list as Qt's file dialog spells it: "ピクチャファイル (*.bmp *.jpg *.gif)",
// and a description that is its own pattern once: "*.tsn".
QStringList QtNameFilters(const QList<FileFilter>& filters);

// The file dialog's names of kinds of entry, in the interface's language:
// "フォルダ" and "BMP ファイル" rather than what the system's type database
// calls them, which Qt gives in English ("Folder", "unknown") whatever the
// catalogues say. Asked from the dialog's own listing thread.
class FileTypeNames : public QFileIconProvider {
  public:
    QString type(const QFileInfo& info) const override;
};

// A file's time as the file dialog shows it, in the interface's language
// ("2026/12/14 3:02"): Qt writes it in the system's locale, which under the
// plain C locale, where the game speaks Japanese, names months in English.
QString FileTimeText(const QDateTime& time);

// Each dialog set up as it is shown, kept apart so that tests can look at a
// dialog without opening it.
void PrepareFileDialog(QFileDialog& dialog, const QString& fileName, const QList<FileFilter>& filters,
                       bool save, const QString& folder = QString());
void PrepareColorDialog(QColorDialog& dialog, std::int32_t bgr);
void PrepareFontDialog(FontDialog& dialog, const FontChoice& font);

} // namespace tess

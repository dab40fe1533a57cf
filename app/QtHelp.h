#pragma once

#include "app/HelpPort.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTextBrowser;

namespace tess {

// The help text in a read-only window of the game's own, rather than in
// whatever the desktop opens a text file with (an editor, where the player
// could change it). Ctrl+F opens a find bar below the text: Enter and F3 go
// to the next place the words are found, round again from the top, Shift+F3
// to the one before. Esc closes the find bar when it has the focus, else the
// window.
class HelpWindow : public QWidget {
  public:
    explicit HelpWindow(QWidget* parent);
    // Shows the text of the help file at path, or why it cannot be read.
    void showFile(const QString& path);

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void openFindBar();
    void closeFindBar();
    // Selects the next (or the previous) place the find bar's words are
    // found, from the selection on.
    void findNext(bool backward);

    QTextBrowser* text_;
    QWidget* findBar_;
    QLineEdit* findEdit_;
    QLabel* notFound_;
};

// The help command's window: one, made when the help is first asked for and
// brought to the front again with the file's text each time after.
class QtHelp : public HelpPort {
  public:
    explicit QtHelp(QWidget* parent) : parent_(parent) {}
    void showHelp(const QString& path) override;
    HelpWindow* window() const { return window_; }

  private:
    QWidget* parent_;
    QPointer<HelpWindow> window_;
};

} // namespace tess

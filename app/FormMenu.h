#pragma once

#include "editor/MenuWindowPort.h"

#include <QDialog>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace tess {

// The puzzle menu's modal window: the list of puzzles, the summary of the
// chosen one and three buttons, each control named as the menu's commands name
// it. It holds no logic: clicks and selection changes are sent as command
// strings, and the commands fill it back through MenuWindowPort, holding the
// game's busy flag while they do. Enter presses
// the run button and Esc the close button; the title bar's close shuts it
// without a command, so its place is not remembered then.
class FormMenu : public QDialog, public MenuWindowPort {
  public:
    FormMenu(std::function<void(const QString&)> sink, QWidget* parent = nullptr);

    // MenuWindowPort
    void create(int twipsPerPixelX, int twipsPerPixelY) override;
    void showWindow() override;
    void closeWindow() override;
    bool isMinimized() const override;
    QRect windowRect() const override;
    void moveTo(QPoint outerTopLeft) override;
    void setEnabled(const QString& control, bool enabled) override;
    void setListEntries(const QStringList& texts, int selected) override;
    int selectedListEntry() const override;
    void setText(const QString& control, const QString& text) override;

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    std::function<void(const QString&)> send_;
    QListWidget* list_;
    QPushButton* open_;
    QLabel* status_;
    QPushButton* run_;
    QPushButton* close_;
};

} // namespace tess

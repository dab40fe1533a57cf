#pragma once

#include "editor/EditorWindowPort.h"
#include "editor/FramedWindow.h"

#include <QHash>
#include <array>
#include <functional>

class QLabel;
class QTabWidget;
class QPushButton;

namespace tess {

// The puzzle editor's tool window: a tab strip over four frames of controls
// and the close button, each control named as the editor's commands name it.
// It holds no logic: every click, check and list change is sent as the
// control's command string, and the commands set the controls back through
// EditorWindowPort, holding the game's busy flag while they do. It stands beside the main window and above
// it, not modal; closing it by its title bar sends what its close button sends.
class FormMake : public FramedToolWindow<EditorWindowPort> {
  public:
    FormMake(std::function<void(const QString&)> sink, QWidget* parent = nullptr);

    // EditorWindowPort
    void create(int twipsPerPixelX, int twipsPerPixelY) override;
    bool isOpen() const override;
    void setInnerWidth(int width) override;
    QRect tabRect() const override;
    int currentTab() const override;
    void setCurrentTab(int tab) override;
    void setFrameVisible(int frame, bool visible) override;
    void setText(const QString& control, const QString& text) override;
    void setEnabled(const QString& control, bool enabled) override;
    void setChecked(const QString& control, bool checked) override;
    bool isChecked(const QString& control) const override;
    void setColor(const QString& control, std::int32_t bgr) override;
    void setListEntries(const QString& control, const QStringList& texts, int selected) override;
    void selectListEntry(const QString& control, int index) override;
    int selectedListEntry(const QString& control) const override;
    void setBlindFace(const QImage& face) override;
    double devicePixelRatio() const override { return devicePixelRatioF(); }

  protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void showStatus(const QString& note);
    void build();
    QWidget* control(const QString& name) const;

    std::function<void(const QString&)> send_;
    QTabWidget* tabs_ = nullptr;
    std::array<QWidget*, 4> frames_{};
    QPushButton* run_ = nullptr;
    QLabel* status_ = nullptr;
    // The window's height without a note, and with one.
    int plainHeight_ = 0;
    int noteHeight_ = 0;
    QHash<QString, QWidget*> controls_;
};

} // namespace tess

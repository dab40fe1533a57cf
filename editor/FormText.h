#pragma once

#include "editor/FramedWindow.h"
#include "editor/TextWindowPort.h"

#include <QSize>
#include <functional>

class QPlainTextEdit;

namespace tess {

// The message editor's window: the text box on the left and the column of
// controls kept against the right edge. It holds no logic: every control
// sends its command string to `send` (the game's TextMain), and the commands
// reach back through the TextWindowPort side. Only the text box looks after
// itself, staying quick with the longest message and taking no more of a paste
// than a message can hold. Closing it by its title bar or with Esc is the same
// as its close button. It stands above the main window, not modal.
class FormText : public FramedToolWindow<TextWindowPort> {
  public:
    // Places are laid out in twips, turned into pixels by twipsPerPixel.
    FormText(std::function<void(const QString&)> send, QSize twipsPerPixel, QWidget* parent = nullptr);

    // The smallest outer size, pixels.
    QSize smallestOuterSize() const;

    // TextWindowPort
    void setEnabled(const QString& control, bool on) override;
    void resizeTo(QSize outer) override;
    void bringToFront() override;
    QString text() const override;
    void setText(const QString& text) override;
    void amendText(const QString& text) override;
    void markUnsaveable(const QList<QPair<int, int>>& ranges) override;
    int selectedListEntry(const QString& list) const override;
    void selectListEntry(const QString& list, int index) override;
    bool isChecked(const QString& box) const override;
    void setChecked(const QString& box, bool on) override;
    void setColor(const QString& swatch, std::int32_t bgr) override;

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void frameChanged() override;

  private:
    QRect twips(int left, int top, int width, int height) const;
    void keepSmallestSize();
    void buildControls();

    std::function<void(const QString&)> send_;
    QSize twipsPerPixel_;
    QPlainTextEdit* txText_;
    QWidget* frText_;
};

} // namespace tess

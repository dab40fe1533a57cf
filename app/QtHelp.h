#pragma once

#include "app/HelpPort.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QUrl>
#include <functional>

class QWidget;

namespace tess {

// The help file handed to the desktop, which opens it in the person's own text
// viewer without the game waiting for it. Where the desktop cannot open it (no
// opener, no such file), the game shows the text in a read-only window of its
// own, which the next help command brings to the front again.
class QtHelp : public HelpPort {
  public:
    using Opener = std::function<bool(const QUrl&)>;
    // open stands in for the desktop in tests; by default QDesktopServices.
    explicit QtHelp(QWidget* parent, Opener open = {});
    void showHelp(const QString& path) override;
    QPlainTextEdit* viewer() const { return viewer_; }

  private:
    void showViewer(const QString& path);

    QWidget* parent_;
    Opener open_;
    QPointer<QPlainTextEdit> viewer_;
};

} // namespace tess

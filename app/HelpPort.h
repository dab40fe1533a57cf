#pragma once

#include <QString>

namespace tess {

// Shows the help file to the person, without waiting for them to read it. The
// real one asks the desktop and falls back to a viewer of the game; tests
// record the path.
class HelpPort {
  public:
    virtual ~HelpPort() = default;
    virtual void showHelp(const QString& path) = 0;
};

} // namespace tess

#pragma once

#include <QByteArray>

namespace tess {

// The window systems Qt is asked to try, in order, or empty to leave Qt its
// own choice. The player's own QT_QPA_PLATFORM always stands. In a Wayland
// session the game is a Wayland client, with X11 (through XWayland) where
// Qt's Wayland plugin is missing or cannot connect: Qt 6.4 by itself runs a
// program under XWayland on GNOME, Debian's default Wayland desktop, where
// the board would not get the screen's own scale.
QByteArray WindowSystemsToTry(const QByteArray& chosen, const QByteArray& sessionType,
                              const QByteArray& waylandDisplay);

} // namespace tess

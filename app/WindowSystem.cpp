/*
 * Only an unset QT_QPA_PLATFORM in a Wayland session with a display gets a list: Wayland, then
 * X11.
 */
#include "app/WindowSystem.h"

namespace tess {

QByteArray WindowSystemsToTry(const QByteArray& chosen, const QByteArray& sessionType,
                              const QByteArray& waylandDisplay) {
    if (!chosen.isEmpty()) return {};
    if (sessionType == "wayland" && !waylandDisplay.isEmpty()) return "wayland;xcb";
    return {};
}

} // namespace tess

"""The walk over the accessible tree that the AT-SPI readers share: the
children of an object, the application of a process, and the first object
of a role below another, looked for a few levels deep as a screen reader's
search would."""

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def children(acc):
    return [acc.get_child_at_index(i) for i in range(acc.get_child_count())]


def find_application(pid):
    for app in children(Atspi.get_desktop(0)):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def find_role(acc, role, depth=0):
    if acc.get_role() == role:
        return acc
    if depth < 8:
        for child in children(acc):
            found = child and find_role(child, role, depth + 1)
            if found:
                return found
    return None

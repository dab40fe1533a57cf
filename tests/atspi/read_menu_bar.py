#!/usr/bin/python3
"""Usage: read_menu_bar.py PID [en]

Reads the menu bar of the game running as PID through AT-SPI, as a screen
reader does, without opening any menu, and compares it with the menus the
game has, in Japanese or, given "en", in English: each menu's name, and each
item's name and key binding. Every
wait is bounded; exits 0 when the tree is as expected, 1 otherwise."""

import os
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from accessible_tree import children, find_application, find_role  # noqa: E402

MENU_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app", "menu_bar.txt")


def expected_bar(english):
    """The menu bar as the shared table of menus has it, as a screen reader
    reads it: each menu's name, then its items' names and key bindings, the
    access keys' marks gone, separators and popups left out. An item with no
    shortcut is bound to Alt and its access key."""
    column = 2 if english else 1
    lines = []
    in_bar = False
    with open(MENU_TABLE, encoding="utf-8") as table:
        for line in table:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.strip().split("\t")
            if not line.startswith(" "):
                in_bar = fields[3:] != ["popup"]
                if in_bar:
                    lines.append(fields[column].replace("&", ""))
            elif in_bar and fields[1] != "-":
                caption = fields[column]
                key = fields[3] if len(fields) > 3 and fields[3] else "Alt+" + caption[caption.index("&") + 1]
                lines.append("  %s  %s" % (caption.replace("&", ""), key))
    return lines


SECONDS = 60


def key_binding(item):
    if "Action" not in item.get_interfaces() or Atspi.Action.get_n_actions(item) == 0:
        return ""
    return Atspi.Action.get_key_binding(item, 0)


def read_tree(bar):
    lines = []
    for title in children(bar):
        lines.append(title.get_name())
        for menu in children(title):
            for item in children(menu):
                if item.get_role() != Atspi.Role.SEPARATOR:
                    lines.append("  %s  %s" % (item.get_name(), key_binding(item)))
    return lines


def main():
    pid = int(sys.argv[1])
    expected = expected_bar(sys.argv[2:] == ["en"])
    # A call that gets no answer gives up after five seconds.
    Atspi.set_timeout(5000, 5000)
    deadline = time.monotonic() + SECONDS
    lines = []
    while time.monotonic() < deadline:
        try:
            app = find_application(pid)
            bar = app and find_role(app, Atspi.Role.MENU_BAR)
            lines = read_tree(bar) if bar else []
        except GLib.Error as e:
            lines = ["AT-SPI: %s" % e.message]
        if lines == expected:
            print("\n".join(lines))
            return 0
        time.sleep(0.5)
    print("The menu bar as read through AT-SPI:")
    print("\n".join(lines) if lines else "(no menu bar found)")
    print("Expected:")
    print("\n".join(expected))
    return 1


if __name__ == "__main__":
    sys.exit(main())

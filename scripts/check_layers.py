#!/usr/bin/env python3
"""Fails when an include runs against the order of the subsystems.

The order is written here once: each subsystem names the ones below it that
it may include. A subsystem's tests may include what the subsystem may, and
the shared test support. Widgets belong to the windows: below editor/ and
app/ no file includes a Qt Widgets header.

Usage: check_layers.py [ROOT] [QT_WIDGETS_INCLUDE_DIR]
"""

import os
import re
import sys

BELOW = {
    "base": [],
    "surface": ["base"],
    "document": ["base"],
    "board": ["base", "surface"],
    "sound": ["base"],
    "editor": ["base", "surface", "document", "board", "sound"],
    "app": ["base", "surface", "document", "board", "sound", "editor"],
}
WITHOUT_WIDGETS = {"base", "surface", "document", "board", "sound"}
SOURCES = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def widget_headers(qt_widgets_dir):
    names = {"QtWidgets"}
    if qt_widgets_dir and os.path.isdir(qt_widgets_dir):
        names.update(n for n in os.listdir(qt_widgets_dir) if not n.endswith(".h"))
    return names


def layer_of(path):
    """The subsystem a file belongs to, and whether it is one of its tests."""
    parts = path.split("/")
    if parts[0] == "tests" and len(parts) > 2 and parts[1] in BELOW:
        return parts[1], True
    if parts[0] in BELOW:
        return parts[0], False
    return None, False


def check(root, qt_widgets_dir):
    widgets = widget_headers(qt_widgets_dir)
    faults = []
    for top in list(BELOW) + ["tests"]:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root)
                layer, is_test = layer_of(path)
                if layer is None:
                    continue
                allowed = set(BELOW[layer]) | {layer}
                with open(os.path.join(root, path), encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        quoted, target = m.group(1) == '"', m.group(2)
                        if not quoted:
                            header = target.split("/")[-1]
                            if layer in WITHOUT_WIDGETS and (target.startswith("QtWidgets/") or header in widgets):
                                faults.append(f"{path}:{number}: {layer}/ includes the widget header <{target}>")
                            continue
                        first = target.split("/")[0]
                        if first in BELOW and first not in allowed:
                            faults.append(f"{path}:{number}: {layer}/ includes {target}, which is above it")
                        elif first == "tests" and not is_test:
                            faults.append(f"{path}:{number}: {layer}/ includes test code {target}")
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    qt_widgets_dir = sys.argv[2] if len(sys.argv) > 2 else ""
    faults = check(root, qt_widgets_dir)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} includes run against the order of the subsystems", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The layer check on a small tree of its own: a clean tree passes, and each
way of reaching a library that is not linked is found, however the include is
written and through however many test-support headers it goes.

Usage: test_check_layers.py CHECK_LAYERS_SCRIPT
"""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else ""


def include(*paths):
    """The include lines of a fixture file, quoted unless in angle brackets."""
    return "".join(f"#include {p}\n" if p.startswith("<") else f'#include "{p}"\n' for p in paths)


# tess_low <- tess_mid <- tess_app (in top/), and tests/mid/test_mid.cpp links
# tess_mid alone; tess_app, one of the windows, alone has widgets.
FILES = {
    "low/Low.h": "#pragma once\n" + include("<QString>"),
    "low/Low.cpp": include("low/Low.h"),
    "mid/Mid.h": "#pragma once\n" + include("low/Low.h"),
    "mid/Mid.cpp": include("Mid.h"),
    "top/Top.h": "#pragma once\n" + include("mid/Mid.h", "<QWidget>"),
    "top/Top.cpp": include("top/Top.h"),
    "tests/support/Plain.h": "#pragma once\n" + include("low/Low.h"),
    "tests/support/TopRig.h": "#pragma once\n" + include("tests/support/Plain.h", "top/Top.h"),
    "tests/mid/test_mid.cpp": include("mid/Mid.h", "tests/support/Plain.h", "test_mid.moc"),
}


def graph_text(root, widgets_in="top"):
    lines = []

    def target(name, folder, sources, links, kind="STATIC_LIBRARY"):
        lines.append(f"target\t{name}\t{root}/{folder}")
        lines.append(f"type\t{name}\t{kind}")
        lines.extend(f"source\t{name}\t{root}/{s}" for s in sources)
        for link in links:
            lines.append(f"LINK_LIBRARIES\t{name}\t{link}")
            if kind != "EXECUTABLE":
                lines.append(f"INTERFACE_LINK_LIBRARIES\t{name}\t{link}")

    qt = {name: ["Qt6::Widgets" if name == widgets_in else "Qt6::Core"] for name in ("low", "mid", "top")}
    target("tess_low", "low", ["low/Low.h", "low/Low.cpp"], qt["low"])
    target("tess_mid", "mid", ["mid/Mid.h", "mid/Mid.cpp"], ["tess_low"] + qt["mid"])
    target("tess_app", "top", ["top/Top.h", "top/Top.cpp"], ["tess_mid"] + qt["top"])
    target("mid_test", "tests", ["tests/mid/test_mid.cpp"], ["tess_mid", "Qt6::Test"], "EXECUTABLE")
    return "\n".join(lines) + "\n"


class CheckLayers(unittest.TestCase):
    def run_check(self, changes, widgets_in="top"):
        with tempfile.TemporaryDirectory() as root:
            for path, text in {**FILES, **changes}.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                    f.write(text)
            graph = os.path.join(root, "link-graph.txt")
            with open(graph, "w", encoding="utf-8") as f:
                f.write(graph_text(os.path.realpath(root), widgets_in))
            # Qt's folder of widget headers, as the check reads it: one name.
            widgets = os.path.join(root, "qt", "QtWidgets")
            os.makedirs(widgets)
            open(os.path.join(widgets, "QComboBox"), "w").close()
            done = subprocess.run([sys.executable, SCRIPT, root, graph, widgets], capture_output=True, text=True)
            return done.returncode, done.stdout

    def test_the_clean_tree_passes(self):
        self.assertEqual(self.run_check({}), (0, ""))

    def test_each_way_round_the_order_is_found(self):
        cases = [
            ("a rooted include upwards", "mid/Mid.cpp", include("top/Top.h"),
             "mid/Mid.cpp:1: tess_mid includes top/Top.h of tess_app, which it does not link"),
            ("a relative include upwards", "low/Low.cpp", include("../mid/Mid.h"),
             "low/Low.cpp:1: tess_low includes mid/Mid.h of tess_mid"),
            ("a project header in angle brackets", "low/Low.h", "#pragma once\n" + include("<top/Top.h>"),
             "low/Low.h:2: tess_low includes top/Top.h of tess_app"),
            ("a widget header below the windows", "mid/Mid.cpp", include("<QComboBox>"),
             "mid/Mid.cpp:1: tess_mid includes the widget header <QComboBox> without linking Qt Widgets"),
            ("a test reaching above its library", "tests/mid/test_mid.cpp", include("top/Top.h"),
             "tests/mid/test_mid.cpp:1: mid_test includes top/Top.h of tess_app"),
            ("a test through a relative support header", "tests/mid/test_mid.cpp",
             include("../support/TopRig.h"),
             "tests/mid/test_mid.cpp:1: mid_test includes top/Top.h of tess_app through tests/support/TopRig.h"),
            ("a support header including a missing one", "tests/support/Plain.h", include("Gone.h"),
             "tests/mid/test_mid.cpp:2: mid_test includes Gone.h through tests/support/Plain.h, which is no file"),
            ("a library including test code", "low/Low.cpp", include("tests/support/Plain.h"),
             "low/Low.cpp:1: tess_low includes test code tests/support/Plain.h"),
        ]
        for name, path, text, fault in cases:
            with self.subTest(name):
                code, out = self.run_check({path: text})
                self.assertEqual(code, 1)
                self.assertIn(fault, out)

    def test_widgets_linked_below_the_windows_are_found(self):
        code, out = self.run_check({}, widgets_in="low")
        self.assertEqual(code, 1)
        self.assertIn("tess_low reaches Qt Widgets", out)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""Fails when a file includes a header that its target does not link.

The order of the subsystems is the CMake link graph itself, written by the
build to link-graph.txt: a file compiled into a target may include the headers
of that target and of the targets it links, directly or through what they
hand on; a widget header only where Qt Widgets is among them, which only
the windows' libraries (editor/, app/) may link. Every include
is resolved as the compiler resolves it, next to the including file first and
then from the source root, so a relative path reaches no further than a
rooted one. A header that no target compiles (the test support, a test
folder's fixtures) needs what its own includes need, and whoever includes it
must link all of that. No file outside tests/ and bench/ includes test code.

Every file of the source tree that a target of the build compiles is checked,
the tests, the benchmarks and the tools as well as the libraries; a source no
target compiles is not built here (the fuzz targets, unless asked for).

Usage: check_layers.py [ROOT LINK_GRAPH [QT_WIDGETS_INCLUDE_DIR]]
Without arguments: the tree this script is in, the link graph of its build
folder ($TESS_BUILD, else build/) and Qt Widgets' headers where Debian puts
them.
"""

import os
import re
import sys

SOURCES = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
WIDGETS = "Qt6::Widgets"
# The windows: the only libraries that may link Qt Widgets.
WINDOWS = {"tess_editor", "tess_app"}
# Files the build writes beside the objects: moc's output of a test.
GENERATED = re.compile(r"\.moc$")


class Graph:
    """The targets of the build: the sources each compiles and its links."""

    def __init__(self, path, root):
        self.dirs, self.types, self.owners, self.links, self.hands_on = {}, {}, {}, {}, {}
        borrowed = []
        with open(path, encoding="utf-8") as f:
            for line in f:
                kind, target, value = line.rstrip("\n").split("\t")
                if kind in ("target", "source"):
                    value = os.path.realpath(value)
                if kind == "target":
                    self.dirs[target] = value
                elif kind == "type":
                    self.types[target] = value
                elif kind == "source" and value.startswith(root + os.sep):
                    # A target owns the sources of its own folder; a program
                    # that compiles a file of another folder (a fuzz target
                    # built from the file format's sources) uses that
                    # file's library as if it linked it.
                    source = os.path.relpath(value, root)
                    if value.startswith(self.dirs[target] + os.sep):
                        self.owners.setdefault(source, set()).add(target)
                    else:
                        borrowed.append((target, source))
                elif kind == "LINK_LIBRARIES":
                    self.links.setdefault(target, []).append(value)
                elif kind == "INTERFACE_LINK_LIBRARIES":
                    self.hands_on.setdefault(target, []).append(value)
        for target, source in borrowed:
            self.links.setdefault(target, []).extend(self.owners.get(source, ()))
        self.reach = {}

    def reachable(self, target):
        """The target and everything whose headers it may include."""
        if target not in self.reach:
            seen, todo = {target}, list(self.links.get(target, []))
            while todo:
                link = todo.pop()
                if link not in seen:
                    seen.add(link)
                    todo.extend(self.hands_on.get(link, []))
            self.reach[target] = seen
        return self.reach[target]


def widget_headers(qt_widgets_dir):
    names = {"QtWidgets"}
    if qt_widgets_dir and os.path.isdir(qt_widgets_dir):
        names.update(n for n in os.listdir(qt_widgets_dir) if not n.endswith(".h"))
    return names


class Checker:
    """Reads the includes of the files, and what each one needs linked.

    What a header that no target compiles needs is worked out once and kept,
    however many files include it."""

    def __init__(self, root, graph, widgets):
        self.root, self.graph, self.widgets = root, graph, widgets
        self.needs_of = {}

    def includes(self, path):
        """Each include of a file: its line, its text, and what it needs.

        A need is (kind, what, via): a header of the targets `what` ("owned"),
        Qt Widgets ("widgets"), test code ("tests") or a file that is not there
        ("missing"); `via` names the headers no target compiles that it came
        through."""
        with open(os.path.join(self.root, path), encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if m:
                    yield number, m.group(2), self.needs(path, m.group(1) == '"', m.group(2))

    def resolve(self, path, quoted, target):
        places = [os.path.dirname(path)] if quoted else []
        for place in places + [""]:
            candidate = os.path.normpath(os.path.join(place, target))
            if not candidate.startswith("..") and os.path.isfile(os.path.join(self.root, candidate)):
                return candidate
        return None

    def needs(self, path, quoted, target):
        found = self.resolve(path, quoted, target)
        if found is None:
            if quoted and not GENERATED.search(target):
                return {("missing", target, ())}
            header = target.split("/")[-1]
            if target.startswith("QtWidgets/") or header in self.widgets:
                return {("widgets", target, ())}
            return set()
        if found.startswith("tests" + os.sep) and not path.startswith(("tests" + os.sep, "bench" + os.sep)):
            return {("tests", found, ())}
        owners = self.graph.owners.get(found)
        if owners:
            return {("owned", (frozenset(owners), found), ())}
        return {(kind, what, (found,) + via) for kind, what, via in self.header_needs(found)}

    def header_needs(self, header):
        """What a header no target compiles needs, through its own includes."""
        if header not in self.needs_of:
            self.needs_of[header] = set()  # a header that includes itself back needs nothing more
            gathered = set()
            for _, _, needs in self.includes(header):
                gathered |= needs
            self.needs_of[header] = gathered
        return self.needs_of[header]

    def faults_of(self, path, target):
        reach = self.graph.reachable(target)
        for number, text, needs in self.includes(path):
            for kind, what, via in sorted(needs, key=str):
                through = "".join(f" through {h}" for h in via)
                where = f"{path}:{number}: {target}"
                if kind == "missing":
                    yield f"{where} includes {what}{through}, which is no file of the source tree"
                elif kind == "tests":
                    yield f"{where} includes test code {what}{through}"
                elif kind == "widgets" and WIDGETS not in reach:
                    yield f"{where} includes the widget header <{what}>{through} without linking Qt Widgets"
                elif kind == "owned" and not what[0] & reach:
                    owner = " or ".join(sorted(what[0]))
                    yield f"{where} includes {what[1]} of {owner}{through}, which it does not link"


def check(root, graph_path, qt_widgets_dir):
    graph = Graph(graph_path, root)
    if not graph.owners:
        return [f"the link graph {graph_path} names no file of {root}"]
    checker = Checker(root, graph, widget_headers(qt_widgets_dir))
    faults = [
        f"{target} reaches Qt Widgets: only {' and '.join(sorted(WINDOWS))} may"
        for target in sorted(graph.dirs)
        if graph.types.get(target, "").endswith("_LIBRARY") and target not in WINDOWS
        and WIDGETS in graph.reachable(target)
    ]
    # Every file a target compiles, with that target's links; a header no
    # target compiles is checked in each file that includes it.
    for path in sorted(graph.owners):
        if path.endswith(SOURCES):
            for target in sorted(graph.owners[path]):
                faults.extend(checker.faults_of(path, target))
    return faults


def default_arguments():
    root = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
    build = os.environ.get("TESS_BUILD") or os.path.join(root, "build")
    widgets = "/usr/include/x86_64-linux-gnu/qt6/QtWidgets"
    return [root, os.path.join(build, "link-graph.txt"), widgets if os.path.isdir(widgets) else ""]


def main():
    args = sys.argv[1:] or default_arguments()
    if len(args) < 2:
        print("Usage: check_layers.py [ROOT LINK_GRAPH [QT_WIDGETS_INCLUDE_DIR]]", file=sys.stderr)
        return 2
    root = os.path.realpath(args[0])
    if not os.path.isfile(args[1]):
        print(f"no link graph at {args[1]}: configure the build first", file=sys.stderr)
        return 2
    faults = check(root, args[1], args[2] if len(args) > 2 else "")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} faults against the order of the libraries", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

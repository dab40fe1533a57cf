#!/usr/bin/python3
"""Usage: read_tool_windows.py PID

Opens the tool windows of the game running as PID as a player without a
mouse does, and reads their controls through AT-SPI, as a screen reader
does: the puzzle menu (Ctrl+M, closed with Esc), then the puzzle editor
(Ctrl+E), whose four pages are turned with Ctrl+Tab, then the message editor,
opened by pressing the editor's check box and button through their AT-SPI
actions. Every control must have a name, a drop-down list the one its
caption gives it, and the names must be the captions a sighted player
reads. Every wait is bounded; exits 0 when all of that holds, 1 otherwise,
77 when no key can be sent."""

import shutil
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from accessible_tree import children, find_application, find_role  # noqa: E402

SECONDS = 20

# What a player works, as opposed to captions and frames.
CONTROLS = {
    Atspi.Role.PUSH_BUTTON,
    Atspi.Role.TOGGLE_BUTTON,
    Atspi.Role.CHECK_BOX,
    Atspi.Role.COMBO_BOX,
    Atspi.Role.LIST,
    Atspi.Role.LIST_BOX,
    Atspi.Role.TEXT,
    Atspi.Role.ENTRY,
    Atspi.Role.PAGE_TAB_LIST,
}

MENU = {"パズルの一覧", "参照", "決定", "閉じる"}
EDITOR = {
    "パネル", "画面", "BGM", "その他", "横を減らす", "横を増やす", "縦を減らす", "縦を増やす", "完成図を表示する", "パネルを結合する",
    "?パネル設定", "接合パネル設定", "背景画像", "背景画像の表示方法", "枠の色(通常時)", "枠の色(選択時)",
    "前の?パネルの絵", "次の?パネルの絵", "通常時BGM", "通常時BGMを試聴", "完成時BGM", "完成時BGMを試聴",
    "効果音", "メッセージを表示", "メッセージ編集", "新規作成", "保存", "編集禁止で保存", "閉じる",
}
MESSAGE_EDITOR = {"メッセージ", "フォント", "横位置", "縦位置", "表示", "ふちどりを太く", "色(1)", "色(2)", "閉じる"}


def spoken_name(acc):
    """The name a reader says: a drop-down list is called by the caption that
    labels it, as its own name is the entry it shows; the tabs are called by
    the page shown."""
    if acc.get_role() == Atspi.Role.COMBO_BOX:
        for relation in acc.get_relation_set():
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
                return relation.get_target(0).get_name()
    return acc.get_name()


def read_controls(acc, found, depth=0):
    """The spoken name of every shown control below acc, by its role."""
    states = acc.get_state_set()
    if not states.contains(Atspi.StateType.SHOWING) and depth > 0:
        return found
    role = acc.get_role()
    if role in CONTROLS:
        found[spoken_name(acc)] = acc
    if role not in (Atspi.Role.COMBO_BOX, Atspi.Role.PAGE_TAB_LIST) and depth < 10:
        for child in children(acc):
            if child is not None:
                read_controls(child, found, depth + 1)
    return found


def wait_for(what, probe):
    end = time.monotonic() + SECONDS
    while time.monotonic() < end:
        try:
            found = probe()
        except GLib.Error:
            found = None
        if found:
            return found
        time.sleep(0.3)
    raise AssertionError("never came: " + what)


def window_named(app, name):
    for w in children(app):
        if w is not None and w.get_name() == name and w.get_state_set().contains(Atspi.StateType.SHOWING):
            return w
    return None


def keys(window_title, *sequence):
    ids = subprocess.run(["xdotool", "search", "--name", "^%s$" % window_title], capture_output=True,
                         text=True).stdout.split()
    if not ids:
        raise AssertionError("no window titled " + window_title)
    subprocess.run(["xdotool", "windowfocus", "--sync", ids[-1]], check=True)
    for key in sequence:
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
        time.sleep(0.2)


def expect_names(title, found, expected):
    unnamed = [str(acc.get_role_name()) for name, acc in found.items() if not name]
    if unnamed:
        raise AssertionError("%s: controls without a name: %s" % (title, unnamed))
    if set(found) != expected:
        raise AssertionError("%s: read %s; missing %s; unexpected %s" %
                             (title, sorted(found), sorted(expected - set(found)), sorted(set(found) - expected)))
    print("%s: %s" % (title, " / ".join(sorted(found))))


def press(acc, what):
    action = acc.get_action_iface() if hasattr(acc, "get_action_iface") else acc
    for i in range(Atspi.Action.get_n_actions(action)):
        if Atspi.Action.get_action_name(action, i) in ("press", "toggle", "Press", "Toggle"):
            Atspi.Action.do_action(action, i)
            return
    raise AssertionError("no press action on " + what)


def check(app):
    keys("TSN.tsn - Tessarune", "ctrl+m")
    menu = wait_for("the puzzle menu", lambda: window_named(app, "メニュー"))
    expect_names("メニュー", wait_for("its controls", lambda: read_controls(menu, {})), MENU)
    keys("メニュー", "Escape")
    wait_for("the menu to close", lambda: window_named(app, "メニュー") is None)

    keys("TSN.tsn - Tessarune", "ctrl+e")
    editor = wait_for("the puzzle editor", lambda: window_named(app, "編集"))
    found = {}
    for page in range(4):
        if page:
            keys("編集", "ctrl+Tab")
        read_controls(editor, found)
    expect_names("編集", found, EDITOR)

    if not found["メッセージを表示"].get_state_set().contains(Atspi.StateType.CHECKED):
        press(found["メッセージを表示"], "メッセージを表示")
    wait_for("メッセージ編集 enabled",
             lambda: found["メッセージ編集"].get_state_set().contains(Atspi.StateType.ENABLED))
    press(found["メッセージ編集"], "メッセージ編集")
    message = wait_for("the message editor", lambda: window_named(app, "メッセージ編集"))
    expect_names("メッセージ編集", wait_for("its controls", lambda: read_controls(message, {})), MESSAGE_EDITOR)


def main():
    pid = int(sys.argv[1])
    if not shutil.which("xdotool"):
        print("SKIP: xdotool is not installed")
        return 77
    Atspi.set_timeout(5000, 5000)
    try:
        app = wait_for("the game", lambda: find_application(pid))
        wait_for("the board", lambda: find_role(app, Atspi.Role.CANVAS))
        check(app)
    except AssertionError as e:
        print("FAIL:", e)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

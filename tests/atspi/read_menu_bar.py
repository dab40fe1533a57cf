#!/usr/bin/python3
"""Usage: read_menu_bar.py PID [en]

Reads the menu bar of the game running as PID through AT-SPI, as a screen
reader does, without opening any menu, and compares it with the menus the
game has, in Japanese or, given "en", in English: each menu's name, and each
item's name and key binding. Every
wait is bounded; exits 0 when the tree is as expected, 1 otherwise."""

import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from accessible_tree import children, find_application, find_role  # noqa: E402

# A menu's name, then its items: name and key binding, separators left out.
EXPECTED = [
    "ファイル(F)",
    "  開く(O)  Ctrl+O",
    "  メニュー(M)  Ctrl+M",
    "  新規作成(N)  Ctrl+N",
    "  編集(E)  Ctrl+E",
    "  名前を付けて保存(A)  Ctrl+A",
    "  上書き保存(S)  Ctrl+S",
    "  終了(X)  Ctrl+Q",
    "ゲーム(G)",
    "  完成図表示(V)  Ctrl+V",
    "  パネル整列(P)  Ctrl+P",
    "  メッセージ表示(T)  Ctrl+T",
    "  プロパティ(I)  Ctrl+I",
    "  最初から(S)  Ctrl+R",
    "  元に戻す(U)  Ctrl+Z",
    "  やり直し(R)  Ctrl+Y",
    "  サウンド(D)  Alt+D",
    "  端のパネルを整列(E)  Ctrl+Shift+E",
    "  色で整列(C)  Ctrl+Shift+C",
    "ウィンドゥ(W)",
    "  標準(F)  Ctrl+F",
    "  小さく(L)  Ctrl+L",
    "  大きく(W)  Ctrl+W",
    "  最大(X)  Ctrl+X",
    "  拡大鏡(Z)  Ctrl+G",
    "  輪郭を強調(K)  Ctrl+K",
    "ヘルプ(H)",
    "  ヘルプ(H)  F1",
    "  バージョン表示(A)  Alt+A",
]

EXPECTED_ENGLISH = [
    "File",
    "  Open...  Ctrl+O",
    "  Puzzle Menu...  Ctrl+M",
    "  New...  Ctrl+N",
    "  Edit  Ctrl+E",
    "  Save As...  Ctrl+A",
    "  Save  Ctrl+S",
    "  Quit  Ctrl+Q",
    "Game",
    "  View Picture  Ctrl+V",
    "  Arrange Panels  Ctrl+P",
    "  Show Message  Ctrl+T",
    "  Puzzle Info  Ctrl+I",
    "  Start Over  Ctrl+R",
    "  Undo  Ctrl+Z",
    "  Redo  Ctrl+Y",
    "  Sound  Alt+d",
    "  Arrange edge panels  Ctrl+Shift+E",
    "  Arrange by colour  Ctrl+Shift+C",
    "Window",
    "  Standard  Ctrl+F",
    "  Smaller  Ctrl+L",
    "  Larger  Ctrl+W",
    "  Maximum  Ctrl+X",
    "  Magnifier  Ctrl+G",
    "  High-contrast outlines  Ctrl+K",
    "Help",
    "  Help  F1",
    "  About Tessarune  Alt+A",
]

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
    expected = EXPECTED_ENGLISH if sys.argv[2:] == ["en"] else EXPECTED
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

#!/usr/bin/python3
"""Usage: read_board.py PID

Plays the game running as PID on its dealt board the way a blind player
would: with the keys alone, knowing the board only from what AT-SPI reads
of it, as a screen reader does. The board must be named after the puzzle,
describe the cell under the keyboard's cursor after every key, put a group
back on Esc, and tell of joins and of the completion in the events it
sends. The panels are carried home one by one, each to the place its own
description gives, until the puzzle is complete. Every wait is bounded;
exits 0 when all of that holds, 1 otherwise, 77 when no key can be sent."""

import re
import shutil
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from accessible_tree import find_application, find_role  # noqa: E402

SECONDS = 60
# Where the cursor is: the end of every description of a cell.
PLACE = re.compile(r"(\d+) 列 (\d+) 行$")
PANEL = re.compile(r"パネル (\d+): 正しい位置は (\d+) 列 (\d+) 行、いまは (\d+) 列 (\d+) 行$")


def pump(seconds):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


class Player:
    def __init__(self, board):
        self.board = board
        self.heard = []
        self.listener = Atspi.EventListener.new(self.on_event)
        self.listener.register("object:property-change:accessible-description")
        self.description = board.get_description()

    def on_event(self, event):
        try:
            if event.source.get_role() == Atspi.Role.CANVAS:
                self.heard.append(event.source.get_description())
        except GLib.Error:
            pass

    def press(self, key, changes=True):
        """Sends a key and waits for the description it brings."""
        subprocess.run(["xdotool", "key", key], check=True)
        end = time.monotonic() + (2 if changes else 0.3)
        while time.monotonic() < end:
            pump(0.02)
            now = self.board.get_description()
            if now != self.description:
                break
        self.description = self.board.get_description()
        return self.description

    def walk_to(self, col, row):
        for _ in range(60):
            m = PLACE.search(self.description)
            if not m:
                raise AssertionError("no place in: " + self.description)
            x, y = int(m.group(1)), int(m.group(2))
            if (x, y) == (col, row):
                return
            key = "Right" if x < col else "Left" if x > col else "Down" if y < row else "Up"
            self.press(key)
        raise AssertionError("the cursor never reached %d, %d" % (col, row))


def expect(condition, what):
    if not condition:
        raise AssertionError(what)


def play(player):
    expect(player.description == "矢印キーでカーソルを出します", "before a key: " + player.description)
    # The first key acts at once: the cursor shows at home and steps from there.
    player.press("Left")
    home = PLACE.search(player.press("Right"))
    expect(home and (player.description.startswith("空き") or player.description.startswith("パネル 1:")),
           "the cursor shows at home: " + player.description)
    hx, hy = int(home.group(1)), int(home.group(2))

    loose = player.press("Tab")
    expect(PANEL.match(loose), "Tab finds a loose panel: " + loose)
    held = player.press("space")
    expect(held.startswith("持っているパネル: 1 枚。"), "picked up: " + held)
    player.press("Down" if hy > 1 else "Up")
    expect(player.press("Escape") == loose, "Esc puts it back: " + player.description)

    for _ in range(40):
        if "完成しました" in player.description:
            break
        panel = PANEL.match(player.press("Tab"))
        expect(panel, "Tab finds a loose panel: " + player.description)
        player.press("space")
        expect(player.description.startswith("持っているパネル"), "picked up: " + player.description)
        player.walk_to(hx + int(panel.group(2)) - 1, hy + int(panel.group(3)) - 1)
        player.press("space")
        expect("持っているパネル" not in player.description, "put down: " + player.description)
    expect("完成しました" in player.description, "completed: " + player.description)
    pump(0.5)
    expect(any("つながりました" in h for h in player.heard), "no join was heard")
    expect(any("完成しました" in h for h in player.heard), "the completion was not heard")


def main():
    pid = int(sys.argv[1])
    if not shutil.which("xdotool"):
        print("SKIP: xdotool is not installed")
        return 77
    Atspi.set_timeout(5000, 5000)
    deadline = time.monotonic() + SECONDS
    board = None
    while time.monotonic() < deadline and board is None:
        try:
            app = find_application(pid)
            board = app and find_role(app, Atspi.Role.CANVAS)
            if board and board.get_name() != "パズル盤面: TSN":
                board = None
        except GLib.Error:
            board = None
        if board is None:
            time.sleep(0.5)
    if board is None:
        print("no board named パズル盤面: TSN was found")
        return 1
    windows = subprocess.run(["xdotool", "search", "--name", "TSN.tsn - Tessarune"], capture_output=True,
                             text=True).stdout.split()
    if not windows:
        print("the game's window was not found")
        return 1
    subprocess.run(["xdotool", "windowfocus", "--sync", windows[0]], check=True)
    player = Player(board)
    try:
        play(player)
    except AssertionError as e:
        print("FAIL:", e)
        print("heard:", *player.heard[-10:], sep="\n  ")
        return 1
    print("solved; heard %d descriptions, the last: %s" % (len(player.heard), player.heard[-1]))
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The window tests' click (click_control.py): a control is clicked at its centre, and only once the
window tree shows it on the screen and enabled. Runs on an X server of its own; the window tree is
written by the test itself, on request as the program writes it, and changes while it is asked.

  click_control_test.py
"""

import os
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from real_input import WAIT

HERE = os.path.dirname(os.path.abspath(__file__))
START = (1, 1)  # where the mouse waits before each case


class TreeWriter(threading.Thread):
    """Answers the requests for the window tree as the program does, with the lines that
    lines(seconds since the start) gives."""

    def __init__(self, path, lines):
        super().__init__(daemon=True)
        self.path, self.lines = path, lines
        self.started = time.monotonic()
        self.stopped = threading.Event()

    def run(self):
        while not self.stopped.wait(0.01):
            if os.path.exists(self.path + ".request"):
                os.remove(self.path + ".request")
                with open(self.path + ".partial", "w") as f:
                    f.write("".join(line + "\n" for line in self.lines(time.monotonic() - self.started)) + "end\n")
                os.rename(self.path + ".partial", self.path)


def line(kind, depth, cls, id_, rect, shown, enabled, label=""):
    return "\t".join(str(v) for v in (kind, depth, cls, id_, *rect, int(shown), int(enabled), label, ""))


def main_window(seconds, enabled_after=0.0, entry_after=0.0):
    """The main window: a tool greyed until `enabled_after`, two edits of one id (the first hidden),
    the Tools menu, whose entry shows from `entry_after` on (its drop-down opened)."""
    return [
        line("window", 0, "wxFrame", -1, (0, 0, 800, 600), True, True, "Sorvanta - Sorvanta1"),
        line("tool", 1, "tool", 20007, (400, 40, 60, 60), True, seconds >= enabled_after, "Absorbance Mode"),
        line("window", 1, "wxTextCtrl", 1002, (10, 500, 50, 20), False, True),
        line("window", 1, "wxTextCtrl", 1002, (100, 500, 50, 20), True, True),
        line("menu", 1, "menu", -1, (39, 0, 49, 25), True, True, "Tools"),
        line("menuitem", 2, "menuitem", 12813, (40, 28, 120, 30), seconds >= entry_after, True, "Language..."),
        "focus\t0",
        "busy\t0",
    ]


def mouse():
    fields = dict(f.split(":") for f in subprocess.run(["xdotool", "getmouselocation"], capture_output=True,
                                                       text=True, check=True).stdout.split())
    return int(fields["x"]), int(fields["y"])


class ClickControlTest(unittest.TestCase):
    def click(self, lines, control, *options):
        """Runs click_control.py against a tree of these lines: its status, its message, where the
        mouse is then and how long it took."""
        subprocess.run(["xdotool", "mousemove", *map(str, START)], check=True)
        with tempfile.TemporaryDirectory() as folder:
            writer = TreeWriter(os.path.join(folder, "tree"), lines)
            writer.start()
            try:
                run = subprocess.run([sys.executable, os.path.join(HERE, "click_control.py"), "--pid", str(os.getpid()),
                                      "--tree", writer.path, *options, "^Sorvanta - ", control],
                                     capture_output=True, text=True, timeout=60)
            finally:
                writer.stopped.set()
                writer.join()
        return run.returncode, run.stderr, mouse(), time.monotonic() - writer.started

    def test_a_control_is_clicked_at_its_centre_once_shown_and_enabled(self):
        cases = [
            ("a tool greyed for a second", "tool=20007", lambda s: main_window(s, enabled_after=1.0), (430, 70), 1.0),
            ("the shown one of two edits of one id", "id=1002", main_window, (125, 510), 0.0),
            ("a menu entry once its drop-down shows", "menu=Language...", lambda s: main_window(s, entry_after=1.0),
             (100, 43), 1.0),
        ]
        for what, control, lines, centre, waited in cases:
            with self.subTest(what):
                status, message, where, seconds = self.click(lines, control)
                self.assertEqual((status, message), (0, ""))
                self.assertEqual(where, centre)
                self.assertGreaterEqual(seconds, waited)

    def test_a_control_that_stays_greyed_is_not_clicked(self):
        status, message, where, seconds = self.click(lambda s: main_window(s, enabled_after=1e9), "tool=20007",
                                                     "--seconds", "1")
        self.assertEqual(status, 1)
        # The deadline for an event grows as a busy machine may need (real_input.WAIT).
        self.assertIn(f"not shown and enabled within {1 * WAIT:g} s (shown True, enabled False)", message)
        self.assertEqual(where, START)


if __name__ == "__main__":
    unittest.main(verbosity=2)

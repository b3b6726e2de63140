#!/usr/bin/env python3
"""Clicks a control of the running program as a person does: found in the window tree that the
program writes on request (SORVANTA_WINDOW_TREE, app/ui/WindowTreeDump.h), and only once the tree
shows it on the screen and enabled, within a deadline; a person waits for a greyed control too,
and a click on it would be lost. The window tests' scripts click through it (ui_session.sh), never
at fixed places on the screen.

  click_control.py --pid PID --tree FILE [--clicks N] [--point] [--seconds S] WINDOW CONTROL

WINDOW is a pattern of the top-level window's title; CONTROL is one of
  id=N       the window's control of this id (the shown one, where several have it)
  tool=N     the tool bar's tool of this id
  menu=TEXT  the menu bar's title or, while its drop-down is open, entry of this text
  class=NAME the window's first control of this class (wxStatusBar)
--clicks clicks that many times (3 selects an edit's text); --point only moves the mouse there.
"""

import argparse
import subprocess
import sys
import time

from real_input import WAIT, Failed, find, process_runs, read_tree


def control(tree, window, chosen):
    """The control that CONTROL names in the window's tree, or None."""
    kind, _, value = chosen.partition("=")
    controls = tree.controls(window) if tree.top(window) else []
    if kind == "id":
        return find([c for c in controls if c.kind == "window"], int(value))
    if kind == "tool":
        return find([c for c in controls if c.kind == "tool"], int(value))
    if kind == "menu":
        return next((c for c in tree.menu_lines(window) if c.label == value and c.shown), None)
    if kind == "class":
        return next((c for c in controls if c.cls == value and c.shown), None)
    raise Failed(f"no such control: {chosen}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--tree", required=True)
    parser.add_argument("--clicks", type=int, default=1)
    parser.add_argument("--point", action="store_true")
    parser.add_argument("--seconds", type=float, default=30)
    parser.add_argument("window")
    parser.add_argument("control")
    args = parser.parse_args()
    seconds = args.seconds * WAIT
    end = time.monotonic() + seconds
    try:
        while True:
            tree = read_tree(args.tree, lambda: process_runs(args.pid))
            found = control(tree, args.window, args.control)
            if found is not None and found.usable():
                break
            if time.monotonic() >= end:
                state = "not in the window" if found is None else f"shown {found.shown}, enabled {found.enabled}"
                raise Failed(f"{args.control} of {args.window}: not shown and enabled within {seconds:g} s ({state})")
            time.sleep(0.05)
    except Failed as failure:
        print(f"FAIL {failure}", file=sys.stderr)
        return 1
    x, y = found.centre()
    click = [] if args.point else ["click", "--repeat", str(args.clicks), "1"]
    subprocess.run(["xdotool", "mousemove", str(x), str(y), *click], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

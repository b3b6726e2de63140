#!/usr/bin/env python3
"""Works the running program under a window manager (openbox) as a person does, through the X
server's input (xdotool), where the window manager's part shows: the main window maximised and
restored with a double click on its title bar, made small by dragging its corner; the progress
windows of tools' waits in the maximised main window, while the person clicks the graph, a tool,
the menu bar and the status bar there or minimises and restores it (TOOL_WAITS); and the progress
windows of Set Automatically and of a Take, while the person clicks the title bars of the main
window and of the page that waits. With --unmanaged the tools' waits alone, without a window
manager, for a program under wine whose windows wine looks after itself.

After every action the program's windows must answer a _NET_WM_PING (window_ping) by the rule of
real_input.py and fair_ping.py, and its log
must hold no Gtk-CRITICAL line. Where the window manager stacks and places the windows comes from
window_stack, read once the window manager has handled the action; the controls come from the
program's window tree, as in real_input.py.

  window_manager_input.py --pid PID --tree FILE --ping WINDOW_PING --stack WINDOW_STACK --log FILE
                          --device-control FILE [--part all|tool-waits] [--unmanaged]
"""

import argparse
import itertools
import os
import re
import subprocess
import sys
import time

from real_input import (DARK_PAGE, FIT_TO_DATA, GRAPH_HOST, ID_CANCEL, PING_MS, PING_TRIES, SCAN_AVERAGE,
                        SCAN_INTEGRATION, SCAN_PAGE, WAIT, WIZARD_NEXT, Failed, Session, a_copy_runs_next, click_id,
                        click_tool, device_answers_again, device_stops_answering, find, given_up_says_so,
                        progress_window, stored_peaks, tool, tool_waits, tools)

# The main window with its graph window (the progress window's title is the program's name alone).
MAIN = r"^Sorvanta - "

# The progress window of a wait: the program's name as its title.
PROGRESS = r"^Sorvanta$"
SET_AUTOMATICALLY, TAKE_DARK = 1067, 1075
# Long enough that a wait outlasts every click here.
LONG_INTEGRATION_MS = "20000"
# A restored main window is at least this large where the screen allows.
USABLE_SIZE = (800, 600)


class Placed:
    """A window as the window manager stacks and places it (a line of window_stack)."""

    LINE = re.compile(r'^window (0x[0-9a-f]+) "(.*)" at (-?\d+) (-?\d+) size (\d+) (\d+) '
                      r'frame (\d+) (\d+) (\d+) (\d+) state (.*)$')

    def __init__(self, line):
        m = self.LINE.match(line)
        if m is None:
            raise Failed(f"window_stack wrote '{line}'")
        self.id, self.title = m.group(1), m.group(2)
        self.x, self.y, self.w, self.h = (int(m.group(i)) for i in range(3, 7))
        self.left, self.right, self.top, self.bottom = (int(m.group(i)) for i in range(7, 11))
        self.states = set(filter(None, m.group(11).split(",")))

    def maximised(self):
        return {"MAXIMIZED_VERT", "MAXIMIZED_HORZ"} <= self.states

    def title_bar(self):
        """A point of the title bar, a third along it: clear of the window's icon at its left
        end, which opens the window manager's menu, and of the buttons at its right end."""
        return self.x + self.w // 3, self.y - self.top // 2

    def covers(self, x, y):
        return (self.x - self.left <= x < self.x + self.w + self.right and
                self.y - self.top <= y < self.y + self.h + self.bottom)

    def __repr__(self):
        return (f'"{self.title}" {self.w}x{self.h} at {self.x},{self.y}'
                + (f" ({','.join(sorted(self.states))})" if self.states else ""))


class ManagedSession(Session):
    def __init__(self, args):
        super().__init__(args)
        self.stack_tool = args.stack
        self.log = args.log
        self.device_control = args.device_control
        self.part = args.part
        self.unmanaged = args.unmanaged

    def stacking(self):
        """The program's windows, bottom first, once the window manager handled what came
        before (without one: as the X server stacks them)."""
        run = subprocess.run([self.stack_tool, "--timeout", str(round(5000 * WAIT)), "--pid", str(self.pid)]
                             + (["--unmanaged"] if self.unmanaged else []), capture_output=True, text=True)
        if run.returncode != 0:
            raise Failed(f"window_stack: {run.stderr.strip()}")
        return [Placed(line) for line in run.stdout.splitlines()]

    def placed(self, title):
        for window in self.stacking():
            if re.search(title, window.title):
                return window
        raise Failed(f"the window manager keeps no window {title}")

    def wait_placed(self, what, title, condition, seconds=10):
        seconds *= WAIT
        end = time.monotonic() + seconds
        while True:
            window = self.placed(title)
            if condition(window):
                return window
            if time.monotonic() >= end:
                raise Failed(f"{what}: not within {seconds:g} s; the window is {window}")
            time.sleep(0.05)

    def maximised(self, window):
        """Whether the window is maximised: as the window manager says, or without one (wine's
        own) where it covers the screen."""
        if not self.unmanaged:
            return window.maximised()
        width, height = screen_size()
        return window.x <= 0 and window.y <= 0 and window.x + window.w >= width and window.y + window.h >= height

    def answers(self, action, tries=PING_TRIES):
        titles = super().answers(action, tries)
        self.no_toolkit_criticals(action)
        return titles

    def no_toolkit_criticals(self, action):
        with open(self.log, errors="replace") as log:
            criticals = [line.strip() for line in log if "Gtk-CRITICAL" in line]
        if criticals:
            raise Failed(f"after: {action}: the program's log says\n" + "\n".join(criticals))

    def double_click(self, x, y, action):
        self.xdo("mousemove", x, y, "click", "--repeat", 2, "--delay", 80, 1)
        return self.answers(action)


# ---- the main window ----

def screen_size():
    run = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True, check=True)
    return tuple(int(v) for v in run.stdout.split())


def main_window_usable(s, what):
    """The main window shows its whole tool bar and a graph of a usable size."""
    screen = screen_size()
    least = (min(USABLE_SIZE[0], screen[0]), min(USABLE_SIZE[1], screen[1]))
    main = s.placed(MAIN)
    if main.w < least[0] or main.h < least[1]:
        raise Failed(f"{what}: the main window is {main}, smaller than {least[0]}x{least[1]}")
    tree = s.tree()
    top, controls = tree.top(MAIN)
    cut = [t for t in tools(tree) if t.w < 40 or t.h < 40 or t.x < top.x or t.x + t.w > top.x + top.w]
    if cut:
        raise Failed(f"{what}: the tool bar of {main} does not show the tools {cut}")
    graph = find(controls, GRAPH_HOST)
    if graph is None or not graph.shown or graph.w < least[0] // 2 or graph.h < least[1] // 2:
        raise Failed(f"{what}: the graph of {main} is {graph and (graph.w, graph.h)}")
    print(f"ok   {what}: the main window {main} shows its {len(tools(tree))} tools and a graph of "
          f"{graph.w}x{graph.h}")


def maximise_and_restore(s):
    main = s.wait_placed("the main window maximised at its start", MAIN, Placed.maximised)
    main_window_usable(s, "maximised at the start")
    s.double_click(*main.title_bar(), "a double click on the maximised main window's title bar")
    main = s.wait_placed("the main window restored", MAIN, lambda w: not w.maximised())
    # Once it answers, the program has laid the window out at its new size.
    s.answers("the main window restored")
    main_window_usable(s, "restored")
    # Dragged by its bottom right corner towards the top left: as small as it goes.
    corner = (main.x + main.w + main.right - 2, main.y + main.h + main.bottom - 2)
    s.xdo("mousemove", *corner, "mousedown", 1)
    for fraction in (0.5, 1.0):
        s.xdo("mousemove", round(corner[0] - fraction * main.w), round(corner[1] - fraction * main.h))
    s.xdo("mouseup", 1)
    small = s.wait_placed("the main window made small", MAIN, lambda w: w.w < main.w // 2 and w.h < main.h // 2)
    s.answers("the main window dragged small")
    s.wait_for("the main window's tree after the drag", lambda t: t.top(MAIN)[0].w < main.w // 2)
    s.answers("the main window laid out small")
    s.double_click(*small.title_bar(), "a double click on the small main window's title bar")
    s.wait_placed("the main window maximised again", MAIN, Placed.maximised)
    print(f"ok   the main window restored, made small ({small.w}x{small.h}) and maximised again")


# ---- the progress windows ----

def wait_for_progress(s, what):
    s.wait_for(f"the progress window of {what}", lambda t: t.top(PROGRESS) is not None, 20)
    s.wait_placed(f"the progress window of {what} mapped", PROGRESS, lambda w: True)


def top_titled(stack):
    """The top window of those that have a title (a tool tip or a menu has none)."""
    return next((w for w in reversed(stack) if w.title), None)


def progress_on_top(s, action, seconds=5):
    """The progress window is the program's top window with a title, within a moment (a program
    that puts it back above its owner does so at the next tick of its wait)."""
    seconds *= WAIT
    end = time.monotonic() + seconds
    while True:
        stack = s.stacking()
        if not any(re.search(PROGRESS, w.title) for w in stack):
            raise Failed(f"after: {action}: the progress window closed before its wait was given up")
        if re.search(PROGRESS, top_titled(stack).title):
            return
        if time.monotonic() >= end:
            order = "\n  ".join(repr(w) for w in reversed(stack))
            raise Failed(f"after: {action}: the progress window is not on top within {seconds:g} s; "
                         f"top first:\n  {order}")
        time.sleep(0.05)


def click_title_bars(s, what, page):
    """Clicks the main window's and the page's title bars while the progress window shows: after
    each the progress window is on top and every window answers."""
    for title in (MAIN, page):
        stack = s.stacking()
        window = next(w for w in stack if re.search(title, w.title))
        x, y = window.title_bar()
        above = stack[stack.index(window) + 1:]
        if any(w.covers(x, y) for w in above):
            raise Failed(f"the title bar of {window} lies under {[w for w in above if w.covers(x, y)]}")
        action = f"a click on the title bar of {window} during {what}"
        s.xdo("mousemove", x, y, "click", 1)
        progress_on_top(s, action)
        s.answers(action)
        # What the program did about the click has been done once it answered.
        progress_on_top(s, f"the answers after {action}")
    print(f"ok   {what}: the progress window stays on top of the windows whose title bars were clicked")


def cancel_by_button(s, what):
    cancel = find(s.tree().controls(PROGRESS), ID_CANCEL)
    if cancel is None or not cancel.usable():
        raise Failed(f"the progress window of {what} has no usable Cancel")
    s.xdo("mousemove", *cancel.centre(), "click", 1)
    s.answers(f"Cancel in the progress window of {what}")


def cancel_by_escape(s, what):
    # Escape goes to the window that has the keyboard: the person clicks the progress window first.
    progress = s.placed(PROGRESS)
    s.xdo("mousemove", progress.x + 10, progress.y + 10, "click", 1)
    s.answers(f"a click into the progress window of {what}")
    s.key("Escape", f"Escape in the progress window of {what}")


def cancel_by_close_box(s, what):
    # openbox's close box is the last button at the title bar's right end.
    progress = s.placed(PROGRESS)
    s.xdo("mousemove", progress.x + progress.w - progress.top // 2, progress.y - progress.top // 2, "click", 1)
    s.answers(f"the close box of the progress window of {what}")


def status_text(tree):
    """What the main window's status bar says in its first pane."""
    return next(c.value for c in tree.controls(MAIN) if c.cls.startswith("wxStatusBar"))


def click_in_main_window(s, what, control):
    """A click on a control of the main window while a wait's progress window shows, as a person
    clicks (the window manager gives the main window the keyboard): the progress window stays the
    program's top window."""
    click_at(s, what, control.centre(), control)


def click_at(s, what, point, target):
    action = f"a click on {target} during {what}"
    s.xdo("mousemove", *point, "click", 1)
    progress_on_top(s, action)
    s.answers(action)
    progress_on_top(s, f"the answers after {action}")


def menu_closed_by_escape(s, what):
    """The main window's Window menu opened with a click on its title, and closed with Escape: the
    key closes the menu alone, the wait goes on."""
    def entries(tree):
        """The menu's entries (GTK's window tree shows them while it is open; Windows' has none)."""
        lines = tree.menu_lines(MAIN)
        at = next(i for i, m in enumerate(lines) if m.kind == "menu" and m.label == "Window")
        return list(itertools.takewhile(lambda m: m.kind == "menuitem", lines[at + 1:]))

    title = next(m for m in s.tree().menu_lines(MAIN) if m.kind == "menu" and m.label == "Window")
    s.xdo("mousemove", *title.centre(), "click", 1)
    s.answers(f"a click on the menu Window during {what}")
    s.wait_for("the menu Window open", lambda t: all(m.shown for m in entries(t)), 10)
    s.key("Escape", f"Escape on the open menu Window during {what}")
    tree = s.wait_for("the menu Window closed", lambda t: not any(m.shown for m in entries(t)), 10)
    opened = s.native_windows(tree, s.answers(f"after the menu Window closed during {what}"))
    if tree.top(PROGRESS) is None or opened:
        raise Failed(f"Escape that closed the menu Window gave up {what}"
                     + (f": {sorted(opened)} opened" if opened else ""))
    progress_on_top(s, f"the menu Window closed during {what}")


def click_into_progress_window(s, what):
    """A click into the progress window's body, away from its Cancel: the window has the keys."""
    progress, _ = s.tree().top(PROGRESS)
    click_at(s, what, (progress.x + 12, progress.y + progress.h // 2), "the progress window's body")


def minimised_and_restored(s, what):
    """The main window minimised and restored as a person does: with a window manager by way of a
    task bar (its requests to minimise and to show the window), in a prefix that leaves wine's
    windows to wine with the system menu of the main window, whose title bar is clicked first."""
    before = s.placed(MAIN)
    if s.unmanaged:
        top, _ = s.tree().top(MAIN)
        click_at(s, what, (top.x + top.w // 3, top.y + 12), "the main window's title bar")
        s.xdo("key", "alt+space")
        s.answers(f"the system menu of the main window during {what}")
        s.xdo("key", "n")
    else:
        s.xdo("windowminimize", before.id)

    def minimised(window):
        # Wine shows a minimised window of its own as a short title bar.
        return window.w < before.w // 2 if s.unmanaged else "HIDDEN" in window.states
    # (The windows are asked whether they answer once they are on the screen again.)
    s.wait_placed(f"the main window minimised during {what}", MAIN, minimised)
    if s.unmanaged:
        s.xdo("key", "alt+space", "r")
    else:
        s.xdo("windowactivate", before.id)
    s.wait_placed(f"the main window restored during {what}", MAIN, s.maximised)
    progress_on_top(s, f"the main window minimised and restored during {what}")
    s.answers(f"the main window restored during {what}")


def escape(s, what):
    s.key("Escape", f"Escape during {what}")


def clicks_on_graph_tool_menu_and_status_bar(s, what):
    tree = s.tree()
    click_in_main_window(s, what, next(c for c in tree.controls(MAIN) if c.id == GRAPH_HOST and c.shown))
    click_in_main_window(s, what, tool(tree, FIT_TO_DATA))
    menu_closed_by_escape(s, what)
    status_bar = next(c for c in tree.controls(MAIN) if c.cls.startswith("wxStatusBar"))
    click_at(s, what, (status_bar.x + status_bar.w // 4, status_bar.y + status_bar.h // 2), "the status bar")


def click_on_graph(s, what):
    click_in_main_window(s, what, next(c for c in s.tree().controls(MAIN) if c.id == GRAPH_HOST and c.shown))


# A tool's waits in the maximised main window: what the person does during each (its progress window
# must stay on top after each action), and how the wait is then given up.
TOOL_WAITS = [
    ("clicks on the graph, a tool, the menu bar and the status bar", clicks_on_graph_tool_menu_and_status_bar,
     "its Cancel", cancel_by_button),
    ("a click into the progress window", click_into_progress_window, "Escape in the progress window", escape),
    ("a click on the graph", click_on_graph, "Escape in the graph", escape),
    ("the main window minimised and restored", minimised_and_restored, "its Cancel", cancel_by_button),
]


def command_waits_stay_in_sight(s):
    """Tools of the maximised main window that wait for a spectrum while the device does not answer
    (TOOL_WAITS): whatever the person does in the main window, its progress window stays the
    program's top window; then its Cancel, or Escape wherever the keys are, gives the wait up with a
    message that says what was not done above the main window, and the status bar says it is
    ready again. No wait given up stores its dark later: the next tool that takes a spectrum runs
    with the device answering again, and the stored dark is what it was."""
    s.wait_placed("the main window maximised", MAIN, s.maximised)
    tree = s.tree()
    ready = status_text(tree)
    if not ready:
        raise Failed("the status bar says nothing before the waits")
    stored = stored_peaks(tree)
    # The simulated device's control file becomes a pipe that holds its read, and comes back
    # afterwards; the test spectrometer (under wine) holds while its hold file exists.
    control = None
    if os.path.exists(s.device_control):
        with open(s.device_control) as f:
            control = f.read()
        os.remove(s.device_control)
    holding = device_stops_answering(s, s.device_control)
    try:
        # Each time another than the one before, within the test spectrometer's 10 s: a wait
        # that lasts far longer than what the person does in it.
        for (during, act, how, give_up), ms in zip(TOOL_WAITS, ("10000", "9000", "8000", "7000")):
            what = f"Store Dark in the maximised main window ({during}; {how})"
            tool_waits(s, "dark", ms)
            progress_window(s, what)
            s.wait_placed(f"the progress window of {what} mapped", PROGRESS, lambda w: True)
            act(s, what)
            give_up(s, what)
            # The message shows above the main window: one that opened behind it would say nothing.
            s.expect_native(f"the message that {what} was given up")
            stack = s.stacking()
            if re.search(MAIN, top_titled(stack).title):
                order = "\n  ".join(repr(w) for w in reversed(stack))
                raise Failed(f"the message that {what} was given up lies under the main window; top first:\n  {order}")
            given_up_says_so(s, what)
            # (After Escape the pointer may still rest on the tool clicked last, whose help, which
            # is empty, the bar shows.)
            s.wait_for(f"the status bar after {what}", lambda t: status_text(t) == ready, 10)
    finally:
        device_answers_again(s, holding)
        if control is not None:
            with open(s.device_control, "w") as f:
                f.write(control)
    tree = a_copy_runs_next(s, "the waits given up")
    if stored_peaks(tree) != stored:
        raise Failed(f"a wait given up stored its spectrum later: {stored} before, {stored_peaks(tree)} now")
    print(f"ok   the progress window of a tool's wait stays on top of the maximised main window after "
          f"{', '.join(during for during, *_ in TOOL_WAITS)}; Cancel and Escape give the wait up with a message, "
          f"the status bar says '{ready}' again, and nothing given up is stored later")


def set_automatically(s):
    what = "Set Automatically"
    click_id(s, SCAN_PAGE, SET_AUTOMATICALLY, what)
    wait_for_progress(s, what)
    click_title_bars(s, what, SCAN_PAGE)
    cancel_by_escape(s, what)
    s.wait_for(f"{what} given up", lambda t: t.top(PROGRESS) is None and not t.busy and t.top(SCAN_PAGE)
               and find(t.controls(SCAN_PAGE), SET_AUTOMATICALLY).enabled, 20)
    titles = s.answers(f"after {what} was given up")
    if any(re.search(PROGRESS, t) for t in titles):
        raise Failed(f"a cancelled {what} left a window of the program's name open (a message?)")
    print(f"ok   {what}: Escape in its progress window gives the search up")


class TakenAtOnce(Exception):
    """A take that ended with a spectrum before it was given up."""


def took(tree, before):
    """Whether the dark page took a spectrum since its Next stood as `before` (a take enables it)."""
    return not before and tree.top(DARK_PAGE) is not None and find(tree.controls(DARK_PAGE), WIZARD_NEXT).enabled


def take_until_given_up(s, what, took_before):
    """Presses Take and works its progress window. The spectrum begun just after the long time was
    typed still comes within a moment (the simulated device takes at most 200 ms for any time): a
    take pressed before it arrived takes it, with no wait or a short one. TakenAtOnce then."""
    click_id(s, DARK_PAGE, TAKE_DARK, what)
    tree = s.wait_for(f"the progress window of {what}",
                      lambda t: t.top(PROGRESS) is not None or took(t, took_before), 20)
    try:
        if tree.top(PROGRESS) is None:
            raise Failed("the take ended without a wait")
        s.wait_placed(f"the progress window of {what} mapped", PROGRESS, lambda w: True)
        click_title_bars(s, what, DARK_PAGE)
    except Failed:
        if took(s.tree(), took_before):
            raise TakenAtOnce() from None
        raise


def take(s, how, cancel):
    what = f"a Take at {LONG_INTEGRATION_MS} ms, given up with {how}"
    for _ in range(3):
        took_before = find(s.tree().controls(DARK_PAGE), WIZARD_NEXT).enabled
        try:
            take_until_given_up(s, what, took_before)
            break
        except TakenAtOnce:
            # The next spectrum is the full time away: the device pauses after each one.
            print(f"note {what}: the spectrum under way took it at once; Take is pressed again")
    else:
        raise Failed(f"{what}: three takes in a row ended at once")
    cancel(s, what)

    tree = s.wait_for(f"{what} ended", lambda t: t.top(PROGRESS) is None and not t.busy and t.top(DARK_PAGE)
                      and find(t.controls(DARK_PAGE), TAKE_DARK).usable(), 20)
    if find(tree.controls(DARK_PAGE), WIZARD_NEXT).enabled != took_before:
        raise Failed(f"{what}: the page took a spectrum (its Next is enabled)")
    print(f"ok   {what}: the take ends without a spectrum, its button usable again")


def progress_windows(s):
    click_tool(s, 20007, "the absorbance tool")
    s.wait_for("the measurement wizard", lambda t: t.top(SCAN_PAGE) is not None)
    s.type_into(SCAN_PAGE, find(s.tree().controls(SCAN_PAGE), SCAN_AVERAGE), "1", "Tab")
    s.type_into(SCAN_PAGE, find(s.tree().controls(SCAN_PAGE), SCAN_INTEGRATION), LONG_INTEGRATION_MS, "Tab")
    set_automatically(s)
    # The search may have left another time: the take waits long again.
    s.type_into(SCAN_PAGE, find(s.tree().controls(SCAN_PAGE), SCAN_INTEGRATION), LONG_INTEGRATION_MS, "Tab")
    click_id(s, SCAN_PAGE, WIZARD_NEXT, "Next on the scan page")
    s.wait_for("the dark page", lambda t: t.top(DARK_PAGE) is not None)
    take(s, "its Cancel", cancel_by_button)
    take(s, "its close box", cancel_by_close_box)


def main():
    parser = argparse.ArgumentParser()
    for option in ("--tree", "--ping", "--stack", "--log", "--device-control"):
        parser.add_argument(option, required=True)
    parser.add_argument("--pid", type=int, required=True)
    # The waits of the main window's tools alone: what a program over the test spectrometer (under
    # wine) can show.
    parser.add_argument("--part", choices=("all", "tool-waits"), default="all")
    # No window manager looks after the program's windows (wine's, in a prefix that leaves them to
    # wine): their stacking is the X server's.
    parser.add_argument("--unmanaged", action="store_true")
    s = ManagedSession(parser.parse_args())
    try:
        s.wait_for("the main window with its graph window",
                   lambda t: t.top(MAIN) is not None and find(t.top(MAIN)[1], GRAPH_HOST) is not None, 60)
        s.wait_for("the program answers after its start", lambda t: s.answers_now(), 30)
        s.answers("the start")
        if s.part == "all":
            maximise_and_restore(s)
        command_waits_stay_in_sight(s)
        if s.part == "all":
            progress_windows(s)
    except Failed as failure:
        print(f"FAIL {failure}")
        print(f"after {s.actions} actions")
        return 1
    print(f"{s.actions} actions, each answered; the slowest answer took {s.slowest:.1f} ms, the reference client's "
          f"{s.late.slowest_reference:.1f} ms; {s.late.count} late by over {PING_MS} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())

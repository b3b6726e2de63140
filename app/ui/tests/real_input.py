#!/usr/bin/env python3
"""Works the running program's windows as a person does, through the X server's input (xdotool):
the main window's scan settings, every tool of its tool bar and what each opens (the measurement
wizard's pages, the concentration wizard's pages with the calibration page, the dialogs, the
concentration window). Edits get the values a person might type (empty, 0, -5, 99999, 1e400,
text, each end of their range and one beyond), committed with Tab or Return; every spin arrow is
clicked, and each must step its edit by exactly one within its range.

After every action the program's windows must answer a _NET_WM_PING (window_ping) within 100 ms of
a client of the test's own asked at the same moment (fair_ping.py), and the program must still
run. At the end the scan settings that the device was given are what the main
window's edits show, and File > Exit ends the program within a few seconds.

The controls are found from the program's own window tree, which it writes on request when
SORVANTA_WINDOW_TREE names a file (app/ui/WindowTreeDump.h): a new control is worked without a
change here. Windows that are not the toolkit's own (message boxes, file and print dialogs) are
told by their titles among the windows that answer the ping, and closed with Escape or Return.

  real_input.py --pid PID --tree FILE --ping WINDOW_PING --device-control FILE

With --without-device the program runs without a spectrometer, and a file's curve is copied
instead (copy_without_a_device).
"""

import argparse
import collections
import itertools
import os
import re
import subprocess
import sys
import tempfile
import time

from fair_ping import LateAnswers, Pinger

# Every time limit below is multiplied by BVX_TIME_FACTOR: the test build of a program that runs
# under emulation (the 32-bit Windows program in a virtual machine) gives it as ctest's time-outs.
SLOWER = float(os.environ.get("BVX_TIME_FACTOR", "1"))
# The deadlines for events (a window, a control's state, a file), in seconds, are given as on a
# quiet machine: a busy one (its processors shared with as many busy programs) may take up to BUSY
# times as long. The limits of a ping's answer are not: the reference client and the program's wait
# for a processor take the machine's load out of them.
BUSY = 4
WAIT = SLOWER * BUSY

# After each action the program's windows answer a ping within 100 ms, measured beyond the answer
# of a client of the test's own to the same ping and the program's wait for a processor; an answer
# late by over that is measured again: late every time, the test fails; in time again, it is
# allowed twice in 10 s (fair_ping.py). The ping tool waits for an answer up to NO_ANSWER_MS beyond
# the reference's, so that a late answer's figures are known; a program that does not answer by
# then does not answer.
PING_MS = round(100 * SLOWER)
NO_ANSWER_MS = round(2000 * SLOWER)
# A ping is asked once after an action, and judged so. After a tool that may open a dialog of the
# system (see dialogs_of_tools), the first answer may take OPENING_TRIES times PING_MS (and is
# measured again, uncounted, when it took longer).
PING_TRIES = 1
OPENING_TRIES = 20
# What File > Exit may take: the acquisition thread's last spectrum, the node's shut-down.
EXIT_SECONDS = 5

# The values a person might type into a number field; each field's range ends are added.
TYPED = ["", "0", "1", "05", "-1", "-5", "99999", "1e400", "abc", "12x"]

# Buttons that end or leave a page: worked by the walks of their windows, not as plain buttons.
WIZARD_NEXT, WIZARD_BACK, WIZARD_FINISH = 1046, 1048, 1049
ID_OK, ID_CANCEL = 5100, 5101
LEAVING = {WIZARD_NEXT, WIZARD_BACK, WIZARD_FINISH, ID_OK, ID_CANCEL}

# The main window's scan settings: edit id -> (the settings' field, its unit divisor).
MAIN_EDITS = {1002: (0, 1000), 1003: (1, 1), 1004: (2, 1)}


class Failed(Exception):
    pass


class Control:
    def __init__(self, fields):
        self.kind = fields[0]
        self.depth = int(fields[1])
        self.cls = fields[2]
        self.id = int(fields[3])
        self.x, self.y, self.w, self.h = (int(v) for v in fields[4:8])
        self.shown = fields[8] == "1"
        self.enabled = fields[9] == "1"
        self.label = fields[10] if len(fields) > 10 else ""
        self.value = fields[11] if len(fields) > 11 else ""

    def centre(self):
        return self.x + self.w // 2, self.y + self.h // 2

    def usable(self):
        return self.shown and self.enabled and self.w > 0 and self.h > 0

    def __repr__(self):
        return f"{self.cls} {self.id} '{self.label}'"


class Tree:
    def __init__(self, lines):
        self.tops = []  # (top-level window, [its controls])
        self.settings = None
        self.stored_dark = self.stored_reference = None
        self.focus = 0
        self.focus_rect = None  # (x, y, width, height) of the control with the focus
        self.busy = False
        # The menu bars' titles and entries (under GTK), apart from the controls: an entry has the
        # id of its command, which a control may have too.
        self.menus = []  # (top-level window, its menu lines)
        for line in lines:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == "focus":
                self.focus = int(fields[1])
                self.focus_rect = tuple(int(v) for v in fields[2:6]) if len(fields) >= 6 else None
            elif fields[0] == "busy":
                self.busy = fields[1] == "1"
            elif fields[0] == "settings":
                self.settings = tuple(int(v) for v in fields[1:4])
            elif fields[0] == "stored":
                self.stored_dark, self.stored_reference = (None if v == "-" else float(v) for v in fields[1:3])
            elif fields[0] in ("window", "tool"):
                c = Control(fields)
                if c.depth == 0:
                    self.tops.append((c, []))
                    self.menus.append((c, []))
                elif self.tops:
                    self.tops[-1][1].append(c)
            elif fields[0] in ("menu", "menuitem") and self.menus:
                self.menus[-1][1].append(Control(fields))

    def top(self, title):
        for top, controls in self.tops:
            if top.shown and re.search(title, top.label):
                return top, controls
        return None

    def controls(self, title):
        """The controls of the shown window of this title, which must be open."""
        window = self.top(title)
        if window is None:
            raise Failed(f"the window {title} is not open")
        return window[1]

    def titles(self):
        return {top.label for top, _ in self.tops if top.shown}

    def menu_lines(self, title):
        """The menu lines of the shown window of this title (none when it is not open)."""
        return next((lines for top, lines in self.menus if top.shown and re.search(title, top.label)), [])


def read_tree(tree_file, alive):
    """The program's window tree, written on request into the file (alive() tells whether the
    program still runs)."""
    request = tree_file + ".request"
    try:
        os.remove(tree_file)
    except FileNotFoundError:
        pass
    open(request, "w").close()
    end = time.monotonic() + 20 * WAIT
    while time.monotonic() < end:
        if os.path.exists(tree_file):
            with open(tree_file, encoding="utf-8", errors="replace") as f:
                lines = f.readlines()
            if lines and lines[-1] == "end\n":
                return Tree(lines)
        if not alive():
            raise Failed("the program ended")
        time.sleep(0.02)
    raise Failed(f"the program wrote no window tree within {20 * WAIT:g} s")


def process_runs(pid):
    """Whether the process runs (it neither ended nor waits to be reaped)."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().split(") ")[1][0] not in "ZX"
    except OSError:
        return False


class Session:
    def __init__(self, args):
        self.pid = args.pid
        self.tree_file = args.tree
        self.pinger = Pinger(args.ping, args.pid)
        self.late = LateAnswers(PING_MS)
        self.actions = 0
        self.slowest = 0.0

    # ---- the program ----

    def alive(self):
        return process_runs(self.pid)

    def ping(self, tries=PING_TRIES, action=None):
        """The titles of the program's windows, once they all answered a ping (judged_ping)."""
        return self.judged_ping(tries, action).titles

    def judged_ping(self, tries=PING_TRIES, action=None):
        """A ping of the program's windows that they all answered (the last one, where a late
        answer was measured again); a late answer is noted with the action that it followed, and
        counted (fair_ping.LateAnswers). With more tries than PING_TRIES the answer may take that
        many times PING_MS, uncounted: a dialog of the system opens."""
        limit = tries * PING_MS if tries > PING_TRIES else NO_ANSWER_MS
        answers = [self.ping_once(limit)]

        def again():
            answers.append(self.ping_once(limit))
            return answers[-1]
        if tries > PING_TRIES:
            failure = None
            if not answers[0].ok:
                print(f"note an answer came {answers[0].figures()} after: {action}; "
                      f"measured again: {again().figures()}")
                if not answers[1].ok:
                    failure = f"no answer within {limit} ms, twice:\n{answers[0]}\n{answers[1]}"
        else:
            failure = self.late.judge(answers[0], action or "a wait", again)
        answer = answers[-1]
        if failure:
            raise Failed(f"the program's windows: {failure}")
        self.slowest = max(self.slowest, answer.slowest)
        return answer

    def ping_once(self, timeout_ms):
        """One ping of every window of the program beside the reference client: its Answer."""
        return self.pinger.ping(timeout_ms)

    def answers_now(self):
        """Whether every window answers within PING_MS of the reference client (not counted)."""
        answer = self.ping_once(PING_MS)
        if answer.ok:
            self.slowest = max(self.slowest, answer.slowest)
        return answer.ok

    def answers(self, action, tries=PING_TRIES):
        self.actions += 1
        if not self.alive():
            raise Failed(f"the program ended after: {action}")
        try:
            return self.ping(tries, action)
        except Failed as failure:
            raise Failed(f"after: {action}: {failure}") from None

    def tree(self):
        return read_tree(self.tree_file, self.alive)

    def wait_for(self, what, condition, seconds=20):
        """The first tree for which condition(tree) holds, within the deadline."""
        seconds *= WAIT
        end = time.monotonic() + seconds
        while True:
            tree = self.tree()
            if condition(tree):
                return tree
            if time.monotonic() >= end:
                raise Failed(f"{what}: not within {seconds:g} s")
            time.sleep(0.05)

    # ---- input ----

    def xdo(self, *args):
        subprocess.run(["xdotool", *[str(a) for a in args]], check=True)

    def focus(self, title):
        """Gives the window the keyboard, as a window manager does when it is clicked (there is
        none here): without it GTK tells no control that it lost the focus."""
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                             capture_output=True, text=True).stdout.split()
        focused = subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, text=True).stdout.strip()
        # Only a window without the focus gets it: wine gives a window that takes the focus back
        # to its last control, and that may come after the click that follows.
        if ids and focused not in ids:
            subprocess.run(["xdotool", "windowfocus", "--sync", ids[-1]], capture_output=True, timeout=10 * WAIT)
            self.answers(f"the focus given to {title}")

    def click(self, x, y, action, title=None):
        if title:
            self.focus(title)
        self.xdo("mousemove", x, y, "click", 1)
        return self.answers(action)

    def key(self, key, action):
        self.xdo("key", key)
        return self.answers(action)

    def type_into(self, title, edit, text, commit):
        """Empties the edit and types the text, as a person does; then the commit key (or none)."""
        x, y = edit.centre()
        # A window that waits for the device greys its controls or shows the busy cursor: a
        # person waits for them too (what is clicked meanwhile only queues up).
        self.wait_for(f"{edit} enabled", lambda t: not t.busy and find(t.controls(title), edit.id).enabled, 60)
        # The keys go once the edit has the focus, as a person types once the caret shows there.
        # Under wine a click sometimes leaves the focus where it was (the control that had it
        # before the window took the focus back); a person then clicks again.
        for attempt in range(3):
            self.click(x, y, f"click into {edit}", title)
            if self.tree().focus == edit.id:
                break
            print(f"note the click into {edit} left the focus elsewhere: clicked again")
        else:
            raise Failed(f"three clicks into {edit} did not give it the focus")
        self.xdo("key", "End", "shift+Home", "BackSpace")
        if text:
            self.xdo("type", "--delay", 10, "--", text)
        self.answers(f"type '{text}' into {edit}")
        if commit:
            self.key(commit, f"{commit} after '{text}' in {edit}")

    def native_windows(self, tree, titles):
        """The program's open windows that the toolkit's tree does not hold: message boxes, file
        and print dialogs."""
        return titles - tree.titles()

    def expect_native(self, what, seconds=10):
        """Waits until a window that is not the toolkit's opens (a message box): the titles of those
        open then."""
        seconds *= WAIT
        end = time.monotonic() + seconds
        while True:
            opened = self.native_windows(self.tree(), self.ping())
            if opened:
                return opened
            if time.monotonic() >= end:
                raise Failed(f"{what}: no message within {seconds:g} s")
            time.sleep(0.05)

    def close_native(self, key="Escape", seconds=20):
        """Closes what opened outside the toolkit's windows, one window at a time."""
        seconds *= WAIT
        end = time.monotonic() + seconds
        while True:
            titles = self.ping()
            others = self.native_windows(self.tree(), titles)
            if not others:
                return
            if time.monotonic() >= end:
                raise Failed(f"the windows {sorted(others)} stay open")
            title = sorted(others)[0]
            ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + re.escape(title) + "$"],
                                 capture_output=True, text=True).stdout.split()
            if ids:
                subprocess.run(["xdotool", "windowfocus", ids[-1]], capture_output=True)
            self.key(key, f"{key} on '{title}'")
            time.sleep(0.1)


# ---- the walks ----

def spin_edit(controls, spin):
    """The edit a spin button steps: the last edit before it in the tree, under the same parent."""
    edit = None
    for c in controls:
        if c is spin:
            return edit
        if c.cls == "wxTextCtrl" and c.depth == spin.depth:
            edit = c
    return None


def find(controls, id_):
    """The control of this id; a shown one before a hidden one (two graph windows have the same
    controls, one of them hidden behind the other)."""
    matches = [c for c in controls if c.id == id_]
    return next((c for c in matches if c.shown), matches[0] if matches else None)


def number(text):
    try:
        return int(text.strip())
    except ValueError:
        return None


def typed_values(spin):
    values = list(TYPED)
    if spin is not None:
        _, low, high = (int(v) for v in spin.value.split())
        values += [str(low), str(high), str(low - 1), str(high + 1)]
    return values


def step_spins(s, title, top_controls):
    """Clicks each spin arrow of the window (up, then down) and checks that its edit moved by one
    within the spin's range, and only once."""
    spins = [c for c in top_controls if c.cls == "wxSpinButton" and c.usable()]
    for spin in spins:
        for direction in (+1, -1):
            tree = s.tree()
            top = tree.top(title)
            if top is None:
                raise Failed(f"the window {title} closed")
            now = find(top[1], spin.id)
            edit = spin_edit(top[1], now)
            if edit is None or not now.usable():
                continue
            before = number(edit.value)
            _, low, high = (int(v) for v in now.value.split())
            if before is None:
                continue
            expected = min(max(before + direction, low), high)
            # A button at its end takes no click there (GTK greys that arrow): an edit typed
            # beyond the end stays as it is then.
            allowed = {expected, before} if (before >= high if direction > 0 else before <= low) else {expected}
            # GTK's button lies across (its - left of its +), wxMSW's upright (its up arrow on top).
            if now.w > now.h:
                x = now.x + (now.w * 3) // 4 if direction > 0 else now.x + now.w // 4
                y = now.y + now.h // 2
            else:
                x = now.x + now.w // 2
                y = now.y + now.h // 4 if direction > 0 else now.y + (now.h * 3) // 4
            s.click(x, y, f"{'+' if direction > 0 else '-'} of {now} ({edit.value})", title)

            def stepped(t, edit_id=edit.id):
                window = t.top(title)
                return window is not None and number(find(window[1], edit_id).value) in allowed

            s.wait_for(f"{'+' if direction > 0 else '-'} of {now} from {before}: {expected} in its edit", stepped, 10)
            # Nothing more follows: a second step would show by now.
            time.sleep(0.15)
            after = number(find(s.tree().controls(title), edit.id).value)
            if after not in allowed:
                raise Failed(f"{now} stepped {before} to {after}, not once to {expected}")
            s.answers(f"after the step of {now}")
    print(f"ok   {title}: {len(spins)} spin buttons step once each way")


def type_edits(s, title, check=None, commits=("Tab",), skip=()):
    """Types the values into every usable edit of the window, each committed with the commit keys
    in turn (Return in a dialog presses its default button: a dialog's walk presses it on its
    own); check(s, edit, text) looks at the result."""
    top = s.tree().top(title)
    edits = [c for c in top[1] if c.cls == "wxTextCtrl" and c.usable() and c.id not in skip]
    for edit in edits:
        spin = next((c for c in top[1] if c.cls == "wxSpinButton" and spin_edit(top[1], c) is edit), None)
        for i, text in enumerate(typed_values(spin)):
            current = find(s.tree().controls(title), edit.id)
            if current is None or not current.usable():
                break
            commit = commits[i % len(commits)]
            s.type_into(title, current, text, None)
            shows_as_typed(s, title, edit, text)
            s.key(commit, f"{commit} after '{text}' in {edit}")
            s.close_native("Return")
            shows_what_is_used(s, title, edit, text)
            if check:
                check(s, edit, text)
    print(f"ok   {title}: {len(edits)} edits took {len(TYPED)} kinds of input and their range ends")


def main_window_shows_settings(s, edit=None, text=None):
    """The main window's edits show what the device was given (the edits clamp and the node's
    notifier shows what was stored)."""
    def shows(tree):
        top = tree.top(r"^Sorvanta")
        for id_, (field, divisor) in MAIN_EDITS.items():
            c = find(top[1], id_)
            if c is not None and c.shown and number(c.value) != tree.settings[field] // divisor:
                return False
        return True
    s.wait_for(f"the main window's edits show the device's settings after '{text}'", shows, 10)


def close_dialog(s, title):
    s.focus(title)
    s.key("Escape", f"Escape on {title}")
    s.wait_for(f"{title} closes", lambda t: t.top(title) is None)


def click_control(s, title, c, action=None):
    x, y = c.centre()
    return s.click(x, y, action or f"click {c}", title)


def walk_dialog(s, title):
    """A dialog of the toolkit: its edits, spin buttons, check and radio buttons and its other
    buttons, then Escape."""
    top = s.tree().top(title)
    for c in top[1]:
        if c.usable() and c.cls in ("wxCheckBox", "wxRadioButton"):
            click_control(s, title, c)
    type_edits(s, title)
    step_spins(s, title, s.tree().controls(title))
    for c in s.tree().controls(title):
        if c.usable() and c.cls in ("wxButton", "wxBitmapButton") and c.id not in LEAVING:
            click_control(s, title, c)
            s.close_native("Return")
    close_dialog(s, title)


def next_page(s, title, button, next_title):
    c = find(s.tree().controls(title), button)
    s.wait_for(f"{c} of {title} enabled", lambda t: find(t.controls(title), button).enabled)
    click_control(s, title, find(s.tree().controls(title), button))
    s.wait_for(f"the page {next_title}", lambda t: t.top(next_title) is not None)


def take(s, title, button):
    before = s.tree()
    click_id(s, title, button)
    # The take button enables the page's way on once the spectrum is taken.
    forward = WIZARD_NEXT if find(before.controls(title), WIZARD_NEXT) else WIZARD_FINISH
    s.wait_for(f"{title} took its spectrum", lambda t: t.top(title) and find(t.controls(title), forward).enabled, 60)
    s.answers(f"after taking on {title}")


SCAN_PAGE = r"^Configure Integration Time$"
DARK_PAGE = r"^Take Dark Spectrum$"
REFERENCE_PAGE = r"^Take Reference$"
# The scan page's fields and their up-down buttons.
SCAN_INTEGRATION, SCAN_AVERAGE, SCAN_BOXCAR = 1064, 1068, 1070
SPIN_INTEGRATION, SPIN_AVERAGE, SPIN_BOXCAR = 1027, 1069, 1026
# A scan page field's id -> (its setting in the tree's settings line, that setting's unit divisor).
SCAN_FIELDS = {SCAN_INTEGRATION: (0, 1000), SCAN_AVERAGE: (1, 1), SCAN_BOXCAR: (2, 1)}


def scan_page_shows_what_runs(s, edit, text):
    """After a value is refused, the scan page's field is put back to what the device runs with."""
    if edit.id not in SCAN_FIELDS or not re.search(r"\d", text):
        return
    field, divisor = SCAN_FIELDS[edit.id]

    def shows(tree):
        c = find(tree.controls(SCAN_PAGE), edit.id)
        return number(c.value) == tree.settings[field] // divisor
    s.wait_for(f"the scan page's field {edit.id} shows what runs after '{text}'", shows, 10)


# Typed on the scan page one key at a time: (field, spin, text, what runs once the field is left).
# The device's shortest integration time is 3 ms (the test spectrometer's, and the simulation's as
# ui_real_input_test.sh starts it): the "2" of "20" is refused. "70000" runs 7000 ms, the last
# time taken on the way; "abc" and an empty field leave it.
DIGIT_BY_DIGIT = [(SCAN_INTEGRATION, SPIN_INTEGRATION, text, runs)
                  for text, runs in [("20", 20), ("05", 5), ("70000", 7000), ("abc", 7000), ("", 7000)]]
DIGIT_BY_DIGIT += [(SCAN_AVERAGE, SPIN_AVERAGE, "1500", 150), (SCAN_AVERAGE, SPIN_AVERAGE, "abc", 150),
                   (SCAN_BOXCAR, SPIN_BOXCAR, "150", 15)]
INTEGRATION_NOTE = 1161


def scan_page_digit_by_digit(s):
    """While a field of the scan page has the focus it shows what was typed, key by key; a time
    the device refuses shows the note why. After Tab the field, its up-down button and the node
    (the tree's settings line: what the device was given) agree."""
    for edit_id, spin_id, text, runs in DIGIT_BY_DIGIT:
        field, divisor = SCAN_FIELDS[edit_id]

        def expect(what, condition):
            try:
                return s.wait_for(what, lambda t: condition(t.controls(SCAN_PAGE), t), 10)
            except Failed as failure:
                tree = s.tree()
                controls = tree.controls(SCAN_PAGE)
                raise Failed(f"{failure}; the field shows '{find(controls, edit_id).value}', its button "
                             f"'{find(controls, spin_id).value}', the node {tree.settings}") from None

        def agree(controls, tree):
            spin, low, high = (int(v) for v in find(controls, spin_id).value.split())
            return (number(find(controls, edit_id).value) == runs and tree.settings[field] // divisor == runs
                    and spin == min(max(runs, low), high))

        s.type_into(SCAN_PAGE, find(s.tree().controls(SCAN_PAGE), edit_id), "", None)
        for i, key in enumerate(text):
            s.xdo("type", "--", key)
            s.answers(f"'{key}' typed into {edit_id}")
            typed = text[:i + 1]
            tree = expect(f"'{typed}' in {edit_id}, as typed", lambda c, t: find(c, edit_id).value == typed)
            if text == "20" and typed == "2":
                note = find(tree.controls(SCAN_PAGE), INTEGRATION_NOTE).label
                if " 3 and " not in note:
                    raise Failed(f"'2' ms on a device whose shortest time is 3 ms: the note says '{note}'")
        s.key("Tab", f"Tab after '{text}' in {edit_id}")
        expect(f"'{text}' typed into {edit_id}: {runs} in the field, its button and the node", agree)
    print(f"ok   the scan page's fields typed digit by digit: {len(DIGIT_BY_DIGIT)} texts, each as typed, "
          "then what runs")


def measurement_wizard(s):
    s.wait_for("the measurement wizard", lambda t: t.top(SCAN_PAGE) is not None)
    type_edits(s, SCAN_PAGE, scan_page_shows_what_runs)
    step_spins(s, SCAN_PAGE, s.tree().controls(SCAN_PAGE))
    scan_page_digit_by_digit(s)
    # A short scan again (the range ends left a long one): the search, and the dark page as it
    # opens, wait for spectra.
    s.type_into(SCAN_PAGE, find(s.tree().controls(SCAN_PAGE), SCAN_INTEGRATION), "20", "Tab")
    s.type_into(SCAN_PAGE, find(s.tree().controls(SCAN_PAGE), SCAN_AVERAGE), "1", "Tab")
    for c in s.tree().controls(SCAN_PAGE):
        if c.usable() and c.cls == "wxButton" and c.id not in LEAVING:
            click_control(s, SCAN_PAGE, c)  # Set Automatically
            # The search answers the window system but shows its progress only after a while.
            s.wait_for(f"{c} done", lambda t: not t.busy and t.top(SCAN_PAGE)
                       and find(t.controls(SCAN_PAGE), c.id).enabled
                       and len([1 for top, _ in t.tops if top.shown]) == 2, 60)
            s.close_native("Return")
    print("ok   the scan page's buttons answer")
    # Return in an edit presses the default button, Next.
    s.type_into(SCAN_PAGE, find(s.tree().controls(SCAN_PAGE), SCAN_AVERAGE), "1", "Return")
    s.wait_for("the dark page after Return", lambda t: t.top(DARK_PAGE) is not None)
    # Back from the dark page starts the wizard again.
    next_page(s, DARK_PAGE, WIZARD_BACK, SCAN_PAGE)
    next_page(s, SCAN_PAGE, WIZARD_NEXT, DARK_PAGE)
    take(s, DARK_PAGE, 1075)
    next_page(s, DARK_PAGE, WIZARD_NEXT, REFERENCE_PAGE)
    next_page(s, REFERENCE_PAGE, WIZARD_BACK, DARK_PAGE)
    take(s, DARK_PAGE, 1075)
    next_page(s, DARK_PAGE, WIZARD_NEXT, REFERENCE_PAGE)
    take(s, REFERENCE_PAGE, 1072)
    click_control(s, REFERENCE_PAGE, find(s.tree().controls(REFERENCE_PAGE), WIZARD_FINISH))
    s.wait_for("the wizard finished", lambda t: t.top(REFERENCE_PAGE) is None)
    print("ok   the measurement wizard's pages: Next, Back, the takes and Finish")


METHOD_PAGE = r"^Concentration Measurement Setup$"
LAW_PAGE = r"^Beer-Lambert Law$"
RANGE_PAGE = r"^Range Selection$"
CALIBRATION_PAGE = r"^Calibration$"


def click_id(s, title, id_, action=None):
    """Clicks the window's control of this id once the tree shows it on the screen and enabled: a
    person waits for a greyed control too, and a click on it would be lost."""
    def usable(tree):
        c = find(tree.controls(title), id_) if tree.top(title) else None
        return c is not None and c.usable()
    tree = s.wait_for(f"the control {id_} of {title} on the screen and enabled", usable)
    return click_control(s, title, find(tree.controls(title), id_), action)


def click_all(s, title, classes):
    for c in s.tree().controls(title):
        if c.usable() and c.cls in classes:
            click_control(s, title, c)


def press_refused(s, title, button, field):
    """A button that refuses the page's fields: its message box, answered with Return; the focus
    is then back on the field refused."""
    click_id(s, title, button)
    s.expect_native(f"the refusal of {button} on {title}")
    s.close_native("Return")
    if s.tree().top(title) is None:
        raise Failed(f"{title} closed with fields it should refuse")
    s.wait_for(f"the focus back on the field {field} refused by {button} on {title}", lambda t: t.focus == field, 10)


def fill(s, title, values):
    for id_, text in values:
        s.type_into(title, find(s.tree().controls(title), id_), text, "Tab")


def concentration_wizard(s):
    s.wait_for("the concentration wizard", lambda t: t.top(METHOD_PAGE) is not None)
    click_all(s, METHOD_PAGE, ("wxRadioButton",))
    # The law's page: every field, Finish refused with what was typed last, then Back.
    click_id(s, METHOD_PAGE, 1002)
    next_page(s, METHOD_PAGE, WIZARD_NEXT, LAW_PAGE)
    type_edits(s, LAW_PAGE)
    press_refused(s, LAW_PAGE, WIZARD_FINISH, 1053)
    # Back reads the fields too (numbers only, their ranges are Finish's).
    fill(s, LAW_PAGE, [(1053, "1"), (1054, "1"), (1055, "500")])
    next_page(s, LAW_PAGE, WIZARD_BACK, METHOD_PAGE)
    # Calibration: the range page's fields both ways (Next refuses the first field of the way that
    # does not hold a number), then one wavelength.
    click_id(s, METHOD_PAGE, 1003)
    next_page(s, METHOD_PAGE, WIZARD_NEXT, RANGE_PAGE)
    for radio, refused, valid in ((1062, 1059, [(1059, "500"), (1060, "600")]), (1061, 1058, [(1058, "500")])):
        click_id(s, RANGE_PAGE, radio)
        type_edits(s, RANGE_PAGE)
        press_refused(s, RANGE_PAGE, WIZARD_NEXT, refused)
        fill(s, RANGE_PAGE, valid)
    next_page(s, RANGE_PAGE, WIZARD_NEXT, CALIBRATION_PAGE)
    # The calibration page: its fields, its order's spin, three samples, a read, a delete.
    type_edits(s, CALIBRATION_PAGE)
    for concentration, absorbance in (("1", "0.1"), ("2", "0.21"), ("3", "0.29"), ("4", "0.4")):
        fill(s, CALIBRATION_PAGE, [(1082, concentration), (1002, absorbance)])
        click_id(s, CALIBRATION_PAGE, 1023, f"Add Sample {concentration}")
    calibration_order_after_backspace(s)
    fill(s, CALIBRATION_PAGE, [(1082, "")])
    click_id(s, CALIBRATION_PAGE, 1022, "Read a Absorbance")
    step_spins(s, CALIBRATION_PAGE, s.tree().controls(CALIBRATION_PAGE))
    click_all(s, CALIBRATION_PAGE, ("wxCheckBox",))
    click_all(s, CALIBRATION_PAGE, ("wxCheckBox",))
    samples = find(s.tree().controls(CALIBRATION_PAGE), 1021)
    click_control(s, CALIBRATION_PAGE, samples, "a click into the samples")
    if find(s.tree().controls(CALIBRATION_PAGE), 1081).usable():
        click_id(s, CALIBRATION_PAGE, 1081, "Delete Sample")
    # Back gives a fresh calibration page: its fields again, then Finish.
    next_page(s, CALIBRATION_PAGE, WIZARD_BACK, RANGE_PAGE)
    next_page(s, RANGE_PAGE, WIZARD_NEXT, CALIBRATION_PAGE)
    for concentration, absorbance in (("1", "0.1"), ("2", "0.21"), ("3", "0.29")):
        fill(s, CALIBRATION_PAGE, [(1082, concentration), (1002, absorbance)])
        click_id(s, CALIBRATION_PAGE, 1023, f"Add Sample {concentration}")
    click_id(s, CALIBRATION_PAGE, WIZARD_FINISH)
    s.wait_for("the concentration window", lambda t: t.top(CALIBRATION_PAGE) is None)
    print("ok   the concentration wizard's pages: their fields, Back, Next and Finish")


def concentration_window(s):
    """The concentration window's update controls."""
    s.wait_for("the concentration window's controls", lambda t: find(t.controls(MAIN), 1092) is not None
               and find(t.controls(MAIN), 1092).usable(), 30)
    click_id(s, MAIN, 1092, "Continuous Update")
    type_edits(s, MAIN, None, ("Tab", "Return"), skip=MAIN_EDITS)
    click_id(s, MAIN, 1023, "Update")
    click_id(s, MAIN, 1146, "Single Update")
    click_id(s, MAIN, 1023, "Update")
    print("ok   the concentration window's update controls")


# ---- what a field shows is what every command uses ----

# What a number field shows once left (Tab, Return, a command), by the kind of the field, for each
# text typed into it: a dialog's number as the dialog takes it (a text that is none stays, for the
# dialog's message), the concentration window's interval in whole seconds of at least 1, a
# calibration sample's digits and point, the calibration's order 1 or 2. The scan settings show
# what the node stores (the tree's settings line).
SHOWN_ONCE_LEFT = {
    "number": {"": "", "0": "0", "1": "1", "05": "5", "-1": "-1", "-5": "-5", "99999": "99999", "1e400": "1e400",
               "abc": "abc", "12x": "12x"},
    "interval": {"": "1", "0": "1", "1": "1", "05": "5", "-1": "1", "-5": "1", "99999": "99999", "1e400": "1",
                 "abc": "1", "12x": "12"},
    "sample": {"": "", "0": "0", "1": "1", "05": "05", "-1": "1", "-5": "5", "99999": "99999", "1e400": "1400",
               "abc": "", "12x": "12"},
    "order": {"": "1", "0": "1", "1": "1", "2": "2", "3": "2", "05": "2", "-1": "1", "-5": "1", "99999": "2",
              "1e400": "1", "abc": "1", "12x": "2"},
}
# The number fields by window and id: their kind, or the scan setting that they show (its field in
# the tree's settings line and that setting's unit divisor).
NUMBER_FIELDS = {
    (r"^Sorvanta", 1002): (0, 1000), (r"^Sorvanta", 1003): (1, 1), (r"^Sorvanta", 1004): (2, 1),
    (r"^Sorvanta", 1005): "interval",
    (SCAN_PAGE, SCAN_INTEGRATION): (0, 1000), (SCAN_PAGE, SCAN_AVERAGE): (1, 1), (SCAN_PAGE, SCAN_BOXCAR): (2, 1),
    (r"^Beer-Lambert Law$", 1053): "number", (r"^Beer-Lambert Law$", 1054): "number",
    (r"^Beer-Lambert Law$", 1055): "number",
    (r"^Range Selection$", 1058): "number", (r"^Range Selection$", 1059): "number",
    (r"^Range Selection$", 1060): "number",
    (r"^Calibration$", 1082): "sample", (r"^Calibration$", 1002): "sample", (r"^Calibration$", 1003): "order",
    (r"^Set\ Display\ Range$", 1033): "number", (r"^Set\ Display\ Range$", 1034): "number",
    (r"^Set\ Display\ Range$", 1035): "number", (r"^Set\ Display\ Range$", 1036): "number",
}
# The fields of text, not numbers.
TEXT_FIELDS = {(r"^Beer-Lambert Law$", 1056), (r"^Beer-Lambert Law$", 1057), (r"^Calibration$", 1083)}


def shows_as_typed(s, title, edit, text):
    """A field that has the focus shows what was typed into it, key by key: nothing rewrote it."""
    shown = find(s.tree().controls(title), edit.id).value
    if shown != text:
        raise Failed(f"'{text}' typed into {edit} of {title} shows '{shown}' while it has the focus")


def shows_what_is_used(s, title, edit, text):
    """Once left, a number field shows what is used: what the node stores, or what its dialog or
    page takes from it."""
    if (title, edit.id) in TEXT_FIELDS:
        return
    if (title, edit.id) not in NUMBER_FIELDS:
        raise Failed(f"a field that the test does not know: {edit} of {title}")
    kind = NUMBER_FIELDS[(title, edit.id)]
    if isinstance(kind, tuple):
        field, divisor = kind

        def used(tree):
            return str(tree.settings[field] // divisor)
        what = "what the node stores"
    else:
        expected = SHOWN_ONCE_LEFT[kind][text]

        def used(tree):
            return expected
        what = f"what the program takes from it ({kind})"
    try:
        s.wait_for(f"'{text}' typed into {edit}: {what}",
                   lambda t: t.top(title) is None or find(t.controls(title), edit.id).value == used(t), 10)
    except Failed as failure:
        tree = s.tree()
        raise Failed(f"{failure}; it shows '{find(tree.controls(title), edit.id).value}', not '{used(tree)}'") from None


def coefficient_rows(tree):
    return int(find(tree.controls(CALIBRATION_PAGE), 1026).value.split()[0])


def calibration_order_after_backspace(s):
    """With three samples fitted: order 2, then BackSpace and 1 typed. The page fits order 1 as
    soon as the field shows "1" (two coefficients), and shows it once left too."""
    order = find(s.tree().controls(CALIBRATION_PAGE), 1003)
    s.type_into(CALIBRATION_PAGE, order, "2", "Tab")
    s.wait_for("order 2 fitted: three coefficients", lambda t: coefficient_rows(t) == 3)
    # The field is emptied as a person does (its one digit selected and BackSpace): it stays
    # empty, and the fit keeps order 2 meanwhile.
    s.type_into(CALIBRATION_PAGE, order, "", None)
    shows_as_typed(s, CALIBRATION_PAGE, order, "")
    if coefficient_rows(s.tree()) != 3:
        raise Failed("the order field emptied: the page fits another order than 2 meanwhile")
    s.key("1", "1 typed into the order")
    shows_as_typed(s, CALIBRATION_PAGE, order, "1")
    s.wait_for("order 1 fitted once typed: two coefficients", lambda t: coefficient_rows(t) == 2)
    s.key("Tab", "Tab after the order 1")
    tree = s.wait_for("order 1 once left", lambda t: coefficient_rows(t) == 2)
    shows_as_typed(s, CALIBRATION_PAGE, order, "1")
    print(f"ok   the calibration's order: BackSpace on 2, then 1, fits order 1 "
          f"({coefficient_rows(tree)} coefficients)")


MAIN_GRAPH_TOOLS = {"save": 20003, "reference": 20004, "dark": 20005, "overlay": 20011, "copy": 20018}


def curve_peaks(tree):
    """The highest y of each curve of the (first) graph window: the spectrum's first."""
    return [None if p == "-" else float(p) for p in graph_windows(tree)[0].value.split()]


def stored_peaks(tree):
    return tree.stored_dark, tree.stored_reference


def clipboard_peak():
    """The highest y of the curve copied to the clipboard (its lines after the title)."""
    run = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True, timeout=10 * WAIT)
    rows = [line.split("\t") for line in run.stdout.splitlines()[1:] if "\t" in line]
    return max((float(y) for _, y in rows), default=None)


def saved_peak(path):
    """The highest count of a saved spectrum file: its rows of x and y after the header (UTF-16
    text, whose lines hold no number after their tab once their zero bytes are dropped)."""
    values = []
    with open(path, "rb") as f:
        for line in f.read().split(b"\n"):
            fields = line.replace(b"\0", b"").split(b"\t")
            try:
                values.append(float(fields[1]))
            except (IndexError, ValueError):
                pass
    return max(values, default=None)


def typed_time_then_tools(s):
    """A time typed into the main window without Tab, then each tool that takes the window's
    spectrum (and Save again from the File menu, Print with Ctrl+P): the tool commits the time
    first (the node runs it) and takes a spectrum taken wholly with it, the peak of which the
    window's own curve shows from then on."""
    folder = os.path.dirname(os.path.abspath(s.tree_file))
    # Below the simulated lamp's saturation, and away from the time that the measurement wizard's
    # search found (some 155 ms): each tool's spectrum differs from the one taken before.
    times = ["120", "170"]
    saves = 0

    def typed_without_tab(ms):
        edit = find(s.tree().controls(MAIN), 1002)
        s.type_into(MAIN, edit, ms, None)
        shows_as_typed(s, MAIN, edit, ms)

    def runs(tree, ms):
        return tree.settings[0] == int(ms) * 1000

    def the_tool(name):
        return next(c for c in tools(s.tree()) if c.id == MAIN_GRAPH_TOOLS[name])

    def taken_at(what, taken, ms):
        """The peak that the tool took, once it shows, against the window's own curve then."""
        tree = s.wait_for(f"{what} with {ms} ms typed", lambda t: not t.busy and taken(t) is not None, 30)
        if not runs(tree, ms):
            raise Failed(f"{what}: the node runs {tree.settings[0]} us, not the {ms} ms typed")
        live = curve_peaks(tree)[0]
        if abs(taken(tree) - live) > 0.01:
            raise Failed(f"{what} with {ms} ms typed took a spectrum of peak {taken(tree)}; at {ms} ms the "
                         f"window shows {live}")
        return live

    peaks = {}
    for i, name in enumerate(["save", "dark", "reference", "overlay", "copy", "menu save", "print"]):
        ms = times[i % 2]
        before = s.tree()
        typed_without_tab(ms)
        if name in ("save", "menu save"):
            # The save dialog of the system may take its time to answer (see dialogs_of_tools).
            if name == "save":
                s.focus(MAIN)
                s.xdo("mousemove", *the_tool("save").centre(), "click", 1)
            else:
                s.xdo("key", "alt+f", "s")
            s.answers(f"{name} after {ms} typed", OPENING_TRIES)
            saves += 1
            path = os.path.join(folder, f"typed{saves}")
            file_dialog_takes(s, "Save Spectrum", program_path(path))
            s.wait_for(f"{path}.spec written", lambda t: os.path.exists(path + ".spec"))
            peak = saved_peak(path + ".spec")
            peaks[name] = taken_at(name, lambda t: peak, ms)
            os.remove(path + ".spec")
        elif name in ("dark", "reference"):
            # Stored at once when the wait ends: the click is taken before the ping is answered.
            index = 0 if name == "dark" else 1
            click_control(s, MAIN, the_tool(name), f"the tool Store {name} after {ms} typed")
            peaks[name] = taken_at(f"the stored {name}", lambda t: stored_peaks(t)[index], ms)
        elif name == "overlay":
            curves = len(curve_peaks(before))
            click_control(s, MAIN, the_tool("overlay"), f"the tool Take Overlay Snapshot after {ms} typed")
            peaks[name] = taken_at("the overlay", lambda t: curve_peaks(t)[-1] if len(curve_peaks(t)) > curves
                                   else None, ms)
        elif name == "copy":
            subprocess.run(["xclip", "-selection", "clipboard", "/dev/null"], timeout=10 * WAIT)
            click_control(s, MAIN, the_tool("copy"), f"the tool Copy after {ms} typed")
            peaks[name] = taken_at("the copied curve", lambda t: clipboard_peak(), ms)
        else:
            s.xdo("key", "ctrl+p")
            s.answers(f"Ctrl+P after {ms} typed", OPENING_TRIES)
            s.wait_for(f"Print with {ms} ms typed: the time committed", lambda t: runs(t, ms))
            end = time.monotonic() + 30 * WAIT
            while not s.native_windows(s.tree(), s.answers("the print dialog opening", OPENING_TRIES)):
                if time.monotonic() > end:
                    raise Failed("Ctrl+P opened no print dialog")
                time.sleep(0.1)
            s.close_native("Escape")
        print(f"ok   {name} with {ms} ms typed without Tab" + (f": peak {peaks[name]:g}" if name in peaks else ""))
    if peaks["save"] == peaks["dark"]:
        raise Failed(f"the peaks at {times[0]} and {times[1]} ms are the same: the test shows nothing")


# The progress window of a wait: the program's name as its title.
PROGRESS = r"^Sorvanta$"


def tool_waits(s, name, ms):
    """A time typed into the newest graph window without Tab, then a tool that takes the spectrum,
    while the device does not answer: the tool waits for a spectrum taken with that time."""
    # The newest window's: a click into another window makes it the one that the tools work on.
    tree = s.tree()
    frame = graph_frames(tree)[-1][1]
    edit = next(c for c in tree.controls(MAIN) if c.id == 1002 and c.shown
                and frame.x <= c.centre()[0] < frame.x + frame.w and frame.y <= c.centre()[1] < frame.y + frame.h)
    s.type_into(MAIN, edit, ms, None)
    click_control(s, MAIN, tool(s.tree(), MAIN_GRAPH_TOOLS[name]), f"the tool {name} after {ms} typed")


def progress_window(s, what):
    """The progress window of the wait, with its Cancel, once it shows (after half a second); the
    main window stays usable beside it."""
    tree = s.wait_for(f"the progress window of {what}",
                      lambda t: t.top(PROGRESS) is not None and find(t.controls(PROGRESS), ID_CANCEL).usable())
    if not tree.top(MAIN)[0].enabled:
        raise Failed(f"the main window is disabled while {what} waits")
    return tree


def given_up_says_so(s, what):
    """The message that the wait was given up and what was not done, closed with Return. (A wait
    that ended by itself, for no spectrum came, says so under the caption Warning.)"""
    opened = s.expect_native(f"the message that {what} was given up")
    if opened != {"Sorvanta"}:
        raise Failed(f"{what}: the windows {sorted(opened)} opened, not the message that the wait was given up")
    s.close_native("Return")
    s.wait_for(f"{what} given up", lambda t: t.top(PROGRESS) is None and not t.busy)
    print(f"ok   {what} given up: a message says so")


def waits_given_up(s):
    """Tools that wait seconds for a spectrum: Escape in the main window gives one up, a moment into
    the wait and beside its progress window, and so does Cancel in its progress window, each with a
    message that nothing was saved or stored; the close box of a graph window that waits closes it,
    and its wait with it, without a word. None of them runs later: a copy at 150 ms afterwards is
    the next command that runs (a_copy_runs_next), and the stored spectra stay as they were."""
    stored = stored_peaks(s.tree())
    # A new window, which gets its first spectrum before the device stops answering.
    windows = len(graph_windows(s.tree()))
    click_tool(s, NEW_TOOL, "the tool 'New Graph Window'")
    s.wait_for("the new graph window takes spectra", lambda t: len(graph_windows(t)) > windows
               and graph_windows(t)[-1].shown and tool(t, MAIN_GRAPH_TOOLS["dark"]).enabled)
    holding = device_stops_answering(s, s.device_control)
    try:
        # Each time another than the one before, within the test spectrometer's 10 s: a wait that
        # lasts far longer than each step below (for a device that does not answer, the time in
        # flight, twice the new time and a margin).
        tool_waits(s, "dark", "6000")
        progress_window(s, "Store Dark in a new window")
        close_last_graph_window(s, windows, "the new window while its Store Dark waits")
        tree = s.wait_for("its wait ended", lambda t: t.top(PROGRESS) is None and not t.busy)
        if s.native_windows(tree, s.answers("the new window closed")):
            raise Failed("closing a window that waits opened a message")
        print("ok   the close box of a window that waits closes it and ends the wait")

        tool_waits(s, "save", "8000")
        s.key("Escape", "Escape while the save waits")
        given_up_says_so(s, "the save")

        # The keys stay in the main window, in the field typed into, as its progress window opens.
        tool_waits(s, "dark", "9000")
        progress_window(s, "Store Dark")
        s.key("Escape", "Escape in the main window beside the progress window of Store Dark")
        given_up_says_so(s, "Store Dark with Escape beside its progress window")

        tool_waits(s, "reference", "10000")
        cancel = find(progress_window(s, "Store Reference").controls(PROGRESS), ID_CANCEL)
        s.xdo("mousemove", *cancel.centre(), "click", 1)
        s.answers("Cancel in the progress window of Store Reference")
        given_up_says_so(s, "Store Reference")
    finally:
        device_answers_again(s, holding)

    tree = a_copy_runs_next(s, "the waits given up")
    if stored_peaks(tree) != stored:
        raise Failed(f"a store given up stored a spectrum after all: {stored} before, {stored_peaks(tree)} now")
    print("ok   no tool given up runs later")


def a_copy_runs_next(s, after):
    """With the device answering again, a time of 150 ms and then Copy: the copy, which waits for a
    spectrum taken with it, is the next command that runs (no save given up opens its dialog
    first). The tree once it has copied."""
    s.type_into(MAIN, find(s.tree().controls(MAIN), 1002), "150", "Tab")
    subprocess.run(["xclip", "-selection", "clipboard", "/dev/null"], timeout=10 * WAIT)
    click_control(s, MAIN, tool(s.tree(), MAIN_GRAPH_TOOLS["copy"]), f"the tool Copy after {after}")
    end = time.monotonic() + 30 * WAIT
    while clipboard_peak() is None:
        if "Save Spectrum" in s.answers(f"the copy after {after}"):
            raise Failed(f"a save given up opened its dialog after {after}")
        if time.monotonic() > end:
            raise Failed(f"the copy after {after} copied nothing")
        time.sleep(0.1)
    return s.wait_for("the copy taken at 150 ms", lambda t: t.settings[0] == 150000 and not t.busy)


# The tools of the bar that open a window: Open (the question where to show the file), Save (the
# file dialog), Display Range, Print (the print dialog) and the element library's dialog. The others
# open none.
TOOLS_THAT_OPEN_A_WINDOW = {20002, 20003, 20012, 20015, 20016}


def dialogs_of_tools(s, skip):
    """Every other tool of the bar, and whatever it opens: a dialog of the toolkit is worked
    (walk_dialog), any other window closed with Escape."""
    for tool in tools(s.tree()):
        if tool.id in skip:
            continue
        current = next(t for t in tools(s.tree()) if t.id == tool.id)
        if not current.enabled:
            continue
        before = s.tree().titles()
        # A file or print dialog of the system is made before it answers: under wine it reads
        # folders and printers first, at times for over 300 ms. That is the system's dialog, not
        # a wait of the program: its first answer may take up to two seconds.
        x, y = current.centre()
        s.focus(MAIN)
        s.xdo("mousemove", x, y, "click", 1)
        s.answers(f"the tool '{current.label}'", OPENING_TRIES)

        def opened_windows():
            titles = s.ping()
            tree = s.tree()
            return sorted(tree.titles() - before) + sorted(s.native_windows(tree, titles))

        opened = opened_windows()
        if current.id in TOOLS_THAT_OPEN_A_WINDOW:
            end = time.monotonic() + 10 * WAIT
            while not opened:
                if time.monotonic() > end:
                    raise Failed(f"the tool '{current.label}' opened no window within {10 * WAIT:g} s")
                time.sleep(0.05)
                opened = opened_windows()
        elif opened:
            raise Failed(f"the tool '{current.label}' opened {opened}, which it should not")
        tree = s.tree()
        for title in sorted(tree.titles() - before):
            walk_dialog(s, "^" + re.escape(title) + "$")
        s.close_native("Escape")
        print(f"ok   the tool '{current.label}'" + (f" opened {opened}" if opened else ""))
        s.answers(f"after the tool '{current.label}'")
    print("ok   the tool bar's other tools and what they open")


REFERENCE_LINES_TOOL = 20016
REFERENCE_LINE = r"^Reference Line$"
LIBRARY_LIST, SHOWN_LIST, ADD_ELEMENT = 1133, 1136, 1023


def list_rows(tree, title, id_):
    """A list's rows, its checked rows, and its first row's rectangle (x, y, width, height)."""
    rows, checked, *first = (int(v) for v in find(tree.controls(title), id_).value.split())
    return rows, checked, first


def first_row_shows_whole_letters(s, title, id_):
    """The list's first row shows its letters whole, looked at on the screen: in its second column
    the text, dark on the light row, ends a pixel row or more above the row's last, over which the
    rule between rows is drawn. The library's first element, "Hydrogen", has letters that reach
    below the line (it read "Hydroqen" where the rule covered the lower bow of its g)."""
    tree = s.tree()
    _, _, (x, y, w, h) = list_rows(tree, title, id_)
    shown = find(tree.controls(title), id_)
    # The first column takes two fifths of the list's width; the row runs on past the list's edge.
    left = shown.x + shown.w * 2 // 5 + 4
    text = Rect(left, y, shown.x + shown.w - 4 - left, h)
    end = time.monotonic() + 10 * WAIT
    while True:
        inked = [i for i, row in enumerate(screen_rows(text)) if any(max(p) < 100 for p in row)]
        if inked or time.monotonic() >= end:
            break
        time.sleep(0.2)
    if not inked:
        raise Failed(f"the first row of list {id_} of {title} shows no text on the screen")
    if inked[-1] >= h - 2:
        raise Failed(f"the letters of the first row of list {id_} of {title} reach its last pixel rows "
                     f"({inked[-1]} of {h}): the rule between rows cuts them")
    print(f"ok   the first row of list {id_} shows its letters whole ({inked[0]} to {inked[-1]} of {h} pixel rows)")


def checks_follow_the_ticks(s):
    """In the library list the third element is selected by a click on its name and ticked by a
    click on its box, the first and the second ticked and unticked again by clicks on their boxes,
    and the third, still selected, unticked and ticked again with Space: after each, the list shows
    as many rows ticked as were ticked, and Add is enabled exactly while one is. (No two clicks in a
    row fall on one box, where they would be a double click.) One ticked row is left, the third."""
    _, _, (x, y, width, height) = list_rows(s.tree(), REFERENCE_LINE, LIBRARY_LIST)
    # (what, the row clicked and where in it (None: Space), the rows ticked after it). The check box
    # stands at the row's left end, the name in the second column.
    steps = [("a click on the third element's name", 2, width * 3 // 5, 0),
             ("a click on the box of the third element, selected", 2, 12, 1),
             ("a click on the box of the first element", 0, 12, 2),
             ("a click on the box of the second element", 1, 12, 3),
             ("another click on the box of the first element", 0, 12, 2),
             ("another click on the box of the second element", 1, 12, 1),
             ("Space on the third element, selected", None, None, 0),
             ("Space on the third element again", None, None, 1)]
    for what, row, at, ticked in steps:
        if row is None:
            s.key("space", what)
        else:
            s.click(x + at, y + row * height + height // 2, what, REFERENCE_LINE)
        s.wait_for(f"after {what}: {ticked} rows ticked, and Add {'enabled' if ticked else 'disabled'}",
                   lambda t: list_rows(t, REFERENCE_LINE, LIBRARY_LIST)[1] == ticked
                   and find(t.controls(REFERENCE_LINE), ADD_ELEMENT).enabled == (ticked > 0), 10)
    print("ok   Add in the Reference Line dialog follows the rows ticked: the selected row by a click on its box "
          "and by Space, two others ticked and unticked")


def reference_line_add_moves_the_focus_on(s):
    """In the Reference Line dialog elements of the library are ticked (checks_follow_the_ticks) and
    Add pressed: Add, which disables itself, hands the keyboard focus on to a control that takes it,
    and Escape, the next key, closes the dialog."""
    click_tool(s, REFERENCE_LINES_TOOL, "the tool 'Reference Lines'")
    s.wait_for("the Reference Line dialog", lambda t: t.top(REFERENCE_LINE) is not None)
    first_row_shows_whole_letters(s, REFERENCE_LINE, LIBRARY_LIST)
    shown, _, _ = list_rows(s.tree(), REFERENCE_LINE, SHOWN_LIST)
    checks_follow_the_ticks(s)
    click_id(s, REFERENCE_LINE, ADD_ELEMENT, "Add")
    tree = s.wait_for("the element added", lambda t: list_rows(t, REFERENCE_LINE, SHOWN_LIST)[0] == shown + 1)
    focus = find(tree.controls(REFERENCE_LINE), tree.focus)
    if focus is None or not focus.usable():
        raise Failed(f"after Add disabled itself the keyboard focus is on {focus or tree.focus}, not a control that takes it")
    s.key("Escape", "Escape after Add")
    s.wait_for("Escape closes the Reference Line dialog", lambda t: t.top(REFERENCE_LINE) is None, 10)
    print(f"ok   Add in the Reference Line dialog hands the focus on to {focus}, and Escape closes the dialog")


NEW_TOOL, VISIBLE_BAND_TOOL = 20000, 20017


class Rect:
    def __init__(self, x, y, w, h):
        self.x, self.y, self.w, self.h = x, y, max(w, 0), max(h, 0)

    def within(self, other):
        """The part of this rectangle that lies within the other."""
        x, y = max(self.x, other.x), max(self.y, other.y)
        return Rect(x, y, min(self.x + self.w, other.x + other.w) - x, min(self.y + self.h, other.y + other.h) - y)


def screen_rows(rect):
    """The screen's pixels in the rectangle, row by row, each pixel its bytes (r, g, b)."""
    shot = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", shot)
    width, pixels = int(header.group(1)), shot[header.end():]
    rows = []
    for y in range(rect.y, rect.y + rect.h):
        row = pixels[3 * (y * width + rect.x):3 * (y * width + rect.x + rect.w)]
        rows.append([row[i:i + 3] for i in range(0, len(row), 3)])
    return rows


def screen_colours(rect):
    """The colours (r, g, b) of the screen's pixels in the rectangle, each with its count."""
    colours = collections.Counter()
    for row in screen_rows(rect):
        colours.update(row)
    return colours


def graph_frames(tree):
    """The graph windows' frames shown, oldest first: (its caption's title, its rectangle, its
    graph). A window that closes is hidden at once, and destroyed in later turns."""
    controls = tree.controls(MAIN)
    frames = []
    for i, c in enumerate(controls):
        if c.cls == "wxStaticText" and re.match(r"^Sorvanta\d+$", c.label) and c.shown:
            # The caption's text lies in the caption, which lies in the frame; its graph follows
            # within the frame.
            start = next(j for j in range(i - 1, -1, -1) if controls[j].depth == c.depth - 2)
            frame = controls[start]
            inside = itertools.takewhile(lambda g: g.depth > frame.depth, controls[start + 1:])
            graph = next(g for g in inside if g.id == GRAPH_HOST)
            frames.append((c, Rect(frame.x, frame.y, frame.w, frame.h), graph))
    return sorted(frames, key=lambda f: int(f[0].label[len("Sorvanta"):]))


def outside_the_graph_area(tree):
    """The shown controls of the graph windows that do not lie wholly within the graph area, the
    window that holds the graph windows."""
    controls = tree.controls(MAIN)
    frames = [i for i, c in enumerate(controls) if c.cls == "wxStaticText" and re.match(r"^Sorvanta\d+$", c.label)]
    if not frames:
        return []
    # The caption's text lies in the caption, in the frame, in the area.
    at = next(i for i in range(frames[0], -1, -1) if controls[i].depth == controls[frames[0]].depth - 3)
    area = controls[at]
    outside = []
    # What the frames hold, within their borders.
    for c in itertools.takewhile(lambda c: c.depth > area.depth, controls[at + 1:]):
        if c.depth > area.depth + 1 and c.usable() and (
                c.x < area.x or c.y < area.y or c.x + c.w > area.x + area.w or c.y + c.h > area.y + area.h):
            outside.append(f"{c} at {c.x},{c.y} {c.w}x{c.h}")
    return outside


def saturated(colour, least=80):
    return max(colour) - min(colour) >= least


def cascade_shows_the_active_window_on_top(s):
    """Two graph windows, the newer one showing the visible band, the older one made active with a
    click on its caption, then Window > Cascade: both windows lie within the graph area, the active
    one on top, and no colour of the other's band shows through it, while spectra arrive and both
    draw them. Then Tile, and the newer window's close box."""
    click_tool(s, NEW_TOOL, "the tool 'New Graph Window'")
    # Its tools act on the spectrum that it shows: a person waits for the first.
    s.wait_for("a second graph window with its first spectrum",
               lambda t: len(graph_frames(t)) == 2 and graph_frames(t)[1][2].value.split()[:1] not in ([], ["-"]))
    click_tool(s, VISIBLE_BAND_TOOL, "the tool 'Visible Spectrum Band'")
    # The band's colours: those that the newer window shows and the older does not.
    def band_shows(tree):
        (_, _, older), (_, _, newer) = graph_frames(tree)
        own = set(screen_colours(older))
        return {c for c, n in screen_colours(newer).items() if n >= 20 and saturated(c) and c not in own}
    band = band_shows(s.wait_for("the band in the newer window", band_shows))
    older = graph_frames(s.tree())[0][0]
    click_control(s, MAIN, older, f"the caption of {older.label}")
    s.wait_for(f"{older.label} active", lambda t: t.top(MAIN)[0].label.endswith(older.label))
    s.focus(MAIN)
    s.xdo("key", "alt+w")
    s.key("c", "Window > Cascade")

    def cascaded(tree):
        (_, a, _), (_, b, _) = graph_frames(tree)
        return b.x > a.x and b.y > a.y and b.x < a.x + a.w and b.y < a.y + a.h
    tree = s.wait_for("the windows cascaded", cascaded)
    outside = outside_the_graph_area(tree)
    if outside:
        raise Failed(f"after Window > Cascade these run past the graph area: {outside}")
    (_, on_top, _), (_, below, _) = graph_frames(tree)
    overlap = below.within(on_top)
    # Spectra arrive meanwhile, and each window draws every one: a window below that paints over
    # the one on top shows its band in some of these screens.
    for shot in range(5):
        through = sum(n for c, n in screen_colours(overlap).items() if c in band)
        if through:
            raise Failed(f"after Window > Cascade {through} pixels of the band of the window below show through the "
                         f"active {older.label} on top (screen {shot})")
        s.answers(f"Window > Cascade, screen {shot}")
    s.xdo("key", "alt+w")
    s.key("t", "Window > Tile")
    s.wait_for("the windows tiled", lambda t: not cascaded(t))
    newer = graph_frames(s.tree())[1][0]
    close = [c for c in s.tree().controls(MAIN) if c.cls == "wxButton" and c.label == "\u00d7" and c.usable()]
    click_control(s, MAIN, next(c for c in close if abs(c.y - newer.y) < newer.h + 10), f"the close box of {newer.label}")
    s.wait_for(f"{newer.label} closed", lambda t: len(graph_frames(t)) == 1 and len(graph_windows(t)) == 1)
    print(f"ok   Window > Cascade shows the active {older.label} on top: none of the {len(band)} colours of the "
          "band below it shows through")


HOT_LIGHTEST = 64  # the hot images lighten each channel of a button's colours to at least this


def tool_under_the_mouse_lights_up(s):
    """The Save tool under the mouse shows its hot image, a lighter one: the darkest channel of its
    icon's coloured pixels rises from below 64 to 64 or more; with the mouse elsewhere it shows its
    normal image again."""
    tree = s.wait_for("the Save tool enabled", lambda t: tool(t, MAIN_GRAPH_TOOLS["save"]).usable())
    save = tool(tree, MAIN_GRAPH_TOOLS["save"])
    main = tree.top(MAIN)[0]
    status_bar = (main.x + 10, main.y + main.h - 8)
    # The icon without the button's edge, which a tool bar may draw in colour under the mouse.
    icon = Rect(save.x + 8, save.y + 8, save.w - 16, save.h - 16)

    def shows(image, lit):
        end = time.monotonic() + 10 * WAIT
        while (min((min(c) for c in screen_colours(icon) if saturated(c)), default=255) >= HOT_LIGHTEST) != lit:
            if time.monotonic() > end:
                raise Failed(f"the Save tool did not show its {image} image within {10 * WAIT:g} s")
            time.sleep(0.05)

    s.focus(MAIN)
    for (x, y), where, image, lit in ((status_bar, "on the status bar", "normal", False),
                                      (save.centre(), "over the Save tool", "hot", True),
                                      (status_bar, "back on the status bar", "normal", False)):
        s.xdo("mousemove", x, y)
        s.answers(f"the mouse {where}")
        shows(image, lit)
    print("ok   the Save tool under the mouse shows its hot image, and its normal one again")


def tools(tree):
    main = tree.top(r"^Sorvanta")
    return [c for c in main[1] if c.kind == "tool"]


LARGE_FILE_ROWS = 6_360_000
GRAPH_HOST = 1027  # the graph of a graph window
FIT_TO_DATA = 20013


def write_large_spectrum_file(path, counts=0, rows=LARGE_FILE_ROWS):
    """A spectrum file of 60 MiB, under the reader's limit of 64 MiB: the header, then 6.36 million
    short rows ("412.37\t57\n") as a script may write them, x from 200 to 1000 nm, y from the
    given counts to 96 above (rows of more digits: fewer of them)."""
    header = "2024-05-17\t14:03:09\nSerial Number: QE65C0042\n=========================\nWavelength\tCounts\n"
    noise = [f"{counts + i * 7919 % 97}\n".encode() for i in range(97)] * 2
    steps = 80000  # x in steps of 0.01 nm, some 80 rows each
    with open(path, "wb") as f:
        f.write(header.encode("utf-16-le"))
        for k in range(steps):
            first, end = k * rows // steps, (k + 1) * rows // steps
            x = f"{200 + k / 100:.2f}\t".encode()
            f.write(x + x.join(noise[first % 97:first % 97 + end - first]))


def program_path(path):
    """The name by which the program knows a file: under wine its Windows name (drive Z: is the
    root folder)."""
    return "Z:" + path.replace("/", "\\") if os.environ.get("PROGRAM_LAUNCHER") else path


def open_in_a_new_window(s, path):
    """File > Open, a new window for the file, and its name typed into the system's dialog."""
    s.focus(MAIN)
    s.xdo("key", "alt+f")
    s.key("o", "File > Open")
    s.wait_for("the question where to show the file", lambda t: t.top(r"^Data Target$") is not None)
    # Return opens the system's file dialog, which may take its time to answer first (see
    # dialogs_of_tools).
    s.xdo("key", "Return")
    s.answers("Return on Data Target: in a new window", OPENING_TRIES)
    file_dialog_takes(s, "Open Spectrum", program_path(path))


def file_dialog_takes(s, title, typed):
    """Once the system's file dialog of this title opened, types the name into it and presses
    Return until the dialog closes: GTK's dialog may take the first Return right after the typing
    for its name completion, and a person presses it again."""
    end = time.monotonic() + 10 * WAIT
    while title not in s.answers(f"the file dialog {title} opening", OPENING_TRIES):
        if time.monotonic() > end:
            raise Failed(f"no file dialog {title}")
        time.sleep(0.1)
    s.xdo("type", "--delay", 10, "--", typed)
    s.answers(f"type the file's name {typed}")
    for attempt in range(3):
        s.key("Return", "Return in the file dialog")
        end = time.monotonic() + 2 * WAIT
        while title in s.answers("the file dialog closing") and time.monotonic() < end:
            time.sleep(0.1)
        if title not in s.answers("the file dialog closed"):
            return
        print("note the file dialog kept its name after Return: Return again")
    raise Failed(f"the file dialog {title} stays open after three times Return")


def file_shows_where_its_read_ends(s):
    """A file of 60 MiB opened in a new window, and while it is read (under the busy cursor) the
    person makes a second window with Ctrl+N: once read, the file shows in the active window, the
    one just made, and no message refuses it. (A read that ended before Ctrl+N made its window
    leaves New refused, as it should be: the case is then not met, and said so.)"""
    file = os.path.join(os.path.dirname(os.path.abspath(s.tree_file)), "read while windows change.spec")
    # Counts that show the file's curve within the live spectrum's range, in rows of two digits
    # more: 5 million of them.
    write_large_spectrum_file(file, 9000, 5_000_000)
    windows = len(graph_windows(s.tree()))
    open_in_a_new_window(s, file)
    s.key("ctrl+n", "Ctrl+N while the file is read")
    met = s.wait_for("the window of Ctrl+N", lambda t: len(graph_windows(t)) > windows).busy
    s.wait_for("the file read", lambda t: not t.busy, 60)
    messages = s.native_windows(s.tree(), s.ping())
    if not met:
        print(f"note the file was read before Ctrl+N made its window: the case is not met ({sorted(messages)})")
        s.close_native("Return")
    elif messages:
        raise Failed(f"a second window made while the file was read: the messages {sorted(messages)}")
    else:
        s.wait_for("the file in the active window", lambda t: screen_shows((255, 0, 0), graph_windows(t)[-1]))
        print("ok   a second window made while a file is read takes the file, without a message")
    close = [c for c in s.tree().controls(MAIN) if c.cls == "wxButton" and c.label == "\u00d7" and c.usable()][-1]
    click_control(s, MAIN, close, "the close box of the second window")
    s.wait_for("the second window closed", lambda t: len(graph_windows(t)) == windows)
    os.remove(file)


def ping_within(s, limit_ms):
    """The slowest answer of the program's windows to one ping each; fails when one came over
    limit_ms after the reference client's."""
    answer = s.ping_once(limit_ms)
    if not answer.ok:
        raise Failed(f"no answer to a ping within {round(limit_ms)} ms of the reference client's:\n{answer}")
    return answer.slowest


def pings_answered(s, what, going):
    """Pings the program's windows one after another while going() holds: each answers by the
    program's rule (Session.ping). The number of pings and the slowest answer."""
    slowest, pings = 0.0, 0
    while going():
        try:
            slowest = max(slowest, s.judged_ping(action=what).slowest)
        except Failed as failure:
            raise Failed(f"{what}, after {pings} pings: {failure}") from None
        pings += 1
    s.slowest = max(s.slowest, slowest)
    return pings, slowest


def every_ping_answered(s, what, seconds):
    """Pings the program's windows one after another for the given time, each answering by the
    program's rule. The slowest answer."""
    end = time.monotonic() + seconds
    pings, slowest = pings_answered(s, what, lambda: time.monotonic() < end)
    print(f"ok   {what}: {pings} pings in {seconds:g} s, each answered, the slowest in {slowest:.1f} ms")
    return slowest


def graph_windows(tree):
    return [c for c in tree.controls(MAIN) if c.id == GRAPH_HOST]


def screen_shows(colour, control):
    """Whether the screen shows the colour (r, g, b) somewhere on the control."""
    shot = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", shot)
    width, pixels = int(header.group(1)), shot[header.end():]
    for y in range(control.y, control.y + control.h):
        row = pixels[3 * (y * width + control.x):3 * (y * width + control.x + control.w)]
        at = row.find(bytes(colour))
        while at >= 0 and at % 3 != 0:
            at = row.find(bytes(colour), at + 1)
        if at >= 0:
            return True
    return False


def opened_in_a_new_window(s, file):
    """The file opened with File > Open in a new graph window while live spectra arrive: until the
    window shows the file's curve (red, as the first overlay's) each ping is answered by the
    program's rule, and no message refuses the file. The number of graph windows before."""
    windows = len(graph_windows(s.tree()))
    open_in_a_new_window(s, file)

    def shown():
        graphs = graph_windows(s.tree())
        return len(graphs) > windows and screen_shows((255, 0, 0), graphs[-1])

    name = os.path.basename(file)
    loading = 0.0
    end = time.monotonic() + 60 * WAIT
    while not shown():
        if time.monotonic() > end:
            raise Failed(f"the window of {name} did not show it within {60 * WAIT:g} s")
        answer = s.judged_ping(action=f"{name} read and shown")
        loading = max(loading, answer.slowest)
        if "Error" in answer.titles:
            raise Failed(f"{name} was not shown: the program's message \"Error\" opened")
    s.slowest = max(s.slowest, loading)
    print(f"ok   a file of {os.path.getsize(file) / 2 ** 20:.0f} MiB opened; the slowest answer until it showed "
          f"took {loading:.1f} ms")
    return windows


def large_spectrum_file(s):
    """A 60 MiB spectrum file opened in a new graph window with File > Open, its path typed into the
    file dialog, while live spectra arrive: until the window shows the file, then at every
    spectrum, after Fit to Data and after the window's close box, each ping is answered by the
    program's rule."""
    file = os.path.join(os.path.dirname(os.path.abspath(s.tree_file)), "large.spec")
    write_large_spectrum_file(file)
    windows = opened_in_a_new_window(s, file)
    every_ping_answered(s, "the large file's window while spectra arrive", 10)
    click_tool(s, FIT_TO_DATA, "Fit to Data")
    every_ping_answered(s, "after Fit to Data", 2)
    close_last_graph_window(s, windows, "the large file's window")
    os.remove(file)


def close_last_graph_window(s, windows, what):
    """Clicks the close box of the graph window made last, and waits until `windows` are left;
    each ping meanwhile is answered by the program's rule."""
    close = [c for c in s.tree().controls(MAIN) if c.cls == "wxButton" and c.label == "\u00d7" and c.usable()][-1]
    click_control(s, MAIN, close, f"the close box of {what}")
    every_ping_answered(s, "after its close box", 2)
    s.wait_for(f"{what} closed", lambda t: len(graph_windows(t)) == windows)


OVERLAYS = 100
OWN_CURVES = 3  # a graph window's spectrum curve and its two cursor lines


def tool(tree, id_):
    return next(t for t in tools(tree) if t.id == id_)


def click_tool(s, id_, action):
    """Clicks a tool of the main window once it is enabled: a person waits for a greyed tool too
    (a new window's tools wait for its first spectrum)."""
    tree = s.wait_for(f"{action} enabled", lambda t: tool(t, id_).usable())
    return click_control(s, MAIN, tool(tree, id_), action)


def many_overlays(s):
    """A hundred overlays taken with the tool one after the other, in a graph window of their own,
    while spectra arrive every 50 ms: after each the windows answer, and over 10 s of spectra each
    ping is answered by the program's rule."""
    # The time is typed into the window shown now: a click into another window makes it the one
    # that the tools work on.
    s.type_into(MAIN, find(s.tree().controls(MAIN), 1002), "50", "Tab")
    windows = len(graph_windows(s.tree()))
    click_tool(s, NEW_TOOL, "the tool 'New Graph Window'")
    # The new window is made hidden and shown once ready. Until it shows, the tools are still the
    # other window's; a click then may reach the tool once the new window shows, greyed until its
    # first spectrum, and do nothing.
    s.wait_for("the new graph window takes overlays",
               lambda t: len(graph_windows(t)) > windows and graph_windows(t)[-1].shown
               and tool(t, MAIN_GRAPH_TOOLS["overlay"]).enabled)
    snapshot = tool(s.tree(), MAIN_GRAPH_TOOLS["overlay"])
    for n in range(1, OVERLAYS + 1):
        click_control(s, MAIN, snapshot, f"overlay {n}")
    s.wait_for(f"{OVERLAYS} overlays in the new window",
               lambda t: len(graph_windows(t)[-1].value.split()) == OWN_CURVES + OVERLAYS)
    every_ping_answered(s, f"{OVERLAYS} overlays while spectra arrive every 50 ms", 10)
    repaints_with_many_overlays(s, windows)


FULL_SCALE = 20014


def close_box_of(tree, caption):
    """The close box in the caption of a graph window (its caption's text)."""
    boxes = [c for c in tree.controls(MAIN) if c.cls == "wxButton" and c.label == "\u00d7" and c.usable()]
    return next(c for c in boxes if caption.y - c.h <= c.y <= caption.y + caption.h)


def main_window_sized(s, command, size, what):
    """The main window restored or maximised ("restore", "maximise"): under Windows with its system
    menu, as a person does; on Linux, where no window manager runs here, the X server gives it the
    size (width, height) as one would. For a moment after, each ping is answered by the program's
    rule; then the window has changed its size (under Windows, a maximised one takes the size).
    Under wine the system's own restore and maximise held the program's answer 150-240 ms, with
    overlays or without, of which its layout and paints took under 30 ms (as a dialog of the
    system may when it opens, see dialogs_of_tools): the first answer after them may take
    OPENING_TRIES times PING_MS. The size the window had before."""
    main, _ = s.tree().top(MAIN)
    before = (main.w, main.h)
    if os.environ.get("PROGRAM_LAUNCHER"):
        s.focus(MAIN)
        s.xdo("key", "alt+space")
        s.answers("the system menu")
        s.xdo("key", {"restore": "r", "maximise": "x"}[command])
        s.answers(what, OPENING_TRIES)
    else:
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", MAIN], capture_output=True,
                             text=True).stdout.split()
        s.xdo("windowsize", ids[-1], *size)
    every_ping_answered(s, what, 1)

    def sized(tree):
        now = (tree.top(MAIN)[0].w, tree.top(MAIN)[0].h)
        return now != before and (command == "restore" or now == size)
    s.wait_for(f"the main window sized by {command}", sized)
    return before


# The bottom bar of a graph window: the scan settings' labels, fields, up-down buttons and units,
# and the cursor readout.
BOTTOM_BAR = (1151, 1002, 1025, 1152, 1153, 1003, 1138, 1154, 1155, 1004, 1139, 1156, 1093)


def bottom_bar(tree):
    return {c.id: c for c in tree.controls(MAIN) if c.id in BOTTOM_BAR and c.shown}


def main_window_width(s, width, what):
    """The restored main window made `width` pixels wide, as a person does: under Windows by
    dragging its right border; on Linux, where no window manager runs here, the X server gives it
    the width. The tree once the window has its new width (or the least it allows) and laid it out."""
    main, _ = s.tree().top(MAIN)
    if os.environ.get("PROGRAM_LAUNCHER"):
        y = main.y + main.h // 2
        s.xdo("mousemove", main.x + main.w - 2, y, "mousedown", 1)
        for step in (main.w + width, 2 * width):
            s.xdo("mousemove", main.x + step // 2 - 2, y)
        s.xdo("mouseup", 1)
    else:
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", MAIN], capture_output=True,
                             text=True).stdout.split()
        s.xdo("windowsize", ids[-1], width, main.h)
    s.answers(what)
    return s.wait_for(f"{what}: laid out",
                      lambda t: t.top(MAIN)[0].w != main.w and bottom_bar(t).keys() == set(BOTTOM_BAR))


def bottom_bar_whole_at_any_width(s):
    """The main window restored and made 760 and 600 pixels wide: every control of the bottom bar
    lies within the window, each as wide and high as in the maximised window (its text whole, the
    readout's too). (That none lies over another the window test of the form's layout checks: under
    Windows the tree gives an edit's place within its border.)"""
    # A readout to show: a click on the graph sets the cursor.
    graph = graph_windows(s.tree())[0]
    click_control(s, MAIN, graph, "a click on the graph for the cursor's readout")
    wide = s.wait_for("the cursor's readout", lambda t: bottom_bar(t)[1093].label != "")
    sizes = {id_: (c.w, c.h) for id_, c in bottom_bar(wide).items()}
    size = main_window_sized(s, "restore", (900, 600), "the main window restored for its bottom bar")
    for width in (760, 600):
        tree = main_window_width(s, width, f"the main window made {width} pixels wide")
        main, _ = tree.top(MAIN)
        bar = bottom_bar(tree)
        for c in bar.values():
            if not (main.x <= c.x and c.x + c.w <= main.x + main.w and c.y + c.h <= main.y + main.h):
                raise Failed(f"at {main.w} pixels wide {c} at {c.x},{c.y} {c.w}x{c.h} lies beyond the main window "
                             f"at {main.x},{main.y} {main.w}x{main.h}")
            if (c.w, c.h) != sizes[c.id]:
                raise Failed(f"at {main.w} pixels wide {c} is {c.w}x{c.h}, in the maximised window {sizes[c.id]}")
        print(f"ok   the bottom bar at {width} pixels asked, {main.w} given: its {len(bar)} controls whole within "
              f"the main window, in {len({bar[i].y for i in (1151, 1153, 1155, 1093)})} rows")
    main_window_sized(s, "maximise", size, "the main window maximised after its bottom bar")


def repaints_with_many_overlays(s, windows):
    """With the hundred overlays shown in the newer of two tiled graph windows, the active one,
    each repaint that draws them anew, for a moment after it each ping is answered by the program's
    rule: Fit to Data and Full Scale (other ranges); the older window's close box (the window of
    the overlays fills the area); Ctrl+N (a new window, the two tiled again); the main window made
    smaller and as large again (restored and maximised). Then the overlays' window is closed, and
    `windows` graph windows are left, the new one in place of the older."""
    click_tool(s, FIT_TO_DATA, "Fit to Data with the overlays")
    every_ping_answered(s, "after Fit to Data with the overlays", 1)
    click_tool(s, FULL_SCALE, "Full Scale with the overlays")
    every_ping_answered(s, "after Full Scale with the overlays", 1)
    (older, _, _), (overlays, _, _) = graph_frames(s.tree())[-2:]
    click_control(s, MAIN, close_box_of(s.tree(), older), f"the close box of {older.label} beside the overlays")
    every_ping_answered(s, "the overlays' window filling the area", 1)
    s.wait_for(f"{older.label} closed", lambda t: len(graph_frames(t)) == windows)
    s.focus(MAIN)
    s.key("ctrl+n", "Ctrl+N beside the overlays")
    every_ping_answered(s, "the overlays' window tiled with a new one", 1)
    s.wait_for("the new window beside the overlays", lambda t: len(graph_frames(t)) == windows + 1)
    size = main_window_sized(s, "restore", (900, 600), "the main window restored with the overlays")
    main_window_sized(s, "maximise", size, "the main window maximised with the overlays")
    overlays = next(c for c, _, _ in graph_frames(s.tree()) if c.label == overlays.label)
    click_control(s, MAIN, close_box_of(s.tree(), overlays), "the close box of the overlays' window")
    every_ping_answered(s, "after its close box", 1)
    s.wait_for("the overlays' window closed", lambda t: len(graph_frames(t)) == windows)


def answers_while_busy(s, what, seconds=60):
    """Each ping answered by the program's rule while the busy cursor shows (the work that an action
    started on a thread of its own). The slowest answer."""
    end = time.monotonic() + seconds * WAIT

    def busy():
        if time.monotonic() > end:
            raise Failed(f"{what}: still busy after {seconds * WAIT:g} s")
        return s.tree().busy

    pings, slowest = pings_answered(s, what, busy)
    print(f"ok   {what}: {pings} pings, each answered, the slowest in {slowest:.1f} ms")
    return slowest


def click_tool_with_dialog(s, id_, action):
    """A tool that opens a dialog of the system, which may take its time to answer first (see
    dialogs_of_tools)."""
    x, y = tool(s.tree(), id_).centre()
    s.focus(MAIN)
    s.xdo("mousemove", x, y, "click", 1)
    s.answers(action, OPENING_TRIES)


def pasted_by_another_program(s):
    """What another program (xclip) pastes from the clipboard. The program serves the paste without
    holding its windows: each ping while it lasts is answered by the program's rule. (Served on the
    windows' thread, the paste of the 60 MiB file's curve held them for 116-137 ms.) Under wine the
    paste is wine's to serve, and not timed."""
    if os.environ.get("PROGRAM_LAUNCHER"):
        paste = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True, timeout=120 * WAIT)
        if paste.returncode != 0:
            raise Failed(f"another program could not paste the copy: {paste.stderr.decode(errors='replace').strip()}")
        s.answers("the clipboard read by another program")
        return paste.stdout
    with tempfile.TemporaryFile() as text:
        paste = subprocess.Popen(["xclip", "-selection", "clipboard", "-o"], stdout=text, stderr=subprocess.PIPE)
        end = time.monotonic() + 120 * WAIT

        def pasting():
            if time.monotonic() > end:
                paste.kill()
                raise Failed(f"another program's paste took over {120 * WAIT:g} s")
            return paste.poll() is None

        pings, slowest = pings_answered(s, "the copy pasted by another program", pasting)
        if paste.returncode != 0:
            raise Failed(f"another program could not paste the copy: {paste.stderr.read().decode(errors='replace').strip()}")
        print(f"ok   the copy pasted by another program: {pings} pings, each answered, the slowest in {slowest:.1f} ms")
        text.seek(0)
        return text.read()


def large_curve_copied_and_saved(s):
    """A 60 MiB file's curve, in a window of its own while spectra arrive, copied with Copy Data
    to Clipboard and saved with Save Spectrum: while the text is made, another program pastes it and
    the file is written, the windows answer each ping by the program's rule; the paste holds a line
    per point, and the saved file opens again."""
    folder = os.path.dirname(os.path.abspath(s.tree_file))
    file, saved = os.path.join(folder, "large.spec"), os.path.join(folder, "saved.spec")
    write_large_spectrum_file(file)
    windows = opened_in_a_new_window(s, file)

    click_tool(s, MAIN_GRAPH_TOOLS["copy"], "Copy Data to Clipboard")
    answers_while_busy(s, "the curve's text made for the clipboard")
    lines = pasted_by_another_program(s).split(b"\n")
    if lines[0] != "\u03bb/nm\tI".encode() or lines[1] != b"  200.00\t    0.00" or len(lines) != LARGE_FILE_ROWS + 2:
        raise Failed(f"the clipboard holds {len(lines) - 1} lines, beginning {lines[:2]}")
    print(f"ok   the clipboard holds the title line and {LARGE_FILE_ROWS} points")

    # Typed without its extension: the first filter's is added.
    click_tool_with_dialog(s, MAIN_GRAPH_TOOLS["save"], "Save Spectrum")
    file_dialog_takes(s, "Save Spectrum", program_path(saved[:-len(".spec")]))
    answers_while_busy(s, "the curve written to a file")
    if not os.path.exists(saved):
        raise Failed(f"Save Spectrum wrote no {saved}")
    print(f"ok   the curve saved as a file of {os.path.getsize(saved) / 1e6:.1f} MB")
    close_last_graph_window(s, windows, "the large file's window")
    os.remove(file)

    opened_in_a_new_window(s, saved)
    close_last_graph_window(s, windows, "the saved file's window")
    os.remove(saved)


# ---- keys in the graph window being worked ----

SCAN_FIELD_SPINS = {1002: 1025, 1003: 1138, 1004: 1139}  # the main window's fields and their buttons


def window_of(tree, control):
    """The title of the graph window that holds the control (None for none)."""
    return next((caption.label for caption, frame, _ in graph_frames(tree)
                 if frame.x <= control.x < frame.x + frame.w and frame.y <= control.y < frame.y + frame.h), None)


def focused(tree):
    """The control of the main window that has the keyboard focus, and the title of the graph
    window that holds it: (None, None) when no control of the main window has the focus."""
    for c in tree.controls(MAIN):
        if c.id == tree.focus and c.shown and (c.x, c.y, c.w, c.h) == tree.focus_rect:
            return c, window_of(tree, c)
    return None, None


def focus_in(s, what, window, ids=tuple(SCAN_FIELD_SPINS)):
    """Waits until one of the fields of the graph window titled `window` has the keyboard focus;
    the control with the focus."""
    def there(tree):
        control, holder = focused(tree)
        return holder == window and control is not None and control.id in ids
    try:
        tree = s.wait_for(f"{what}: the focus in a field of {window}", there, 10)
    except Failed as failure:
        control, holder = focused(s.tree())
        raise Failed(f"{failure}; it is on {control} of {holder}") from None
    return focused(tree)[0]


def arrows_step_the_field(s, window):
    """Up and Down in each field of the window: the field and the device's setting step by one
    within the field's button's range, and the focus stays in the field."""
    for edit_id, spin_id in SCAN_FIELD_SPINS.items():
        field, divisor = MAIN_EDITS[edit_id]
        edit = next(c for c in s.tree().controls(MAIN) if c.id == edit_id and c.shown
                    and window_of(s.tree(), c) == window)
        click_control(s, MAIN, edit, f"a click into {edit} of {window}")
        focus_in(s, f"a click into {edit_id}", window, (edit_id,))
        for key, step in (("Down", -1), ("Up", +1)):
            tree = s.tree()
            before = tree.settings[field] // divisor
            _, low, high = (int(v) for v in find(tree.controls(MAIN), spin_id).value.split())
            expected = min(max(before + step, low), high)
            s.key(key, f"{key} in {edit_id} of {window}")
            s.wait_for(f"{key} in {edit_id}: {before} to {expected}",
                       lambda t: t.settings[field] // divisor == expected
                       and number(focused(t)[0].value if focused(t)[0] else "") == expected)
            focus_in(s, f"{key} in {edit_id}", window, (edit_id,))
    print(f"ok   Up and Down step each field of {window} by one within its range, the focus staying in it")


def arrows_step_the_scan_page(s):
    """Up and Down in the scan page's integration field step it by one, and the focus stays."""
    edit = find(s.tree().controls(SCAN_PAGE), SCAN_INTEGRATION)
    click_control(s, SCAN_PAGE, edit, f"a click into {edit} of the scan page")
    s.wait_for("the scan page's integration field has the focus", lambda t: t.focus == SCAN_INTEGRATION, 10)
    before = number(edit.value)
    for key, expected in (("Up", before + 1), ("Down", before)):
        s.key(key, f"{key} in the scan page's integration field")
        s.wait_for(f"{key} in the scan page's integration field: {expected}, the focus there",
                   lambda t: number(find(t.controls(SCAN_PAGE), SCAN_INTEGRATION).value) == expected
                   and t.focus == SCAN_INTEGRATION, 10)
    print("ok   Up and Down step the scan page's integration field")


def keys_go_round_the_window(s, window):
    """Tab and Return from the window's last field go round its fields, never to a close box or
    into the other window."""
    order = [1002, 1003, 1004]
    at = focus_in(s, "before Tab", window).id
    for key in ["Tab"] * 4 + ["Return"] * 4:
        at = order[(order.index(at) + 1) % len(order)]
        s.key(key, f"{key} in {window}")
        focus_in(s, f"{key}", window, (at,))
    print(f"ok   Tab and Return go round the fields of {window}")


def keys_stay_in_the_window_being_worked(s):
    """The program starts with the focus in a field. With two graph windows, the keys reach only
    the window being worked: the window made with Ctrl+N takes the focus; Up and Down step its
    fields (and the measurement wizard's) and Tab and Return go round them; after the About box,
    the message that refuses a third window and the measurement wizard left with Escape, the focus
    is back in its fields, where Return and Space close no window; Ctrl+Tab passes the close boxes
    by; the window's close box clicked, the window left takes the focus."""
    windows = len(graph_frames(s.tree()))
    # From the start the keys go to a field (they went to no control, and after the measurement
    # wizard left with Escape still to none).
    focus_in(s, "the program started", graph_frames(s.tree())[-1][0].label)
    s.focus(MAIN)
    s.key("ctrl+n", "Ctrl+N")
    s.wait_for("a second graph window with its first spectrum",
               lambda t: len(graph_frames(t)) == windows + 1
               and graph_frames(t)[-1][2].value.split()[:1] not in ([], ["-"]))
    older, newer = (caption.label for caption, _, _ in graph_frames(s.tree())[-2:])
    focus_in(s, "Ctrl+N", newer, (1002,))
    print(f"ok   the window made with Ctrl+N, {newer}, takes the focus")
    arrows_step_the_field(s, newer)
    keys_go_round_the_window(s, newer)

    def focus_back(what):
        # Without a window manager here, the main window gets the keyboard back as it would from one.
        s.focus(MAIN)
        focus_in(s, what, newer)
    s.xdo("key", "alt+h")
    s.key("a", "Help > About")
    about = s.wait_for("the about box", lambda t: t.top(r"^About ") is not None).top(r"^About ")[0]
    close_dialog(s, "^" + re.escape(about.label) + "$")
    focus_back("the About box closed")
    click_tool(s, NEW_TOOL, "the tool 'New Graph Window' with two open")
    s.expect_native("a third graph window")
    s.close_native("Return")
    focus_back("the message closed")
    click_tool(s, 20007, "the absorbance tool without a reference")
    s.wait_for("the measurement wizard", lambda t: t.top(SCAN_PAGE) is not None)
    arrows_step_the_scan_page(s)
    close_dialog(s, SCAN_PAGE)
    focus_back("the measurement wizard left with Escape")
    for key in ("Return", "space", "Return"):
        s.key(key, f"{key} in {newer}")
        if len(graph_frames(s.tree())) != windows + 1:
            raise Failed(f"{key} in a field of {newer} closed a graph window")
    print(f"ok   the focus comes back to {newer} after a dialog, and Return and Space close no window")
    # Ctrl+Tab is the toolkit's own way on through the main window (GTK's; under Windows it may
    # move nothing).
    for step in range(6):
        s.key("ctrl+Tab", f"Ctrl+Tab {step + 1}")
        control, holder = focused(s.tree())
        if control is not None and control.label == "\u00d7":
            raise Failed(f"Ctrl+Tab {step + 1} put the focus on the close box of {holder}")
    print("ok   Ctrl+Tab passes the close boxes by")

    close = [c for c in s.tree().controls(MAIN) if c.cls == "wxButton" and c.label == "\u00d7" and c.usable()][-1]
    click_control(s, MAIN, close, f"the close box of {newer}")
    s.wait_for(f"{newer} closed", lambda t: len(graph_frames(t)) == windows)
    focus_in(s, f"{newer} closed", older)
    print(f"ok   {newer} closed: {older} takes the focus")


def session_arguments():
    """The parser of what every session is given: the program's process, its window tree's file and
    the ping tool."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--tree", required=True)
    parser.add_argument("--ping", required=True)
    return parser


def program_started(s, with_device=True):
    """Waits for the main window, with its graph window where a device feeds it, and until the
    program answers: the start is no person's action, and the program may still be drawing its
    first spectrum."""
    if with_device:
        s.wait_for("the main window with its graph window",
                   lambda t: t.top(MAIN) is not None and find(t.top(MAIN)[1], 1002) is not None, 60)
    else:
        s.wait_for("the main window", lambda t: t.top(MAIN) is not None, 60)
    s.wait_for("the program answers after its start", lambda t: s.answers_now(), 30)


def main():
    parser = session_arguments()
    parser.add_argument("--device-control",
                        help="the simulated device's control file (or the test spectrometer's hold file)")
    parser.add_argument("--without-device", action="store_true",
                        help="the program has no spectrometer: a file's curve copied, then File > Exit")
    parser.add_argument("--part", choices=["all", *PARTS], default="all",
                        help="the part of the session to run (each ends the program): all by default")
    args = parser.parse_args()
    s = Session(args)
    s.device_control = args.device_control
    try:
        program_started(s, not args.without_device)
        if args.without_device:
            copy_without_a_device(s)
            file_exit(s)
        else:
            run_all(s, args.part)
    except Failed as failure:
        print(f"FAIL {failure}")
        print(f"after {s.actions} actions")
        return 1
    print(f"{s.actions} actions, each answered; the slowest answer took {s.slowest:.1f} ms, the reference client's "
          f"{s.late.slowest_reference:.1f} ms; the latest came {s.late.latest:.1f} ms after the reference client's; "
          f"{s.late.count} late by over {PING_MS} ms")
    return 0


MAIN = r"^Sorvanta"


# The session's parts, each of which a test may run in a program of its own (--part): in one
# session they took some eight minutes, on a busy machine more.
def windows_and_files(s):
    """The keys in the graph windows, large files, overlays and what the windows show."""
    tool_under_the_mouse_lights_up(s)
    # Before a reference is stored: the absorbance tool opens the measurement wizard.
    keys_stay_in_the_window_being_worked(s)
    # A file of 60 MiB in a window of its own, while spectra arrive in the first one.
    large_spectrum_file(s)
    cascade_shows_the_active_window_on_top(s)
    file_shows_where_its_read_ends(s)
    # A hundred overlays in a window of their own.
    many_overlays(s)
    # A 60 MiB file's curve copied and saved, and the file saved opened again.
    large_curve_copied_and_saved(s)
    bottom_bar_whole_at_any_width(s)


def fields_and_dialogs(s):
    """Every field of the main window, the measurement wizard, and the tools' dialogs."""
    # The main window's scan settings: typed, committed, stepped.
    type_edits(s, MAIN, main_window_shows_settings, ("Tab", "Return"))
    step_spins(s, MAIN, s.tree().controls(MAIN))
    s.type_into(MAIN, find(s.tree().controls(MAIN), 1002), "20", "Tab")
    main_window_shows_settings(s)
    s.key("Escape", "Escape on the main window")

    # Absorbance without a reference: the measurement wizard, left with Escape first.
    click_tool(s, 20007, "the absorbance tool")
    s.wait_for("the measurement wizard", lambda t: t.top(SCAN_PAGE) is not None)
    close_dialog(s, SCAN_PAGE)
    click_tool(s, 20007, "the absorbance tool")
    measurement_wizard(s)

    # The other tools over the absorbance window, where each is enabled, and what they open (the
    # print and file dialogs are closed). New comes last: a second window leaves no room for the
    # concentration window.
    dialogs_of_tools(s, {20000, 20007, 20008, 20009})
    reference_line_add_moves_the_focus_on(s)


def tools_and_waits(s):
    """The tools that take the spectrum, the waits given up, the concentration wizard and window,
    the about box, a long file name, and the end while the device does not answer."""
    # In intensity mode: the tools that take the spectrum after a time typed without Tab (the dark
    # and reference among them are stored).
    click_tool(s, 20006, "the mode tool 20006")
    typed_time_then_tools(s)
    waits_given_up(s)
    # Transmission and absorbance (a reference is stored: no wizard); the concentration wizard
    # builds on the absorbance window.
    for mode in (20008, 20007):
        click_tool(s, mode, f"the mode tool {mode}")
    # The concentration wizard over the absorbance window, and its window.
    click_tool(s, 20009, "the concentration tool")
    concentration_wizard(s)
    concentration_window(s)
    click_tool(s, NEW_TOOL, "the tool 'New Graph Window'")
    s.expect_native("a third graph window")
    s.close_native("Return")
    print("ok   no third graph window")

    # Help > About (its letters, the same for GTK and Windows menus).
    s.focus(MAIN)
    s.xdo("key", "alt+h")
    s.key("a", "Help > About")
    about = s.wait_for("the about box", lambda t: t.top(r"^About ") is not None).top(r"^About ")[0]
    walk_dialog(s, "^" + re.escape(about.label) + "$")

    a_long_name_is_asked_about_within_the_screen(s)

    # The device's settings are what the main window's edits show.
    main_window_shows_settings(s)
    print("ok   the device runs with what the main window's edits show")

    exit_while_the_device_does_not_answer(s, s.device_control)


PARTS = {"windows": windows_and_files, "fields": fields_and_dialogs, "tools": tools_and_waits}


def run_all(s, part):
    """The parts of the session, all of them or the one named; the last ends the program while the
    device does not answer, the others with File > Exit."""
    for name, run in PARTS.items():
        if part in ("all", name):
            run(s)
    if part not in ("all", "tools"):
        file_exit(s)


def file_exit(s):
    """File > Exit, chosen as a person does: the program ends by itself within a few seconds (its
    status is for the script that started it)."""
    s.focus(MAIN)
    s.xdo("key", "alt+f")
    s.xdo("key", "x")
    seconds = EXIT_SECONDS * WAIT
    start = time.monotonic()
    while s.alive():
        if time.monotonic() - start >= seconds:
            raise Failed(f"the program still runs {seconds:g} s after File > Exit")
        time.sleep(0.05)
    print(f"ok   the program ended {time.monotonic() - start:.1f} s after File > Exit")


def device_stops_answering(s, control):
    """Makes the device stop answering, once a read of it waits: what keeps it waiting, to be let
    go once the program has ended. The simulated device reads its control file before every
    acquisition: the file becomes a pipe that is opened and never written, and the read waits in
    it. The test spectrometer (under wine) waits while its hold file exists."""
    if os.environ.get("PROGRAM_LAUNCHER"):
        open(control, "w").close()
        s.wait_for("the test spectrometer's read held", lambda t: os.path.exists(control + ".held"))
        return None
    os.mkfifo(control)
    end = time.monotonic() + 20 * WAIT
    while True:
        try:
            # Only once the device's read has the pipe open can it be opened here without waiting.
            return os.open(control, os.O_WRONLY | os.O_NONBLOCK)
        except OSError:
            if time.monotonic() > end:
                raise Failed("the simulated device did not read its control file") from None
            time.sleep(0.05)


def device_answers_again(s, holding):
    """Lets the device that device_stops_answering held read again, and leaves nothing that holds
    it later."""
    os.remove(s.device_control)
    if holding is not None:
        os.close(holding)
    else:
        # The test spectrometer made it as its read began to wait: the next hold makes it anew.
        os.remove(s.device_control + ".held")


def copy_without_a_device(s):
    """Without a spectrometer the main window has no graph window. A spectrum file opened with File >
    Open shows in a window of its own, and Copy Data to Clipboard copies its curve at once: nothing
    waits for a spectrum that cannot come."""
    path = os.path.join(os.path.dirname(os.path.abspath(s.tree_file)), "without a device.spec")
    rows = "".join(f"{400 + i}.00\t{100 + i * 7 % 50}\n" for i in range(200))
    with open(path, "wb") as f:
        f.write("2024-05-17\t14:03:09\nSerial Number: S1\n=========================\nWavelength\tCounts\n"
                .encode("utf-16-le"))
        f.write(rows.encode())
    s.focus(MAIN)
    s.xdo("key", "alt+f")
    # The system's file dialog may take its time to answer first (see dialogs_of_tools).
    s.xdo("key", "o")
    s.answers("File > Open", OPENING_TRIES)
    file_dialog_takes(s, "Open Spectrum", program_path(path))
    s.wait_for("the file's window", lambda t: graph_windows(t) and graph_windows(t)[-1].shown)
    subprocess.run(["xclip", "-selection", "clipboard", "/dev/null"], timeout=10 * WAIT)
    click_tool(s, MAIN_GRAPH_TOOLS["copy"], "the tool Copy Data to Clipboard without a device")
    end = time.monotonic() + 5 * WAIT
    while clipboard_peak() is None:
        if time.monotonic() > end:
            raise Failed(f"Copy without a device copied nothing within {5 * WAIT:g} s")
        time.sleep(0.1)
    if clipboard_peak() != 149:
        raise Failed(f"Copy without a device copied a curve of peak {clipboard_peak()}, the file's is 149")
    print("ok   without a device, Copy copies a file's curve at once")


def save_enabled(tree):
    return next(c for c in tools(tree) if c.id == MAIN_GRAPH_TOOLS["save"]).enabled


def activate_a_window_that_saves(s):
    """Clicks the graph windows' captions until the active one's spectrum can be saved (the
    concentration window's cannot)."""
    if save_enabled(s.tree()):
        return
    captions = [caption for caption, _, _ in graph_frames(s.tree())]
    for caption in captions:
        click_control(s, MAIN, caption, f"the caption of {caption.label}")
        # The main window's title and the tools' states follow the active window at once.
        if save_enabled(s.wait_for(f"{caption.label} active", lambda t: t.top(MAIN)[0].label.endswith(caption.label))):
            return
    raise Failed(f"no graph window of {[c.label for c in captions]} can save its spectrum")


def save_with_the_tool(s, path):
    """The tool Save Spectrum, and the file's name typed into the system's dialog."""
    activate_a_window_that_saves(s)
    # The system's file dialog may hold the first answer up to two seconds (see dialogs_of_tools).
    s.focus(MAIN)
    s.xdo("mousemove", *next(c for c in tools(s.tree()) if c.id == MAIN_GRAPH_TOOLS["save"]).centre(), "click", 1)
    s.answers("the tool 'Save Spectrum'", OPENING_TRIES)
    file_dialog_takes(s, "Save Spectrum", program_path(path))


LONG_NAME_BYTES = 250
SAVE_TITLE = r"^Save Spectrum$"  # the file dialog's title, and the question's


def shown_windows(title):
    """The X windows shown with this title."""
    return set(subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                              capture_output=True, text=True).stdout.split())


def question_whether_to_replace(s, typed):
    """The tool Save Spectrum and the name of a file that exists typed into the system's dialog: the
    question whether to replace the file (its X window)."""
    activate_a_window_that_saves(s)
    s.wait_for("the Save tool enabled", lambda t: tool(t, MAIN_GRAPH_TOOLS["save"]).usable())
    click_tool_with_dialog(s, MAIN_GRAPH_TOOLS["save"], "the tool 'Save Spectrum'")
    s.wait_for("the file dialog", lambda t: shown_windows(SAVE_TITLE))
    dialog = shown_windows(SAVE_TITLE)
    s.xdo("type", "--delay", 10, "--", typed)
    s.answers(f"type the name {typed}")
    # The question has the file dialog's title: it is the window of that title that comes new.
    # GTK's dialog may take the first Return for its name completion; a person presses it again.
    for attempt in range(3):
        s.key("Return", "Return in the file dialog")
        end = time.monotonic() + 3 * WAIT
        while time.monotonic() < end:
            s.answers("the question opening", OPENING_TRIES)
            question = shown_windows(SAVE_TITLE) - dialog
            if question:
                return question.pop()
            time.sleep(0.1)
    raise Failed(f"no question whether to replace {typed}")


def a_long_name_is_asked_about_within_the_screen(s):
    """A spectrum saved over a file whose name is 250 bytes long, typed into the file dialog: the
    question whether to replace the file lies within the screen, and its Yes, chosen with Alt+Y,
    replaces the file with the spectrum."""
    name = ("calibration_series_" * 20)[:LONG_NAME_BYTES - len(".spec")] + ".spec"
    if os.environ.get("PROGRAM_LAUNCHER"):
        # A path of Windows holds at most 260 characters (the file dialog cuts what is typed
        # beyond): the file lies in the root folder of drive C:.
        path, typed = os.path.join(os.environ["WINEPREFIX"], "drive_c", name), "C:\\" + name
    else:
        path = os.path.join(os.path.dirname(os.path.abspath(s.tree_file)), name)
        typed = path
    with open(path, "w") as f:
        f.write("a file to replace\n")
    window = question_whether_to_replace(s, typed)
    screen_width = int(subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True,
                                      check=True).stdout.split()[0])
    geometry = dict(line.split("=") for line in subprocess.run(
        ["xdotool", "getwindowgeometry", "--shell", window], capture_output=True, text=True, check=True).stdout.split())
    left, width = int(geometry["X"]), int(geometry["WIDTH"])
    if left < 0 or left + width > screen_width:
        raise Failed(f"the question about a name of {LONG_NAME_BYTES} bytes runs from x {left} to {left + width}, "
                     f"beyond the screen of {screen_width} pixels")
    subprocess.run(["xdotool", "windowfocus", "--sync", window], capture_output=True, timeout=10 * WAIT)
    s.key("alt+y", "Yes to the question")

    def replaced(tree):
        if shown_windows(SAVE_TITLE) or tree.busy:
            return False
        try:
            return len(spectrum_rows(path)) > 100
        except ValueError:  # not yet a spectrum file
            return False
    s.wait_for("the question closed and the file replaced by the spectrum", replaced, 30)
    os.remove(path)
    print(f"ok   the question about a name of {LONG_NAME_BYTES} bytes lies within the screen ({left} to {left + width}"
          f"), and its Yes replaced the file")


def spectrum_rows(path):
    """The rows of numbers of a saved ".spec" file (its header is UTF-16, its rows ASCII)."""
    with open(path, "rb") as f:
        data = f.read()
    line_end = "\n".encode("utf-16-le")
    columns = data.index(line_end, data.index("Wavelength\t".encode("utf-16-le"))) + len(line_end)
    return [tuple(float(v) for v in row.split("\t")) for row in data[columns:].decode("ascii").split("\n") if row]


def exit_while_the_device_does_not_answer(s, control):
    """The device stops answering; the person saves the spectrum shown and chooses File > Exit at
    once. The windows still answer, the program ends within a few seconds, and the saved file holds
    the whole spectrum."""
    holding = device_stops_answering(s, control)
    saved = os.path.join(os.path.dirname(os.path.abspath(s.tree_file)), "saved before the exit.spec")
    try:
        save_with_the_tool(s, saved)
        file_exit(s)
    finally:
        if holding is not None:
            os.close(holding)
    rows = spectrum_rows(saved)
    if len(rows) < 100 or any(len(row) != 2 for row in rows):
        raise Failed(f"the file saved before File > Exit holds {len(rows)} rows: {rows[:3]}")
    print(f"ok   the file saved just before File > Exit holds {len(rows)} rows of the spectrum")


if __name__ == "__main__":
    sys.exit(main())

"""Asks the program's windows whether they answer, judged fairly on a shared machine.

The program's rule: every window answers a _NET_WM_PING within 100 ms. On a loaded machine a
ping's round trip also holds the time in which the X server and the processors served others,
which no program can help. So each ping also asks a client of the test's own that is always ready
(window_ping --answer) at the same moment, and the program's answer counts as late only by the
time beyond that client's answer and beyond the time that the program itself waited for a
processor meanwhile (the kernel tells it, once the program runs again: window_ping --pid). A
loaded machine may still hold the program up for a moment in ways that neither shows (its disk,
its memory, a processor shared with another, the threads that its own answer waits for): an
answer late by over 100 ms is measured again at once, up to REMEASURES times, each figure printed.
Late every time, the program is slow, not the moment, and the rule is broken. In time again, the
late answer was a moment; a program that is late after most actions of a kind is slow at them,
and the rule is broken when more than ALLOWED_LATE of the last RECENT answers were late. (A busy
machine made three answers of forty late within 10 s while the test programs started.)
"""

import atexit
import collections
import re
import subprocess
import time

REMEASURES = 3
RECENT = 10
ALLOWED_LATE = RECENT // 2


class Answer:
    """One ping of every window of a process, with the reference client's answer to the same
    ping: the ping tool's run (returncode, stdout and stderr as it printed them)."""

    def __init__(self, run):
        self.returncode, self.stdout, self.stderr = run.returncode, run.stdout, run.stderr
        self.output = run.stdout + run.stderr
        # The status is the tool's: 0 when each window answered within the deadline of the
        # reference's answer.
        self.ok = run.returncode == 0
        self.titles = set(re.findall(r'^window 0x[0-9a-f]+ "(.*)" answered', run.stdout, re.M))
        times = [float(ms) for ms in re.findall(r'^window 0x[0-9a-f]+ ".*" answered in ([0-9.]+) ms', run.stdout, re.M)]
        self.slowest = max(times, default=0.0)
        reference = re.search(r"^reference 0x[0-9a-f]+ answered in ([0-9.]+) ms", run.stdout, re.M)
        self.reference = float(reference.group(1)) if reference else 0.0
        waited = re.search(r"^program \d+ waited ([0-9.]+) ms for a processor", run.stdout, re.M)
        self.waited = float(waited.group(1)) if waited else 0.0
        self.late_by = max(self.slowest - self.reference - self.waited, 0.0)

    def __str__(self):
        return self.output.strip()

    def figures(self):
        """The answer's lateness in words, with the reference's time and the program's wait."""
        beside = (f"the reference client in {self.reference:.1f} ms, "
                  f"the program waited {self.waited:.1f} ms for a processor")
        if not self.ok:
            return f"no answer in time ({beside})"
        return f"{self.late_by:.1f} ms late ({beside})"


class Pinger:
    """Pings a process's windows beside a reference client that it starts and ends."""

    def __init__(self, ping_tool, pid):
        self.ping_tool = ping_tool
        self.pid = pid
        self.reference = subprocess.Popen([ping_tool, "--answer"], stdout=subprocess.PIPE, text=True)
        atexit.register(self.reference.kill)
        self.reference_id = self.reference.stdout.readline().strip()
        if not self.reference_id:
            raise RuntimeError(f"{ping_tool} --answer made no window (status {self.reference.wait()})")

    def ping(self, limit_ms):
        """Pings every window of the process; each must answer within limit_ms of the reference's
        answer."""
        return Answer(subprocess.run([self.ping_tool, "--timeout", str(round(limit_ms)), "--reference",
                                      self.reference_id, "--pid", str(self.pid)], capture_output=True, text=True))


class LateAnswers:
    """Judges the answers by the rule: one late by over `late_ms` beyond the reference's (or none
    within the ping tool's deadline) is measured again at once, up to REMEASURES times; late every
    time, the rule is broken; in time again, it counts as late, and more than ALLOWED_LATE late
    among the last RECENT answers break the rule."""

    def __init__(self, late_ms):
        self.late_ms = late_ms
        self.recent = collections.deque(maxlen=RECENT)  # what each of the last answers was late by, or None
        self.count = 0
        self.latest = 0.0  # the most that an answer was late by
        self.slowest_reference = 0.0  # the reference client's slowest answer

    def in_time(self, answer):
        return answer.ok and answer.late_by <= self.late_ms

    def judge(self, answer, action, again):
        """None when the answer keeps the rule; otherwise what broke it. again() measures once
        more: a new Answer."""
        measured = [answer]
        while not self.in_time(measured[-1]) and len(measured) <= REMEASURES:
            measured.append(again())
        for each in measured:
            self.note(each)
        if len(measured) == 1:
            self.recent.append(None)
            return None
        what = f"{measured[0].figures()} after: {action}; measured again: " + ", then ".join(
            each.figures() for each in measured[1:])
        print(f"note an answer came {what}")
        if not self.in_time(measured[-1]):
            return (f"late every time it was measured, after: {action}:\n  "
                    + "\n  ".join(each.figures() for each in measured) + "\n" + "\n".join(map(str, measured)))
        self.count += 1
        self.recent.append(what)
        late = [each for each in self.recent if each is not None]
        if len(late) > ALLOWED_LATE:
            answers = "\n  ".join(late)
            return f"{len(late)} of the last {len(self.recent)} answers late by over {round(self.late_ms)} ms:\n  {answers}"
        return None

    def note(self, answer):
        if answer.ok:
            self.latest = max(self.latest, answer.late_by)
        self.slowest_reference = max(self.slowest_reference, answer.reference)

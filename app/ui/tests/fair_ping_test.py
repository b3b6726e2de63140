#!/usr/bin/env python3
"""The fair ping of the window tests: window_ping beside a reference client, and the rule that
judges its answers. Runs on an X server of its own, with clients made by `window_ping --answer`
standing for the program.

  fair_ping_test.py WINDOW_PING
"""

import os
import signal
import subprocess
import sys
import time
import unittest

from fair_ping import Answer, LateAnswers

PING_TOOL = None


class Client:
    """A client that answers pings, stopped and continued as the test needs."""

    def __init__(self, *options):
        self.process = subprocess.Popen([PING_TOOL, "--answer", *options], stdout=subprocess.PIPE, text=True)
        self.window = self.process.stdout.readline().strip()

    def stop(self):
        os.kill(self.process.pid, signal.SIGSTOP)

    def go_on(self):
        os.kill(self.process.pid, signal.SIGCONT)

    def end(self):
        self.go_on()
        self.process.kill()
        self.process.wait()
        self.process.stdout.close()


def ping(reference, window, timeout_ms=100):
    return subprocess.Popen([PING_TOOL, "--timeout", str(timeout_ms), "--reference", reference.window, window.window],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def waits_for_answers(process, seconds=10):
    """Waits until the ping tool has sent its pings: it then waits for the answers in select (or
    pselect6, through which the C library may make it), the one call of the tool that does (their
    numbers on x86-64)."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            with open(f"/proc/{process.pid}/syscall") as f:
                if f.read().split()[0] in ("23", "270"):
                    return
        except (OSError, IndexError):
            pass
        time.sleep(0.005)
    raise AssertionError(f"the ping tool did not wait for answers within {seconds} s")


def answer_of(process):
    stdout, stderr = process.communicate(timeout=30)
    return Answer(subprocess.CompletedProcess(process.args, process.returncode, stdout, stderr))


class WindowPingTest(unittest.TestCase):
    def setUp(self):
        self.reference, self.program = Client(), Client()

    def tearDown(self):
        self.reference.end()
        self.program.end()

    def test_a_ready_client_answers_beside_the_reference(self):
        answer = answer_of(ping(self.reference, self.program))
        self.assertTrue(answer.ok, answer)
        self.assertEqual(answer.titles, {"window_ping reference"})
        self.assertRegex(answer.stdout, r"^reference 0x[0-9a-f]+ answered in [0-9.]+ ms\n")

    def test_a_client_that_does_not_run_does_not_answer(self):
        self.program.stop()
        answer = answer_of(ping(self.reference, self.program))
        self.assertFalse(answer.ok, answer)
        self.assertIn("did not answer within 100 ms of the reference's answer", answer.stdout)

    def test_a_hold_on_every_client_is_not_counted_against_the_program(self):
        """Both clients held for half a second after the ping: the program's answer comes some
        500 ms after the ping, yet within 100 ms of the reference's."""
        for attempt in range(3):
            self.program.stop()
            self.reference.stop()
            asking = ping(self.reference, self.program)
            # The hold under test, not a wait for an event: the clients stand still this long.
            time.sleep(0.5)
            self.program.go_on()
            self.reference.go_on()
            answer = answer_of(asking)
            self.assertTrue(answer.ok, answer)
            if answer.reference >= 300:
                self.assertGreaterEqual(answer.slowest, 300, answer)
                self.assertLessEqual(answer.late_by, 100, answer)
                return
            print(f"note the ping left after the hold (the reference answered in {answer.reference} ms): again")
        self.fail("the ping never left within the half second of the hold")

    def test_the_time_that_the_program_waited_for_a_processor_is_not_counted(self):
        """The program's client shares its processor with a loop that takes it whenever it can (the
        client runs only where nothing else would): its answers come late by the time it waited
        for the processor, which the ping tool tells and the judgement leaves out."""
        cpu = max(os.sched_getaffinity(0))
        program = Client("--popup")
        hog = subprocess.Popen(["sh", "-c", "while :; do :; done"])
        try:
            subprocess.run(["xdotool", "set_window", "--name", "Program", program.window], check=True)
            os.sched_setaffinity(program.process.pid, {cpu})
            os.sched_setscheduler(program.process.pid, os.SCHED_IDLE, os.sched_param(0))
            os.sched_setaffinity(hog.pid, {cpu})
            for attempt in range(20):
                asking = subprocess.run([PING_TOOL, "--timeout", "5000", "--reference", self.reference.window,
                                         "--pid", str(program.process.pid)], capture_output=True, text=True, timeout=30)
                answer = Answer(asking)
                self.assertTrue(answer.ok, answer)
                self.assertLessEqual(answer.late_by, 100, answer)
                if answer.slowest - answer.reference > 100:
                    return
            self.fail("the program's client was never held from its processor by over 100 ms in 20 pings")
        finally:
            hog.kill()
            hog.wait()
            program.end()

    def test_a_window_without_a_title_is_not_asked(self):
        """A shown window without a title that never answers (a toolkit's pop-up) is not asked: the
        program's windows with titles answer for it."""
        popup = Client("--popup")
        try:
            popup.stop()
            asking = subprocess.run([PING_TOOL, "--reference", self.reference.window, "--pid", str(popup.process.pid)],
                                    capture_output=True, text=True, timeout=30)
            self.assertEqual(asking.returncode, 2, asking)
            self.assertIn("no window that takes a ping matches", asking.stderr)
        finally:
            popup.end()

    def test_a_window_that_loses_its_title_while_asked_went_away(self):
        """A window that does not answer and loses its title while it is asked (a dialog taken
        down) is not counted as unanswered."""
        popup = Client("--popup")
        try:
            subprocess.run(["xdotool", "set_window", "--name", "Closing", popup.window], check=True)
            popup.stop()
            asking = subprocess.Popen([PING_TOOL, "--timeout", "3000", "--reference", self.reference.window,
                                       "--pid", str(popup.process.pid)], stdout=subprocess.PIPE, text=True)
            waits_for_answers(asking)
            subprocess.run(["xdotool", "set_window", "--name", "", popup.window], check=True)
            stdout, _ = asking.communicate(timeout=30)
            self.assertEqual(asking.returncode, 0, stdout)
            self.assertIn(f"window {popup.window} went away", stdout)
        finally:
            popup.end()


def tool_output(program_ms, reference_ms, status=0, waited_ms=0.0):
    return subprocess.CompletedProcess([], status, f'reference 0x1 answered in {reference_ms} ms\n'
                                                   f'program 7 waited {waited_ms} ms for a processor\n'
                                                   f'window 0x2 "Sorvanta" answered in {program_ms} ms\n', "")


def late(program_ms=151):
    """The tool's figures for an answer late by 150 ms (or by the given round trip less 1 ms)
    beside a reference that answered in 1 ms."""
    return (program_ms, 1)


ON_TIME = (20, 1)
NONE_IN_TIME = (20, 1, 1)  # the tool's status 1: no answer within its deadline


class LateAnswersTest(unittest.TestCase):
    # The tool's figures for each answer (the program's round trip, the reference's, the tool's
    # status and the program's wait for a processor) and for the answers measured again, one or a
    # list (None where none must be asked), and the index of the answer that breaks the rule (None:
    # none does).
    CASES = [
        ("on time: within 100 ms of the reference", [((100, 0), None), ((100, 0), None)], None),
        ("the reference's time is not counted", [((350, 300), None), ((290, 190), None)], None),
        ("the program's wait for a processor is not counted", [((400, 10, 0, 320), None)], None),
        ("late, in time again: allowed for half of the last ten answers",
         [(late(), ON_TIME), (ON_TIME, None)] * 5, None),
        ("late, in time again: more than half of the last ten answers fail",
         [(late(), ON_TIME), (ON_TIME, None)] * 2 + [(late(), ON_TIME)] * 4, 7),
        ("late, in time again: counted among the last ten answers only",
         [(late(), ON_TIME)] * 5 + [(ON_TIME, None)] * 5 + [(late(), ON_TIME)] * 5, None),
        ("none in time, in time again: counted", [(NONE_IN_TIME, ON_TIME)], None),
        ("late by the wait not counted, measured again", [((400, 10, 0, 100), ON_TIME)], None),
        ("late, then in time at the last measure: counted", [(late(), [late(), NONE_IN_TIME, ON_TIME])], None),
        ("late every time it is measured: fails", [(ON_TIME, None), (late(), [late(), NONE_IN_TIME, late()])], 1),
        ("no answer every time it is measured: fails", [(NONE_IN_TIME, [NONE_IN_TIME] * 3)], 0),
    ]

    def test_a_late_answer_is_measured_again_and_counted_among_the_last_ten(self):
        for what, answers, breaking in self.CASES:
            with self.subTest(what):
                judged = LateAnswers(100)
                broken = None
                for i, (first, again) in enumerate(answers):
                    measures = list(again) if isinstance(again, list) else [again] if again else []

                    def measure_again():
                        self.assertTrue(measures, f"answer {i} was measured again once too often")
                        return Answer(tool_output(*measures.pop(0)))
                    if judged.judge(Answer(tool_output(*first)), f"action {i}", measure_again) and broken is None:
                        broken = i
                    self.assertEqual(measures, [], f"answer {i} was not measured again as often as it should")
                self.assertEqual(broken, breaking)


if __name__ == "__main__":
    PING_TOOL = sys.argv.pop(1)
    unittest.main(verbosity=2)

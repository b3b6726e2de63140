#!/usr/bin/env python3
"""Holds the project's test runner (TestRunner.cs) against NUnit's console on the same fixtures
(RunnerSamples.cs): every test that one of them fails, ignores or finds inconclusive, the other
must too, and both must pass as many. NUnit's outcome of each test without cases must be the one
that its name says (Passes..., Fails..., IsIgnored..., IsInconclusive...): the samples show what
NUnit does. (The runner's own check counts the tests, so that a fixture that both skip shows.)

  runner_agrees_with_nunit.py --mono MONO --runner RUNNER.exe --nunit-console CONSOLE...
                              --samples SAMPLES.dll --result FILE.xml
"""

import argparse
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

# NUnit's results by what they count as: a test that cannot run fails the console's run too.
NUNIT_OUTCOMES = {"Success": "passed", "Failure": "failed", "Error": "failed", "NotRunnable": "failed",
                  "Ignored": "ignored", "Inconclusive": "inconclusive"}
RUNNER_OUTCOMES = {"FAILED": "failed", "IGNORED": "ignored", "INCONCLUSIVE": "inconclusive"}
# The outcome that a sample's name says, by the start of its test method's name.
NAMED = [("Passes", "passed"), ("Fails", "failed"), ("IsIgnored", "ignored"), ("IsInconclusive", "inconclusive")]


def same_name(name):
    """A test's name as both write it: NUnit separates a case's arguments without spaces."""
    return re.sub(r", (?=[^()]*\)$)", ",", name)


def nunit_results(args):
    subprocess.run([*args.nunit_console, "-nologo", "-noshadow", f"-xml={args.result}", args.samples],
                   stdout=subprocess.DEVNULL, check=False)
    return {case.get("name"): NUNIT_OUTCOMES.get(case.get("result"), case.get("result"))
            for case in ElementTree.parse(args.result).iter("test-case")}


def runner_results(args):
    """The tests that the runner did not pass, and how many it passed (from its closing line)."""
    output = subprocess.run([args.mono, args.runner], capture_output=True, text=True, check=False).stdout
    results = {}
    for line in output.splitlines():
        word, _, rest = line.partition(" ")
        if word in RUNNER_OUTCOMES:
            results[same_name(rest.split(": ", 1)[0])] = RUNNER_OUTCOMES[word]
    closing = re.search(r"^(\d+) passed, (\d+) failed, (\d+) skipped$", output, re.MULTILINE)
    if closing is None:
        sys.exit(f"FAIL the runner printed no closing line:\n{output}")
    return results, int(closing.group(1))


def main():
    parser = argparse.ArgumentParser()
    for option in ("--mono", "--runner", "--samples", "--result"):
        parser.add_argument(option, required=True)
    # The console's command: the console, or a program that runs it and its arguments.
    parser.add_argument("--nunit-console", required=True, nargs="+")
    args = parser.parse_args()
    nunit = nunit_results(args)
    runner, runner_passed = runner_results(args)
    failures = []
    for name, outcome in sorted(nunit.items()):
        method = name.rsplit(".", 1)[-1]
        named = next((n for prefix, n in NAMED if method.startswith(prefix)), None)
        if "(" not in method and outcome != named:
            failures.append(f"NUnit: {name} {outcome}, its name says {named}")
    # The runner names only the tests that it did not pass.
    for name in sorted({name for name, outcome in nunit.items() if outcome != "passed"} | set(runner)):
        if runner.get(name) != nunit.get(name):
            failures.append(f"{name}: NUnit {nunit.get(name, 'did not run it')}, the runner "
                            f"{runner.get(name, 'passed or did not run it')}")
    nunit_passed = sum(outcome == "passed" for outcome in nunit.values())
    if runner_passed != nunit_passed:
        failures.append(f"the runner passed {runner_passed} tests, NUnit {nunit_passed}")
    for failure in failures:
        print(f"FAIL {failure}")
    counts = {o: sum(v == o for v in nunit.values()) for o in ("passed", "failed", "ignored", "inconclusive")}
    print(f"the runner and NUnit agree on {len(nunit)} tests: " + ", ".join(f"{n} {o}" for o, n in counts.items())
          if not failures else f"{len(failures)} disagreements")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Saves past the file-size limit that the program was started under (the shell's ulimit -f, as a
user sets it): the window's spectrum saved over a file of one name, which a new file replaces, and
over a file of two names, which is written in place. Each save ends in a message while the windows
go on answering, and the file keeps its old bytes, with nothing new beside it; then File > Exit
ends the program.

  save_past_limits.py --pid PID --tree FILE --ping WINDOW_PING --folder FOLDER
"""

import os
import subprocess
import sys
import time

from real_input import (WAIT, Failed, Session, file_exit, program_path, program_started, question_whether_to_replace,
                        session_arguments, shown_windows)

ERROR_TITLE = r"^Error$"  # the caption of the message that a save failed
OLD = b"the bytes that a save past the limit keeps\n"


def kept(path, what):
    """Fails unless the file holds its old bytes."""
    with open(path, "rb") as f:
        now = f.read()
    if now != OLD:
        raise Failed(f"{what}: the file holds {len(now)} bytes beginning {now[:20]!r}, not its old ones")


def saved_past_the_limit(s, folder, name, second_name):
    """The spectrum saved over the file `name` (with a second name, where one is given)."""
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(OLD)
    if second_name:
        os.link(path, os.path.join(folder, second_name))
    names = set(os.listdir(folder))
    what = f"a save over {name}, " + ("of two names (written in place)" if second_name else "replaced by a new file")

    question = question_whether_to_replace(s, program_path(path))
    subprocess.run(["xdotool", "windowfocus", "--sync", question], capture_output=True, timeout=10 * WAIT)
    s.key("alt+y", f"Yes to the question: {what}")
    end = time.monotonic() + 30 * WAIT
    while not shown_windows(ERROR_TITLE):
        s.answers(f"{what}: its message awaited")
        kept(path, what)
        if time.monotonic() > end:
            raise Failed(f"{what}: no message within {30 * WAIT:g} s")
        time.sleep(0.1)
    s.answers(f"{what}: its message shown")
    kept(path, what)
    if set(os.listdir(folder)) != names:
        raise Failed(f"{what}: the folder holds {sorted(os.listdir(folder))}, not {sorted(names)}")
    s.close_native("Return")
    print(f"ok   {what}: a message says so, and the file keeps its old bytes")


def main():
    parser = session_arguments()
    parser.add_argument("--folder", required=True, help="where the files saved over are made")
    args = parser.parse_args()
    s = Session(args)
    os.makedirs(args.folder, exist_ok=True)
    try:
        program_started(s)
        for name, second_name in [("one name.spec", None), ("two names.spec", "second name.spec")]:
            saved_past_the_limit(s, args.folder, name, second_name)
        file_exit(s)
    except Failed as failure:
        print(f"FAIL {failure}")
        print(f"after {s.actions} actions")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

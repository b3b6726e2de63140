# What the UI tests of the real program share; each sources it first, with its own arguments
# PROGRAM OUTPUT_FOLDER: the output folder made afresh, the environment of a run on an X server of
# its own against the simulated spectrometers, the program's start and end, and steps on its
# windows and screenshots.

program=$1
out=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
rm -rf "$out"
mkdir -p "$out/appdata" "$out/cwd"
export APPDATA=$out/appdata NO_AT_BRIDGE=1 GTK_THEME=Adwaita BVX_SIM_REALTIME=1

# The program writes its window tree on request (app/ui/WindowTreeDump.h), where the steps find
# its controls; a Windows program is told the file by its Windows name (wine's drive Z: is the
# root folder).
tree=$out/window-tree.txt
export SORVANTA_WINDOW_TREE=$tree
[[ -z ${PROGRAM_LAUNCHER:-} ]] || SORVANTA_WINDOW_TREE=Z:${tree//\//\\}

# The Python interpreter itself, found once: a version manager's stand-in for it costs over a
# second at each start on a busy machine, and the steps start it at every check and click.
python=$(python3 -c 'import sys; print(sys.executable)')

shot() { import -window root -depth 8 "$out/$1.ppm"; }
check() { "$python" "$here/screen_check.py" "$@"; }
fail() { echo "FAIL $*"; exit 1; }
# Every wait below is a deadline in seconds for an event, given as on a quiet machine of ordinary
# speed: a busy one (its processors shared with as many busy programs) may take up to four times as
# long, and a slower one (emulated) names how many times slower in BVX_TIME_FACTOR.
slower=${BVX_TIME_FACTOR:-1}
busy=4
deadline() { echo $((SECONDS + $1 * slower * busy)); }
# Whether the command succeeds within the given number of seconds, asked every 0.2 s.
#   within SECONDS COMMAND [ARG...]
within() {
  local end
  end=$(deadline "$1")
  shift
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.2
  done
}
shown_now() { xdotool search --onlyvisible --name "$1" > /dev/null 2>&1; }
not_shown_now() { ! shown_now "$1"; }
# Whether a window of this name shows within the given number of seconds (30 by default).
appears() { within "${2:-30}" shown_now "$1"; }
waitwin() { appears "$1" "${2:-30}" || fail "no window $1"; }
# Takes screenshots until every check passes or the given number of seconds has passed; the last
# screenshot stays as NAME (and NAME.png) and its check lines are printed. The screen is waited
# for, never assumed after a fixed time: a loaded machine may take long to draw.
#   shows NAME SECONDS CHECK...
shows() {
  local name=$1 end
  end=$(deadline "$2")
  shift 2
  while :; do
    shot "$name"
    if check "$out/$name.ppm" "$@" > "$out/$name.check"; then
      cat "$out/$name.check"
      return 0
    fi
    if ((SECONDS >= end)); then
      cat "$out/$name.check"
      return 1
    fi
    sleep 0.2
  done
}
expect_screen() { shows "$@" || fail "the screen $1 does not show what it should"; }
# Like expect_screen for what shows only for a moment before the window of the given name appears
# (the splash): the screen is taken again and again until that window shows or the given number
# of seconds has passed, and the shots are checked afterwards, since a loaded machine may take
# longer to check one than the moment lasts. They are checked from the last, the nearest to the
# window; the first that passes stays as NAME.
#   shows_before NAME WINDOW SECONDS CHECK...
shows_before() {
  local name=$1 window=$2 end n=0 i
  end=$(deadline "$3")
  shift 3
  until shown_now "$window" || ((SECONDS >= end)); do
    shot "$name-$n"
    n=$((n + 1))
    sleep 0.2
  done
  for ((i = n - 1; i >= 0; i--)); do
    if check "$out/$name-$i.ppm" "$@" > "$out/$name.check"; then
      cat "$out/$name.check"
      mv "$out/$name-$i.ppm" "$out/$name.ppm"
      mv "$out/$name-$i.png" "$out/$name.png"
      rm -f "$out/$name"-*.ppm "$out/$name"-*.png
      return 0
    fi
  done
  cat "$out/$name.check" 2> /dev/null
  return 1
}
# Clicks a control of the window of this title as a person does: once the program's window tree
# shows it on the screen and enabled, never at a fixed place (click_control.py tells the controls
# that it finds, and its options: --clicks N, --point to move the mouse there only).
#   click WINDOW CONTROL [OPTION...]
click() {
  "$python" "$here/click_control.py" --pid "$pid" --tree "$tree" "${@:3}" "$1" "$2" || fail "could not click $2 of $1"
}
# Whether the file exists within the given number of seconds.
has_file() { within "$2" test -f "$1"; }
# Whether the window of this name is gone within the given number of seconds.
gone() { within "$2" not_shown_now "$1"; }

# Runs the command as the program is started: where the test names a file-size limit
# (file_size_limit_kib), under that limit, as a user's shell sets it with `ulimit -f`, and with the
# signal of a write beyond it left to its default action, as a user's shell leaves it (the runner
# that started the test may ignore it, which bash itself passes on and cannot undo).
launch() {
  if [[ -n ${file_size_limit_kib:-} ]]; then
    ulimit -f "$file_size_limit_kib"
    set -- env --default-signal=XFSZ "$@"
  fi
  exec "$@"
}
# Starts the program with these arguments in the output folder's "cwd"; it writes program.log.
# A Windows program starts through wine, named by PROGRAM_LAUNCHER.
start_program() {
  cd "$out/cwd"
  launch ${PROGRAM_LAUNCHER:+"$PROGRAM_LAUNCHER"} "$program" "$@" > "$out/program.log" 2>&1 &
  pid=$!
  trap 'kill $pid 2>/dev/null || true' EXIT
}
# Ends the program: the run fails when the program reported toolkit failures.
end_program() {
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  trap - EXIT
  no_toolkit_failures
  echo "1 passed, 0 failed"
}
# Fails when the program's log holds failed checks of the toolkit.
no_toolkit_failures() {
  if grep -E "toolkit check failed|Gtk-CRITICAL" "$out/program.log"; then
    fail "the program reported toolkit failures"
  fi
}
ended() { ! kill -0 "$pid" 2> /dev/null; }
# Waits for the program to end by itself after the named action (up to 20 s), and fails unless it
# ended without an error.
#   ends_by_itself ACTION
ends_by_itself() {
  within 20 ended || fail "$1 did not end the program"
  local status=0
  wait "$pid" || status=$?
  trap - EXIT
  ((status == 0)) || fail "the program ended with status $status"
  no_toolkit_failures
  echo "ok   $1 ends the program"
  echo "1 passed, 0 failed"
}

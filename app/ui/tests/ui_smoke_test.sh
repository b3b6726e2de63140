#!/usr/bin/env bash
# Runs the real program on an X server of its own (run under on_x_server.sh, screen 1280 x 1024) against
# the simulated spectrometers, and looks at what it shows: the splash while it starts, then the
# main window with its first graph window drawing spectra, a second window (Ctrl+N, both tiled),
# and the warning that refuses a third. Screenshots (PNG) stay in the output folder.
#   ui_smoke_test.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail
source "$(dirname "$0")/ui_session.sh"

# A file named on the command line opens nothing; the splash comes from beside the program.
start_program "$out/does-not-exist.spec"

# The splash (420 x 240, centred), before the main window: its dark blue ground and its rainbow band.
shows_before splash '^Sorvanta - Sorvanta1$' 40 \
  "splash-ground:45%,40%,55%,43%:22,36,80:0.5:30" \
  "splash-band:59%,53.5%,65%,54.5%:255,0,0:0.8:40" || fail "no splash showed before the main window"

# Start-up waits 2.5 s with the splash, then shows the main window.
waitwin '^Sorvanta - Sorvanta1$'
# The graph fills the window: its ground, green grid and frame, black spectrum curve, and the
# blue caption of the active graph window.
expect_screen one 20 \
  "plot-ground:10%,20%,90%,80%:236,233,216:0.5" \
  "plot-grid:10%,20%,90%,80%:0,150,0:0.002:20" \
  "spectrum:10%,20%,90%,86%:0,0,0:0.0015:60" \
  "active-caption:20%,10%,80%,12%:10,36,106:0.5:10"

# Ctrl+N opens a second graph window; the two are tiled one above the other.
xdotool mousemove 640 600
xdotool key ctrl+n
waitwin '^Sorvanta - Sorvanta2$' 15
expect_screen two 20 \
  "upper-plot:10%,20%,90%,40%:236,233,216:0.4" \
  "lower-plot:10%,65%,90%,80%:236,233,216:0.4" \
  "upper-spectrum:10%,15%,90%,44%:0,0,0:0.001:60" \
  "lower-spectrum:10%,58%,90%,86%:0,0,0:0.001:60"

# A third one is refused with a warning; no third window opens.
xdotool key ctrl+n
warned=no
appears '^Warning$' 15 && warned=yes
shot three
check "$out/three.ppm"
[[ $warned == yes ]] || fail "no warning refused the third graph window"
echo "ok   the warning refuses a third graph window"
if xdotool search --name 'Sorvanta3' > /dev/null 2>&1; then
  fail "a third graph window opened"
fi

end_program

#!/usr/bin/env bash
# Runs the real program on an X server of its own (run under on_x_server.sh, screen 1280 x 1024) against
# the simulated spectrometer, steered through the simulation's control file, along the main road
# of a measurement: the lamp's spectrum in intensity mode; the absorbance command, whose wizard
# takes a dark (lamp blocked) and a reference (lamp on); a sample of 50 % transmission shown as
# absorbance 0.30; the curve saved as a ".spec" file; transmission mode at 50 %; the file opened
# again in a second window. Screenshots (PNG) stay in the output folder. Every step waits for what
# it needs (a window, a picture on the screen, a file) up to a deadline, never for a fixed time.
#   ui_measure_test.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail
source "$(dirname "$0")/ui_session.sh"
control=$out/simulation.txt
: > "$control"
export BVX_SIM_CONTROL=$control

main='^Sorvanta - '
# The tool bar's buttons.
tool() {
  case $1 in
    save) click "$main" tool=20003 ;;
    absorbance) click "$main" tool=20007 ;;
    transmission) click "$main" tool=20008 ;;
  esac
}
# The measurement wizard's buttons: a page's take button, Next and Finish.
take_dark=id=1075 take_reference=id=1072 next=id=1046 finish=id=1049
# The main window's plot left of the wizard's pages, where the lamp's spectrum runs above the floor.
lamp_region="8%,66%,28%,85%"
# A file dialog, drawn: its list of files fills the middle of the screen.
drawn() { expect_screen "$1" 20 "file-list:40%,40%,60%,60%:255,255,255:0.9"; }
# A file dialog's name or location, confirmed: the first Return may only take the completion.
typepath() {
  xdotool type --delay 15 "$2"
  for _ in 1 2 3; do
    xdotool key Return
    gone "$1" 10 && return 0
  done
  fail "the dialog $1 stays open"
}

start_program

waitwin '^Sorvanta - Sorvanta1$'
# The lamp's spectrum (black) over the graph's ground.
expect_screen intensity 20 \
  "plot-ground:10%,20%,90%,80%:236,233,216:0.5" \
  "spectrum:10%,20%,90%,86%:0,0,0:0.0015:60"

# Absorbance without a reference: the wizard. Its first page: Next (the default button).
tool absorbance
waitwin '^Configure Integration Time$'
xdotool key Return
# The dark, with the lamp's light blocked, taken once the window behind the page shows unlit
# spectra (the take button takes the next spectrum); Next is enabled once it is taken.
waitwin '^Take Dark Spectrum$'
echo "lamp=off" > "$control"
expect_screen unlit 20 "no-lamp:$lamp_region:0,0,0:<0.0005:60"
click '^Take Dark Spectrum$' $take_dark
shot dark
click '^Take Dark Spectrum$' $next
# The reference, with the lamp on again.
waitwin '^Take Reference$'
: > "$control"
expect_screen lit 20 "lamp:$lamp_region:0,0,0:0.004:60"
click '^Take Reference$' $take_reference
click '^Take Reference$' $finish
gone '^Take Reference$' 15 || fail "the wizard did not finish"

# A sample of 50 % transmission: absorbance 0.30 of the range 0 to 3, flat across the plot.
echo "transmission=0.5" > "$control"
expect_screen absorbance 20 \
  "absorbance-line:10%,79%,90%,82%:0,0,0:0.02:60" \
  "nothing-above:10%,16%,90%,76%:0,0,0:<0.002:60"

# Saved as a ".spec" file: the toolkit's save dialog takes the typed path.
tool save
waitwin '^Save Spectrum$'
drawn save-dialog
typepath '^Save Spectrum$' "$out/sample"
# The program writes the file after its dialog has gone, on a loaded machine some time after.
has_file "$out/sample.spec" 20 || fail "no file sample.spec"
python3 - "$out/sample.spec" << 'PY' || fail "sample.spec does not hold the absorbance"
import sys
data = open(sys.argv[1], 'rb').read()
column = 'Wavelength\tAbsorbance\n'.encode('utf-16-le')
assert 'Serial Number: SIM00001\n'.encode('utf-16-le') in data, 'serial'
rows = data[data.index(column) + len(column):].decode('ascii').split('\n')
values = [float(r.split('\t')[1]) for r in rows[100:2000]]
assert len(values) == 1900 and all(v == 0.30 for v in values), values[:5]
PY
echo "ok   sample.spec holds absorbance 0.30"

# Transmission: 50 % of the range 0 to 100.
tool transmission
expect_screen transmission 20 \
  "transmission-line:10%,49%,90%,52.5%:0,0,0:0.02:60" \
  "nothing-above:10%,16%,90%,46%:0,0,0:<0.002:60" \
  "nothing-below:10%,55%,90%,86%:0,0,0:<0.002:60"

# The file again, in a new window (the first choice of the target dialog), as a red overlay over
# the range of its own values (0 to 6: the unlit pixels give 6).
click "$main" class=wxStatusBar
xdotool key ctrl+o
waitwin '^Data Target$'
xdotool key Return
waitwin '^Open Spectrum$'
drawn open-dialog
xdotool key ctrl+l
typepath '^Open Spectrum$' "$out/sample.spec"
waitwin '^Sorvanta - Sorvanta2$'
expect_screen reopened 20 \
  "upper-transmission:10%,25%,90%,30%:0,0,0:0.02:60" \
  "lower-file:10%,85%,90%,87.5%:255,0,0:0.02:60"

end_program

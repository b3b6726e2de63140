#pragma once
// A hook for the window tests, which work the program through the X server as a person does and
// must find its controls: GTK's widgets and wxMSW's controls under wine are no X windows of their
// own. When the environment variable SORVANTA_WINDOW_TREE names a file, the program writes its
// window tree there each time the file "<name>.request" appears (and removes the request): one
// line per window, tab-separated,
//   window  DEPTH  CLASS  ID  X  Y  WIDTH  HEIGHT  SHOWN  ENABLED  LABEL  VALUE
// with the rectangle on the screen, SHOWN 1 when the window is shown on the screen, ENABLED 1 when
// it takes input (an edit only when it is editable too), and VALUE an edit's text, a check or
// radio button's 0 or 1, a status bar's text in its first pane, a spin button's "position minimum
// maximum", a list's "rows checked X Y WIDTH HEIGHT" (how many rows, how many of them checked, and
// the first row's rectangle), or a graph's curves: the highest y of each, in order, "-" for a
// curve without points;
// a tool bar's tools follow it as lines "tool" of the same form (class "tool", their ids, their
// tips as labels); a frame's menu bar follows it too, each title a line "menu" (class "menu", id
// -1, its text as label), under GTK followed by its entries, lines "menuitem" (their commands' ids,
// their texts without accelerators), each shown only while its drop-down is open; then the id of
// the window that has the keyboard focus (0: none of the program's) and its rectangle on the
// screen (two graph windows hold controls of the same ids),
//   focus  ID  X  Y  WIDTH  HEIGHT
// then whether the busy cursor shows (1) or not (0),
//   busy  0|1
// and one line with the node's scan settings (what the device was last given),
//   settings  INTEGRATION_US  SCANS_TO_AVERAGE  BOXCAR_WIDTH
// one with the highest values of the stored dark and reference ("-" for none),
//   stored  DARK_PEAK  REFERENCE_PEAK
// and a last line "end". Without the variable nothing of this runs.

#include <memory>

#include <wx/timer.h>

namespace sorvanta {

class CSpectrometerNode;
struct DarkReferenceStore;

// Starts answering the window tests' requests when the environment asks for it (null when it does
// not): the timer returned answers them for as long as it lives. It must end before the toolkit
// does: under Windows a timer stopped after the toolkit's end waits for it without end.
std::unique_ptr<wxTimer> StartWindowTreeDumps(const CSpectrometerNode* node, const DarkReferenceStore* stored);

}  // namespace sorvanta

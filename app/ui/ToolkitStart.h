#pragma once
// Starting and running the toolkit for a program of windows, with one difference to the
// toolkit's own entry: a display that cannot be opened ends the start with a message on standard
// error. The toolkit would show its failure in a window, and without a display that window
// cannot be made: GTK ends the program with "Gtk-ERROR: Can't create a GtkStyleContext without
// a display connection" and a trap instead.

namespace sorvanta {

// The exit status of a program that could not open its display.
constexpr int kNoDisplayExitStatus = 2;

// Starts the toolkit for the application object set before. False, after the toolkit's own
// message and one that names the display (prefixed with `program`), when it cannot start.
bool StartToolkit(int& argc, char** argv, const char* program);

// Runs the started application (its start-up, its main loop and its end) and then ends the
// toolkit; the application's exit code, or -1 when its start-up failed.
int RunStartedApplication();

}  // namespace sorvanta

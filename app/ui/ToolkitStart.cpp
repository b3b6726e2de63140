#include "ToolkitStart.h"

#include <cstdio>
#include <cstdlib>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

namespace sorvanta {

bool StartToolkit(int& argc, char** argv, const char* program) {
    // While the toolkit starts, its messages go to standard error. A start that succeeds deletes
    // this log itself, so that the toolkit makes its own at the next message; one that fails
    // leaves it, and it goes here.
    wxLog* before = wxLog::SetActiveTarget(new wxLogStderr);
    const bool started = wxEntryStart(argc, argv);
    delete wxLog::SetActiveTarget(before);
    if (!started) {
#ifdef _WIN32
        // Windows has no display to name: what failed is the toolkit's own start.
        std::fprintf(stderr, "%s: cannot start the window toolkit\n", program);
#else
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "%s: cannot open the display \"%s\": the program needs an X display (on a machine "
                             "without one, run it under xvfb-run -a)\n",
                     program, display != nullptr ? display : "");
#endif
    }
    return started;
}

int RunStartedApplication() {
    int result = -1;
    if (wxTheApp->CallOnInit()) {
        // The application's end runs however its main loop ends.
        struct CallOnExit {
            ~CallOnExit() { wxTheApp->OnExit(); }
        } callOnExit;
        result = wxTheApp->OnRun();
    }
    wxEntryCleanup();
    return result;
}

}  // namespace sorvanta

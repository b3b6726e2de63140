#include "ProgramMain.h"

#include <cstdio>
#include <cstdlib>

#include <wx/app.h>

#include "FileIo.h"
#include "KeepTerminationSignals.h"
#include "LanguageLoader.h"
#include "SorvantaApp.h"
#include "SpectrometerNode.h"
#include "ToolkitStart.h"

namespace sorvanta {
namespace {

// A failed check inside the toolkit is logged, never shown as a dialog that nobody can answer.
void LogAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
               const wxString& message) {
    std::fprintf(stderr, "sorvanta: toolkit check failed at %s:%d in %s: %s %s\n", file.utf8_string().c_str(), line,
                 function.utf8_string().c_str(), condition.utf8_string().c_str(), message.utf8_string().c_str());
}

// The source may start the Java VM; the signals that end the program still end it at once, as
// they end any program of the desktop, instead of through the VM's exit beside the windows.
std::unique_ptr<SpectrometerSource> MakeSource(const std::function<std::unique_ptr<SpectrometerSource>()>& make) {
    const KeepTerminationSignals keep;
    return make();
}

}  // namespace

int RunProgram(int argc, char** argv, const std::function<std::unique_ptr<SpectrometerSource>()>& makeSource) {
    // Before anything is written: a save beyond the user's file-size limit fails and says so,
    // instead of ending the program.
    LetWritesBeyondTheFileSizeLimitFail();
    wxSetAssertHandler(LogAssert);
    // In the order the program's lasting objects are made: the application object, the language
    // texts, then the spectrometer node, whose source (the driver facade starts the Java VM) is
    // ready before the application starts up.
    auto* app = new CSorvantaApp;
    wxApp::SetInstance(app);
    CLanguageLoader languages;
    CSpectrometerNode node(MakeSource(makeSource));
    app->Connect(&languages, &node);
    const int result = StartToolkit(argc, argv, "sorvanta") ? RunStartedApplication() : kNoDisplayExitStatus;
    if (node.AcquisitionRunning()) {
        // The device did not return from its read when the program ended (CSorvantaApp::OnExit):
        // the node's shutdown, and the Java VM's end after it, would wait for that read for as
        // long as it lasts. The windows are gone and every file was written before its command
        // returned: the process ends now, without them.
        std::fflush(nullptr);
        std::_Exit(result);
    }
    node.Shutdown();
    return result;
}

}  // namespace sorvanta

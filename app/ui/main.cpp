// Sorvanta, the measurement application: a desktop program for live measurements on the first
// attached spectrometer.
//
// Needs JAVA_HOME (the Java runtime) and BVX_HOME (the folder of Kalvador.jar and Varq.jar).

#include <cstdio>
#include <memory>

#include <wx/app.h>

#include "LanguageLoader.h"
#include "SorvantaApp.h"
#include "SpectrometerNode.h"
#include "ToolkitStart.h"
#include "WrapperSpectrometerSource.h"

namespace {

// A failed check inside the toolkit is logged, never shown as a dialog that nobody can answer.
void LogAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
               const wxString& message) {
    std::fprintf(stderr, "sorvanta: toolkit check failed at %s:%d in %s: %s %s\n", file.utf8_string().c_str(), line,
                 function.utf8_string().c_str(), condition.utf8_string().c_str(), message.utf8_string().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    wxSetAssertHandler(LogAssert);
    // In the order the program's lasting objects are made: the application object, the language
    // texts, then the spectrometer node, whose driver facade starts the Java VM before the
    // application starts up.
    auto* app = new sorvanta::CSorvantaApp;
    wxApp::SetInstance(app);
    sorvanta::CLanguageLoader languages;
    sorvanta::CSpectrometerNode node(std::make_unique<sorvanta::WrapperSpectrometerSource>());
    app->Connect(&languages, &node);
    const int result =
        sorvanta::StartToolkit(argc, argv, "sorvanta") ? sorvanta::RunStartedApplication() : sorvanta::kNoDisplayExitStatus;
    node.Shutdown();
    return result;
}

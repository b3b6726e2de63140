// Runs the window tests inside one wx application (a CSorvantaApp that the tests start up with a
// fake spectrometer link); they need an X display (the test runs under xvfb-run).

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>

#include "FakeLink.h"
#include "LanguageLoader.h"
#include "SorvantaApp.h"
#include "wx_fixture.h"

namespace sorvanta::testing {

FakeLink& Link() {
    static FakeLink link;
    return link;
}

CLanguageLoader& Languages() {
    static CLanguageLoader loader;
    return loader;
}

void Pump() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

}  // namespace sorvanta::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& cond, const wxString& msg) {
        ADD_FAILURE() << "toolkit check failed at " << file << ":" << line << ": " << cond << " " << msg;
    });
    auto* app = new sorvanta::CSorvantaApp;
    wxApp::SetInstance(app);
    if (!wxEntryStart(argc, argv)) {
        return 2;
    }
    app->Connect(&sorvanta::testing::Languages(), &sorvanta::testing::Link());
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}

// Runs the window tests inside one wx application: a CSorvantaApp with the real spectrometer node
// over a test spectrometer, started up once. They need an X display (the tests run on one of
// their own, tests/on_x_server.sh).

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/textctrl.h>

#include "BackgroundJobs.h"
#include "ChildFrame.h"
#include "Commands.h"
#include "LanguageLoader.h"
#include "MainFrame.h"
#include "MeasurementWizard.h"
#include "ModalScript.h"
#include "ScanSettings.h"
#include "SorvantaApp.h"
#include "SorvantaView.h"
#include "SpectrometerNode.h"
#include "ToolkitStart.h"
#include "wx_fixture.h"

#ifdef __WXGTK__
#include <wx/filedlg.h>

#include "GtkFunction.h"
#endif

namespace sorvanta::testing {

namespace {
TestLight* light = nullptr;
}

TestLight& Light() { return *light; }

CSpectrometerNode& Node() {
    static CSpectrometerNode node([] {
        auto source = std::make_unique<TestLight>();
        light = source.get();
        return source;
    }());
    return node;
}

CLanguageLoader& Languages() {
    static CLanguageLoader loader;
    return loader;
}

namespace {

// One round of the toolkit's work: the queued events, then the window system's messages.
// wxMSW's yield dispatches messages until none is left; where the windows draw more slowly than
// the device delivers spectra (the 32-bit program under emulation), that took long. There a round
// dispatches messages for at most a tenth of a second.
void PumpRound() {
    wxTheApp->ProcessPendingEvents();
#ifdef __WXMSW__
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (loop->Pending() && std::chrono::steady_clock::now() < end) loop->Dispatch();
    // As a yield does: the events that the messages queued, and idle work (windows destroyed,
    // menus updated), but only once no message waits, as in the toolkit's own loop. The main
    // window posts the next spectrum from its idle work, and Windows hands a timer over only when
    // no other message waits: idle work done while paints still waited kept one waiting for good
    // under emulation, and the scan page's preview timer never fired.
    wxTheApp->ProcessPendingEvents();
    if (!loop->Pending()) wxTheApp->ProcessIdle();
#else
    wxTheApp->Yield(true);
#endif
}

}  // namespace

void Pump() {
    for (int i = 0; i < 5; ++i) PumpRound();
}

bool PumpUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kEventDeadlineSeconds);
    while (std::chrono::steady_clock::now() < end) {
        Pump();
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

bool FinishBackgroundWork() {
    return PumpUntil([] { return !StartedApp().Jobs().Busy(); });
}

void FinishDialogStart(wxDialog& dialog) {
#ifdef __WXGTK__
    // GTK's file dialog checks its start folder on a thread of its own, and the name given to a
    // save dialog starts a timer of GTK's that only freeing the dialog stops, which waits for that
    // check. A dialog destroyed before the check came back was freed after the timer had fired at
    // its destroyed file list (Gtk-CRITICAL), about one run in twenty on a busy machine. A person
    // sees the folder before closing the dialog; a test's step waits for it too.
    if (dynamic_cast<wxFileDialog*>(&dialog) == nullptr) return;
    static const auto currentFolder = GtkFunction<char*(void*)>("gtk_file_chooser_get_current_folder");
    static const auto release = GtkFunction<void(void*)>("g_free");
    ASSERT_TRUE(currentFolder != nullptr && release != nullptr);
    const bool shown = PumpUntil([&dialog] {
        char* folder = currentFolder(dialog.GetHandle());
        const bool taken = folder != nullptr;
        release(folder);
        return taken;
    });
    EXPECT_TRUE(shown) << "the file dialog never took its folder: " << dialog.GetTitle();
#else
    (void)dialog;
#endif
}

void PumpSpectra(int spectra) {
    std::vector<double> buffer(TestLight::kPixels);
    for (int i = 0; i < spectra; ++i) {
        int count = static_cast<int>(buffer.size());
        Node().WaitForNextSpectrum(buffer.data(), count);
    }
    // The views take the latest once they are done with the one before (and their pause after a
    // slow drawing).
    const std::uint64_t stored = Node().StoredSpectra();
    PumpUntil([stored] { return Frame().ShownSpectra() >= stored; });
}

CSorvantaApp& StartedApp() {
    static bool started = false;
    if (!started) {
        started = true;
        EXPECT_TRUE(wxGetApp().OnInit());
        Pump();
    }
    return wxGetApp();
}

CMainFrame& Frame() { return *StartedApp().MainFrame(); }

CSorvantaView& ActiveView() { return *static_cast<CSorvantaView*>(Frame().ActiveView()); }

void CloseGraphWindows() {
    GraphArea& area = Frame().Area();
    while (!area.Children().empty()) area.CloseChild(area.Children().front());
    PumpUntil([&area] { return area.GetChildren().empty(); });
}

CSorvantaView& FreshWindow() {
    CloseGraphWindows();
    StartedApp().OnNewGraph();
    PumpUntil([] { return Frame().ActiveView() && Frame().ActiveView()->GetDocument().Handler() != nullptr; });
    PumpSpectra(2);
    return ActiveView();
}

void RunCommand(int command) {
    // A disabled command cannot be chosen in a menu or on the tool bar: a test that sends one
    // would do what no user can.
    if (!CommandEnabled(command)) {
        ADD_FAILURE() << "command " << command << " is disabled";
        return;
    }
    wxCommandEvent event(wxEVT_MENU, WindowIdOf(command));
    event.SetEventObject(&Frame());
    Frame().ProcessWindowEvent(event);
    // A window that the command opens is made in steps: a person waits for it to show. What else
    // the command started is left to the test.
    const auto allShown = [] {
        return Frame().Area().Children().size() == static_cast<std::size_t>(CChildFrame::OpenCount());
    };
    if (!allShown()) PumpUntil(allShown);
}

bool CommandEnabled(int command) {
    wxUpdateUIEvent event(WindowIdOf(command));
    event.SetEventObject(&Frame());
    Frame().ProcessWindowEvent(event);
    return event.GetEnabled();
}

void TypeKeys(wxWindow& window, int id, const std::string& text,
              const std::function<void(const std::string&)>& afterKey) {
    auto* edit = dynamic_cast<wxTextCtrl*>(window.FindWindow(id));
    ASSERT_NE(edit, nullptr) << "no edit " << id;
    edit->SetFocus();
    edit->Clear();
    Pump();
    for (std::size_t i = 0; i < text.size(); ++i) {
        edit->AppendText(wxString::FromUTF8(text.substr(i, 1).c_str()));
        Pump();
        if (afterKey) afterKey(text.substr(0, i + 1));
    }
}

void Leave(wxWindow& window, int id) {
    wxWindow* edit = window.FindWindow(id);
    ASSERT_NE(edit, nullptr) << "no edit " << id;
    wxFocusEvent left(wxEVT_KILL_FOCUS, id);
    left.SetEventObject(edit);
    edit->GetEventHandler()->ProcessEvent(left);
    Pump();
}

void ResetSpectrometer() {
    Light().Release();
    ApplyIntegrationTime(Node(), 100);
    ApplyScansToAverage(Node(), 1);
    ApplyBoxcarWidth(Node(), 0);
    Light().lamp = true;
    Light().timeTakenAtStart = false;
    Light().transmission = 1.0;
    Light().SetSample(nullptr);
    DarkReferenceStore& store = StartedApp().SharedSpectra();
    store.darkPresent = store.referencePresent = 0;
}

std::deque<ModalStep> MeasurementWizardSteps(const std::string& scans, const std::string& boxcar) {
    auto take = [](bool lampOn, int button, int forward) {
        return Drive([lampOn, button, forward](wxDialog& d) {
            Light().lamp = lampOn;
            PumpSpectra(2);  // the spectra in flight were taken before
            Click(d, button);
            Click(d, forward);
        });
    };
    return {Drive([scans, boxcar](wxDialog& d) {
                EXPECT_EQ(FieldOf(d, CDlgWzdScanParam::kAverageId), scans);
                EXPECT_EQ(FieldOf(d, CDlgWzdScanParam::kBoxcarId), boxcar);
                Click(d, kWizardNext);
            }),
            take(false, 1075, kWizardNext), take(true, 1072, kWizardFinish)};
}

}  // namespace sorvanta::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& cond, const wxString& msg) {
        ADD_FAILURE() << "toolkit check failed at " << file << ":" << line << ": " << cond << " " << msg;
    });
    auto* app = new sorvanta::CSorvantaApp;
    wxApp::SetInstance(app);
    if (!sorvanta::StartToolkit(argc, argv, "sorvanta_wx_test")) {
        return sorvanta::kNoDisplayExitStatus;
    }
    app->Connect(&sorvanta::testing::Languages(), &sorvanta::testing::Node());
    sorvanta::testing::UnexpectedDialogs unexpected;
    // The tests run inside an event loop, as the program's handlers do: a yield hands the window
    // system's messages (timers among them) to the active loop, and wxMSW hands none without one.
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    const int result = RUN_ALL_TESTS();
    sorvanta::testing::Light().Release();  // a test that failed while it held the spectrometer
    sorvanta::testing::Node().Shutdown();
    wxEntryCleanup();
    return result;
}

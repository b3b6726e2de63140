// The measurement view over the node and the test spectrometer: its first spectrum, the scan
// edits, the modes with dark and reference, saving, copying and reopening a curve, the zoom
// commands, the cursor, reference lines, the visible band, printing and the concentration windows
// with the Beer-Lambert law and with a calibration.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/statusbr.h>

#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#endif

#include "BeerlawHandler.h"
#include "CalibrationPage.h"
#include "ChildFrame.h"
#include "Commands.h"
#include "ConcentrationWizard.h"
#include "FormControls.h"
#include "GraphArea.h"
#include "GraphWindow.h"
#include "GtkFunction.h"
#include "MainFrame.h"
#include "MeasurementWizard.h"
#include "MessageTexts.h"
#include "ModalScript.h"
#include "ReferenceLineDialog.h"
#include "ScanSettings.h"
#include "SettingsDialogs.h"
#include "SorvantaApp.h"
#include "SorvantaView.h"
#include "SpectrometerNode.h"
#include "SpectrumCommandQueue.h"
#include "SpectrumFile.h"
#include "SpectrumWaitProgress.h"
#include "ViewCommands.h"
#include "ViewPrinting.h"
#include "failing_allocations.h"
#include "test_folder.h"
#include "wx_fixture.h"

namespace sorvanta {
namespace {

using testing::Answer;
using testing::Click;
using testing::Drive;
using testing::FieldOf;
using testing::Light;
using testing::ModalScript;
using testing::Node;
using testing::PumpSpectra;
using testing::RunCommand;
using testing::TestLight;
using testing::Type;

std::string ControlText(CSorvantaView& view, int id) {
    wxWindow* control = view.Form().Control(id);
    if (control == nullptr) return "<none>";
    if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) return edit->GetValue().utf8_string();
    return control->GetLabel().utf8_string();
}

// The values of the window's current curve.
std::vector<double> CurrentValues(CSorvantaView& view) {
    const SpectrumRecord* current = view.GetDocument().Handler()->ProcessSpectrum(1);
    return current ? current->values : std::vector<double>();
}

class ViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::StartedApp(); }
    void SetUp() override { testing::ResetSpectrometer(); }
    void TearDown() override { testing::ResetSpectrometer(); }
    static DarkReferenceStore& store() { return testing::StartedApp().SharedSpectra(); }
    // Dark (lamp off) and reference (lamp on, no sample) stored by the tool-bar commands.
    static void StoreDarkAndReference(CSorvantaView& view) {
        Light().lamp = false;
        PumpSpectra(2);
        view.OnStoreDark();
        Light().lamp = true;
        PumpSpectra(2);
        view.OnStoreReference();
    }
    static void SetSampleTransmission(double t) {
        Light().transmission = t;
        PumpSpectra(3);
    }
    // Gives up the wait of the window's Store Dark as `giveUp` does: the wait ends, a message says
    // so and that the dark was not stored, the progress window and the busy cursor go, and no dark
    // is stored once the device answers again.
    static void GiveUpTheDarksWait(CSorvantaView& view, const std::function<void()>& giveUp) {
        {
            ModalScript script(
                {testing::ExpectMessage(std::string(kTextSpectrumWaitCancelled) + "\n" + kTextDarkNotStored)});
            giveUp();
            ASSERT_TRUE(testing::PumpUntil([&] { return !view.WaitsForSpectrum() && script.titles.size() == 1; }));
        }
        EXPECT_EQ(view.WaitProgressWindow(), nullptr);
        EXPECT_FALSE(wxIsBusy());
        EXPECT_EQ(testing::Frame().GetStatusBar()->GetStatusText(0), "Ready");
        Light().Release();
        PumpSpectra(2);
        EXPECT_EQ(store().darkPresent, 0) << "nothing stored";
    }
};

TEST_F(ViewTest, ANewWindowGetsAnIntensityHandlerAtItsFirstSpectrum) {
    testing::CloseGraphWindows();
    testing::StartedApp().OnNewGraph();
    auto& view = testing::ActiveView();
    EXPECT_EQ(view.GetDocument().Handler(), nullptr) << "no handler before the first spectrum";
    EXPECT_EQ(view.Graph().XTo(), 1.0);
    EXPECT_EQ(ControlText(view, kIdcIntegrationEdit), "100");
    EXPECT_EQ(ControlText(view, kIdcAverageEdit), "1");
    EXPECT_EQ(ControlText(view, kIdcBoxcarEdit), "0");
    // The drawing of the first spectrum, which makes the handler, already carries the axis titles.
    std::vector<double> buffer(TestLight::kPixels);
    int count = TestLight::kPixels;
    ASSERT_EQ(Node().WaitForNextSpectrum(buffer.data(), count), 1);
    view.OnNewSpectrum();
    ASSERT_NE(view.GetDocument().Handler(), nullptr);
    EXPECT_EQ(view.Graph().yAxisTitle, "Intensity (counts)");
    PumpSpectra(3);
    ASSERT_NE(view.GetDocument().Handler(), nullptr);
    EXPECT_EQ(view.GetDocument().Handler()->ModeType(), kIntensityMode);
    ASSERT_EQ(view.Graph().ElementAt(0)->PointCount(), static_cast<std::size_t>(TestLight::kPixels));
    EXPECT_EQ(view.Graph().ElementAt(0)->PointAt(100).y, TestLight::kDarkLevel + TestLight::Lamp(100));
    EXPECT_EQ(view.Graph().xAxisTitle, "Wavelength (nm)");
    EXPECT_EQ(view.Graph().yAxisTitle, "Intensity (counts)");
    EXPECT_DOUBLE_EQ(view.Graph().YTo(), TestLight::kMaximum * 1.1) << "scaled once to the device's maximum";
    EXPECT_TRUE(view.Form().IsControlVisible(kIdcIntegrationEdit));
    EXPECT_FALSE(view.Form().IsControlVisible(kIdcConcentrationResult));
    EXPECT_EQ(ControlText(view, kIdcAverageLabel), "Average");
}

TEST_F(ViewTest, TypedAndSteppedScanSettingsReachTheDeviceAndEveryWindow) {
    CSorvantaView& view = testing::FreshWindow();
    auto* integration = dynamic_cast<wxTextCtrl*>(view.Form().Control(kIdcIntegrationEdit));
    integration->ChangeValue("");
    view.OnKillFocusIntegrationTime();
    EXPECT_EQ(Node().IntegrationTime(), 3000) << "an empty edit stores the device's minimum";
    EXPECT_EQ(Light().integrationUs, 3000);
    EXPECT_EQ(ControlText(view, kIdcIntegrationEdit), "3") << "shown again through the notifier";
    auto* average = dynamic_cast<wxTextCtrl*>(view.Form().Control(kIdcAverageEdit));
    average->ChangeValue("1001");
    view.OnKillFocusAverage();
    EXPECT_EQ(ControlText(view, kIdcAverageEdit), "1") << "above 1000 the stored value stays";
    auto* spin = dynamic_cast<wxSpinButton*>(view.Form().Control(kIdcAverageSpin));
    wxSpinEvent up(wxEVT_SPIN_UP, kIdcAverageSpin);
    up.SetEventObject(spin);
    spin->GetEventHandler()->ProcessEvent(up);
    testing::Pump();  // the step follows the button's event
    EXPECT_EQ(Node().ScansToAverage(), 2);
    EXPECT_EQ(ControlText(view, kIdcAverageEdit), "2");

    testing::StartedApp().OnNewGraph();
    auto& second = testing::ActiveView();
    // Its fields show once its first spectrum is in, and a person works them then: under Windows
    // on a busy machine they were still hidden, and Enter found no field to move the focus to.
    ASSERT_TRUE(testing::PumpUntil([&] { return second.Form().IsControlVisible(kIdcBoxcarEdit); }));
    EXPECT_EQ(ControlText(second, kIdcAverageEdit), "2");
    auto* boxcar = dynamic_cast<wxTextCtrl*>(second.Form().Control(kIdcBoxcarEdit));
    boxcar->ChangeValue("-4");
    second.OnKillFocusBoxcar();
    EXPECT_EQ(Light().boxcar, 0);
    boxcar->ChangeValue("7");
    second.OnKillFocusBoxcar();
    EXPECT_EQ(ControlText(view, kIdcBoxcarEdit), "7") << "the other window shows it too";

    // Enter moves on like Tab, and the edit left behind commits its value.
    boxcar->SetFocus();
    ASSERT_TRUE(testing::PumpUntil([&] { return wxWindow::FindFocus() == boxcar; }));
    boxcar->ChangeValue("9");
    wxKeyEvent enter(wxEVT_CHAR_HOOK);
    enter.m_keyCode = WXK_RETURN;
    second.GetEventHandler()->ProcessEvent(enter);
    EXPECT_TRUE(testing::PumpUntil([] { return Node().BoxcarWidth() == 9; }));
    EXPECT_NE(wxWindow::FindFocus(), boxcar);

    // A step of another edit's button commits the edit being typed into first, as a command does.
    boxcar->SetFocus();
    ASSERT_TRUE(testing::PumpUntil([&] { return wxWindow::FindFocus() == boxcar; }));
    boxcar->ChangeValue("11");
    auto* secondAverageSpin = dynamic_cast<wxSpinButton*>(second.Form().Control(kIdcAverageSpin));
    wxSpinEvent down(wxEVT_SPIN_DOWN, kIdcAverageSpin);
    down.SetEventObject(secondAverageSpin);
    secondAverageSpin->GetEventHandler()->ProcessEvent(down);
    testing::Pump();
    EXPECT_EQ(Node().BoxcarWidth(), 11);
    EXPECT_EQ(Node().ScansToAverage(), 1);
}

// Up and Down in a scan field step it as its up-down button does, from what the field shows and
// within the button's range, and the focus stays in the field: GTK's window took the keys to move
// the focus to the control above or below, another graph window's too.
TEST_F(ViewTest, UpAndDownInAScanFieldStepItWithinItsRangeAndKeepTheFocus) {
    CSorvantaView& view = testing::FreshWindow();
    // The last test may leave a field typed into, committed once the focus leaves it: the settings
    // start from here.
    testing::ResetSpectrometer();
    ASSERT_TRUE(testing::PumpUntil([&] {
        return ControlText(view, kIdcIntegrationEdit) == "100" && ControlText(view, kIdcAverageEdit) == "1" &&
               ControlText(view, kIdcBoxcarEdit) == "0";
    }));
    const struct {
        int edit;
        const char* typed;  // typed first, not committed
        int key;
        const char* shows;
    } cases[] = {
        {kIdcIntegrationEdit, nullptr, WXK_UP, "101"},   {kIdcIntegrationEdit, nullptr, WXK_NUMPAD_DOWN, "100"},
        {kIdcAverageEdit, nullptr, WXK_DOWN, "1"},       {kIdcAverageEdit, nullptr, WXK_UP, "2"},
        {kIdcAverageEdit, "7", WXK_UP, "8"},             {kIdcBoxcarEdit, nullptr, WXK_DOWN, "0"},
        {kIdcBoxcarEdit, nullptr, WXK_NUMPAD_UP, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "field " << c.edit << ", key " << c.key);
        wxWindow* edit = view.Form().Control(c.edit);
        edit->SetFocus();
        ASSERT_TRUE(testing::PumpUntil([&] { return wxWindow::FindFocus() == edit; }));
        if (c.typed) testing::TypeKeys(view, c.edit, c.typed);
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = c.key;
        key.SetEventObject(edit);
        EXPECT_TRUE(edit->GetEventHandler()->ProcessEvent(key)) << "the field takes the key";
        testing::Pump();
        EXPECT_EQ(ControlText(view, c.edit), c.shows);
        EXPECT_EQ(wxWindow::FindFocus(), edit);
    }
    EXPECT_EQ(Node().IntegrationTime(), 100000);
    EXPECT_EQ(Node().ScansToAverage(), 8);
    EXPECT_EQ(Node().BoxcarWidth(), 1);
}

// The focus rests in a field (a new window's first, the one left before a dialog): until the
// person types into it, the field shows the settings as they change, and leaving it keeps them. A
// field left showing a value from before a dialog's settings put that value back on the device.
// What is typed stays until it is committed.
TEST_F(ViewTest, AFocusedFieldShowsNewSettingsUntilItIsTypedInto) {
    CSorvantaView& view = testing::FreshWindow();
    wxWindow* edit = view.Form().Control(kIdcIntegrationEdit);
    edit->SetFocus();
    ASSERT_TRUE(testing::PumpUntil([&] { return wxWindow::FindFocus() == edit; }));
    ASSERT_TRUE(ApplyIntegrationTime(Node(), 250));  // as a dialog's or a wizard page's setting
    EXPECT_EQ(ControlText(view, kIdcIntegrationEdit), "250");
    testing::Leave(view, kIdcIntegrationEdit);
    EXPECT_EQ(Node().IntegrationTime(), 250000);

    testing::TypeKeys(view, kIdcIntegrationEdit, "120");
    ASSERT_TRUE(ApplyIntegrationTime(Node(), 300));
    EXPECT_EQ(ControlText(view, kIdcIntegrationEdit), "120") << "typing is kept";
    testing::Leave(view, kIdcIntegrationEdit);
    EXPECT_EQ(Node().IntegrationTime(), 120000);
}

// A long integration time corrected to a short one: the window shows a spectrum at the short time
// at once, not after the pause that the long time began (10 s here).
TEST_F(ViewTest, ACorrectedLongIntegrationTimeShowsANewSpectrumAtOnce) {
    CSorvantaView& view = testing::FreshWindow();
    auto peakIs = [&view](double peak) {
        const std::vector<double> values = CurrentValues(view);
        return !values.empty() && *std::max_element(values.begin(), values.end()) == peak;
    };
    // A read held on its way, so that the long time's pause follows the spectrum it brings.
    Light().Hold();
    ASSERT_TRUE(testing::PumpUntil([] { return Light().Holding(); }));
    auto* integration = dynamic_cast<wxTextCtrl*>(view.Form().Control(kIdcIntegrationEdit));
    integration->ChangeValue("10000");
    view.OnKillFocusIntegrationTime();
    Light().Release();
    ASSERT_TRUE(testing::PumpUntil([&] { return peakIs(TestLight::kMaximum); })) << "the 10 s spectrum";
    const std::uint64_t stored = Node().StoredSpectra();
    integration->ChangeValue("100");
    view.OnKillFocusIntegrationTime();
    // At 100 ms the lamp's line peaks at 500 + 30000 counts.
    EXPECT_TRUE(testing::PumpUntil([&] { return Node().StoredSpectra() > stored && peakIs(30500.0); }));
}

// Runs its work when it goes out of scope: state that a test changed is restored also when an
// assertion ends the test half-way, so that the tests after it find the program as it was.
class AtScopeEnd {
public:
    explicit AtScopeEnd(std::function<void()> work) : work(std::move(work)) {}
    ~AtScopeEnd() { work(); }
    AtScopeEnd(const AtScopeEnd&) = delete;
    AtScopeEnd& operator=(const AtScopeEnd&) = delete;

private:
    std::function<void()> work;
};

// The highest value of a curve that the print image shows: the top of the black spectrum curve
// within the plot, as the graph reads that pixel; 0 when none shows.
double PrintedPeak(CSorvantaView& view) {
    const wxImage picture = view.PrintImage().ConvertToImage();
    const PixelRect plot = view.Graph().PlotRect();
    const wxPoint host = view.Form().Control(kIdcGraphHost)->GetPosition();
    for (int y = plot.top + 1; y < plot.bottom - 1; ++y) {
        for (int x = plot.left + 1; x < plot.right - 1; ++x) {
            const int px = host.x + x, py = host.y + y;
            if (px >= picture.GetWidth() || py >= picture.GetHeight()) continue;
            if (picture.GetRed(px, py) < 60 && picture.GetGreen(px, py) < 60 && picture.GetBlue(px, py) < 60) {
                double vx = x, vy = y;
                return view.Graph().PixelToValue(vx, vy) ? vy : 0.0;
            }
        }
    }
    return 0.0;
}

// A time typed into the window without Tab, then a tool that takes the window's spectrum: the tool
// commits the typed time first, and waits under the busy cursor for the first spectrum taken
// wholly with it. The spectrum in flight when the time was typed, begun with the time before, is
// not the one taken. Escape gives such a wait up and says so, and its tool runs no more.
TEST_F(ViewTest, ToolsThatTakeTheSpectrumUseTheTimeTypedWithoutTab) {
    CSorvantaView& view = testing::FreshWindow();
    Light().timeTakenAtStart = true;
    auto* integration = dynamic_cast<wxTextCtrl*>(view.Form().Control(kIdcIntegrationEdit));
    testing::TestFolder folder;
    int saves = 0;
    auto& ask = testing::StartedApp().askSavePath;
    const auto dialog = ask;
    // Whatever fails below: the program's own save dialog again, and no window with a typed time,
    // a held device or a wait.
    const AtScopeEnd restore([&ask, dialog] {
        ask = dialog;
        Light().Release();
        testing::CloseGraphWindows();
    });
    ask = [&](wxWindow*, std::string& path, int& filter) {
        path = (folder / ("save" + std::to_string(++saves))).u8string();
        filter = 1;
        return true;
    };
    auto peak = [](const std::vector<double>& values) {
        return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
    };
    const struct {
        int command;
        std::function<double()> taken;  // the peak of the spectrum that the tool took
        std::deque<testing::ModalStep> dialogs;  // those that the tool opens
        double tolerance;
    } tools[] = {
        {kCmdSaveSpectrum,
         [&] {
             std::vector<double> x, y;
             ReadSpectrumFile(folder / ("save" + std::to_string(saves) + ".spec"), x, y);
             return peak(y);
         },
         {},
         0.0},
        {kCmdStoreDark, [&] { return peak(store().dark.values); }, {}, 0.0},
        {kCmdStoreReference, [&] { return peak(store().reference.values); }, {}, 0.0},
        // The page is printed from a picture of the window: the curve drawn at the print's time,
        // read to a pixel of the graph. The print dialog is cancelled once the picture is taken.
        {kCmdPrintButton,
         [&] { return PrintedPeak(view); },
         {Answer(wxID_CANCEL)},
         2.0 * (view.Graph().YTo() - view.Graph().YFrom()) /
             (view.Graph().PlotRect().bottom - view.Graph().PlotRect().top)},
        {kCmdAddOverlay,
         [&] {
             const CGraphElement* overlay = view.Graph().Curves().back().get();
             double highest = 0.0;
             for (std::size_t i = 0; i < overlay->PointCount(); ++i) highest = std::max(highest, overlay->PointAt(i).y);
             return highest;
         },
         {},
         0.0},
        {kCmdCopyData,
         [] {
             wxTextDataObject text;
             if (!wxTheClipboard->Open()) return 0.0;
             wxTheClipboard->GetData(text);
             wxTheClipboard->Close();
             std::istringstream lines(text.GetText().utf8_string());
             std::string line;
             double highest = 0.0;
             for (std::getline(lines, line); std::getline(lines, line);) {
                 highest = std::max(highest, std::stod(line.substr(line.find('\t') + 1)));
             }
             return highest;
         },
         {},
         0.0},
    };
    int typedMs = 100;
    for (const auto& tool : tools) {
        SCOPED_TRACE("command " + std::to_string(tool.command));
        typedMs = typedMs == 100 ? 150 : 100;
        // A read begun with the time before waits at the hold.
        Light().Hold();
        ASSERT_TRUE(testing::PumpUntil([] { return Light().Holding(); }));
        integration->SetFocus();
        ASSERT_TRUE(testing::PumpUntil([&] { return wxWindow::FindFocus() == integration; }));
        integration->SetValue(std::to_string(typedMs));
        testing::Frame().RelayScanSettings(0, 0);
        EXPECT_EQ(integration->GetValue(), std::to_string(typedMs)) << "the settings message rewrote the edit";
        ModalScript script(tool.dialogs);
        RunCommand(tool.command);
        EXPECT_EQ(Node().IntegrationTime(), typedMs * 1000) << "the typed time is committed first";
        EXPECT_TRUE(view.WaitsForSpectrum());
        EXPECT_TRUE(wxIsBusy()) << "the wait shows";
        Light().Release();
        // Saving and copying go on on a thread of their own, under the busy cursor.
        ASSERT_TRUE(testing::PumpUntil([&] { return !view.WaitsForSpectrum() && !wxIsBusy(); }));
        PumpSpectra(1);  // an overlay is drawn with the next spectrum
        EXPECT_NEAR(tool.taken(), TestLight::kDarkLevel + TestLight::Lamp(100) * typedMs / 100.0, tool.tolerance);
    }

    Light().Hold();
    ASSERT_TRUE(testing::PumpUntil([] { return Light().Holding(); }));
    integration->SetValue("5000");
    RunCommand(kCmdSaveSpectrum);
    ASSERT_TRUE(view.WaitsForSpectrum());
    {
        ModalScript script(
            {testing::ExpectMessage(std::string(kTextSpectrumWaitCancelled) + "\n" + kTextSpectrumNotSaved)});
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        integration->GetEventHandler()->ProcessEvent(escape);
        EXPECT_TRUE(testing::PumpUntil([&script] { return script.titles.size() == 1; }));
    }
    EXPECT_FALSE(view.WaitsForSpectrum());
    EXPECT_FALSE(wxIsBusy());
    Light().Release();
    integration->SetValue("100");
    testing::Leave(view, kIdcIntegrationEdit);
    PumpSpectra(3);
    EXPECT_EQ(saves, 1) << "the save given up stays undone";
}

// Escape pressed in the window, as the toolkit gives it to the control with the focus first.
void PressEscape(wxWindow& window) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(key);
}

// The window that the window system keeps the top-level window above: its owner under Windows,
// the window it is transient for under X.
WXWidget NativeOwner(wxWindow& window) {
#ifdef __WXMSW__
    return GetWindow(window.GetHWND(), GW_OWNER);
#else
    static const auto transientFor = GtkFunction<GtkWidget*(GtkWidget*)>("gtk_window_get_transient_for");
    return transientFor ? transientFor(window.GetHandle()) : nullptr;
#endif
}

// A time typed without Tab while the device holds its read, then a tool that takes the spectrum:
// the tool waits for a spectrum that does not come until the device is let go. The time typed is
// `longerMs` longer than the one the device has, which the wait's end follows; it is returned.
int WaitWhileTheDeviceHolds(CSorvantaView& view, int command, int longerMs) {
    Light().Hold();
    EXPECT_TRUE(testing::PumpUntil([] { return Light().Holding(); }));
    auto* integration = dynamic_cast<wxTextCtrl*>(view.Form().Control(kIdcIntegrationEdit));
    integration->SetFocus();
    EXPECT_TRUE(testing::PumpUntil([&] { return wxWindow::FindFocus() == integration; }));
    const int typedMs = Node().IntegrationTime() / 1000 + longerMs;
    integration->SetValue(std::to_string(typedMs));
    RunCommand(command);
    EXPECT_TRUE(view.WaitsForSpectrum());
    return typedMs;
}

// A wait of half a second is quiet, under the busy cursor; then the progress window shows, above
// the main window, whose windows stay usable. Its Cancel, Escape in it and its close box each give
// the wait up and say what was not done.
TEST_F(ViewTest, AWaitShowsItsProgressAfterAMomentAndEachWayToGiveItUpSaysSo) {
    CSorvantaView& view = testing::FreshWindow();
    // The window goes with the time typed into it, before the next test's spectrometer is reset.
    const AtScopeEnd restore([] {
        Light().Release();
        testing::CloseGraphWindows();
    });
    const struct {
        const char* how;
        std::function<void(wxWindow& progress)> giveUp;
    } ways[] = {
        {"Cancel", [](wxWindow& progress) { Click(progress, wxID_CANCEL); }},
        {"Escape in the progress window", PressEscape},
        {"its close box", [](wxWindow& progress) { progress.Close(); }},
        {"Escape on the graph", [&view](wxWindow&) {
             wxWindow* graph = view.Form().Control(kIdcGraphHost);
             graph->SetFocus();
             PressEscape(*graph);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        const auto asked = std::chrono::steady_clock::now();
        // A wait that lasts far longer than the test takes to give it up.
        WaitWhileTheDeviceHolds(view, kCmdStoreDark, 2000);
        EXPECT_TRUE(wxIsBusy());
        EXPECT_EQ(view.WaitProgressWindow(), nullptr) << "a moment's wait is quiet";
        ASSERT_TRUE(testing::PumpUntil([&] { return view.WaitProgressWindow() != nullptr; }));
        EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(500));
        wxWindow& progress = *view.WaitProgressWindow();
        EXPECT_TRUE(progress.IsShown());
        EXPECT_EQ(progress.GetLabel(), kApplicationTitle);
        EXPECT_EQ(wxGetTopLevelParent(&progress)->GetParent(), &testing::Frame()) << "it belongs to the main window";
        EXPECT_EQ(NativeOwner(progress), testing::Frame().GetHandle()) << "the window system keeps it above";
        EXPECT_TRUE(testing::Frame().IsEnabled()) << "the windows stay usable";
        EXPECT_FALSE(wxIsBusy()) << "no busy cursor over Cancel";
        GiveUpTheDarksWait(view, [&] { way.giveUp(progress); });
    }
}

// A wait's progress window leaves the other windows as it found them: a main window that a dialog
// disabled stays disabled when the window opens and when it closes (the toolkit's window enables it
// at its end), and a person who went on in another field during the wait keeps the focus there.
TEST_F(ViewTest, AWaitsProgressWindowLeavesTheOtherWindowsAsItFoundThem) {
    CSorvantaView& view = testing::FreshWindow();
    wxFrame& frame = testing::Frame();
    const AtScopeEnd enabled([&frame] { frame.Enable(); });
    frame.Disable();  // as a dialog shown before the wait does
    {
        const CommandWaitProgress progress(&frame, kTextWaitingForSpectrum, [] {});
        EXPECT_FALSE(frame.IsEnabled()) << "opened under a dialog";
    }
    EXPECT_FALSE(frame.IsEnabled()) << "closed under a dialog";
    frame.Enable();
    {
        const CommandWaitProgress progress(&frame, kTextWaitingForSpectrum, [] {});
        EXPECT_TRUE(frame.IsEnabled()) << "the windows stay usable";
        frame.Disable();  // a dialog shown during the wait
    }
    EXPECT_FALSE(frame.IsEnabled()) << "closed under a dialog shown during the wait";
    frame.Enable();

    const struct {
        const char* what;
        int focusedDuringWait;  // 0: the progress window's Cancel has it
        int focusedAfter;
    } cases[] = {{"left to the window", 0, kIdcIntegrationEdit},
                 {"moved to another field", kIdcAverageEdit, kIdcAverageEdit}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wxWindow* integration = view.Form().Control(kIdcIntegrationEdit);
        integration->SetFocus();
        ASSERT_TRUE(testing::PumpUntil([&] { return wxWindow::FindFocus() == integration; }));
        {
            const CommandWaitProgress progress(&frame, kTextWaitingForSpectrum, [] {});
            wxWindow* moved = c.focusedDuringWait ? view.Form().Control(c.focusedDuringWait) : progress.Window()->FindWindow(wxID_CANCEL);
            moved->SetFocus();
            ASSERT_TRUE(testing::PumpUntil([&] { return wxWindow::FindFocus() == moved; }));
        }
        testing::Pump();
        EXPECT_EQ(wxWindow::FindFocus(), view.Form().Control(c.focusedAfter));
    }
}

// The graph window's close box during the wait closes the window, and its wait with it, without
// a word; the tool given up does not run when the spectrum comes.
TEST_F(ViewTest, TheCloseBoxOfAWindowThatWaitsEndsTheWaitWithTheWindow) {
    CSorvantaView& view = testing::FreshWindow();
    // The window goes with the time typed into it, before the next test's spectrometer is reset.
    const AtScopeEnd restore([] {
        Light().Release();
        testing::CloseGraphWindows();
    });
    WaitWhileTheDeviceHolds(view, kCmdStoreReference, 2000);
    ASSERT_TRUE(testing::PumpUntil([&] { return view.WaitProgressWindow() != nullptr; }));
    const wxWeakRef<wxWindow> progress(view.WaitProgressWindow());
    CChildFrame* window = testing::Frame().Area().ActiveChild();
    ASSERT_NE(window, nullptr);
    wxButton* closeBox = nullptr;
    for (wxWindow* caption : window->GetChildren()) {
        for (wxWindow* control : caption->GetChildren()) {
            if (auto* button = dynamic_cast<wxButton*>(control)) closeBox = button;
        }
    }
    ASSERT_NE(closeBox, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, closeBox->GetId());
    click.SetEventObject(closeBox);
    closeBox->GetEventHandler()->ProcessEvent(click);
    // No message: a dialog that opened would fail the test.
    ASSERT_TRUE(testing::PumpUntil([] { return testing::Frame().Area().GetChildren().empty(); }));
    EXPECT_FALSE(progress) << "the progress window went with its wait";
    EXPECT_FALSE(wxIsBusy());
    Light().Release();
    PumpSpectra(2);
    EXPECT_EQ(store().referencePresent, 0);
}

// Escape anywhere in the main window gives up a graph window's wait for a spectrum and says what
// was not done: a moment into the wait, and beside its progress window once the person went back
// to the main window, in the graph of the window that waits or in another graph window.
TEST_F(ViewTest, EscapeInTheMainWindowGivesTheWaitUpAndSaysSo) {
    CSorvantaView& other = testing::FreshWindow();
    testing::StartedApp().OnNewGraph();
    CSorvantaView& view = testing::ActiveView();
    PumpSpectra(2);
    // The windows go with the times typed into them, before the next test's spectrometer is reset.
    const AtScopeEnd restore([] {
        Light().Release();
        testing::CloseGraphWindows();
    });
    const struct {
        const char* where;
        bool besideProgress;  // the progress window shows, and the focus went back to the main window
        wxWindow* focus;
    } cases[] = {
        {"in the graph, a moment into the wait", false, view.Form().Control(kIdcGraphHost)},
        {"in the graph, beside the progress window", true, view.Form().Control(kIdcGraphHost)},
        {"in a field of the other graph window, beside the progress window", true,
         other.Form().Control(kIdcAverageEdit)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        Light().Hold();
        ASSERT_TRUE(testing::PumpUntil([] { return Light().Holding(); }));
        // A new time typed, committed as the focus leaves its field or by the tool, which then
        // waits for a spectrum taken with it.
        testing::TypeKeys(view, kIdcIntegrationEdit, std::to_string(Node().IntegrationTime() / 1000 + 50));
        if (!c.besideProgress) {
            c.focus->SetFocus();
            ASSERT_TRUE(testing::PumpUntil([&] { return wxWindow::FindFocus() == c.focus; }));
        }
        RunCommand(kCmdStoreDark);
        ASSERT_TRUE(view.WaitsForSpectrum());
        if (c.besideProgress) {
            ASSERT_TRUE(testing::PumpUntil([&] { return view.WaitProgressWindow() != nullptr; }));
            c.focus->SetFocus();
            ASSERT_TRUE(testing::PumpUntil([&] { return wxWindow::FindFocus() == c.focus; }));
        } else {
            EXPECT_EQ(view.WaitProgressWindow(), nullptr);
        }
        GiveUpTheDarksWait(view, [&view] {
            PressEscape(*wxWindow::FindFocus());
            EXPECT_FALSE(view.WaitsForSpectrum()) << "Escape did not give the wait up";
        });
    }
}

// Cancel in the progress window gives its wait up at once, though the window goes only a turn
// later: a spectrum taken with the new time that is drawn in the same turn runs none of the wait's
// commands (the dark stays unstored, the message says so), Escape after it finds no wait to give up,
// and a wait begun in that turn, after the one given up, goes on.
TEST_F(ViewTest, CancelGivesItsWaitUpAtOnceAndALaterWaitGoesOn) {
    CSorvantaView& view = testing::FreshWindow();
    // The window goes with the time typed into it, before the next test's spectrometer is reset.
    const AtScopeEnd restore([] {
        Light().Release();
        testing::CloseGraphWindows();
    });
    const std::string darkGivenUp = std::string(kTextSpectrumWaitCancelled) + "\n" + kTextDarkNotStored;
    const struct {
        const char* what;
        // Follows the Cancel in its turn.
        std::function<void()> then;
    } ways[] = {
        {"its spectrum came",
         [] {
             // Taken with the new time and drawn, as at the main window's event of a spectrum.
             Light().Release();
             std::vector<double> buffer(TestLight::kPixels);
             for (int i = 0; i < 10 && Node().StoredSpectra() <= Node().SpectraBeforeCurrentSettings(); ++i) {
                 int count = TestLight::kPixels;
                 Node().WaitForNextSpectrum(buffer.data(), count);
             }
             Light().Hold();  // the later wait's spectrum does not come before the Cancel is handled
             wxThreadEvent spectrum(EVT_NEW_SPECTRUM);
             testing::Frame().ProcessWindowEvent(spectrum);
         }},
        {"Escape in the main window", [] { PressEscape(testing::Frame()); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        ModalScript script({testing::ExpectMessage(darkGivenUp)});
        WaitWhileTheDeviceHolds(view, kCmdStoreDark, 50);
        ASSERT_TRUE(testing::PumpUntil([&] { return view.WaitProgressWindow() != nullptr; }));
        Click(*view.WaitProgressWindow(), wxID_CANCEL);
        EXPECT_FALSE(view.WaitsForSpectrum()) << "the Cancel gave its wait up at once";
        way.then();
        // The later wait, begun in the same turn: a new time typed, then a tool, while the device
        // holds its read.
        wxWindow* integration = view.Form().Control(kIdcIntegrationEdit);
        integration->SetFocus();
        Type(view, kIdcIntegrationEdit, std::to_string(Node().IntegrationTime() / 1000 + 50));
        RunCommand(kCmdStoreReference);
        ASSERT_TRUE(view.WaitsForSpectrum());
        // The turn that closes the progress window and says what was not done, and a later one.
        bool handled = false;
        view.CallAfter([&handled] { handled = true; });
        ASSERT_TRUE(testing::PumpUntil([&handled] { return handled; }));
        testing::Pump();
        EXPECT_EQ(script.titles.size(), 1u) << "the wait given up says so once";
        EXPECT_TRUE(view.WaitsForSpectrum()) << "the Cancel gave up the later wait";
        Light().Release();
        ASSERT_TRUE(testing::PumpUntil([&] { return !view.WaitsForSpectrum(); }));
        EXPECT_EQ(store().darkPresent, 0) << "the wait given up stored its spectrum";
        EXPECT_EQ(store().referencePresent, 1) << "the later wait's command ran";
        store().darkPresent = store().referencePresent = 0;
    }
}

// The device does not answer: the wait lasts as long as the spectrum in flight and two with the
// typed time can take, and a margin, then ends and says why.
TEST_F(ViewTest, AWaitLongerThanItsSpectrumNeedsEndsWithAMessageThatSaysWhy) {
    CSorvantaView& view = testing::FreshWindow();
    // The window goes with the time typed into it, before the next test's spectrometer is reset.
    const AtScopeEnd restore([] {
        Light().Release();
        testing::CloseGraphWindows();
    });
    std::string said;
    ModalScript script({Answer(wxID_OK, [&said](wxDialog& d) {
        if (auto* message = dynamic_cast<wxMessageDialog*>(&d)) said = message->GetMessage().utf8_string();
    })});
    const int typedMs = WaitWhileTheDeviceHolds(view, kCmdStoreReference, 50);
    const auto asked = std::chrono::steady_clock::now();
    // Some 3.5 s.
    ASSERT_TRUE(testing::PumpUntil([&] { return !view.WaitsForSpectrum(); }));
    EXPECT_GE(std::chrono::steady_clock::now() - asked,
              std::chrono::milliseconds(2 * typedMs) + SpectrumCommandQueue::kMargin);
    const std::string ms = std::to_string(typedMs) + " ms";
    EXPECT_EQ(said.rfind("No spectrum taken with the settings shown arrived within ", 0), 0u) << said;
    EXPECT_NE(said.find(" s, although one takes " + ms + " (integration time " + ms +
                        " x 1 scan to average). The spectrometer does not answer.\n"
                        "The reference spectrum was not stored."),
              std::string::npos)
        << said;
    EXPECT_EQ(store().referencePresent, 0);
    EXPECT_EQ(view.WaitProgressWindow(), nullptr);
    EXPECT_FALSE(wxIsBusy());
}

// Nothing newer can come for a file's curve, nor from a device that stopped: a tool that takes the
// spectrum uses what the window shows at once, whatever time was typed.
TEST_F(ViewTest, WhatNoRunningDeviceFeedsIsUsedAtOnce) {
    testing::FreshWindow();
    // The windows go with the times typed into them, before the next test's spectrometer is reset.
    const AtScopeEnd restore([] {
        testing::CloseGraphWindows();
        Light().available = true;
        Node().OpenSpectrometers();
    });
    testing::TestFolder folder;
    const double x[] = {400.0, 401.0, 402.0}, y[] = {1.0, 2.0, 3.0};
    ASSERT_EQ(
        WriteSpectrumFile(folder / "three.spec", BuildSpectrumFileHeader("S1", "Wavelength\tCounts"), x, y, 3, '\t'),
        FileStatus::Ok);
    const struct {
        const char* what;
        std::function<CSorvantaView&()> window;
        const char* copiedLine;
    } cases[] = {
        {"a file's curve beside a running device",
         [&folder]() -> CSorvantaView& {
             EXPECT_TRUE(testing::StartedApp().OpenSpectrumFile((folder / "three.spec").u8string(), true));
             return testing::ActiveView();
         },
         "  401.00\t    2.00\n"},
        {"a device that stopped",
         []() -> CSorvantaView& {
             CSorvantaView& view = testing::FreshWindow();
             ApplyIntegrationTime(Node(), 100);
             PumpSpectra(2);
             Light().available = false;
             EXPECT_TRUE(testing::PumpUntil([] { return !Node().AcquisitionRunning(); }));
             return view;
         },
         "  500.00\t30500.00\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSorvantaView& view = c.window();
        auto* integration = dynamic_cast<wxTextCtrl*>(view.Form().Control(kIdcIntegrationEdit));
        integration->SetFocus();
        ASSERT_TRUE(testing::PumpUntil([&] { return wxWindow::FindFocus() == integration; }));
        integration->SetValue(std::to_string(Node().IntegrationTime() / 1000 + 50));
        RunCommand(kCmdCopyData);
        EXPECT_FALSE(view.WaitsForSpectrum());
        ASSERT_TRUE(testing::FinishBackgroundWork());
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTextDataObject text;
        wxTheClipboard->GetData(text);
        wxTheClipboard->Close();
        EXPECT_NE(text.GetText().utf8_string().find(c.copiedLine), std::string::npos) << text.GetText();
    }
}

TEST_F(ViewTest, AbsorbanceAndTransmissionOfASampleAgainstDarkAndReference) {
    CSorvantaView& view = testing::FreshWindow();
    // No reference yet: the wizard runs first, preset to 5 scans and a boxcar of 5.
    ModalScript script(testing::MeasurementWizardSteps("5", "5"));
    RunCommand(kCmdAddOverlay);
    RunCommand(kCmdVisibleBand);
    PumpSpectra(2);
    ASSERT_EQ(view.Graph().Curves().size(), 4u) << "the snapshot drawn as an overlay";
    RunCommand(kCmdAbsorbanceMode);
    ASSERT_EQ(view.HandlerModeType(), kAbsorbanceMode);
    EXPECT_EQ(view.Graph().YTo(), 3.0);
    EXPECT_EQ(view.Graph().Curves().size(), 3u) << "the intensity snapshot went with its handler";
    EXPECT_EQ(view.Graph().ElementAt(0)->PointAt(100).fill, 0) << "and so did its band";

    SetSampleTransmission(0.5);
    std::vector<double> absorbance = CurrentValues(view);
    ASSERT_EQ(absorbance.size(), static_cast<std::size_t>(TestLight::kPixels));
    for (int p : {0, 50, 100, 199}) EXPECT_NEAR(absorbance[p], -std::log10(0.5), 1e-9) << p;
    EXPECT_EQ(view.Graph().yAxisTitle, "Absorbance");

    RunCommand(kCmdTransmissionMode);  // a reference is stored: no wizard
    ASSERT_EQ(view.HandlerModeType(), kTransmissionMode);
    PumpSpectra(2);
    for (double t : CurrentValues(view)) EXPECT_NEAR(t, 50.0, 1e-9);
    EXPECT_EQ(view.Graph().YTo(), 100.0);
    EXPECT_EQ(view.Graph().yAxisTitle, "Transmission (%)");

    // Full scale and fit to data.
    RunCommand(kCmdFullScale);
    EXPECT_EQ(view.Graph().YTo(), 105.0);
    RunCommand(kCmdFitToData);
    EXPECT_NEAR(view.Graph().YTo(), 55.0, 1e-9);
    EXPECT_NEAR(view.Graph().YFrom(), 50.0, 1e-9);
}

TEST_F(ViewTest, CurvesAreCopiedSavedAndOpenedAgain) {
    CSorvantaView& view = testing::FreshWindow();
    StoreDarkAndReference(view);
    RunCommand(kCmdTransmissionMode);
    SetSampleTransmission(0.25);

#ifdef __WXGTK__
    // The clipboard is another program's, whose copy the program's own replaces.
    ASSERT_EQ(std::system("printf 'another copy' | xclip -i -selection clipboard"), 0);
    // xclip's own process takes the clipboard once its request reaches the X server, which on a
    // busy machine may be after the program's copy below, whose text it would then replace.
    const auto taken = std::chrono::steady_clock::now() + std::chrono::seconds(testing::kEventDeadlineSeconds);
    while (std::system("test \"$(timeout 10 xclip -o -selection clipboard)\" = 'another copy'") != 0) {
        ASSERT_LT(std::chrono::steady_clock::now(), taken) << "xclip never held the clipboard";
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
#endif
    RunCommand(kCmdCopyData);
    ASSERT_TRUE(testing::FinishBackgroundWork());
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject text;
    ASSERT_TRUE(wxTheClipboard->GetData(text));
    wxTheClipboard->Close();
    const std::string copied = text.GetText().utf8_string();
    EXPECT_EQ(copied.substr(0, 10), "\xCE\xBB/nm\tT/%\n");
    EXPECT_NE(copied.find("  500.00\t   25.00\n"), std::string::npos);

    const testing::TestFolder saved;
    const std::filesystem::path& folder = saved.path();
    std::vector<std::pair<std::string, int>> answers = {{(folder / "DATA.CSV").u8string(), 2},
                                                         {(folder / "run1").u8string(), 1},
                                                         {(folder / "missing" / "x").u8string(), 1}};
    auto& ask = testing::StartedApp().askSavePath;
    const auto dialog = ask;
    ask = [&answers](wxWindow*, std::string& path, int& filter) {
        if (answers.empty()) return false;
        std::tie(path, filter) = answers.front();
        answers.erase(answers.begin());
        return true;
    };
    RunCommand(kCmdSaveSpectrum);
    RunCommand(kCmdSaveSpectrum);
    {
        ModalScript script({testing::ExpectMessage(
            "Error: Failed to save the spectrum file.\nReason: the file could not be created.")});
        RunCommand(kCmdSaveSpectrum);  // into a folder that does not exist
        ASSERT_TRUE(testing::FinishBackgroundWork());
    }
    RunCommand(kCmdSaveSpectrum);  // cancelled: nothing is written
    ask = dialog;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
    std::string first;
    std::getline(std::ifstream(folder / "DATA.CSV"), first);  // closed again: Windows removes no open file
    EXPECT_EQ(first, "  400.00,   25.00") << "comma-separated rows without a header";
    std::vector<double> x, y;
    ASSERT_EQ(ReadSpectrumFile(folder / "run1.spec", x, y), FileStatus::Ok);
    ASSERT_EQ(y.size(), static_cast<std::size_t>(TestLight::kPixels));
    EXPECT_EQ(y[10], 25.0);
    EXPECT_EQ(x[10], 410.0);

    // Opened again in a window of its own: the file's curve, with no spectrometer needed.
    ASSERT_TRUE(testing::StartedApp().OpenSpectrumFile((folder / "run1.spec").u8string(), true));
    CSorvantaView& files = testing::ActiveView();
    ASSERT_NE(&files, &view);
    const CGraphElement* curve = files.Graph().ElementAt(0);
    ASSERT_EQ(curve->PointCount(), static_cast<std::size_t>(TestLight::kPixels));
    EXPECT_EQ(curve->PointAt(10).y, 25.0);
    EXPECT_EQ(files.Graph().Curves().size(), 4u) << "and as its first overlay, in red";
}

// The turns of the event loop that handled an event of their own while the busy cursor showed,
// until it went (within a minute).
int TurnsWhileBusy() {
    auto turns = std::make_shared<int>(0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (wxIsBusy() && std::chrono::steady_clock::now() < end) {
        wxTheApp->CallAfter([turns] {
            if (wxIsBusy()) ++*turns;
        });
        testing::Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return *turns;
}

#ifdef __WXGTK__
// What another program pastes from the clipboard under this target, read while this thread, the
// windows', waits for it and turns no event loop.
std::string PastedByAnotherProgram(const std::string& target) {
    std::string text;
    FILE* paste = popen(("timeout 10 xclip -o -selection clipboard -t '" + target + "'").c_str(), "r");
    if (paste == nullptr) return text;
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, paste)) > 0;) text.append(buffer, n);
    pclose(paste);
    return text;
}
#endif

// Copying and saving a file's curve of half a million points take long, and the window goes on
// answering meanwhile. Under X another program's paste of the copy is served while the windows'
// thread turns no event loop at all: a text of 9 MB in pieces, under either name of UTF-8 text,
// also once the curve's window is closed.
TEST_F(ViewTest, ALargeCurveIsCopiedAndSavedWhileTheWindowAnswers) {
    constexpr int kPoints = 1 << 19;
    SpectrumRecord file;
    file.count = kPoints;
    for (int i = 0; i < kPoints; ++i) {
        file.wavelengths.push_back(200.0 + i / 1024.0);
        file.frequencies.push_back(300000.0 / file.wavelengths.back());
        file.values.push_back(i % 4001 - 1000.5);
    }
    const std::string copy = ClipboardText(file.wavelengths.data(), file.values.data(), kPoints, kIntensityMode);
    testing::CloseGraphWindows();
    std::unique_ptr<CSpectrumHandler> handler = testing::StartedApp().Handlers().MakeFileViewer();
    handler->TakeOverlay(std::move(file));
    testing::StartedApp().MakeGraphWindowInSteps(std::move(handler));
    ASSERT_TRUE(testing::PumpUntil([] { return testing::Frame().Area().Children().size() == 1; }));

    RunCommand(kCmdCopyData);
    EXPECT_GE(TurnsWhileBusy(), 3) << "the window answers while the text is made";
#ifdef __WXGTK__
    const std::string targets = PastedByAnotherProgram("TARGETS");
    ASSERT_FALSE(targets.empty()) << "another program's paste got nothing";
    for (const char* target : {"UTF8_STRING\n", "text/plain;charset=utf-8\n", "TARGETS\n"}) {
        EXPECT_NE(targets.find(target), std::string::npos) << target << " among:\n" << targets;
    }
    std::string pasted = PastedByAnotherProgram("UTF8_STRING");
    EXPECT_EQ(pasted.size(), copy.size());
    EXPECT_TRUE(pasted == copy) << "the text pasted differs";
#endif

    testing::TestFolder folder;
    auto& ask = testing::StartedApp().askSavePath;
    const auto dialog = ask;
    ask = [&folder](wxWindow*, std::string& path, int& filter) {
        path = (folder / "large").u8string();
        filter = 1;
        return true;
    };
    RunCommand(kCmdSaveSpectrum);
    ask = dialog;
    EXPECT_GE(TurnsWhileBusy(), 3) << "the window answers while the file is written";
    std::vector<double> x, y;
    EXPECT_EQ(ReadSpectrumFile(folder / "large.spec", x, y), FileStatus::Ok);
    EXPECT_EQ(y.size(), static_cast<std::size_t>(kPoints));

#ifdef __WXGTK__
    testing::CloseGraphWindows();
    pasted = PastedByAnotherProgram("text/plain;charset=utf-8");
    EXPECT_EQ(pasted.size(), copy.size());
    EXPECT_TRUE(pasted == copy) << "the text pasted once its window closed differs";
#endif
}

// A copy and a save whose bytes cannot get their memory say so, and leave the clipboard and the
// file as they were; with the memory to be had, the same copy and save are done.
TEST_F(ViewTest, ACopyAndASaveThatCannotGetTheirMemorySaySoAndChangeNothing) {
    constexpr int kPoints = 1 << 16;  // some 1.2 MB of text
    SpectrumRecord file;
    file.count = kPoints;
    for (int i = 0; i < kPoints; ++i) {
        file.wavelengths.push_back(200.0 + i / 64.0);
        file.frequencies.push_back(300000.0 / file.wavelengths.back());
        file.values.push_back(i % 1000);
    }
    testing::CloseGraphWindows();
    std::unique_ptr<CSpectrumHandler> handler = testing::StartedApp().Handlers().MakeFileViewer();
    handler->TakeOverlay(std::move(file));
    testing::StartedApp().MakeGraphWindowInSteps(std::move(handler));
    ASSERT_TRUE(testing::PumpUntil([] { return testing::Frame().Area().Children().size() == 1; }));
    auto clipboardText = [] {
        wxTextDataObject text;
        if (!wxTheClipboard->Open()) return std::string("<no clipboard>");
        wxTheClipboard->GetData(text);
        wxTheClipboard->Close();
        return text.GetText().utf8_string();
    };
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject("another copy"));
    wxTheClipboard->Close();
    testing::TestFolder folder;
    const std::string kept = "  400.00,    1.00\n";
    folder.Write("kept.csv", kept);
    auto& ask = testing::StartedApp().askSavePath;
    const auto dialog = ask;
    ask = [&folder](wxWindow*, std::string& path, int& filter) {
        path = (folder / "kept").u8string();
        filter = 2;
        return true;
    };
    const auto replace = Answer(wxID_YES);

    {
        testing::LargeAllocationsFailElsewhere noMemory(256 << 10);
        {
            ModalScript script({testing::ExpectMessage(
                "Error: Failed to copy the spectrum to the clipboard.\nReason: there is not enough memory.")});
            RunCommand(kCmdCopyData);
            ASSERT_TRUE(testing::FinishBackgroundWork());
        }
        {
            ModalScript script({replace, testing::ExpectMessage(
                "Error: Failed to save the spectrum file.\nReason: there is not enough memory.")});
            RunCommand(kCmdSaveSpectrum);
            ASSERT_TRUE(testing::FinishBackgroundWork());
        }
        EXPECT_GE(noMemory.Failed(), 2);
    }
    EXPECT_EQ(clipboardText(), "another copy");
    EXPECT_EQ(folder.Read("kept.csv"), kept);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"kept.csv"});

    RunCommand(kCmdCopyData);
    {
        ModalScript script({replace});
        RunCommand(kCmdSaveSpectrum);
    }
    ASSERT_TRUE(testing::FinishBackgroundWork());
    ask = dialog;
    EXPECT_EQ(clipboardText().substr(0, 26), "\xCE\xBB/nm\tI\n  200.00\t    0.00\n");
    EXPECT_EQ(folder.Read("kept.csv").substr(0, 18), "  200.00,    0.00\n");
}

// Saving under the CSV filter a name typed without its extension writes that name with ".csv":
// when that file exists the program asks first. No shows the save dialog again, where the person
// was, and keeps the file; Yes replaces it. A name whose file does not exist is written without a
// question.
TEST_F(ViewTest, SavingAsksBeforeItReplacesTheFileItWrites) {
    testing::FreshWindow();
    PumpSpectra(1);
    testing::TestFolder folder;
    const std::string kept = "  400.00,    1.00\n";
    folder.Write("run1.csv", kept);
    const std::string typed = (folder / "run1").u8string();
    std::vector<std::pair<std::string, int>> answers;
    int dialogs = 0;
    auto& ask = testing::StartedApp().askSavePath;
    const auto dialog = ask;
    ask = [&](wxWindow* parent, std::string& path, int& filter) {
        ++dialogs;
        if (answers.empty()) return dialog(parent, path, filter);  // the program's own dialog
        std::tie(path, filter) = answers.front();
        answers.erase(answers.begin());
        return true;
    };
    auto question = [](int code) {
        return Answer(code, [](wxDialog& d) {
            auto* message = dynamic_cast<wxMessageDialog*>(&d);
            ASSERT_NE(message, nullptr) << d.GetTitle();
            EXPECT_EQ(message->GetMessage().utf8_string(), "run1.csv already exists.\nDo you want to replace it?");
        });
    };

    // The dialog again opens in the folder of the name given before, with that name and filter.
    const auto reopened = Answer(wxID_CANCEL, [&](wxDialog& d) {
        auto* files = dynamic_cast<wxFileDialog*>(&d);
        ASSERT_NE(files, nullptr) << d.GetTitle();
        EXPECT_EQ(files->GetDirectory().utf8_string(), folder.path().u8string());
        EXPECT_EQ(files->GetFilename().utf8_string(), "run1");
        EXPECT_EQ(files->GetFilterIndex(), 1) << "the CSV filter";
    });
    answers = {{typed, 2}};
    {
        ModalScript script({question(wxID_NO), reopened});
        RunCommand(kCmdSaveSpectrum);  // No, then the dialog again, cancelled there
    }
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(folder.Read("run1.csv"), kept);

    answers = {{typed, 2}};
    {
        ModalScript script({question(wxID_YES)});
        RunCommand(kCmdSaveSpectrum);
    }
    ASSERT_TRUE(testing::FinishBackgroundWork());
    EXPECT_NE(folder.Read("run1.csv"), kept) << "replaced";
    EXPECT_EQ(folder.Read("run1.csv").substr(0, 9), "  400.00,");

    answers = {{typed, 1}};
    RunCommand(kCmdSaveSpectrum);  // run1.spec is new: no question (an unexpected dialog fails)
    ASSERT_TRUE(testing::FinishBackgroundWork());
    EXPECT_TRUE(std::filesystem::exists(folder / "run1.spec"));
    ask = dialog;
}

TEST_F(ViewTest, ClicksSetTheCursorAndEscapeClearsIt) {
    CSorvantaView& view = testing::FreshWindow();
    testing::Pump();
    const PixelRect plot = view.Graph().PlotRect();
    ASSERT_GT(plot.Width(), 0);
    view.OnGraphClick((plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2);
    const std::string caption = ControlText(view, kIdcCoordinates);
    EXPECT_EQ(caption.front(), '(');
    EXPECT_NE(caption.find(", "), std::string::npos);
    EXPECT_EQ(view.Graph().FindElement(1)->PointCount(), 2u);
    view.OnGraphClick(plot.left - 5, plot.top);
    EXPECT_EQ(ControlText(view, kIdcCoordinates), caption) << "outside the plot nothing happens";

    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    view.GetEventHandler()->ProcessEvent(escape);
    EXPECT_EQ(ControlText(view, kIdcCoordinates), "");
    EXPECT_TRUE(view.Graph().FindElement(1)->PointCount() == 0);
    EXPECT_TRUE(view.Graph().FindElement(2)->PointCount() == 0);
}

TEST_F(ViewTest, DisplayRangeReferenceLinesAndTheVisibleBand) {
    CSorvantaView& view = testing::FreshWindow();
    {
        ModalScript script({Drive([](wxDialog& d) {
                                Type(d, 1033, "450");
                                Type(d, 1034, "550");
                                Click(d, wxID_OK);
                            }),
                            Drive([](wxDialog& d) {
                                auto& dialog = dynamic_cast<CDlgReferenceLine&>(d);
                                wxListCtrl& library = dialog.List(ReferenceLineLists::kLibraryList);
                                for (long i = 0; i < library.GetItemCount(); ++i) {
                                    if (library.GetItemText(i, 0) != "Hg") continue;
                                    library.CheckItem(i, true);
                                    wxListEvent event(wxEVT_LIST_ITEM_CHECKED, library.GetId());
                                    event.m_itemIndex = i;
                                    library.GetEventHandler()->ProcessEvent(event);
                                }
                                Click(d, CDlgReferenceLine::kAddId);
                                Click(d, wxID_CANCEL);
                            })});
        RunCommand(kCmdDisplayRange);
        EXPECT_EQ(view.Graph().XFrom(), 450.0);
        EXPECT_EQ(view.Graph().XTo(), 550.0);
        RunCommand(kCmdReferenceLines);
    }
    ASSERT_EQ(view.GetDocument().Handler()->ReferenceElements().size(), 1u);
    EXPECT_EQ(view.GetDocument().Handler()->ReferenceElements()[0].firstText, "Mercury");
    PumpSpectra(2);
    EXPECT_EQ(view.Graph().Curves().size(), 4u) << "the element's lines became a curve";

    RunCommand(kCmdVisibleBand);
    const CGraphElement* spectrum = view.Graph().ElementAt(0);
    EXPECT_NE(spectrum->PointAt(100).colour, kNoColour);
    EXPECT_EQ(spectrum->PointAt(100).fill, 1);
    RunCommand(kCmdVisibleBand);
    EXPECT_EQ(view.Graph().ElementAt(0)->PointAt(100).fill, 0);
}

TEST_F(ViewTest, EnablingFollowsTheWindowsHandlerAndTheScanDialogsStoreInRange) {
    testing::FreshWindow();
    EXPECT_TRUE(testing::CommandEnabled(kCmdReferenceLines));
    EXPECT_TRUE(testing::CommandEnabled(kCmdSaveSpectrum));
    EXPECT_TRUE(testing::CommandEnabled(kCmdPrint));
    {
        ModalScript script({Drive([](wxDialog& d) {
                                Type(d, 1029, "150");
                                Type(d, 1030, "20");
                                Click(d, wxID_OK);
                            }),
                            testing::ExpectMessage(kBoxcarWidthRangeMessage)});
        RunCommand(kCmdBoxcarDialog);
    }
    EXPECT_EQ(Node().BoxcarWidth(), 0) << "a width above 100 is not stored, and the person is told";
    EXPECT_EQ(Node().ScansToAverage(), 20);
    EXPECT_EQ(Light().scans, 20);
    ModalScript script({Drive([](wxDialog& d) {
                            Type(d, 1030, "1001");
                            Click(d, wxID_OK);
                        }),
                        testing::ExpectMessage(kScansToAverageRangeMessage)});
    RunCommand(kCmdAverageDialog);
    EXPECT_EQ(Node().ScansToAverage(), 20);
}

// The integration-time dialog takes any integer; the command stores only what the device takes
// and says so otherwise, so the window never shows a time that is not in effect.
TEST_F(ViewTest, TheIntegrationTimeCommandRefusesTimesBeyondTheDeviceLimits) {
    CSorvantaView& view = testing::FreshWindow();
    for (const char* typed : {"99999", "-5"}) {
        ModalScript script({Drive([typed](wxDialog& d) {
                                Type(d, CDlgIntTime::kEditId, typed);
                                Click(d, wxID_OK);
                            }),
                            testing::ExpectMessage("The integration time must lie between 3 and 10000 ms.")});
        RunCommand(kCmdIntegrationTimeDialog);
        EXPECT_EQ(Node().IntegrationTime(), 100000) << typed;
        EXPECT_EQ(Light().integrationUs, 100000) << typed;
        EXPECT_EQ(ControlText(view, kIdcIntegrationEdit), "100") << typed;
    }
    ModalScript script({Drive([](wxDialog& d) {
        Type(d, CDlgIntTime::kEditId, "250");
        Click(d, wxID_OK);
    })});
    RunCommand(kCmdIntegrationTimeDialog);
    EXPECT_EQ(Light().integrationUs, 250000);
    EXPECT_EQ(ControlText(view, kIdcIntegrationEdit), "250");
}

// The page that a printer at the screen's resolution gets for a window's print picture.
wxImage PrintedPage(const wxBitmap& picture, const wxSize& page) {
    ViewPrintout printout(picture);
    wxBitmap sheet(page.x, page.y, 24);
    wxMemoryDC dc(sheet);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    printout.SetDC(&dc);
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(96, 96);
    printout.SetPageSizePixels(page.x, page.y);
    EXPECT_TRUE(printout.OnPrintPage(1));
    dc.SelectObject(wxNullBitmap);
    return sheet.ConvertToImage();
}

TEST_F(ViewTest, PrintingDrawsThePictureOfTheWindowOnThePage) {
    CSorvantaView& view = testing::FreshWindow();
    testing::Pump();
    view.CapturePrintImage();
    const wxBitmap& image = view.PrintImage();
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetSize(), view.GetClientSize());
    const wxImage picture = image.ConvertToImage();
    const PixelRect plot = view.Graph().PlotRect();
    const wxPoint inPlot = view.Form().Control(kIdcGraphHost)->GetPosition() + wxPoint(plot.left + 3, plot.top + 3);
    EXPECT_EQ(picture.GetRed(inPlot.x, inPlot.y), 236) << "the graph's ground";
    EXPECT_EQ(picture.GetGreen(inPlot.x, inPlot.y), 233);

    // On a page of twice the picture's width at the screen's resolution: it is drawn at twice its size.
    const wxSize page(image.GetWidth() * 2, image.GetHeight() * 3);
    const wxImage printed = PrintedPage(image, page);
    EXPECT_EQ(printed.GetRed(2 * inPlot.x + 2, 2 * inPlot.y + 2), 236);
    EXPECT_EQ(printed.GetRed(page.x - 3, page.y - 3), 255) << "below the picture the page stays white";

    // The preview shows the page in a frame of its own where a printer lays the page out;
    // without a printer (Windows without one installed) the user is told, and no frame opens.
    // Landscape A4 stays the session's setting either way.
    const bool printer = wxPrintPreview(new ViewPrintout(image)).IsOk();
    {
        ModalScript script(printer ? std::deque<testing::ModalStep>{}
                                   : std::deque<testing::ModalStep>{testing::ExpectMessage(kTextNoPrinterForPreview)});
        RunCommand(kCmdPrintPreview);
    }
    wxWindow* preview = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        if (window->GetLabel() == "Print Preview") preview = window;
    }
    EXPECT_EQ(preview != nullptr, printer) << (printer ? "a printer: the preview shows" : "no printer: no preview");
    EXPECT_EQ(testing::StartedApp().PrintSettings().GetPrintData().GetOrientation(), wxLANDSCAPE);
    EXPECT_EQ(testing::StartedApp().PrintSettings().GetPrintData().GetPaperId(), wxPAPER_A4);
    if (preview) preview->Close(true);
    testing::Pump();
}

// A print right after a change of the range, with a hundred overlays: drawn anew at the new range,
// they take a paint past its budget, and the paints after it draw the rest a moment apart. The
// picture that is printed is painted whole first: the page shows every overlay.
TEST_F(ViewTest, APrintRightAfterARangeChangeShowsEveryOverlayOnThePage) {
    constexpr int kOverlays = 100;
    // Level lines, overlay i at i + 1, in the overlays' colours in turn.
    std::unique_ptr<CSpectrumHandler> handler = testing::StartedApp().Handlers().MakeFileViewer();
    for (int i = 0; i < kOverlays; ++i) {
        SpectrumRecord line;
        for (double nm = 400.0; nm <= 600.0; nm += 0.25) {
            line.wavelengths.push_back(nm);
            line.frequencies.push_back(300000.0 / nm);
            line.values.push_back(i + 1.0);
        }
        line.count = static_cast<int>(line.values.size());
        handler->TakeOverlay(std::move(line));
    }
    testing::CloseGraphWindows();
    const AtScopeEnd closed([] { testing::CloseGraphWindows(); });
    testing::StartedApp().MakeGraphWindowInSteps(std::move(handler));
    ASSERT_TRUE(testing::PumpUntil([] {
        return CChildFrame::OpenCount() == 1 && testing::Frame().ActiveView() != nullptr &&
               testing::ActiveView().Graph().Curves().size() == 3u + kOverlays;
    }));
    CSorvantaView& view = testing::ActiveView();
    auto* graphWindow = dynamic_cast<GraphWindow*>(view.Form().Control(kIdcGraphHost));
    ASSERT_NE(graphWindow, nullptr);
    ASSERT_TRUE(testing::PumpUntil([&] { return graphWindow->ShownWhole(); }));
    // From here each paint draws one overlay drawn anew, as on a machine where a hundred take a
    // paint far past its budget: on any machine the screen then lacks overlays after the paint
    // that follows the range change.
    graphWindow->SetKeptCurvesBudget(std::chrono::milliseconds(0));

    {
        ModalScript script({Drive([](wxDialog& d) {
                                Type(d, CDlgZoomWavelength::kXFromId, "450");
                                Type(d, CDlgZoomWavelength::kXToId, "550");
                                Type(d, CDlgZoomWavelength::kYFromId, "0");
                                Type(d, CDlgZoomWavelength::kYToId, std::to_string(kOverlays + 1));
                                Click(d, wxID_OK);
                            }),
                            Answer(wxID_CANCEL)});  // the print dialog, once the picture is taken
        RunCommand(kCmdDisplayRange);
        ASSERT_EQ(view.Graph().XFrom(), 450.0);
        graphWindow->Update();
        ASSERT_FALSE(graphWindow->ShownWhole()) << "the paint after the range change drew every overlay";
        RunCommand(kCmdPrint);
    }
    const wxBitmap& picture = view.PrintImage();
    ASSERT_TRUE(picture.IsOk());
    const wxImage page = PrintedPage(picture, picture.GetSize());
    const wxPoint host = view.Form().Control(kIdcGraphHost)->GetPosition();
    // Each overlay in its colour where it crosses five columns of the plot (or a pixel above or below).
    std::vector<int> missing;
    for (int i = 0; i < kOverlays; ++i) {
        const auto colour = static_cast<unsigned>(kOverlayColours[i % 3]);
        const auto inColour = [&](int x, int y) {
            return page.GetRed(x, y) == (colour & 0xFF) && page.GetGreen(x, y) == ((colour >> 8) & 0xFF) &&
                   page.GetBlue(x, y) == ((colour >> 16) & 0xFF);
        };
        bool shown = true;
        for (double nm : {455.0, 475.0, 500.0, 525.0, 545.0}) {
            const PixelPoint at = view.Graph().ValueToPixel(nm, i + 1.0);
            const int x = host.x + at.x, y = host.y + at.y;
            shown = shown && (inColour(x, y - 1) || inColour(x, y) || inColour(x, y + 1));
        }
        if (!shown) missing.push_back(i);
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " of the " << kOverlays
                                 << " overlays lack on the page: " << ::testing::PrintToString(missing);
}

TEST_F(ViewTest, TheBeerLambertLawOpensAConcentrationWindow) {
    CSorvantaView& view = testing::FreshWindow();
    StoreDarkAndReference(view);
    RunCommand(kCmdAbsorbanceMode);
    ModalScript script({
        Drive([](wxDialog& d) { Click(d, kWizardNext); }),  // the Beer-Lambert law
        Drive([](wxDialog& d) {
            EXPECT_EQ(d.GetTitle(), "Beer-Lambert Law");
            EXPECT_EQ(FieldOf(d, CDlgBeerPara::kWavelengthId), "380");
            Type(d, CDlgBeerPara::kCoefficientId, "0.000009");
            Type(d, CDlgBeerPara::kPathId, "1");
            Type(d, CDlgBeerPara::kWavelengthId, "500");
            Type(d, CDlgBeerPara::kUnitsId, "mmol/l");
            Click(d, kWizardFinish);  // refused: the coefficient is out of range
            Type(d, CDlgBeerPara::kCoefficientId, "0.5");
            Click(d, kWizardFinish);
        }),
        testing::ExpectMessage("Please enter a number between 1e-05 and 10000."),
    });
    RunCommand(kCmdConcentrationMode);
    ASSERT_EQ(CChildFrame::OpenCount(), 2);
    CSorvantaView& concentration = testing::ActiveView();
    auto* handler = dynamic_cast<CBeerlawHandler*>(concentration.GetDocument().Handler());
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->Model().useBeerLambert, 1);
    EXPECT_EQ(ControlText(concentration, kIdcConcentrationUnit), "mmol/l");
    const wxWindow* unit = concentration.Form().Control(kIdcConcentrationUnit);
    EXPECT_GE(unit->GetSize().x, unit->GetTextExtent("mmol/l").x) << "the unit shows whole";
    EXPECT_TRUE(concentration.Form().IsControlVisible(kIdcConcentrationResult));
    EXPECT_FALSE(concentration.Form().IsControlVisible(kIdcIntegrationEdit));
    EXPECT_FALSE(testing::CommandEnabled(kCmdSaveSpectrum));
    EXPECT_FALSE(testing::CommandEnabled(kCmdCopyData));

    SetSampleTransmission(std::pow(10.0, -0.25));  // absorbance 0.25
    concentration.OnConcentrationUpdate();          // one concentration at the next spectrum
    PumpSpectra(2);
    EXPECT_EQ(ControlText(concentration, kIdcConcentrationResult), "0.500");

    // A third window is refused.
    ModalScript refused({testing::ExpectMessage("You can not open more than two graph simultaneously.")});
    RunCommand(kCmdConcentrationMode);
    EXPECT_EQ(CChildFrame::OpenCount(), 2);
}

TEST_F(ViewTest, ACalibrationFromThreeSolutionsMeasuresAFourth) {
    CSorvantaView& view = testing::FreshWindow();
    auto solution = [](double concentration) { SetSampleTransmission(std::pow(10.0, -0.2 * concentration)); };
    // No window measures absorbance: the measurement wizard comes first, with the node's settings.
    std::deque<testing::ModalStep> steps = testing::MeasurementWizardSteps("1", "0");
    for (testing::ModalStep& step : std::deque<testing::ModalStep>{
        Drive([](wxDialog& d) {
            dynamic_cast<wxRadioButton*>(d.FindWindow(CDlgConcentration::kCalibrationId))->SetValue(true);
            Click(d, kWizardNext);
        }),
        Drive([](wxDialog& d) {
            EXPECT_EQ(d.GetTitle(), "Range Selection");
            EXPECT_FALSE(d.FindWindow(CDlgConcentRange::kFromId)->IsEnabled());
            Type(d, CDlgConcentRange::kWavelengthId, "500");
            Click(d, kWizardNext);
        }),
        Drive([solution](wxDialog& d) {
            EXPECT_EQ(d.GetTitle(), "Calibration");
            EXPECT_FALSE(d.FindWindow(kWizardFinish)->IsEnabled());
            for (int c = 1; c <= 3; ++c) {
                solution(c);
                Type(d, CDlgConcentReg::kConcentrationId, std::to_string(c) + "x");  // the x is filtered out
                Click(d, CDlgConcentReg::kReadId);  // reads the absorbance and adds the sample
            }
            EXPECT_EQ(FieldOf(d, CDlgConcentReg::kCountId), "3");
            EXPECT_EQ(FieldOf(d, CDlgConcentReg::kRSquaredId), "   1.000");
            auto& page = dynamic_cast<CDlgConcentReg&>(d);
            EXPECT_EQ(page.Table().Samples()[2].concentration, 3.0);
            EXPECT_NEAR(page.Table().Samples()[2].absorbance, 0.6, 1e-3);
            // Typed in, added with Enter; then deleted again.
            Type(d, CDlgConcentReg::kConcentrationId, "4");
            Type(d, CDlgConcentReg::kAbsorbanceId, "0.8");
            d.FindWindow(CDlgConcentReg::kAbsorbanceId)->SetFocus();
            testing::PumpUntil([&d] { return wxWindow::FindFocus() == d.FindWindow(CDlgConcentReg::kAbsorbanceId); });
            wxKeyEvent enter(wxEVT_CHAR_HOOK);
            enter.m_keyCode = WXK_RETURN;
            d.GetEventHandler()->ProcessEvent(enter);
            EXPECT_EQ(FieldOf(d, CDlgConcentReg::kCountId), "4");
            EXPECT_EQ(FieldOf(d, CDlgConcentReg::kAbsorbanceId), "") << "the edits are emptied for the next sample";
            auto* list = dynamic_cast<wxListCtrl*>(d.FindWindow(CDlgConcentReg::kSampleListId));
            list->SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            Click(d, CDlgConcentReg::kDeleteId);
            EXPECT_EQ(list->GetItemCount(), 3);
            EXPECT_EQ(FieldOf(d, CDlgConcentReg::kCountId), "3");
            Type(d, CDlgConcentReg::kOrderId, "5");
            testing::Leave(d, CDlgConcentReg::kOrderId);
            EXPECT_EQ(FieldOf(d, CDlgConcentReg::kOrderId), "2");
            Type(d, CDlgConcentReg::kOrderId, "1");
            Click(d, kWizardFinish);
        }),
    }) {
        steps.push_back(step);
    }
    ModalScript script(steps);
    RunCommand(kCmdConcentrationMode);
    ASSERT_EQ(CChildFrame::OpenCount(), 2);
    EXPECT_EQ(view.HandlerModeType(), kAbsorbanceMode) << "the intensity window measures absorbance now";
    CSorvantaView& concentration = testing::ActiveView();
    auto* handler = dynamic_cast<CBeerlawHandler*>(concentration.GetDocument().Handler());
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->CalibrationSamples().size(), 3u);
    EXPECT_EQ(handler->FirstWavelength(), 500.0);

    solution(2.5);
    concentration.OnConcentrationUpdate();
    PumpSpectra(2);
    EXPECT_EQ(ControlText(concentration, kIdcConcentrationResult), "2.500");
    // Continuous updates: an empty interval becomes 5, and 0 is stored as 1.
    dynamic_cast<wxRadioButton*>(concentration.Form().Control(kIdcContinuousUpdate))->SetValue(true);
    concentration.OnContinuousUpdate();
    EXPECT_EQ(ControlText(concentration, kIdcIntervalEdit), "5");
    dynamic_cast<wxTextCtrl*>(concentration.Form().Control(kIdcIntervalEdit))->ChangeValue("0");
    concentration.OnConcentrationUpdate();
    EXPECT_EQ(ControlText(concentration, kIdcIntervalEdit), "1");
    EXPECT_EQ(handler->UpdateInterval(), 1);
    EXPECT_EQ(handler->SingleShot(), 0);
}

}  // namespace
}  // namespace sorvanta

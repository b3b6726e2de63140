// The application object and the main frame at work over the spectrometer node with a test
// spectrometer: start-up, the two-window limit, opening spectrum files, new spectra from the
// acquisition thread, commands that nobody handles.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <wx/choice.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/timer.h>

#include "ChildFrame.h"
#include "Commands.h"
#include "FileIo.h"
#include "FormControls.h"
#include "GtkFunction.h"
#include "MainFrame.h"
#include "LanguageLoader.h"
#include "ModalScript.h"
#include "SorvantaApp.h"
#include "SettingsDialogs.h"
#include "SorvantaView.h"
#include "SpectrometerNode.h"
#include "SpectrumFile.h"
#include "SpectrumFileReader.h"
#include "test_folder.h"
#include "wx_fixture.h"

namespace sorvanta {
namespace {

using testing::ExpectMessageBox;
using testing::Light;
using testing::Node;
using testing::Pump;
using testing::PumpUntil;

// A view that counts the new-spectrum messages it receives; a test can have it do more meanwhile.
class CountingView : public CSorvantaView {
public:
    using CSorvantaView::CSorvantaView;
    void OnNewSpectrum() override {
        ++received;
        if (whileHandling) whileHandling(*this);
        CSorvantaView::OnNewSpectrum();
    }
    int received = 0;
    static inline std::function<void(CountingView&)> whileHandling;
};

class AppTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        CSorvantaApp& app = testing::StartedApp();
        app.makeView = [](wxWindow* parent, CSorvantaDoc& document) -> CGraphViewBase* {
            return new CountingView(parent, document, &Node());
        };
    }
    static CSorvantaApp& App() { return wxGetApp(); }
    static CMainFrame& Frame() { return *wxGetApp().MainFrame(); }
    static void CloseAll() { testing::CloseGraphWindows(); }
    // Two graph windows that have had spectra, the field `id` of the newer one with the focus.
    static CChildFrame& TwoWindowsFocusedOn(int id) {
        CloseAll();
        App().OnNewGraph();
        App().OnNewGraph();
        testing::PumpSpectra();
        CChildFrame& newer = *Frame().Area().Children().back();
        wxWindow* field = newer.View()->FindWindow(id);
        field->SetFocus();
        EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == field; }));
        return newer;
    }
    static bool Enabled(int command) {
        wxUpdateUIEvent event(WindowIdOf(command));
        event.SetEventObject(&Frame());
        EXPECT_TRUE(Frame().ProcessWindowEvent(event)) << command;
        return event.GetEnabled();
    }
};

TEST_F(AppTest, StartUpOpensOneGraphWindowWithTheGraphMenuInEnglish) {
    CloseAll();
    App().OnNewGraph();
    ASSERT_EQ(Frame().Area().Children().size(), 1u);
    EXPECT_TRUE(Frame().GetTitle().StartsWith("Sorvanta - Sorvanta"));
    wxMenuItem* item = Frame().GetMenuBar()->FindItem(WindowIdOf(kCmdSaveSpectrum));
    ASSERT_NE(item, nullptr) << "the graph window's menu is shown";
    wxMenuItem* newItem = Frame().GetMenuBar()->FindItem(WindowIdOf(kCmdNewGraph));
    std::unique_ptr<wxAcceleratorEntry> accel(newItem->GetAccel());
    ASSERT_NE(accel, nullptr) << "the language file's text brings the shortcut";
    EXPECT_EQ(accel->GetKeyCode(), 'N');
    EXPECT_EQ(Frame().ToolBar().GetToolShortHelp(WindowIdOf(kCmdCopyData)), "Copy Data to Clipboard");
    EXPECT_TRUE(PumpUntil([] { return Frame().ActiveView()->GetDocument().Handler() != nullptr; }))
        << "the first spectrum gives the window its handler";
}

TEST_F(AppTest, CommandsWithoutAWindowAreDisabledAndNewFollowsTheSpectrometer) {
    CloseAll();
    EXPECT_FALSE(Enabled(kCmdSaveSpectrum));
    EXPECT_FALSE(Enabled(kCmdVisibleBand));
    EXPECT_TRUE(Enabled(kCmdOpenSpectrum));
    EXPECT_TRUE(Enabled(kCmdNewGraph));
    // Unplugged: the next spectrum is invalid, the node closes and no open succeeds.
    Light().available = false;
    ASSERT_TRUE(PumpUntil([] { return Node().IsOpened() == 0; }));
    const int calls = Light().openCalls;
    EXPECT_FALSE(Enabled(kCmdNewGraph));
    EXPECT_FALSE(Enabled(kCmdIntegrationTimeDialog));
    EXPECT_GT(Light().openCalls, calls) << "each state update tries to open the spectrometers";
    Light().available = true;
    EXPECT_TRUE(Enabled(kCmdNewGraph));
    EXPECT_TRUE(Node().AcquisitionRunning());
}

// The commands of the menu bar shown now, each with the state its menu shows after the menus
// were updated as when they open.
std::map<int, bool> MenuStates() {
    wxMenuBar* bar = wxGetApp().MainFrame()->GetMenuBar();
    bar->UpdateMenus();
    std::map<int, bool> states;
    for (size_t m = 0; m < bar->GetMenuCount(); ++m) {
        for (wxMenuItem* item : bar->GetMenu(m)->GetMenuItems()) {
            if (!item->IsSeparator() && item->GetSubMenu() == nullptr) states[CommandOf(item->GetId())] = item->IsEnabled();
        }
    }
    return states;
}

TEST_F(AppTest, EachMenuEnablesItsCommandsInEachStateOfTheProgram) {
    // No graph window: the main window's menu.
    CloseAll();
    EXPECT_EQ(MenuStates(), (std::map<int, bool>{
                                {kCmdNewGraph, true}, {kCmdOpenSpectrum, true}, {kCmdAppExit, true}, {kCmdAppAbout, true}}));

    // A graph window that shows spectra: the graph windows' menu, everything enabled.
    testing::FreshWindow();
    const std::map<int, bool> measuring = {
        {kCmdNewGraph, true},   {kCmdOpenSpectrum, true}, {kCmdSaveSpectrum, true},  {kCmdPrint, true},
        {kCmdPrintSetup, true}, {kCmdAppExit, true},      {kCmdLanguage, true},      {kCmdWindowCascade, true},
        {kCmdWindowTile, true}, {kCmdAppAbout, true}};
    EXPECT_EQ(MenuStates(), measuring);

    // The spectrometer unplugged: New and saving wait for it, the rest stays.
    Light().available = false;
    ASSERT_TRUE(PumpUntil([] { return Node().IsOpened() == 0; }));
    std::map<int, bool> unplugged = measuring;
    unplugged[kCmdNewGraph] = false;
    unplugged[kCmdSaveSpectrum] = false;
    EXPECT_EQ(MenuStates(), unplugged);
    Light().available = true;
    EXPECT_EQ(MenuStates(), measuring) << "the state update opens the spectrometer again";

    // A second window, before its first spectrum: nothing to save yet; then as the first.
    App().OnNewGraph();
    ASSERT_EQ(CChildFrame::OpenCount(), 2);
    if (Frame().ActiveView()->GetDocument().Handler() == nullptr) {
        std::map<int, bool> waiting = measuring;
        waiting[kCmdSaveSpectrum] = false;
        EXPECT_EQ(MenuStates(), waiting);
    }
    ASSERT_TRUE(PumpUntil([] { return Frame().ActiveView()->GetDocument().Handler() != nullptr; }));
    EXPECT_EQ(MenuStates(), measuring);
}

TEST_F(AppTest, TheWindowCommandsArrangeTheGraphWindows) {
    CloseAll();
    App().OnNewGraph();
    App().OnNewGraph();
    ASSERT_EQ(CChildFrame::OpenCount(), 2);
    testing::RunCommand(kCmdWindowCascade);
    EXPECT_EQ(Frame().Area().CurrentArrangement(), GraphArea::Arrangement::Cascaded);
    testing::RunCommand(kCmdWindowTile);
    EXPECT_EQ(Frame().Area().CurrentArrangement(), GraphArea::Arrangement::Tiled);
}

// Counts the paints of some windows. What a change refreshed is painted no later than a window
// refreshed after it, the sentinel (one of them).
class PaintCounter {
public:
    explicit PaintCounter(std::vector<wxWindow*> windows) : watched(std::move(windows)) {
        for (wxWindow* w : watched) w->Bind(wxEVT_PAINT, &PaintCounter::Count, this);
    }
    ~PaintCounter() {
        for (wxWindow* w : watched) w->Unbind(wxEVT_PAINT, &PaintCounter::Count, this);
    }
    // The paints of each window that the change led to.
    std::map<wxWindow*, int> PaintsAfter(const std::function<void()>& change, wxWindow* sentinel) {
        Pump();
        paints.clear();
        change();
        sentinel->Refresh();
        EXPECT_TRUE(PumpUntil([&] { return paints[sentinel] > 0; })) << "the sentinel was not painted";
        Pump();
        return paints;
    }

private:
    void Count(wxPaintEvent& event) {
        ++paints[static_cast<wxWindow*>(event.GetEventObject())];
        event.Skip();
    }
    std::vector<wxWindow*> watched;
    std::map<wxWindow*, int> paints;
};

wxWindow* CaptionOf(CChildFrame& frame) { return frame.GetChildren().GetFirst()->GetData(); }

// Whether the control takes the keys sent to it now: GTK makes a control's window only once it
// shows, and drops a key for a control not made.
bool TakesKeysNow(wxWindow* control) {
#ifdef __WXGTK__
    static const auto realized = GtkFunction<int(GtkWidget*)>("gtk_widget_get_realized");
    return realized != nullptr && realized(control->GetHandle()) != 0;
#else
    return control->IsShownOnScreen();
#endif
}

TEST_F(AppTest, AFocusChangeInsideTheActiveWindowRedrawsNoOtherControl) {
    // Each focus change in a graph window activates it; where it is active already, nothing is
    // arranged or drawn anew (under Windows an arrangement drew every control of every window,
    // some 25 paints at each Tab).
    CSorvantaView& view = testing::FreshWindow();
    auto* frame = dynamic_cast<CChildFrame*>(view.GetParent());
    ASSERT_NE(frame, nullptr);
    wxWindow* caption = CaptionOf(*frame);
    wxWindow* label = view.FindWindow(kIdcIntegrationLabel);
    wxWindow* sentinel = view.FindWindow(kIdcIntegrationUnit);
    ASSERT_TRUE(label != nullptr && sentinel != nullptr);
    PaintCounter counter({caption, label, sentinel});
    wxWindow* edit = view.FindWindow(kIdcAverageEdit);
    std::map<wxWindow*, int> paints = counter.PaintsAfter(
        [edit] {
            wxChildFocusEvent focus(edit);  // as the toolkit sends it when the edit takes the focus
            edit->GetEventHandler()->ProcessEvent(focus);
        },
        sentinel);
    EXPECT_EQ(paints[caption], 0) << "the caption";
    EXPECT_EQ(paints[label], 0) << "a label of the side panel";
}

TEST_F(AppTest, ActivatingAWindowThatStaysInPlaceRedrawsItsCaptionOnly) {
    CloseAll();
    App().OnNewGraph();
    App().OnNewGraph();
    ASSERT_EQ(Frame().Area().CurrentArrangement(), GraphArea::Arrangement::Tiled);
    testing::PumpSpectra();
    CChildFrame& older = *Frame().Area().Children().front();
    CChildFrame& newer = *Frame().Area().Children().back();
    wxWindow* olderLabel = older.View()->FindWindow(kIdcIntegrationLabel);
    wxWindow* newerLabel = newer.View()->FindWindow(kIdcIntegrationLabel);
    wxWindow* sentinel = older.View()->FindWindow(kIdcIntegrationUnit);
    ASSERT_TRUE(olderLabel != nullptr && newerLabel != nullptr && sentinel != nullptr);
    ASSERT_TRUE(olderLabel->IsShownOnScreen() && newerLabel->IsShownOnScreen());
    PaintCounter counter({CaptionOf(older), olderLabel, newerLabel, sentinel});
    std::map<wxWindow*, int> paints = counter.PaintsAfter([&] { Frame().Area().Activate(&older); }, sentinel);
    EXPECT_GT(paints[CaptionOf(older)], 0) << "the caption shows the window active";
    EXPECT_EQ(paints[olderLabel], 0) << "a label of the window activated";
    EXPECT_EQ(paints[newerLabel], 0) << "a label of the other window";
}

TEST_F(AppTest, AClickOnACaptionGivesTheKeyboardFocusBackToThatWindow) {
    CloseAll();
    App().OnNewGraph();
    App().OnNewGraph();
    testing::PumpSpectra();
    CChildFrame& older = *Frame().Area().Children().front();
    CChildFrame& newer = *Frame().Area().Children().back();
    auto focusOn = [](wxWindow* control) {
        control->SetFocus();
        return testing::PumpUntil([&] { return wxWindow::FindFocus() == control; });
    };
    auto clickCaption = [](CChildFrame& frame) {
        wxMouseEvent click(wxEVT_LEFT_DOWN);
        click.SetEventObject(CaptionOf(frame));
        CaptionOf(frame)->ProcessWindowEvent(click);
        Pump();
    };
    ASSERT_TRUE(focusOn(newer.View()->FindWindow(kIdcAverageEdit)));
    ASSERT_EQ(Frame().Area().ActiveChild(), &newer);

    // The older window never had the focus: its first control takes it (not a label).
    clickCaption(older);
    EXPECT_EQ(wxWindow::FindFocus(), older.View()->FindWindow(kIdcIntegrationEdit))
        << "the keys would go elsewhere";
    EXPECT_EQ(Frame().Area().ActiveChild(), &older) << "the focus given keeps the window clicked active";

    // Each window gets back the control where its focus was last.
    wxWindow* olderEdit = older.View()->FindWindow(kIdcBoxcarEdit);
    ASSERT_TRUE(focusOn(olderEdit));
    clickCaption(newer);
    EXPECT_EQ(wxWindow::FindFocus(), newer.View()->FindWindow(kIdcAverageEdit));
    clickCaption(older);
    EXPECT_EQ(wxWindow::FindFocus(), olderEdit);
    EXPECT_EQ(Frame().Area().ActiveChild(), &older);

    // Put on top, the active window keeps the focus, and so stays the active one.
    testing::RunCommand(kCmdWindowCascade);
    EXPECT_TRUE(TakesKeysNow(olderEdit)) << "a key typed at once would be lost";
    Pump();
    EXPECT_EQ(wxWindow::FindFocus(), olderEdit);
    EXPECT_EQ(Frame().Area().ActiveChild(), &older);
}

// The keys go to the graph window being worked: a window made by New or for a file takes the
// focus (a digit typed next went into the old window's field), and the window left when the one
// with the focus closes takes it back where it was.
TEST_F(AppTest, ANewWindowTakesTheKeyboardFocusAndAClosedOneGivesItBack) {
    CloseAll();
    App().OnNewGraph();
    testing::PumpSpectra();
    CChildFrame& older = *Frame().Area().Children().front();
    wxWindow* olderAverage = older.View()->FindWindow(kIdcAverageEdit);
    olderAverage->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == olderAverage; }));
    auto focusOnFirstFieldOf = [](CChildFrame& frame) {
        return PumpUntil([&] { return wxWindow::FindFocus() == frame.View()->FindWindow(kIdcIntegrationEdit); });
    };

    // New shows its window before the first spectrum lays out its fields.
    testing::RunCommand(kCmdNewGraph);
    CChildFrame& newer = *Frame().Area().Children().back();
    ASSERT_NE(&newer, &older);
    EXPECT_TRUE(focusOnFirstFieldOf(newer));
    Frame().Area().CloseChild(&newer);
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == olderAverage; }));

    const testing::TestFolder folder;
    const auto path = folder / "focus.spec";
    const double x[] = {400, 500, 600}, y[] = {10, 300, 20};
    ASSERT_EQ(WriteSpectrumFile(path, BuildSpectrumFileHeader("S1", "Wavelength\tCounts"), x, y, 3, '\t'),
              FileStatus::Ok);
    EXPECT_TRUE(App().OpenSpectrumFile(path.u8string(), true));
    ASSERT_EQ(Frame().Area().Children().size(), 2u);
    EXPECT_TRUE(focusOnFirstFieldOf(*Frame().Area().Children().back()));
}

// When the main window is active again (a dialog closed, the person back from another program),
// the keys go to the graph window being worked, wherever the toolkit would have put them: under
// Windows to the control that had them last, or to the first graph window's first control, which
// made that window the active one.
TEST_F(AppTest, TheMainWindowActiveAgainGivesTheKeysToTheGraphWindowBeingWorked) {
    CChildFrame& newer = TwoWindowsFocusedOn(kIdcAverageEdit);
    wxWindow* average = wxWindow::FindFocus();
    // Meanwhile the focus went where no field is, in the other window (here its caption).
    auto* elsewhere = dynamic_cast<wxPanel*>(CaptionOf(*Frame().Area().Children().front()));
    ASSERT_NE(elsewhere, nullptr);
    elsewhere->SetFocusIgnoringChildren();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == elsewhere; }));
    wxActivateEvent activated(wxEVT_ACTIVATE, true, Frame().GetId());
    activated.SetEventObject(&Frame());
    Frame().ProcessWindowEvent(activated);
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == average; }));
    EXPECT_EQ(Frame().Area().ActiveChild(), &newer);
}

// Tab, Shift+Tab and Enter go round the fields of the graph window being worked: from its last
// field they went on into the other window, its close box first, whose next Enter or Space closed
// it.
TEST_F(AppTest, TabAndEnterGoRoundTheFieldsOfTheWindowBeingWorked) {
    CChildFrame& newer = TwoWindowsFocusedOn(kIdcBoxcarEdit);
    const struct {
        int key;
        bool shift;
        int to;
    } keys[] = {{WXK_TAB, false, kIdcIntegrationEdit}, {WXK_TAB, false, kIdcAverageEdit},
                {WXK_RETURN, false, kIdcBoxcarEdit},   {WXK_RETURN, false, kIdcIntegrationEdit},
                {WXK_TAB, true, kIdcBoxcarEdit},       {WXK_RETURN, true, kIdcAverageEdit}};
    for (const auto& k : keys) {
        wxWindow* focus = wxWindow::FindFocus();
        ASSERT_NE(focus, nullptr);
        wxKeyEvent key(wxEVT_CHAR_HOOK);  // as the toolkit sends it to the control with the focus
        key.m_keyCode = k.key;
        key.m_shiftDown = k.shift;
        key.SetEventObject(focus);
        focus->GetEventHandler()->ProcessEvent(key);
        Pump();
        EXPECT_EQ(wxWindow::FindFocus(), newer.View()->FindWindow(k.to))
            << (k.shift ? "Shift+" : "") << (k.key == WXK_TAB ? "Tab" : "Enter") << " to " << k.to;
    }
}

TEST_F(AppTest, AtMostTwoGraphWindowsAndTheSecondTilesThem) {
    CloseAll();
    App().OnNewGraph();
    EXPECT_EQ(Frame().Area().CurrentArrangement(), GraphArea::Arrangement::Maximised);
    App().OnNewGraph();
    ASSERT_EQ(CChildFrame::OpenCount(), 2);
    EXPECT_EQ(Frame().Area().CurrentArrangement(), GraphArea::Arrangement::Tiled);
    wxTEST_DIALOG(App().OnNewGraph(),
                  ExpectMessageBox("You can not open more than two graph simultaneously.", "Warning"));
    EXPECT_EQ(CChildFrame::OpenCount(), 2);

    Frame().Area().CloseChild(Frame().Area().Children().front());
    Pump();
    EXPECT_EQ(CChildFrame::OpenCount(), 1);
    App().OnNewGraph();
    EXPECT_EQ(CChildFrame::OpenCount(), 2) << "closing one of two lets New open another";
}

TEST_F(AppTest, AClosedGraphWindowLeavesTheScreenAtOnceAndGoesInLaterTurns) {
    CloseAll();
    App().OnNewGraph();
    App().OnNewGraph();
    CChildFrame* closed = Frame().Area().Children().front();
    const wxWeakRef<wxWindow> frame(closed), view(closed->View());
    Frame().Area().CloseChild(closed);
    // Its many controls destroyed at once held the program too long under Windows.
    ASSERT_TRUE(frame && view) << "destroyed in the turn of the close box";
    EXPECT_FALSE(frame->IsShown());
    EXPECT_EQ(Frame().Views().size(), 1u) << "no spectrum reaches the view of a window that closes";
    EXPECT_TRUE(PumpUntil([&] { return !frame && !view; })) << "the window closed is destroyed";
}

TEST_F(AppTest, NewSpectraFromTheAcquisitionThreadReachEveryViewOnTheUserInterfaceThread) {
    CloseAll();
    App().OnNewGraph();
    App().OnNewGraph();
    std::vector<CountingView*> views;
    for (CGraphViewBase* v : Frame().Views()) views.push_back(static_cast<CountingView*>(v));
    ASSERT_EQ(views.size(), 2u);
    // Nothing holds the next spectrum back: no pause after a long drawing (a busy machine draws
    // slowly), nor an idle turn yet to judge the last drawing (messages still waiting put it off).
    ASSERT_TRUE(PumpUntil([] { return !Frame().HoldsNextSpectrum(); }));
    for (CountingView* v : views) v->received = 0;
    // Spectra arrive while nothing is pumped: they wait as one event. The spectrometer is then
    // unplugged, so that no new spectrum can queue another event while the waiting one is handed on.
    std::vector<double> buffer(testing::TestLight::kPixels);
    for (int i = 0; i < 5; ++i) {
        int count = static_cast<int>(buffer.size());
        ASSERT_EQ(Node().WaitForNextSpectrum(buffer.data(), count), 1);
    }
    Light().available = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(testing::kEventDeadlineSeconds);
    while (Node().IsOpened() != 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(Node().IsOpened(), 0);
    wxTheApp->ProcessPendingEvents();
    for (CountingView* v : views) EXPECT_EQ(v->received, 1) << "waiting spectra are handed on once";

    Light().available = true;
    ASSERT_EQ(Node().OpenSpectrometers(), 1);
    ASSERT_TRUE(PumpUntil([&] { return views[0]->received > 2 && views[1]->received > 2; }));
}

TEST_F(AppTest, ADeviceFasterThanTheViewsLeavesTheToolkitItsTurn) {
    CloseAll();
    App().OnNewGraph();
    auto* view = static_cast<CountingView*>(Frame().Views().front());
    // For twenty seconds each spectrum takes the view 40 ms, twice the time the device takes for
    // one: a toolkit that handled them for as long as they came would pass the limit below by far.
    const auto slowUntil = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    CountingView::whileHandling = [slowUntil](CountingView&) {
        if (std::chrono::steady_clock::now() < slowUntil) std::this_thread::sleep_for(std::chrono::milliseconds(40));
    };
    std::vector<double> buffer(testing::TestLight::kPixels);
    int count = static_cast<int>(buffer.size());
    ASSERT_EQ(Node().WaitForNextSpectrum(buffer.data(), count), 1);  // one waits as an event
    const auto start = std::chrono::steady_clock::now();
    wxTheApp->ProcessPendingEvents();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10))
        << "the toolkit handled spectra for as long as they came: no click, no dialog's end could run";
    // The spectra still reach the view, slow or not.
    const int received = view->received;
    EXPECT_TRUE(PumpUntil([&] { return view->received > received + 2; }));
    CountingView::whileHandling = {};
}

// Drawing slower than the device delivers (a busy machine, wine) would keep the program drawing
// whenever it handles no input, so that its queue never ran empty: the views pause as long as they
// drew before the next spectrum.
TEST_F(AppTest, ASlowDrawingIsFollowedByAPauseAsLong) {
    using Clock = std::chrono::steady_clock;
    using Ms = std::chrono::milliseconds;
    constexpr Ms kDrawing{120};  // longer than the device takes
    CloseAll();
    App().OnNewGraph();
    std::vector<Clock::time_point> began, ended;
    CountingView::whileHandling = [&](CountingView&) {
        began.push_back(Clock::now());
        std::this_thread::sleep_for(kDrawing);
        ended.push_back(Clock::now());
    };
    EXPECT_TRUE(PumpUntil([&] { return began.size() >= 4; }));
    CountingView::whileHandling = {};
    for (std::size_t i = 1; i < began.size(); ++i) {
        const auto pause = std::chrono::duration_cast<Ms>(began[i] - ended[i - 1]);
        EXPECT_GE(pause.count(), (kDrawing - Ms(20)).count()) << "ms after spectrum " << i;
    }
}

TEST_F(AppTest, ASpectrumThatComesWhileTheViewsTakeTheLastIsShownToo) {
    CloseAll();
    App().OnNewGraph();
    auto* view = static_cast<CountingView*>(Frame().Views().front());
    // While the view takes a spectrum the next one comes, and then none: the device is held.
    int taken = 0;
    CountingView::whileHandling = [&taken](CountingView& v) {
        if (taken != 0) return;
        taken = v.received;
        std::vector<double> buffer(testing::TestLight::kPixels);
        int count = static_cast<int>(buffer.size());
        Node().WaitForNextSpectrum(buffer.data(), count);
        Light().Hold();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(testing::kEventDeadlineSeconds);
        while (!Light().Holding() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    EXPECT_TRUE(PumpUntil([&] { return taken != 0 && view->received > taken; }))
        << "the spectrum that came while the view took the one before was never shown";
    CountingView::whileHandling = {};
    Light().Release();
}

// Windows hands a timer over only when no other message waits, a window to paint among them. With
// views that paint more slowly than the device delivers, one always did, and no timer of the
// program (the wizard's preview, the window tree's) ever fired. The program's own loop runs here,
// as the toolkit runs it.
TEST_F(AppTest, TimersFireWhileTheViewsPaintMoreSlowlyThanTheDeviceDelivers) {
    CloseAll();
    App().OnNewGraph();
    wxWindow* graph = Frame().Views().front()->FindWindow(kIdcGraphHost);
    ASSERT_NE(graph, nullptr);
    // Each paint takes 40 ms, twice the time the device takes for a spectrum.
    const auto slowPaint = [](wxPaintEvent& event) {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        event.Skip();
    };
    graph->Bind(wxEVT_PAINT, slowPaint);

    wxGUIEventLoop loop;
    bool fired = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        fired = true;
        loop.Exit();
    });
    // Queued events are handled whatever else waits: a deadline that ends the loop all the same.
    wxEvtHandler deadline;
    deadline.Bind(wxEVT_THREAD, [&](wxThreadEvent&) {
        if (loop.IsRunning()) loop.Exit();
    });
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!ended.wait_for(lock, std::chrono::seconds(testing::kEventDeadlineSeconds), [&] { return done; })) {
            wxQueueEvent(&deadline, new wxThreadEvent);
        }
    });
    timer.StartOnce(200);
    loop.Run();
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    ended.notify_one();
    watchdog.join();
    EXPECT_TRUE(graph->Unbind(wxEVT_PAINT, slowPaint));
    EXPECT_TRUE(fired) << "a 200 ms timer had not fired after " << testing::kEventDeadlineSeconds << " s of spectra";
}

TEST_F(AppTest, SpectrumFilesOpenAsOverlaysEvenWithoutASpectrometer) {
    CloseAll();
    // The message says why the file could not be read.
    wxTEST_DIALOG(EXPECT_FALSE(App().OpenSpectrumFile("/nonexistent/file.spec", true)),
                  ExpectMessageBox("Error: Failed to load the spectrum file. The file might be corrupted.\n"
                                   "Reason: the file could not be opened.",
                                   "Error"));
    wxTEST_DIALOG(EXPECT_FALSE(App().OpenSpectrumFile("/dev/zero", true)),
                  ExpectMessageBox("Error: Failed to load the spectrum file. The file might be corrupted.\n"
                                   "Reason: not a regular file.",
                                   "Error"));
    EXPECT_EQ(CChildFrame::OpenCount(), 0) << "no window for a file that cannot be read";

    const testing::TestFolder folder;
    const auto path = folder / "app.spec";
    const double x[] = {400, 500, 600}, y[] = {10, 300, 20};
    ASSERT_EQ(WriteSpectrumFile(path, BuildSpectrumFileHeader("S1", "Wavelength\tCounts"), x, y, 3, '\t'),
              FileStatus::Ok);
    EXPECT_TRUE(App().OpenSpectrumFile(path.u8string(), true));
    ASSERT_EQ(CChildFrame::OpenCount(), 1);
    CGraphViewBase* view = Frame().ActiveView();
    ASSERT_NE(view->GetDocument().Handler(), nullptr);
    const CGraphElement* curve = view->Graph().ElementAt(0);
    ASSERT_EQ(curve->PointCount(), 3u) << "the window shows the file at once";
    EXPECT_EQ(curve->PointAt(1).y, 300);

    // A window that waits for its first spectrum does not take the file meant for a new one.
    CloseAll();
    App().OnNewGraph();
    CGraphViewBase* waiting = Frame().ActiveView();
    ASSERT_EQ(waiting->GetDocument().Handler(), nullptr);
    EXPECT_TRUE(App().OpenSpectrumFile(path.u8string(), true));
    EXPECT_EQ(waiting->GetDocument().Handler(), nullptr);
    ASSERT_NE(Frame().ActiveView(), waiting);
    ASSERT_NE(Frame().ActiveView()->GetDocument().Handler(), nullptr);
    EXPECT_EQ(Frame().ActiveView()->GetDocument().Handler()->Overlays().size(), 1u);
}

// Files are read on threads of their own: the busy cursor shows at once, and each read's record,
// or why there is none, comes to the user-interface thread when it ends, with the index by which
// the graph draws its points, the cursor going with the last. A reader that goes away waits for
// its reads.
TEST_F(AppTest, SpectrumFilesAreReadWhileTheProgramGoesOn) {
    const testing::TestFolder folder;
    const auto path = folder / "read.spec";
    const double x[] = {400, 500, 600}, y[] = {10, 300, 20};
    ASSERT_EQ(WriteSpectrumFile(path, BuildSpectrumFileHeader("S1", "Wavelength\tCounts"), x, y, 3, '\t'),
              FileStatus::Ok);
    struct Outcome {
        FileStatus status = FileStatus::ReadFailed;
        SpectrumRecord record;
        std::shared_ptr<const CurveIndex> index;
        bool done = false;
    } file, missing;
    auto into = [](Outcome& outcome) {
        return [&outcome](FileStatus status, SpectrumRecord&& record, std::shared_ptr<const CurveIndex> index) {
            outcome = {status, std::move(record), std::move(index), true};
        };
    };
    {
        SpectrumFileReader reader;
        reader.Read(path.u8string(), into(file));
        reader.Read((path.parent_path() / "no such file.spec").u8string(), into(missing));
        EXPECT_TRUE(wxIsBusy());
        EXPECT_FALSE(file.done) << "the record comes through the event loop";
        ASSERT_TRUE(PumpUntil([&] { return file.done && missing.done; }));
        EXPECT_FALSE(wxIsBusy());
        EXPECT_EQ(file.status, FileStatus::Ok);
        EXPECT_EQ(file.record.count, 3);
        EXPECT_EQ(file.record.values[1], 300);
        EXPECT_EQ(file.record.frequencies[1], 600);
        ASSERT_NE(file.index, nullptr);
        EXPECT_TRUE(file.index->Indexes(file.record.wavelengths.data(), file.record.values.data(), 3));
        EXPECT_EQ(missing.status, FileStatus::OpenFailed);

        file.done = false;
        reader.Read(path.u8string(), into(file));
    }
    Pump();
    EXPECT_FALSE(file.done) << "the reader went away with its read";
    EXPECT_FALSE(wxIsBusy());
}

// A file's window is made in steps, the event loop running between them: it shows, with the
// file's curve, once they all ran; the window count includes it from the first.
TEST_F(AppTest, AFileWindowIsMadeInStepsAndShownOnceMade) {
    CloseAll();
    App().OnNewGraph();
    SpectrumRecord file;
    file.count = 2;
    file.wavelengths = {400, 500};
    file.frequencies = {750, 600};
    file.values = {3, 4};
    std::unique_ptr<CSpectrumHandler> handler = App().Handlers().MakeFileViewer();
    handler->TakeOverlay(std::move(file));
    CGraphViewBase* before = Frame().ActiveView();
    App().MakeGraphWindowInSteps(std::move(handler));
    EXPECT_EQ(CChildFrame::OpenCount(), 2);
    EXPECT_EQ(Frame().Area().Children().size(), 1u) << "not shown before its steps ran";
    EXPECT_EQ(Frame().ActiveView(), before);
    ASSERT_TRUE(PumpUntil([] { return Frame().Area().Children().size() == 2; }));
    CGraphViewBase* made = Frame().ActiveView();
    ASSERT_NE(made, before);
    ASSERT_NE(made->GetDocument().Handler(), nullptr);
    EXPECT_EQ(made->Graph().ElementAt(0)->PointCount(), 2u);
    EXPECT_EQ(Frame().Area().CurrentArrangement(), GraphArea::Arrangement::Tiled) << "two windows";
}

TEST_F(AppTest, OpenAsksForTheTargetOnlyWithOneWindow) {
    const testing::TestFolder folder;
    const auto path = folder / "open.spec";
    const double x[] = {400, 500}, y[] = {1, 2};
    ASSERT_EQ(WriteSpectrumFile(path, BuildSpectrumFileHeader("S1", "Wavelength\tCounts"), x, y, 2, '\t'),
              FileStatus::Ok);
    CloseAll();
    App().OnNewGraph();
    int asked = 0;
    App().askGraphTarget = [&] {
        ++asked;
        return -1;  // cancelled: no file dialog follows
    };
    App().OnOpenSpectrumFile();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(CChildFrame::OpenCount(), 1);

    App().OnNewGraph();
    ASSERT_EQ(CChildFrame::OpenCount(), 2);
    wxTEST_DIALOG(App().OnOpenSpectrumFile(), wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    EXPECT_EQ(asked, 1) << "with two windows the file goes to the active one without asking";
    ASSERT_TRUE(PumpUntil([] { return Frame().ActiveView()->GetDocument().Handler() != nullptr; }));
    const size_t curves = Frame().ActiveView()->Graph().Curves().size();
    EXPECT_TRUE(App().OpenSpectrumFile(path.u8string(), false));
    EXPECT_EQ(CChildFrame::OpenCount(), 2);
    EXPECT_EQ(Frame().ActiveView()->Graph().Curves().size(), curves + 1) << "the file is an overlay curve";
    App().askGraphTarget = nullptr;
}

// The window that shows an opened file is chosen when its read ends, by the windows open then:
// the person's answer while it can be kept, a new window when none is left, the active one when
// two are open. Whatever changed meanwhile, the file is shown, also by a window that still waits
// for its first spectrum (the spectrometer is held: no window gets one).
TEST_F(AppTest, TheWindowOfAnOpenedFileIsChosenWhenItsReadEnds) {
    const testing::TestFolder folder;
    const auto path = folder / "late_target.spec";
    const double x[] = {400, 450, 500, 550, 600}, y[] = {1, 2, 3, 4, 5};
    ASSERT_EQ(WriteSpectrumFile(path, BuildSpectrumFileHeader("S1", "Wavelength\tCounts"), x, y, 5, '\t'),
              FileStatus::Ok);
    const auto choosePath = App().askOpenPath;
    App().askOpenPath = [&path](wxWindow*, std::string& chosen) {
        chosen = path.u8string();
        return true;
    };
    auto closeActive = [] { Frame().Area().CloseChild(Frame().Area().ActiveChild()); };
    auto open = [] { App().OnNewGraph(); };
    const struct {
        const char* what;
        int windowsBefore;
        int target;  // the answer to the question where the file goes (asked with one window open)
        std::vector<std::function<void()>> duringRead;
        int windowsAfter;
    } cases[] = {
        {"a new window asked for, a second one opened meanwhile", 1, 0, {open}, 2},
        {"the current window chosen and closed meanwhile", 1, 1, {closeActive}, 1},
        {"the current window chosen, closed and another opened", 1, 1, {closeActive, open}, 1},
        {"no window, two opened meanwhile", 0, 0, {open, open}, 2},
        {"two windows, the active one closed meanwhile", 2, 0, {closeActive}, 1},
    };
    Light().Hold();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CloseAll();
        for (int i = 0; i < c.windowsBefore; ++i) App().OnNewGraph();
        App().askGraphTarget = [&c] { return c.target; };
        App().OnOpenSpectrumFile();
        ASSERT_TRUE(wxIsBusy()) << "the file is read on";
        for (const auto& change : c.duringRead) change();
        ASSERT_TRUE(PumpUntil([] { return !wxIsBusy(); }));
        // A new window for the file is made in steps of the event loop.
        auto shownHandler = []() -> const CSpectrumHandler* {
            CGraphViewBase* view = Frame().ActiveView();
            const CSpectrumHandler* handler = view ? view->GetDocument().Handler() : nullptr;
            return handler && !handler->Overlays().empty() ? handler : nullptr;
        };
        PumpUntil([&] { return shownHandler() != nullptr; });
        EXPECT_EQ(CChildFrame::OpenCount(), c.windowsAfter);
        const CSpectrumHandler* handler = shownHandler();
        EXPECT_EQ(handler ? handler->Overlays().size() : 0u, 1u) << "the active window shows the file";
        if (handler && !handler->Overlays().empty()) {
            EXPECT_EQ(handler->Overlays().front()->count, 5);
        }
    }
    Light().Release();
    App().askGraphTarget = nullptr;
    App().askOpenPath = choosePath;
}

TEST_F(AppTest, TheLanguageCommandChangesTheLanguageAndKeepsTheTextsOfMissingFiles) {
    auto choose = [](const char* language) {
        testing::ModalScript script({testing::Drive([language](wxDialog& d) {
            dynamic_cast<wxChoice*>(d.FindWindow(CDlgLanguageSelect::kChoiceId))->SetStringSelection(language);
            testing::Click(d, wxID_OK);
        })});
        testing::RunCommand(kCmdLanguage);
    };
    CloseAll();
    App().OnNewGraph();
    choose("German");
    EXPECT_EQ(testing::Languages().CurrentLanguage(), "German");
    // Read and closed at once: under Windows a file held open cannot be replaced by the next choice.
    std::string bytes;
    ASSERT_EQ(ReadFileBytes(std::filesystem::path(wxGetenv("APPDATA")) / "Sorvanta" / "CurLan.cfg", bytes),
              FileStatus::Ok);
    EXPECT_EQ(bytes, std::string("G\0e\0r\0m\0a\0n\0", 12));
    // No German file ships: the English texts stay.
    EXPECT_EQ(Frame().GetMenuBar()->FindItem(WindowIdOf(kCmdSaveSpectrum))->GetItemLabelText(), "Save Spectrum");
    choose("English");
    EXPECT_EQ(testing::Languages().CurrentLanguage(), "English");
}

TEST_F(AppTest, SpectraAfterTheFrameIsGonePostNothing) {
    CloseAll();
    Frame().Destroy();
    Pump();
    // The node keeps its callbacks for the process's life: the spectra that arrive now must find
    // no frame to queue their event for.
    std::vector<double> buffer(testing::TestLight::kPixels);
    for (int i = 0; i < 3; ++i) {
        int count = static_cast<int>(buffer.size());
        testing::Node().WaitForNextSpectrum(buffer.data(), count);
    }
    EXPECT_FALSE(wxTheApp->HasPendingEvents());

    // The suites after this one, in whatever order they run, find a main window again.
    App().CreateMainFrame();
    Pump();
}

}  // namespace
}  // namespace sorvanta

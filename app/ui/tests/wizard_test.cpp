// The measurement wizard's real pages over the node and the test spectrometer: settings passed
// on, dark and reference taken and stored at once, Back and Cancel, the automatic integration
// time.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include <wx/eventfilter.h>
#include <wx/progdlg.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>

#include "MeasurementWizard.h"
#include "ModalScript.h"
#include "ScanSettings.h"
#include "SorvantaApp.h"
#include "SpectrometerNode.h"
#include "wx_fixture.h"

namespace sorvanta {
namespace {

using testing::Click;
using testing::Drive;
using testing::FieldOf;
using testing::Leave;
using testing::Light;
using testing::ModalScript;
using testing::Node;
using testing::TestLight;
using testing::Type;
using testing::TypeKeys;

class WizardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::StartedApp(); }
    void SetUp() override {
        testing::ResetSpectrometer();
        testing::PumpSpectra(2);
    }
    void TearDown() override { testing::ResetSpectrometer(); }
    static DarkReferenceStore& store() { return testing::StartedApp().SharedSpectra(); }
};

TEST_F(WizardTest, TakesDarkAndReferenceWithThePagesSettings) {
    MeasurementWizard wizard(nullptr, Node(), store());
    wizard.scanPage.settings.scansToAverage = 5;
    wizard.scanPage.settings.boxcarWidth = 5;
    auto takeDark = [](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Take Dark Spectrum");
        EXPECT_FALSE(d.FindWindow(kWizardNext)->IsEnabled()) << "Next waits for the dark";
        EXPECT_EQ(Light().scans, 5) << "the page applied its settings when it opened";
        EXPECT_EQ(Light().boxcar, 5);
        Light().lamp = false;
        testing::PumpSpectra(2);
        Click(d, 1075);
        EXPECT_EQ(store().darkPresent, 1) << "stored as soon as it is taken";
        Click(d, kWizardNext);
    };
    ModalScript script({
        Drive([](wxDialog& d) {
            EXPECT_EQ(d.GetTitle(), "Configure Integration Time");
            EXPECT_EQ(FieldOf(d, CDlgWzdScanParam::kIntegrationId), "100");
            EXPECT_EQ(FieldOf(d, CDlgWzdScanParam::kAverageId), "5");
            EXPECT_EQ(FieldOf(d, CDlgWzdScanParam::kBoxcarId), "5");
            EXPECT_EQ(FieldOf(d, CDlgWzdScanParam::kRecommendedId), "52428");
            EXPECT_EQ(FieldOf(d, CDlgWzdScanParam::kPeakId), "30500") << "the lamp's peak over the dark level";
            Click(d, kWizardNext);
        }),
        Drive(takeDark),
        Drive([](wxDialog& d) {
            EXPECT_EQ(d.GetTitle(), "Take Reference");
            Light().lamp = true;
            testing::PumpSpectra(2);
            Click(d, 1072);
            Click(d, kWizardBack);  // back to the dark page, which opens afresh
        }),
        Drive(takeDark),
        Drive([](wxDialog& d) {
            EXPECT_FALSE(d.FindWindow(kWizardFinish)->IsEnabled());
            Light().lamp = true;
            testing::PumpSpectra(2);
            Click(d, 1072);
            Click(d, kWizardFinish);
        }),
    });
    EXPECT_EQ(wizard.Run(), kWizardFinish);
    ASSERT_EQ(store().darkPresent, 1);
    ASSERT_EQ(store().referencePresent, 1);
    EXPECT_NEAR(store().dark.values[100], TestLight::kDarkLevel, 1e-9);
    EXPECT_NEAR(store().reference.values[100], TestLight::kDarkLevel + TestLight::Lamp(100), 1e-9);
    EXPECT_EQ(Node().ScansToAverage(), 5);
    EXPECT_EQ(Node().BoxcarWidth(), 5);
    const CGraphElement* preview = wizard.referencePage->Graph().ElementAt(0);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->PointCount(), static_cast<std::size_t>(TestLight::kPixels));
}

TEST_F(WizardTest, CancelOnAnyPageEndsTheWizardAndKeepsWhatWasTaken) {
    {
        MeasurementWizard first(nullptr, Node(), store());
        ModalScript cancelAtOnce({Drive([](wxDialog& d) { Click(d, wxID_CANCEL); })});
        EXPECT_EQ(first.Run(), kWizardCancel);
    }
    MeasurementWizard second(nullptr, Node(), store());
    ModalScript cancelLater({
        Drive([](wxDialog& d) { Click(d, kWizardNext); }),
        Drive([](wxDialog& d) {
            Click(d, 1075);
            Click(d, kWizardNext);
        }),
        Drive([](wxDialog& d) { Click(d, wxID_CANCEL); }),
    });
    EXPECT_EQ(second.Run(), kWizardCancel);
    EXPECT_EQ(store().darkPresent, 1) << "cancelling does not withdraw the dark";
    EXPECT_EQ(store().referencePresent, 0);
}

TEST_F(WizardTest, TypedSettingsReachTheDeviceAndTheSearchFindsAnIntegrationTime) {
    MeasurementWizard wizard(nullptr, Node(), store());
    ModalScript script({Drive([&wizard](wxDialog& d) {
        Type(d, CDlgWzdScanParam::kAverageId, "3");
        EXPECT_EQ(Light().scans, 3) << "a typed value is applied at once";
        Type(d, CDlgWzdScanParam::kBoxcarId, "150");
        EXPECT_EQ(Light().boxcar, 0) << "out of range: the node's value again";
        EXPECT_EQ(wizard.scanPage.settings.boxcarWidth, 150) << "the page keeps what was typed";
        Type(d, CDlgWzdScanParam::kBoxcarId, "2");
        // The search's first spectrum comes late: its progress window opens and lets the page's
        // own queued work run while the search has the device at its own settings.
        Light().Hold();
        std::thread release([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            Light().Release();
        });
        // 10 ms gives a peak of 3500, 149 ms one of 45200, 172 ms one of 52100: within 75 to 85 %.
        EXPECT_EQ(wizard.scanPage.AutoSetIntegrationTime(), 1);
        release.join();
        EXPECT_EQ(FieldOf(d, CDlgWzdScanParam::kIntegrationId), "172");
        EXPECT_EQ(Node().IntegrationTime(), 172000);
        EXPECT_EQ(FieldOf(d, CDlgWzdScanParam::kAverageId), "3") << "the page's values go back on the device";
        EXPECT_EQ(Light().scans, 3);
        EXPECT_EQ(FieldOf(d, CDlgWzdScanParam::kPeakId), "52100");
        Click(d, wxID_CANCEL);
    })});
    EXPECT_EQ(wizard.Run(), kWizardCancel);
}

// Watches the events that the program's windows handle for one of a progress window; the first
// time it sees one, `onShown` runs with that window (from inside the waiting operation, whose
// progress window keeps the events flowing).
class ProgressWatch : public wxEventFilter {
public:
    explicit ProgressWatch(std::function<void(wxDialog&)> onShown) : onShown(std::move(onShown)) {
        wxEvtHandler::AddFilter(this);
    }
    ~ProgressWatch() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        auto* progress = window ? dynamic_cast<wxGenericProgressDialog*>(wxGetTopLevelParent(window)) : nullptr;
        if (progress != nullptr && event.GetEventType() == wxEVT_PAINT && !seen) {
            seen = true;
            onShown(*progress);
        }
        return Event_Skip;
    }
    bool seen = false;

private:
    std::function<void(wxDialog&)> onShown;
};

// On the scan page a typed setting goes to the device at once, also while no spectrum comes;
// the preview then shows the first spectrum that arrives. An integration time beyond the
// device's limits (3 to 10000 ms here) or below them is refused with a note, and Next refuses it
// with a message; the device keeps the time it had.
TEST_F(WizardTest, TypedSettingsTakeEffectWithoutWaitingAndTimesBeyondTheLimitsAreRefused) {
    MeasurementWizard wizard(nullptr, Node(), store());
    ModalScript script({
        Drive([](wxDialog& d) {
            auto* note = dynamic_cast<wxStaticText*>(d.FindWindow(CDlgWzdScanParam::kIntegrationNoteId));
            ASSERT_NE(note, nullptr);
            EXPECT_EQ(note->GetLabel(), "");
            Light().Hold();
            ASSERT_TRUE(testing::PumpUntil([] { return Light().Holding(); }));  // no spectrum arrives from now on
            const auto start = std::chrono::steady_clock::now();
            Type(d, CDlgWzdScanParam::kIntegrationId, "99999");
            EXPECT_EQ(note->GetLabel(), "The integration time must lie between 3 and 10000 ms.");
            EXPECT_EQ(Node().IntegrationTime(), 100000) << "the device keeps its time";
            Type(d, CDlgWzdScanParam::kAverageId, "7");
            EXPECT_EQ(Light().scans, 7);
            Type(d, CDlgWzdScanParam::kIntegrationId, "5000");
            EXPECT_EQ(Light().integrationUs, 5000000);
            EXPECT_EQ(note->GetLabel(), "");
            // A wait for a spectrum at 5 s and 7 scans would have taken 106 s here.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
            Type(d, CDlgWzdScanParam::kIntegrationId, "-5");
            EXPECT_EQ(note->GetLabel(), "The integration time must lie between 3 and 10000 ms.");
            EXPECT_EQ(Node().IntegrationTime(), 5000000);
            Click(d, kWizardNext);  // refused with a message; the page stays
            ASSERT_TRUE(d.IsModal());
            EXPECT_EQ(FieldOf(d, CDlgWzdScanParam::kIntegrationId), "5000") << "Next shows what runs again";
            Type(d, CDlgWzdScanParam::kIntegrationId, "7");
            EXPECT_EQ(Node().IntegrationTime(), 7000);
            Light().Release();
            // At 7 ms the lamp's line gives 500 + 30000 x 0.07 counts.
            EXPECT_TRUE(testing::PumpUntil([&] { return FieldOf(d, CDlgWzdScanParam::kPeakId) == "2600"; }))
                << FieldOf(d, CDlgWzdScanParam::kPeakId);
            Click(d, wxID_CANCEL);
        }),
        testing::ExpectMessage("The integration time must lie between 3 and 10000 ms."),
    });
    EXPECT_EQ(wizard.Run(), kWizardCancel);
}

// Typed digit by digit, a text stays as it is typed while the node takes what it can of it at
// once; a refused time shows its note. Once the field is left, a refused text (and one that is
// no number) shows what the device runs with, and the up-down button stands there too. The
// device takes 3 to 10000 ms; the node 1 to 1000 scans and a boxcar of 0 to 100.
TEST_F(WizardTest, FieldsKeepWhatIsTypedDigitByDigitAndShowWhatRunsOnceLeft) {
    MeasurementWizard wizard(nullptr, Node(), store());
    ModalScript script({Drive([](wxDialog& d) {
        using Page = CDlgWzdScanParam;
        auto* note = dynamic_cast<wxStaticText*>(d.FindWindow(Page::kIntegrationNoteId));
        ASSERT_NE(note, nullptr);
        const std::string refusal = "The integration time must lie between 3 and 10000 ms.";
        // What the node keeps and what the device was given, in the field's unit.
        const auto nodeValue = [](int field) {
            return field == Page::kIntegrationId ? Node().IntegrationTime() / 1000
                   : field == Page::kAverageId   ? Node().ScansToAverage()
                                                 : Node().BoxcarWidth();
        };
        const auto deviceValue = [](int field) {
            return field == Page::kIntegrationId ? Light().integrationUs / 1000
                   : field == Page::kAverageId   ? Light().scans.load()
                                                 : Light().boxcar.load();
        };
        const struct {
            int field, spin;
            const char* typed;
            const char* shownOnceLeft;
            const char* note;  // for the integration time: the note once left
        } cases[] = {
            {Page::kIntegrationId, Page::kIntegrationSpinId, "20", "20", ""},
            {Page::kIntegrationId, Page::kIntegrationSpinId, "05", "5", ""},
            {Page::kIntegrationId, Page::kIntegrationSpinId, "70000", "7000", "refused"},
            {Page::kIntegrationId, Page::kIntegrationSpinId, "abc", "7000", "refused"},
            {Page::kIntegrationId, Page::kIntegrationSpinId, "", "7000", "refused"},
            {Page::kIntegrationId, Page::kIntegrationSpinId, "12x", "12", ""},
            {Page::kAverageId, Page::kAverageSpinId, "1500", "150", ""},
            {Page::kAverageId, Page::kAverageSpinId, "", "150", ""},
            {Page::kBoxcarId, Page::kBoxcarSpinId, "150", "15", ""},
            {Page::kBoxcarId, Page::kBoxcarSpinId, "abc", "0", ""},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string("typed '") + c.typed + "' into " + std::to_string(c.field));
            TypeKeys(d, c.field, c.typed, [&](const std::string& typedSoFar) {
                EXPECT_EQ(FieldOf(d, c.field), typedSoFar) << "the field was rewritten while typed into";
                EXPECT_EQ(deviceValue(c.field), nodeValue(c.field));
            });
            if (c.field == Page::kIntegrationId && std::string(c.typed) == "20") {
                EXPECT_EQ(Light().integrationUs, 20000) << "20 ms typed, 20 ms on the device";
            }
            Leave(d, c.field);
            EXPECT_EQ(FieldOf(d, c.field), c.shownOnceLeft);
            EXPECT_EQ(nodeValue(c.field), ReadEditInteger(c.shownOnceLeft));
            EXPECT_EQ(deviceValue(c.field), ReadEditInteger(c.shownOnceLeft));
            auto* spin = dynamic_cast<wxSpinButton*>(d.FindWindow(c.spin));
            ASSERT_NE(spin, nullptr);
            EXPECT_EQ(spin->GetValue(), std::clamp(ReadEditInteger(c.shownOnceLeft), spin->GetMin(), spin->GetMax()))
                << "the up-down button stands elsewhere";
            if (c.field == Page::kIntegrationId) {
                EXPECT_EQ(note->GetLabel(), std::string(c.note).empty() ? "" : refusal);
            }
        }
        Click(d, wxID_CANCEL);
    })});
    EXPECT_EQ(wizard.Run(), kWizardCancel);
}

// Counts the ticks of a window's timers that come once `since` holds.
class TimerTicks : public wxEventFilter {
public:
    TimerTicks(wxWindow& owner, std::function<bool()> since) : owner(owner), since(std::move(since)) {
        wxEvtHandler::AddFilter(this);
    }
    ~TimerTicks() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_TIMER && event.GetEventObject() == &owner && since()) ++ticks;
        return Event_Skip;
    }
    int ticks = 0;

private:
    wxWindow& owner;
    std::function<bool()> since;
};

// A device takes a new time from its next read on: the spectrum in flight when the time was
// typed still comes with the time before. The preview waits for one taken with the typed time.
TEST_F(WizardTest, ThePreviewShowsASpectrumTakenWithTheTypedTime) {
    Light().timeTakenAtStart = true;
    MeasurementWizard wizard(nullptr, Node(), store());
    ModalScript script({Drive([](wxDialog& d) {
        Light().Hold();
        ASSERT_TRUE(testing::PumpUntil([] { return Light().Holding(); }));  // a read begun at 100 ms
        const std::uint64_t stored = Node().StoredSpectra();
        Type(d, CDlgWzdScanParam::kIntegrationId, "7");
        {
            // That read arrives, and the page looks at what came; the next read, at 7 ms, waits.
            TimerTicks looked(d, [stored] { return Node().StoredSpectra() > stored; });
            Light().ReleaseOne();
            ASSERT_TRUE(testing::PumpUntil([&] { return looked.ticks > 0; }));
        }
        Light().Release();
        // At 7 ms the lamp's line gives 500 + 30000 x 0.07 counts; at 100 ms 30500.
        EXPECT_TRUE(testing::PumpUntil([&] { return FieldOf(d, CDlgWzdScanParam::kPeakId) == "2600"; }))
            << FieldOf(d, CDlgWzdScanParam::kPeakId);
        Click(d, wxID_CANCEL);
    })});
    EXPECT_EQ(wizard.Run(), kWizardCancel);
}

// A take that waits long shows a progress window and keeps the program's windows answering;
// the spectrum that comes then is taken. Cancel in the progress window takes nothing.
TEST_F(WizardTest, ALongTakeShowsProgressAndItsCancelTakesNothing) {
    MeasurementWizard wizard(nullptr, Node(), store());
    ModalScript script({
        Drive([](wxDialog& d) { Click(d, kWizardNext); }),
        Drive([](wxDialog& d) {
            Light().Hold();
            ASSERT_TRUE(testing::PumpUntil([] { return Light().Holding(); }));
            {
                ProgressWatch cancel([](wxDialog& progress) {
                    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
                    click.SetEventObject(progress.FindWindow(wxID_CANCEL));
                    progress.ProcessWindowEvent(click);
                });
                Click(d, 1075);
                EXPECT_TRUE(cancel.seen) << "no progress window showed";
            }
            EXPECT_EQ(store().darkPresent, 0) << "a cancelled take stores nothing";
            EXPECT_FALSE(d.FindWindow(kWizardNext)->IsEnabled());
            {
                ProgressWatch release([](wxDialog&) { Light().Release(); });
                Click(d, 1075);
                EXPECT_TRUE(release.seen) << "no progress window showed";
            }
            EXPECT_EQ(store().darkPresent, 1);
            EXPECT_TRUE(d.FindWindow(kWizardNext)->IsEnabled());
            Click(d, wxID_CANCEL);
        }),
    });
    EXPECT_EQ(wizard.Run(), kWizardCancel);
}

}  // namespace
}  // namespace sorvanta

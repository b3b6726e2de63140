// The small dialogs and the reference-line dialog as real windows, worked from their event loop.

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>

#include "BVGraphCtrl.h"
#include "ModalScript.h"
#include "ReferenceLineDialog.h"
#include "SettingsDialogs.h"
#include "wx_fixture.h"

namespace sorvanta {
namespace {

using testing::Answer;
using testing::Click;
using testing::Drive;
using testing::ExpectMessage;
using testing::FieldOf;
using testing::ModalScript;
using testing::Type;

class DialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::StartedApp(); }
};

TEST_F(DialogTest, IntegrationTimeAcceptsAnyIntegerAndKeepsNonNumbersOut) {
    CDlgIntTime dialog(nullptr);
    dialog.integrationTime = 250;
    ModalScript script({Drive([](wxDialog& d) {
                            EXPECT_EQ(d.GetTitle(), "Set Integration Time") << "the language file's caption";
                            EXPECT_EQ(FieldOf(d, CDlgIntTime::kEditId), "250");
                            Type(d, CDlgIntTime::kEditId, "12ms");
                            Click(d, wxID_OK);  // refused with a message; the dialog stays
                            EXPECT_TRUE(d.IsModal());
                            Type(d, CDlgIntTime::kEditId, "-5");
                            Click(d, wxID_OK);
                        }),
                        ExpectMessage("Please enter an integer.")});
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.integrationTime, -5) << "the dialog sets no limits";
}

TEST_F(DialogTest, LanguagesAreListedAlphabeticallyWithTheCurrentOneSelected) {
    CDlgLanguageSelect dialog(nullptr);
    ModalScript script({Drive([](wxDialog& d) {
        auto* choice = dynamic_cast<wxChoice*>(d.FindWindow(CDlgLanguageSelect::kChoiceId));
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->GetCount(), 20u);
        EXPECT_EQ(choice->GetString(0), "Arabic");
        EXPECT_EQ(choice->GetString(19), "Vietnamese");
        EXPECT_EQ(choice->GetStringSelection(), "English");
        choice->SetStringSelection("German");
        Click(d, wxID_OK);
    })});
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.language, "German");
}

TEST_F(DialogTest, GraphTargetOffersANewOrTheCurrentWindow) {
    CDlgGraphTarget dialog(nullptr);
    ModalScript script({Drive([](wxDialog& d) {
        auto* first = dynamic_cast<wxRadioButton*>(d.FindWindow(CDlgGraphTarget::kNewWindowId));
        auto* second = dynamic_cast<wxRadioButton*>(d.FindWindow(CDlgGraphTarget::kCurrentWindowId));
        ASSERT_TRUE(first && second);
        EXPECT_TRUE(first->GetValue());
        EXPECT_EQ(second->GetLabel(), "Show data in current window");
        second->SetValue(true);
        Click(d, wxID_OK);
    })});
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.target, 1);
}

TEST_F(DialogTest, DisplayRangeOpensWithWholeNumbersOfTheGraphsRange) {
    CBVGraphCtrl graph;
    graph.SetRange(399.7, 800.9, -0.5, 3.99);
    CDlgZoomWavelength dialog(nullptr, graph);
    ModalScript script({Drive([](wxDialog& d) {
        EXPECT_EQ(FieldOf(d, CDlgZoomWavelength::kXFromId), "399");
        EXPECT_EQ(FieldOf(d, CDlgZoomWavelength::kXToId), "800");
        EXPECT_EQ(FieldOf(d, CDlgZoomWavelength::kYFromId), "0");
        EXPECT_EQ(FieldOf(d, CDlgZoomWavelength::kYToId), "3");
        Type(d, CDlgZoomWavelength::kYToId, "2.5");
        Click(d, wxID_OK);
    })});
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.xFrom, 399.0);
    EXPECT_EQ(dialog.yTo, 2.5);
}

TEST_F(DialogTest, BoxcarDialogExchangesBothValuesWithoutChecks) {
    CDlgBoxcar dialog(nullptr);
    dialog.boxcarWidth = 3;
    dialog.scansToAverage = 7;
    ModalScript script({Drive([](wxDialog& d) {
        EXPECT_EQ(FieldOf(d, CDlgBoxcar::kWidthId), "3");
        EXPECT_EQ(FieldOf(d, CDlgBoxcar::kAverageId), "7");
        EXPECT_EQ(d.FindWindow(CDlgBoxcar::kAverageLabelId)->GetLabel(), "Scans to Average :");
        Type(d, CDlgBoxcar::kWidthId, "150");
        Type(d, CDlgBoxcar::kAverageId, "20");
        Click(d, wxID_OK);
    })});
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.boxcarWidth, 150);
    EXPECT_EQ(dialog.scansToAverage, 20);
}

// Checks a row as a click on its box does.
void CheckRow(wxListCtrl& list, long row) {
    list.CheckItem(row, true);
    wxListEvent event(wxEVT_LIST_ITEM_CHECKED, list.GetId());
    event.SetEventObject(&list);
    event.m_itemIndex = row;
    list.GetEventHandler()->ProcessEvent(event);
}

TEST_F(DialogTest, ReferenceLinesMoveBetweenTheLibraryAndTheShownList) {
    CDlgReferenceLine dialog(nullptr);
    dialog.shownElements = {{"Mercury", "Mercury", "Hg"}};
    ModalScript script({Drive([&dialog](wxDialog& d) {
        wxListCtrl& library = dialog.List(ReferenceLineLists::kLibraryList);
        wxListCtrl& shown = dialog.List(ReferenceLineLists::kShownList);
        EXPECT_EQ(shown.GetItemCount(), 1);
        EXPECT_EQ(shown.GetItemText(0, 1), "Mercury");
        EXPECT_GT(library.GetItemCount(), 3);
        for (long i = 0; i < library.GetItemCount(); ++i) EXPECT_NE(library.GetItemText(i, 0), "Hg") << "shown already";
        EXPECT_FALSE(d.FindWindow(CDlgReferenceLine::kAddId)->IsEnabled());
        const wxString first = library.GetItemText(0, 0);
        const wxString third = library.GetItemText(2, 0);
        CheckRow(library, 0);
        CheckRow(library, 2);
        Click(d, CDlgReferenceLine::kAddId);
        EXPECT_FALSE(d.FindWindow(CDlgReferenceLine::kAddId)->IsEnabled());
        ASSERT_EQ(shown.GetItemCount(), 3);
        EXPECT_EQ(shown.GetItemText(1, 0), third) << "the higher row arrives first";
        EXPECT_EQ(shown.GetItemText(2, 0), first);
        CheckRow(shown, 0);
        Click(d, CDlgReferenceLine::kDeleteId);
        Click(d, wxID_CANCEL);
    })});
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    const std::vector<_tagShowElement> shown = dialog.ShownElements();
    ASSERT_EQ(shown.size(), 2u) << "the list counts whatever the dialog ended with";
    EXPECT_EQ(shown[0].name, "Neon");
    EXPECT_EQ(shown[1].name, "Hydrogen");
}

}  // namespace
}  // namespace sorvanta

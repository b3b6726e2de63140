// The small dialogs, the reference-line dialog and the calibration page as real windows, worked
// from their event loop, and every dialog of the program laid out with the shipped language's
// texts and with longer ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>

#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#endif

#include "AboutDialog.h"
#include "AppTexts.h"
#include "BVGraphCtrl.h"
#include "CalibrationPage.h"
#include "LanguageLoader.h"
#include "MainFrame.h"
#include "ConcentrationWizard.h"
#include "DialogSupport.h"
#include "GtkFunction.h"
#include "MeasurementWizard.h"
#include "MessageBoxes.h"
#include "ModalScript.h"
#include "RecordingSurface.h"
#include "ReferenceLineDialog.h"
#include "SettingsDialogs.h"
#include "SorvantaApp.h"
#include "SpectrometerNode.h"
#include "TextCodec.h"
#include "TitleRoom.h"
#include "test_folder.h"
#include "wx_fixture.h"

namespace sorvanta {
namespace {

using testing::Answer;
using testing::Click;
using testing::Drive;
using testing::ExpectMessage;
using testing::FieldOf;
using testing::ModalScript;
using testing::RecordingSurface;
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

// A number beyond the field's type reads as infinity: refused with the message, the page open.
TEST_F(DialogTest, NumberFieldsRefuseNumbersBeyondTheirType) {
    {
        CBVGraphCtrl graph;
        graph.SetRange(400, 800, 0, 3);
        CDlgZoomWavelength range(nullptr, graph);
        ModalScript rangeScript({Drive([](wxDialog& d) {
                                     Type(d, CDlgZoomWavelength::kXToId, "1e999");
                                     Click(d, wxID_OK);
                                     EXPECT_TRUE(d.IsModal());
                                     Type(d, CDlgZoomWavelength::kXToId, "1e308");
                                     Click(d, wxID_OK);
                                 }),
                                 ExpectMessage("Please enter a number.")});
        EXPECT_EQ(range.ShowModal(), wxID_OK);
        EXPECT_EQ(range.xTo, 1e308);
    }

    // The Beer-Lambert page's fields are floats: 1e39 is beyond them, also when going back.
    {
        CDlgBeerPara page(nullptr);
        page.fields.extinctionCoefficient = 1.0f;
        page.fields.pathLength = 1.0f;
        page.fields.wavelength = 500.0f;
        ModalScript pageScript({Drive([](wxDialog& d) {
                                    Type(d, CDlgBeerPara::kPathId, "1e39");
                                    Click(d, kWizardBack);
                                    EXPECT_TRUE(d.IsModal());
                                    Type(d, CDlgBeerPara::kPathId, "2");
                                    Click(d, kWizardBack);
                                }),
                                ExpectMessage("Please enter a number.")});
        EXPECT_EQ(page.ShowPage(), kWizardBack);
        EXPECT_EQ(page.fields.pathLength, 2.0f);
    }
}

// The range page checks the fields of the way chosen only: a bad number left in a greyed field
// neither stops Next nor is taken. A bad number in a field in use is refused, and the focus is put
// back on that field.
TEST_F(DialogTest, TheRangePageChecksOnlyTheFieldsInUse) {
    using Page = CDlgConcentRange;
    Page page(nullptr);
    page.fields = {0, 380.0, 380.0, 780.0};
    auto choose = [](wxDialog& d, int id) {
        auto* radio = dynamic_cast<wxRadioButton*>(d.FindWindow(id));
        radio->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, id);
        event.SetEventObject(radio);
        radio->GetEventHandler()->ProcessEvent(event);
    };
    ModalScript script({Drive([&choose](wxDialog& d) {
                            choose(d, Page::kOneId);
                            Type(d, Page::kWavelengthId, "1e400");
                            choose(d, Page::kAverageId);
                            ASSERT_FALSE(d.FindWindow(Page::kWavelengthId)->IsEnabled());
                            Type(d, Page::kFromId, "abc");
                            Click(d, kWizardNext);
                            EXPECT_TRUE(d.IsModal()) << "'abc' in a field in use";
                            EXPECT_TRUE(testing::PumpUntil([&d] { return wxWindow::FindFocus() == d.FindWindow(Page::kFromId); }))
                                << "the refused field has the focus";
                            Type(d, Page::kFromId, "500");
                            Type(d, Page::kToId, "600");
                            Click(d, kWizardNext);
                        }),
                        ExpectMessage("Please enter a number.")});
    EXPECT_EQ(page.ShowPage(), kWizardNext);
    EXPECT_EQ(page.fields.mode, 1);
    EXPECT_EQ(page.fields.wavelength, 380.0) << "the greyed field's number is not taken";
    EXPECT_EQ(page.fields.from, 500.0);
    EXPECT_EQ(page.fields.to, 600.0);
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

// Adds a sample on the calibration page as the user does: both fields typed, then "Add Sample".
void AddCalibrationSample(wxDialog& page, const char* concentration, const char* absorbance) {
    Type(page, CDlgConcentReg::kConcentrationId, concentration);
    Type(page, CDlgConcentReg::kAbsorbanceId, absorbance);
    Click(page, CDlgConcentReg::kAddId);
}

// The calibration page with equal absorbances, which determine no fit: their markers show, the
// page says why there is no fit and keeps Finish disabled; a sample that makes a fit possible
// brings it. A typed order moves the spin buttons with it.
TEST_F(DialogTest, CalibrationSamplesWithoutAFitShowAndSayWhy) {
    CDlgConcentReg page(nullptr, &testing::Node(), testing::StartedApp().SharedSpectra());
    ModalScript script({Drive([&page](wxDialog& d) {
        auto* note = dynamic_cast<wxStaticText*>(d.FindWindow(CDlgConcentReg::kNoFitId));
        ASSERT_NE(note, nullptr);
        for (const char* concentration : {"1", "2", "3"}) AddCalibrationSample(d, concentration, "0.5");
        EXPECT_EQ(note->GetLabel(), "No fit: all absorbances are equal.");
        EXPECT_FALSE(d.FindWindow(kWizardFinish)->IsEnabled());
        EXPECT_EQ(FieldOf(d, CDlgConcentReg::kRSquaredId), "");
        ASSERT_TRUE(testing::PumpUntil([&] { return page.Plot().ClientWidth() > 0; }));
        RecordingSurface surface;
        page.Plot().Paint(surface, page.Plot().ClientRect());
        EXPECT_EQ(surface.ellipses.size(), 3u) << "every sample shows";

        AddCalibrationSample(d, "4", "0.9");
        EXPECT_EQ(note->GetLabel(), "");
        EXPECT_TRUE(d.FindWindow(kWizardFinish)->IsEnabled());
        auto* spin = dynamic_cast<wxSpinButton*>(d.FindWindow(CDlgConcentReg::kOrderSpinId));
        Type(d, CDlgConcentReg::kOrderId, "2");
        EXPECT_EQ(spin->GetValue(), 2) << "at the highest order \"+\" has nowhere to go";
        Type(d, CDlgConcentReg::kOrderId, "1");
        EXPECT_EQ(spin->GetValue(), 1);
        Click(d, wxID_CANCEL);
    })});
    EXPECT_EQ(page.ShowPage(), kWizardCancel);
}

// The calibration page's fields keep what is typed into them, key by key. An order typed as the
// field shows it once left (1 or 2) is fitted at once; any other text waits until the field is
// left, and then gives 2 for 3 or more and 1 below 1. The sample fields show, once left, what a
// sample takes from them, and Add Sample takes no field that holds no number.
TEST_F(DialogTest, CalibrationFieldsKeepWhatIsTypedAndShowWhatIsFittedOnceLeft) {
    CDlgConcentReg page(nullptr, &testing::Node(), testing::StartedApp().SharedSpectra());
    ModalScript script({Drive([&page](wxDialog& d) {
        for (const auto& [concentration, absorbance] : {std::pair{"1", "0.1"}, {"2", "0.21"}, {"3", "0.29"}}) {
            AddCalibrationSample(d, concentration, absorbance);
        }
        // A fit of order k has k + 1 coefficients.
        const auto fittedOrder = [&page] { return static_cast<int>(page.Table().AbsorbanceCurve().size()) - 1; };
        const struct {
            const char* typed;
            int fittedWhileTyped;
            const char* shownOnceLeft;
            int fittedOnceLeft;
        } orders[] = {{"2", 2, "2", 2},   {"1", 1, "1", 1},  {"11", 1, "2", 2}, {"abc", 2, "1", 1},
                      {"-1", 1, "1", 1},  {"05", 1, "2", 2}, {"", 2, "1", 1},   {"3", 1, "2", 2}};
        for (const auto& c : orders) {
            SCOPED_TRACE(std::string("order '") + c.typed + "'");
            testing::TypeKeys(d, CDlgConcentReg::kOrderId, c.typed, [&d](const std::string& typedSoFar) {
                EXPECT_EQ(FieldOf(d, CDlgConcentReg::kOrderId), typedSoFar) << "rewritten while typed into";
            });
            EXPECT_EQ(fittedOrder(), c.fittedWhileTyped);
            testing::Leave(d, CDlgConcentReg::kOrderId);
            EXPECT_EQ(FieldOf(d, CDlgConcentReg::kOrderId), c.shownOnceLeft);
            EXPECT_EQ(fittedOrder(), c.fittedOnceLeft);
        }

        for (const auto& [typed, shownOnceLeft] : {std::pair{"1-1", "11"}, {"abc", ""}, {"1.2.3", "1.2"}, {"0.5", "0.5"}}) {
            SCOPED_TRACE(std::string("concentration '") + typed + "'");
            testing::TypeKeys(d, CDlgConcentReg::kConcentrationId, typed, [&d](const std::string& typedSoFar) {
                EXPECT_EQ(FieldOf(d, CDlgConcentReg::kConcentrationId), typedSoFar) << "rewritten while typed into";
            });
            testing::Leave(d, CDlgConcentReg::kConcentrationId);
            EXPECT_EQ(FieldOf(d, CDlgConcentReg::kConcentrationId), shownOnceLeft);
        }
        testing::TypeKeys(d, CDlgConcentReg::kConcentrationId, "abc");
        Type(d, CDlgConcentReg::kAbsorbanceId, "0.4");
        Click(d, CDlgConcentReg::kAddId);
        EXPECT_EQ(page.Table().Samples().size(), 3u) << "a concentration that is no number adds no sample";
        EXPECT_EQ(FieldOf(d, CDlgConcentReg::kConcentrationId), "");
        EXPECT_FALSE(d.FindWindow(CDlgConcentReg::kAddId)->IsEnabled());
        Click(d, wxID_CANCEL);
    })});
    EXPECT_EQ(page.ShowPage(), kWizardCancel);
}

// Finish takes the order being typed, as the field shows it once left: two concentrations fit
// order 1, and the 5 typed (order 2, which they cannot fit) keeps the page open.
TEST_F(DialogTest, CalibrationFinishTakesTheOrderBeingTyped) {
    CDlgConcentReg page(nullptr, &testing::Node(), testing::StartedApp().SharedSpectra());
    ModalScript script({Drive([](wxDialog& d) {
        for (const auto& [concentration, absorbance] : {std::pair{"1", "0.1"}, {"1", "0.15"}, {"2", "0.2"}}) {
            AddCalibrationSample(d, concentration, absorbance);
        }
        ASSERT_TRUE(d.FindWindow(kWizardFinish)->IsEnabled());
        testing::TypeKeys(d, CDlgConcentReg::kOrderId, "5");
        Click(d, kWizardFinish);
        EXPECT_TRUE(d.IsModal()) << "finished with order 1 while the field shows order 2";
        EXPECT_EQ(FieldOf(d, CDlgConcentReg::kOrderId), "2");
        testing::TypeKeys(d, CDlgConcentReg::kOrderId, "1");
        Click(d, kWizardFinish);
    })});
    EXPECT_EQ(page.ShowPage(), kWizardFinish);
    EXPECT_EQ(page.Table().Order(), 1);
}

// Repeated concentrations determine no fit either: no R² of -6 and no Finish.
TEST_F(DialogTest, CalibrationWithRepeatedConcentrationsCannotFinish) {
    CDlgConcentReg page(nullptr, &testing::Node(), testing::StartedApp().SharedSpectra());
    ModalScript script({Drive([](wxDialog& d) {
        for (const char* absorbance : {"0.1", "0.2", "0.3"}) AddCalibrationSample(d, "1", absorbance);
        EXPECT_EQ(FieldOf(d, CDlgConcentReg::kRSquaredId), "");
        EXPECT_EQ(d.FindWindow(CDlgConcentReg::kNoFitId)->GetLabel(), "No fit: all concentrations are equal.");
        EXPECT_FALSE(d.FindWindow(kWizardFinish)->IsEnabled());
        Click(d, wxID_CANCEL);
    })});
    EXPECT_EQ(page.ShowPage(), kWizardCancel);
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

// Checks or unchecks a row where the list tells of it in no event, as a list of Windows does for
// its selected row under wine; then the dialog is idle, as after the click.
void CheckRowUntold(wxDialog& dialog, wxListCtrl& list, long row, bool checked) {
    {
        wxEventBlocker untold(&list, wxEVT_LIST_ITEM_CHECKED);
        untold.Block(wxEVT_LIST_ITEM_UNCHECKED);
        list.CheckItem(row, checked);
    }
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
}

TEST_F(DialogTest, ReferenceLinesAddFollowsTheChecksThatTheListShows) {
    CDlgReferenceLine dialog(nullptr);
    ModalScript script({Drive([&dialog](wxDialog& d) {
        wxListCtrl& library = dialog.List(ReferenceLineLists::kLibraryList);
        const wxWindow* add = d.FindWindow(CDlgReferenceLine::kAddId);
        constexpr long kSelected = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
        library.SetItemState(1, kSelected, kSelected);
        CheckRowUntold(d, library, 1, true);
        EXPECT_TRUE(add->IsEnabled()) << "the selected row checked";
        CheckRow(library, 3);
        EXPECT_TRUE(add->IsEnabled());
        library.CheckItem(3, false);
        d.UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_TRUE(add->IsEnabled()) << "one of two unchecked: the selected row is still checked";
        CheckRowUntold(d, library, 1, false);
        EXPECT_FALSE(add->IsEnabled()) << "no row checked";
        CheckRowUntold(d, library, 1, true);
        const wxString selected = library.GetItemText(1, 0);
        Click(d, CDlgReferenceLine::kAddId);
        wxListCtrl& shown = dialog.List(ReferenceLineLists::kShownList);
        ASSERT_EQ(shown.GetItemCount(), 1);
        EXPECT_EQ(shown.GetItemText(0, 0), selected);
        Click(d, wxID_CANCEL);
    })});
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
}

// The column headers of a report list that do not show whole: narrower than their text and the
// margin that a header keeps on each side of it (the toolkits draw it 5 pixels in from a frame).
void AddCutHeaders(wxListCtrl& list, std::vector<std::string>& cut) {
    constexpr int kHeaderTextMargins = 2 * 6;
    for (int i = 0; i < list.GetColumnCount(); ++i) {
        wxListItem column;
        column.SetMask(wxLIST_MASK_TEXT);
        list.GetColumn(i, column);
        if (list.GetColumnWidth(i) < list.GetTextExtent(column.GetText()).x + kHeaderTextMargins) {
            cut.push_back("the header " + column.GetText().utf8_string() + " is narrower than its text");
        }
    }
}

// A report list whose rows do not show their letters and check boxes whole: the toolkit draws the
// rule between rows over a row's last pixel row, so a row needs a pixel row more than its letters
// (the font's height) and a pixel of room below them, and a check box's height and the rule.
void AddLowRows(wxListCtrl& list, std::vector<std::string>& cut) {
    wxRect row;
    if (list.GetItemCount() == 0 || !list.GetItemRect(0, row)) return;
    int needed = list.GetCharHeight() + 2;
    if (list.HasCheckBoxes()) needed = std::max(needed, wxSystemSettings::GetMetric(wxSYS_SMALLICON_Y, &list) + 1);
    if (row.height < needed) {
        cut.push_back("the rows of list " + std::to_string(list.GetId()) + " are lower than their letters (" +
                      std::to_string(row.height) + " < " + std::to_string(needed) + " pixels)");
    }
}

// How far the label's text reaches when it is drawn in the control's font: its measured extent,
// or further where the glyphs are drawn wider than the font measures them (under wine without
// its own fonts a Linux font stands in for the dialogs' one, and "Show data in a new window",
// measured 133 pixels, reached 140).
int DrawnTextWidth(const wxControl& control) {
    const wxString text = control.GetLabelText();
    const wxSize extent = control.GetTextExtent(text);
    wxBitmap sheet(2 * extent.x + extent.y, 2 * extent.y);
    {
        wxMemoryDC dc(sheet);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetFont(control.GetFont());
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(text, 0, 0);
    }
    const wxImage drawn = sheet.ConvertToImage();
    for (int x = drawn.GetWidth() - 1; x >= extent.x; --x) {
        for (int y = 0; y < drawn.GetHeight(); ++y) {
            if (drawn.GetRed(x, y) != 255 || drawn.GetGreen(x, y) != 255 || drawn.GetBlue(x, y) != 255) return x + 1;
        }
    }
    return extent.x;
}

// The labelled controls of a shown window whose text does not show whole: a static text
// narrower than its text, a radio or check button narrower than its mark and its label's text as
// drawn, any other label narrower than it asks to be, or one that reaches beyond the client area
// of a window that holds it; and list column headers narrower than their texts.
std::vector<std::string> CutLabels(wxWindow& top) {
    std::vector<std::string> cut;
    std::function<void(wxWindow&)> walk = [&](wxWindow& window) {
        for (wxWindow* child : window.GetChildren()) {
            if (!child->IsShown()) continue;
            walk(*child);
            if (auto* list = dynamic_cast<wxListCtrl*>(child); list != nullptr && list->InReportView()) {
                AddCutHeaders(*list, cut);
                AddLowRows(*list, cut);
            }
            auto* control = dynamic_cast<wxControl*>(child);
            const bool labelled = dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxButton*>(child) ||
                                  dynamic_cast<wxRadioButton*>(child) || dynamic_cast<wxCheckBox*>(child);
            if (control == nullptr || !labelled || control->GetLabelText().empty()) continue;
            const std::string name = control->GetLabelText().utf8_string();
            const wxRect rect = control->GetScreenRect();
            int needed = control->GetBestSize().x;
            if (dynamic_cast<wxRadioButton*>(control) || dynamic_cast<wxCheckBox*>(control)) {
                // The toolkit's size is the mark's room and the text's measured extent.
                needed += DrawnTextWidth(*control) - control->GetTextExtent(control->GetLabelText()).x;
            } else if (dynamic_cast<wxStaticText*>(control)) {
                wxClientDC dc(control);
                dc.SetFont(control->GetFont());
                needed = dc.GetMultiLineTextExtent(control->GetLabelText()).x;
            }
            if (rect.width < needed) {
                cut.push_back(name + " is narrower than its text (" + std::to_string(rect.width) + " < " +
                              std::to_string(needed) + " pixels)");
            }
            for (wxWindow* holder = control->GetParent(); holder != nullptr; holder = holder->GetParent()) {
                const wxRect area(holder->ClientToScreen(wxPoint(0, 0)), holder->GetClientSize());
                if (rect.GetLeft() < area.GetLeft() || rect.GetLeft() + needed > area.GetRight() + 1) {
                    cut.push_back(name + " is cut by the edge of its window");
                    break;
                }
                if (holder == &top) break;
            }
        }
    };
    walk(top);
    return cut;
}

// Why a window's title does not show whole, or nothing: the window is narrower than its title
// needs in the caption that the window system draws, the text in the caption's font and a close
// box about as wide as the caption is high.
std::string CutTitle(wxTopLevelWindow& top) {
    const wxString title = top.GetTitle();
    wxScreenDC dc;
    dc.SetFont(CaptionFont());
    const int needed = dc.GetTextExtent(title).x + std::max(wxSystemSettings::GetMetric(wxSYS_CAPTION_Y, &top), 16);
    if (top.GetSize().x >= needed) return "";
    return "the title " + title.utf8_string() + " is cut (" + std::to_string(top.GetSize().x) + " < " +
           std::to_string(needed) + " pixels)";
}

// Opens every dialog and wizard page of the program with the current language's texts and
// checks that each label and button, and its title, shows whole.
void ExpectNoLabelOfAnyDialogCut() {
    wxWindow* parent = &testing::Frame();
    CSpectrometerNode& node = testing::Node();
    DarkReferenceStore& store = testing::StartedApp().SharedSpectra();
    testing::ResetSpectrometer();
    CBVGraphCtrl graph;
    graph.SetRange(399.7, 800.9, -0.5, 3.99);
    std::vector<std::unique_ptr<wxDialog>> dialogs;
    dialogs.push_back(std::make_unique<CDlgGraphTarget>(parent));
    dialogs.push_back(std::make_unique<CDlgIntTime>(parent));
    dialogs.push_back(std::make_unique<CDlgLanguageSelect>(parent));
    dialogs.push_back(std::make_unique<CDlgAverage>(parent));
    dialogs.push_back(std::make_unique<CDlgBoxcar>(parent));
    dialogs.push_back(std::make_unique<CDlgZoomWavelength>(parent, graph));
    dialogs.push_back(std::make_unique<CDlgReferenceLine>(parent));
    dialogs.push_back(std::make_unique<CAboutDlg>(parent));
    dialogs.push_back(std::make_unique<CDlgConcentration>(parent));
    dialogs.push_back(std::make_unique<CDlgBeerPara>(parent));
    dialogs.push_back(std::make_unique<CDlgConcentRange>(parent));
    dialogs.push_back(std::make_unique<CDlgConcentReg>(parent, &node, store));
    dialogs.push_back(std::make_unique<CDlgWzdScanParam>(parent, node));
    dialogs.push_back(std::make_unique<CDlgWzdTake>(parent, CDlgWzdTake::kDark, node, store));
    dialogs.push_back(std::make_unique<CDlgWzdTake>(parent, CDlgWzdTake::kReference, node, store));
    for (const auto& dialog : dialogs) {
        dialog->Show();  // shown, then given its texts, as when it opens modally
        ASSERT_TRUE(testing::PumpUntil([&] { return dialog->IsShownOnScreen(); }));
        testing::Pump();
        std::vector<std::string> cut = CutLabels(*dialog);
        if (std::string title = CutTitle(*dialog); !title.empty()) cut.push_back(title);
        EXPECT_TRUE(cut.empty()) << dialog->GetTitle() << ": " << ::testing::PrintToString(cut);
        dialog->Hide();
    }
    testing::ResetSpectrometer();
}

// Every dialog and wizard page of the program, opened with the shipped language's texts: each
// label shows whole.
TEST_F(DialogTest, NoLabelOfTheShippedDialogsIsCut) { ExpectNoLabelOfAnyDialogCut(); }

// A dialog whose controls need less room than its title is as wide as its title once fitted to
// its texts.
TEST_F(DialogTest, ADialogFittedToItsTextsShowsItsWholeTitle) {
    wxDialog dialog(&testing::Frame(), wxID_ANY, "A title far wider than the one button of this dialog");
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxButton(&dialog, wxID_OK, "OK"), 0, wxALL, kDialogGap);
    dialog.SetSizerAndFit(column);
    ASSERT_NE(CutTitle(dialog), "") << "fitted to its button alone";
    FitToTexts(&dialog);
    EXPECT_EQ(CutTitle(dialog), "");
}

// Notes where the next message box with this caption stands on the screen, and the window that owns
// it, and closes it as OK does; Step() is the box's step of the test's script. Under Windows a
// timer of the thread looks for the box: it runs in every message loop, the box's own among them.
// Under GTK the step itself does, once the box is on the screen.
class MessageBoxWatch {
public:
    explicit MessageBoxWatch(const wxString& caption) : caption(caption) {
#ifdef __WXMSW__
        watching = this;
        timer = SetTimer(nullptr, 0, 50, &Look);
#endif
    }
#ifdef __WXMSW__
    ~MessageBoxWatch() {
        KillTimer(nullptr, timer);
        watching = nullptr;
    }
#endif
    MessageBoxWatch(const MessageBoxWatch&) = delete;
    MessageBoxWatch& operator=(const MessageBoxWatch&) = delete;

    testing::ModalStep Step() {
#ifdef __WXGTK__
        return Drive([this](wxDialog& d) { Measure(d); });
#else
        return Drive([](wxDialog&) {});  // shown as it is, closed by the timer
#endif
    }

    bool seen = false;
    bool icon = false;  // the box shows an icon image
    wxRect box, owner;
    WXWidget ownerHandle = nullptr;

private:
#ifdef __WXMSW__
    static void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD) {
        if (watching != nullptr && !watching->seen) EnumThreadWindows(GetCurrentThreadId(), &Consider, 0);
    }
    // A message box is a dialog window of the system's class, whatever form it takes.
    static BOOL CALLBACK Consider(HWND window, LPARAM) {
        wchar_t name[8] = {}, title[64] = {};
        if (!IsWindowVisible(window) || GetClassNameW(window, name, 8) == 0 || std::wstring_view(name) != L"#32770" ||
            GetWindowTextW(window, title, 64) == 0 || watching->caption != title) {
            return TRUE;
        }
        watching->seen = true;
        EnumChildWindows(window, &LookForIcon, 0);
        watching->ownerHandle = GetWindow(window, GW_OWNER);
        watching->box = ScreenRect(window);
        watching->owner = ScreenRect(watching->ownerHandle);
        PostMessageW(window, WM_CLOSE, 0, 0);
        return FALSE;
    }
    // The system's boxes, the plain and the task dialog, show their icon in a static control of
    // its own.
    static BOOL CALLBACK LookForIcon(HWND control, LPARAM) {
        wchar_t name[8] = {};
        const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
        if (IsWindowVisible(control) && GetClassNameW(control, name, 8) > 0 && _wcsicmp(name, L"Static") == 0 &&
            (style & SS_TYPEMASK) == SS_ICON) {
            watching->icon = true;
        }
        return TRUE;
    }
    static wxRect ScreenRect(HWND window) {
        RECT r{};
        GetWindowRect(window, &r);
        return wxRect(wxPoint(r.left, r.top), wxPoint(r.right - 1, r.bottom - 1));
    }

    static inline MessageBoxWatch* watching = nullptr;
    UINT_PTR timer = 0;
#endif
#ifdef __WXGTK__
    // Whether the widget, or one within it, is an image on the screen that shows something.
    static bool ShowsImage(GtkWidget* widget) {
        using Type = unsigned long;  // GType
        static const auto isA = GtkFunction<int(void*, Type)>("g_type_check_instance_is_a");
        static const auto imageType = GtkFunction<Type()>("gtk_image_get_type");
        static const auto containerType = GtkFunction<Type()>("gtk_container_get_type");
        static const auto storage = GtkFunction<int(GtkWidget*)>("gtk_image_get_storage_type");
        static const auto mapped = GtkFunction<int(GtkWidget*)>("gtk_widget_get_mapped");
        using Visit = void(GtkWidget*, void*);
        static const auto forall = GtkFunction<void(GtkWidget*, Visit*, void*)>("gtk_container_forall");
        EXPECT_TRUE(isA && imageType && containerType && storage && mapped && forall);
        if (!(isA && imageType && containerType && storage && mapped && forall) || !mapped(widget)) return false;
        constexpr int kImageEmpty = 0;
        if (isA(widget, imageType())) return storage(widget) != kImageEmpty;
        bool found = false;
        if (isA(widget, containerType())) {
            forall(widget, [](GtkWidget* child, void* any) {
                *static_cast<bool*>(any) = *static_cast<bool*>(any) || ShowsImage(child);
            }, &found);
        }
        return found;
    }
    void Measure(wxDialog& d) {
        static const auto mapped = GtkFunction<int(GtkWidget*)>("gtk_widget_get_mapped");
        static const auto position = GtkFunction<void(GtkWidget*, int*, int*)>("gtk_window_get_position");
        static const auto size = GtkFunction<void(GtkWidget*, int*, int*)>("gtk_window_get_size");
        static const auto respond = GtkFunction<void(GtkWidget*, int)>("gtk_dialog_response");
        ASSERT_TRUE(mapped && position && size && respond);
        ASSERT_EQ(d.GetTitle(), caption);
        EXPECT_TRUE(testing::PumpUntil([&] { return mapped(d.GetHandle()) != 0; })) << "the box never showed";
        seen = true;
        icon = ShowsImage(d.GetHandle());
        position(d.GetHandle(), &box.x, &box.y);
        size(d.GetHandle(), &box.width, &box.height);
        if (const wxWindow* parent = d.GetParent()) {
            ownerHandle = parent->GetHandle();
            owner = parent->GetScreenRect();
        }
        constexpr int kResponseOk = -5;
        respond(d.GetHandle(), kResponseOk);
    }
#endif
    wxString caption;
};

// Each message box opens centred on the window it belongs to, under Windows as under GTK: one of a
// dialog's field on that dialog, wherever it stands, one that names no window on the main window.
// (Under wine the system's task dialog of the main window opened at the top left corner of the
// window's inside, a plain message box at the screen's centre.)
TEST_F(DialogTest, AMessageBoxOpensCentredOnTheWindowItBelongsTo) {
    CMainFrame& frame = testing::Frame();
    const wxRect frameRect = frame.GetRect();
    frame.SetSize(40, 30, 900, 640);
    auto expectCentredOn = [](const MessageBoxWatch& watch, const wxWindow& owner) {
        ASSERT_TRUE(watch.seen) << "no message box showed";
        EXPECT_EQ(watch.ownerHandle, owner.GetHandle());
        const wxPoint boxCentre = watch.box.GetPosition() + watch.box.GetSize() / 2;
        const wxPoint ownerCentre = watch.owner.GetPosition() + watch.owner.GetSize() / 2;
        const std::string rects = wxString::Format("the box at %d,%d %dx%d, its owner at %d,%d %dx%d", watch.box.x,
                                                   watch.box.y, watch.box.width, watch.box.height, watch.owner.x,
                                                   watch.owner.y, watch.owner.width, watch.owner.height).utf8_string();
        EXPECT_LE(std::abs(boxCentre.x - ownerCentre.x), 1) << rects;
        EXPECT_LE(std::abs(boxCentre.y - ownerCentre.y), 1) << rects;
    };

    {
        CDlgIntTime dialog(&frame);
        MessageBoxWatch watch("Sorvanta");
        ModalScript script({Drive([&](wxDialog& d) {
                                d.Move(700, 520);
                                Type(d, CDlgIntTime::kEditId, "12ms");
                                Click(d, wxID_OK);  // refused with a message
                                expectCentredOn(watch, d);
                                Click(d, wxID_CANCEL);
                            }),
                            watch.Step()});
        dialog.ShowModal();
    }
    {
        testing::FreshWindow();
        testing::StartedApp().OnNewGraph();
        MessageBoxWatch watch("Warning");
        ModalScript refusal({watch.Step()});
        testing::StartedApp().OnNewGraph();  // a third window is refused with a message
        expectCentredOn(watch, frame);
    }
    testing::CloseGraphWindows();
    frame.SetSize(frameRect);
}

// A box shows an icon only where the program asks for one: those captioned "Error" and "Warning"
// with an OK button alone show none, where the toolkit would give them its information icon.
// (GTK 3 shows no icon in its message boxes at all.)
TEST_F(DialogTest, AMessageBoxShowsTheIconAskedForAndNoOther) {
#ifdef __WXMSW__
    constexpr bool kIconsShown = true;
#else
    constexpr bool kIconsShown = false;
#endif
    const struct {
        const char* caption;
        long style;
        bool icon;
    } boxes[] = {
        {"Error", wxOK, false},
        {"Warning", wxOK, false},
        {"Sorvanta", wxOK | wxICON_EXCLAMATION, kIconsShown},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.caption);
        MessageBoxWatch watch(box.caption);
        ModalScript script({watch.Step()});
        ShowMessage("A message.", box.caption, box.style, &testing::Frame());
        ASSERT_TRUE(watch.seen) << "no message box showed";
        EXPECT_EQ(watch.icon, box.icon);
    }
}

// A language whose texts are all longer than the English ones, as many translations' are: each
// vowel accented, the text padded by 40 % and bracketed ("Next >" shows as "[Néxt >~~~]"). Its
// file is written as the German one into a folder of its own, and its loader answers the
// program's text requests while the object lives.
class PseudoLanguage {
public:
    PseudoLanguage() {
        namespace fs = std::filesystem;
        const fs::path english = testing::Languages().LanguageFolderPath() / LanguageFileName("");
        fs::copy_file(english, folder / LanguageFileName(""), fs::copy_options::overwrite_existing);
        std::u16string text = u"\uFEFF";
        const std::string* section = nullptr;
        for (const _section_key_value& entry : testing::Languages().EnglishEntries()) {
            if (section == nullptr || entry.section != *section) {
                section = &entry.section;
                text += u"[%" + Utf8ToUtf16(entry.section) + u"%]\r\n";
            }
            text += Utf8ToUtf16(entry.key) + u"=" + Longer(Utf8ToUtf16(entry.value)) + u"\r\n";
        }
        std::ofstream(folder / LanguageFileName("de"), std::ios::binary) << EncodeUtf16LE(text);
        loader.SetupLanguages(folder.path().u8string().c_str());
        EXPECT_EQ(loader.SetCurrentLanguage("German"), 1);
        SetTextSource(&loader);
    }
    ~PseudoLanguage() { SetTextSource(previous); }

    static std::u16string Longer(const std::u16string& english) {
        if (english.empty()) return english;
        constexpr std::u16string_view plain = u"aeiouAEIOU";
        constexpr std::u16string_view accented = u"\u00E1\u00E9\u00ED\u00F6\u00FC\u00C1\u00C9\u00CD\u00D6\u00DC";
        std::u16string longer = u"[";
        for (std::size_t i = 0; i < english.size(); ++i) {
            const std::size_t at = plain.find(english[i]);
            const bool format = i > 0 && english[i - 1] == u'%';  // "%i" stays a format
            longer += format || at == std::u16string_view::npos ? english[i] : accented[at];
        }
        longer.append((english.size() * 2 + 4) / 5, u'~');
        return longer + u"]";
    }

private:
    testing::TestFolder folder;
    CLanguageLoader loader{std::filesystem::path()};
    const CLanguageLoader* previous = TextSource();
};

// The same dialogs with texts longer than English: every window grows to fit its texts, and no
// label or button is cut.
TEST_F(DialogTest, NoLabelIsCutInALanguageWithLongerTexts) {
    PseudoLanguage pseudo;
    ASSERT_EQ(LookupText("IDD_DLG_WZDDARK", "IDNEXT", ""), "[N\u00E9xt >~~~]");
    ExpectNoLabelOfAnyDialogCut();
}

}  // namespace
}  // namespace sorvanta

// The owner-drawn label, the tool bar, the graph's window and the form with its layout, as real
// windows.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <fstream>
#include <utility>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/fontutil.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/rawbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/stdpaths.h>
#include <wx/testing.h>

#include "Commands.h"
#include "GraphFormPanel.h"
#include "GraphWindow.h"
#include "OverlaySteps.h"
#include "SplashWindow.h"
#include "TransparentStatic.h"
#include "TrueColorToolBar.h"
#include "ViewPrinting.h"
#include "WxMenus.h"
#include "test_folder.h"
#include "wx_fixture.h"

#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#endif

namespace sorvanta {
namespace {

using testing::ExpectMessageBox;
using testing::Pump;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "test", wxPoint(0, 0), wxSize(800, 600));
        frame->Show();
    }
    void TearDown() override { frame->Destroy(); Pump(); }
    // The graph's window in place of a placeholder of the frame at (10, 20), 400 x 300; null when
    // none was made.
    GraphWindow* PlaceGraph(CBVGraphCtrl& graph) {
        new wxStaticText(frame, kIdcGraphHost, "", wxPoint(10, 20), wxSize(400, 300));
        if (!CreateFromStatic(graph, kIdcGraphHost, frame)) return nullptr;
        return dynamic_cast<GraphWindow*>(frame->FindWindow(kIdcGraphHost));
    }
    wxFrame* frame = nullptr;
};

TEST_F(WindowTest, TransparentLabelFitsItsTextAndKeepsItsCorner) {
    auto* label = new CTransparentStatic(frame, 1151, "Integration Time", wxPoint(30, 40), wxSize(200, 30));
    const wxRect first = label->GetRect();
    EXPECT_EQ(first.GetTopLeft(), wxPoint(30, 40));
    EXPECT_GT(first.width, 6 + 40) << "a text's width plus 6";

    label->Move(50, 60);
    label->SetSize(300, 40);
    label->SetLabel("Integration Time");
    EXPECT_EQ(label->GetRect(), wxRect(50, 60, 300, 40)) << "the same text changes nothing";

    label->SetLabel("");
    EXPECT_EQ(label->GetRect().width, 6);
    EXPECT_EQ(label->GetRect().GetTopLeft(), wxPoint(50, 60));
    EXPECT_EQ(label->GetLabel(), "");
}

TEST_F(WindowTest, ToolBarCarriesTrueColourImagesAndReplacesToolTips) {
    auto* bar = new CTrueColorToolBar(frame, wxID_ANY);
    bar->LoadToolBar();
    EXPECT_TRUE(bar->LoadTrueColorImages());
    bar->Realize();
    EXPECT_EQ(bar->HotImages().size(), 17u);
    const wxToolBarToolBase* tool = bar->FindById(WindowIdOf(kCmdCopyData));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetNormalBitmap().GetSize(), wxSize(48, 54));
    EXPECT_TRUE(tool->GetNormalBitmap().GetMask() != nullptr) << "the strip's corner colour is transparent";

    bar->SetToolTipText("first", kCmdSaveSpectrum);
    bar->SetToolTipText("second", kCmdSaveSpectrum);
    EXPECT_EQ(bar->GetToolShortHelp(WindowIdOf(kCmdSaveSpectrum)), "second");
    bar->SetToolTipText("nobody", 40010);  // no button carries it
    EXPECT_EQ(bar->FindById(WindowIdOf(40010)), nullptr);
}

// Whether two bitmaps hold the same pixels.
bool SamePixels(const wxBitmap& a, const wxBitmap& b) {
    const wxImage x = a.ConvertToImage(), y = b.ConvertToImage();
    return x.GetSize() == y.GetSize() &&
           std::equal(x.GetData(), x.GetData() + 3 * x.GetWidth() * x.GetHeight(), y.GetData());
}

// The tool bar that counts how often it is realized.
class CountingToolBar : public CTrueColorToolBar {
public:
    using CTrueColorToolBar::CTrueColorToolBar;
    bool Realize() override {
        ++realized;
        return CTrueColorToolBar::Realize();
    }
    int realized = 0;
};

TEST_F(WindowTest, TheToolBarTakesItsImagesWithoutBeingRealizedForEach) {
    // Under Windows a realize rebuilds the native bar's whole image strip: one for each of the 34
    // normal and disabled images took well over a second of the program's start under wine.
    auto* bar = new CountingToolBar(frame, wxID_ANY);
    bar->LoadToolBar();
    ASSERT_TRUE(bar->LoadTrueColorImages());
    EXPECT_EQ(bar->realized, 0);
    bar->Realize();
    // Save is the third button: the separator before the dark's takes no image.
    const wxToolBarToolBase* save = bar->FindById(WindowIdOf(kCmdSaveSpectrum));
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->GetDisabledBitmap().IsOk());
    EXPECT_FALSE(SamePixels(save->GetNormalBitmap(), save->GetDisabledBitmap())) << "each state its own image";
    EXPECT_FALSE(SamePixels(save->GetNormalBitmap(), bar->FindById(WindowIdOf(kCmdNewGraph))->GetNormalBitmap()));
}

TEST_F(WindowTest, AButtonUnderTheMouseShowsItsHotImage) {
    auto* bar = new CTrueColorToolBar(frame, wxID_ANY);
    bar->LoadToolBar();
    ASSERT_TRUE(bar->LoadTrueColorImages());
    bar->Realize();
    const int save = WindowIdOf(kCmdSaveSpectrum), dark = WindowIdOf(kCmdStoreDark);
    const wxBitmap saveNormal = bar->FindById(save)->GetNormalBitmap();
    const wxBitmap darkNormal = bar->FindById(dark)->GetNormalBitmap();
    // Save is the third button, the dark the fifth (the separator between them takes no image).
    ASSERT_FALSE(SamePixels(bar->HotImages()[2], saveNormal)) << "the strips differ";

    if (bar->NativeHotImages()) {
        // Under Windows the tool bar lights the button itself, from the hot images in button order
        // (the real-input test sees it on the screen); the buttons keep their normal images.
        ASSERT_EQ(bar->HotImageList()->GetImageCount(), 17);
        bar->OnMouseEnter(save);
        EXPECT_EQ(bar->HotTool(), save);
        EXPECT_TRUE(SamePixels(bar->FindById(save)->GetNormalBitmap(), saveNormal));
        return;
    }
    bar->OnMouseEnter(save);  // what the toolkit calls when the mouse enters the button
    EXPECT_EQ(bar->HotTool(), save);
    EXPECT_TRUE(SamePixels(bar->FindById(save)->GetNormalBitmap(), bar->HotImages()[2]));
    bar->OnMouseEnter(dark);
    EXPECT_TRUE(SamePixels(bar->FindById(save)->GetNormalBitmap(), saveNormal)) << "left: the normal image again";
    EXPECT_TRUE(SamePixels(bar->FindById(dark)->GetNormalBitmap(), bar->HotImages()[4]));
    bar->OnMouseEnter(wxID_ANY);  // the mouse left the buttons
    EXPECT_EQ(bar->HotTool(), wxID_ANY);
    EXPECT_TRUE(SamePixels(bar->FindById(dark)->GetNormalBitmap(), darkNormal));

    bar->EnableTool(save, false);
    bar->OnMouseEnter(save);
    EXPECT_EQ(bar->HotTool(), wxID_ANY) << "a disabled button is not lit";
    EXPECT_TRUE(SamePixels(bar->FindById(save)->GetNormalBitmap(), saveNormal));
}

TEST_F(WindowTest, GraphReplacesItsPlaceholderAndDrawsItsCurves) {
    CBVGraphCtrl graph;
    GraphWindow* window = PlaceGraph(graph);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetRect(), wxRect(10, 20, 400, 300));
    EXPECT_EQ(graph.ClientRect(), (PixelRect{0, 0, 400, 300}));

    graph.SetRange(0, 10, 0, 10);
    graph.showLabels = true;
    graph.yAxisTitle = "Counts";
    const double xs[] = {0, 10}, ys[] = {5, 5};
    graph.AddElement(Rgb(255, 0, 0), xs, ys, 2);
    wxImage image = window->RenderToBitmap().ConvertToImage();
    // The horizontal red line at y = 5 across the plot.
    const PixelPoint middle = graph.ValueToPixel(5, 5);
    EXPECT_EQ(image.GetRed(middle.x, middle.y), 255);
    EXPECT_EQ(image.GetGreen(middle.x, middle.y), 0);
    EXPECT_EQ(image.GetRed(middle.x, middle.y - 10), 236) << "the background elsewhere";
    // The turned title draws dark pixels left of the labels.
    int dark = 0;
    for (int y = graph.PlotRect().top; y < graph.PlotRect().bottom; ++y) {
        for (int x = 0; x < 20; ++x) dark += image.GetRed(x, y) < 100;
    }
    EXPECT_GT(dark, 20);

    wxTEST_DIALOG(EXPECT_FALSE(CreateFromStatic(graph, 4321, frame)),
                  ExpectMessageBox("BVGraphCtrl: Can not Create from Static!"));
    wxTEST_DIALOG(EXPECT_FALSE(CreateFromStatic(graph, kIdcGraphHost, nullptr)),
                  ExpectMessageBox("BVGraphCtrl: Can not Create from Static!"));
}

// Overlays that a paint leaves out, past its budget, show at the paints that follow by themselves,
// until the screen shows the graph whole; a paint for the screen's picture shows it whole at once.
TEST_F(WindowTest, GraphShowsTheOverlaysLeftByAPaintAtThePaintsAfterAndWholeWhenAsked) {
    CBVGraphCtrl graph;
    GraphWindow* window = PlaceGraph(graph);
    ASSERT_NE(window, nullptr);
    // Each paint draws one overlay drawn anew.
    window->SetKeptCurvesBudget(std::chrono::milliseconds(0));
    graph.SetRange(0, 10, 0, 10);
    for (int i = 0; i < 6; ++i) {
        graph.AddSharedElement(Rgb(40 * i, 0, 255 - 40 * i), testing::Shared({0, 10}), testing::Shared({1.0 + i, 9.0 - i}),
                               2);
    }
    // Counted while the test's variables live: the window may paint again before it goes.
    auto paints = std::make_shared<int>(0);
    window->Bind(wxEVT_PAINT, [paints](wxPaintEvent& event) {
        ++*paints;
        event.Skip();
    });
    const auto screenShowsTheWhole = [&] { return SamePixels(CaptureWindowArea(window), window->RenderToBitmap()); };
    ASSERT_TRUE(testing::PumpUntil([&] { return window->ShownWhole(); })) << "shown once the overlays settled";

    // Other ranges: the overlays are drawn anew, one at each paint.
    graph.SetRange(1, 9, 0, 10);
    *paints = 0;
    window->Refresh(false);
    EXPECT_TRUE(testing::PumpUntil([&] { return *paints > 0 && window->ShownWhole(); }))
        << "the paints after draw the rest";
    EXPECT_GE(*paints, 6);
    EXPECT_TRUE(screenShowsTheWhole());

    graph.SetRange(2, 8, 0, 10);
    *paints = 0;
    window->PaintWholeNow();
    EXPECT_TRUE(window->ShownWhole());
    EXPECT_EQ(*paints, 1);
    EXPECT_TRUE(screenShowsTheWhole());
}

// The form's real controls, wide or narrow: the graph fills the room above the bottom panel, whose
// controls lie within the form, none over another, each as wide as its text or its toolkit asks,
// at the widths of a main window of 760 and 600 pixels and at the least width of the layout.
TEST_F(WindowTest, FormLayoutPlacesTheRealControlsWholeAtAnyWidth) {
    auto* form = new GraphFormPanel(frame);
    form->SetSize(0, 0, 1400, 500);
    CBVGraphCtrl graph;
    ASSERT_TRUE(CreateFromStatic(graph, kIdcGraphHost, form));
    for (const FormControlInfo& spec : kGraphFormControls) {
        EXPECT_FALSE(form->IsControlVisible(spec.id)) << "hidden until a layout places it: " << spec.id;
    }
    CLayoutBase layout(*form);
    layout.InitControls();
    layout.caption = "(500.0, 1200.0)";
    const int bar[] = {kIdcIntegrationLabel, kIdcIntegrationEdit, kIdcIntegrationSpin, kIdcIntegrationUnit,
                       kIdcAverageLabel,     kIdcAverageEdit,     kIdcAverageSpin,     kIdcAverageUnit,
                       kIdcBoxcarLabel,      kIdcBoxcarEdit,      kIdcBoxcarSpin,      kIdcBoxcarUnit,
                       kIdcCoordinates};
    for (const int width : {1400, 750, 590, layout.LeastWidth()}) {
        form->SetSize(0, 0, width, 500);
        layout.RefreshClientRect();
        layout.PlaceGraph();
        layout.PlaceBottomArea();
        const PixelRect graphRect = form->ControlRect(kIdcGraphHost);
        EXPECT_EQ(graphRect, (PixelRect{0, 0, width, form->ControlRect(kIdcBottomGroup).top})) << width;
        for (const int id : bar) {
            const PixelRect r = form->ControlRect(id);
            EXPECT_TRUE(form->IsControlVisible(id)) << width << " " << id;
            EXPECT_TRUE(r.left >= 0 && r.right <= width && r.top >= graphRect.bottom && r.bottom <= 500)
                << width << ": " << id << " at " << r.left << "," << r.top << " to " << r.right << "," << r.bottom;
            const wxWindow* control = form->Control(id);
            // A label needs its text's width; an edit or a spin button what its toolkit asks.
            const bool label = dynamic_cast<const wxTextCtrl*>(control) == nullptr && !control->GetLabel().empty();
            const int needed = label ? control->GetTextExtent(control->GetLabel()).x : control->GetBestSize().x;
            EXPECT_GE(r.Width(), needed) << width << ": " << id << " is cut: " << r.Width() << " < " << needed;
            for (const int other : bar) {
                const PixelRect o = form->ControlRect(other);
                const bool apart = r.right <= o.left || o.right <= r.left || r.bottom <= o.top || o.bottom <= r.top;
                EXPECT_TRUE(other == id || apart) << width << ": " << id << " lies over " << other;
            }
        }
    }
    EXPECT_FALSE(form->IsControlVisible(kIdcConcentrationResult));
    EXPECT_EQ(form->Control(kIdcCoordinates)->GetLabel(), "(500.0, 1200.0)");
}

#ifdef __WXMSW__
// The first and last column of the text's colour (black, the labels' text) in the area of the
// image, or {0, -1} where it shows none.
std::pair<int, int> InkColumns(const wxImage& image, const wxRect& area) {
    int first = area.width, last = -1;
    for (int x = 0; x < area.width; ++x) {
        for (int y = 0; y < area.height; ++y) {
            const int r = image.GetRed(area.x + x, area.y + y), g = image.GetGreen(area.x + x, area.y + y),
                      b = image.GetBlue(area.x + x, area.y + y);
            if (r + g + b < 3 * 128) {
                first = std::min(first, x);
                last = x;
                break;
            }
        }
    }
    return last < 0 ? std::make_pair(0, -1) : std::make_pair(first, last);
}

// The font that the system's control draws its text in (what it was given), or the toolkit's
// font of a control that draws itself.
wxFont OwnFont(const wxWindow& control) {
    LOGFONTW font{};
    const auto handle = reinterpret_cast<HFONT>(SendMessageW(control.GetHWND(), WM_GETFONT, 0, 0));
    if (handle == nullptr || GetObjectW(handle, sizeof font, &font) == 0) return control.GetFont();
    return wxFont(wxNativeFontInfo(font));
}

// How wide the text's drawing is from its first to its last column of ink, drawn whole in the font.
int InkWidth(const wxString& text, const wxFont& font) {
    wxBitmap sheet(800, 100);
    {
        wxMemoryDC dc(sheet);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetFont(font);
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(text, 10, 10);
    }
    const auto [first, last] = InkColumns(sheet.ConvertToImage(), wxRect(0, 0, 800, 100));
    return last - first + 1;
}

// How wide the label's text shows on the screen, from its first to its last column of ink: the
// label is shown enabled (a disabled one draws its text in grey with a shadow), alone at the
// form's top left corner.
int ShownInkWidth(GraphFormPanel& form, wxWindow& label) {
    const bool enabled = label.IsEnabled();
    label.Enable();
    label.Move(10, 10);
    label.Show();
    label.Update();
    Pump();
    const wxSize size = form.GetClientSize();
    wxBitmap screen(size.x, size.y, 24);
    {
        wxClientDC shown(&form);
        wxMemoryDC copy(screen);
        copy.Blit(0, 0, size.x, size.y, &shown, 0, 0);
    }
    label.Hide();
    label.Enable(enabled);
    const auto [first, last] = InkColumns(screen.ConvertToImage(), label.GetRect());
    return last - first + 1;
}
#endif

// The template's sizes are dialog units of another font than the form's: a label takes at least
// the room that its text needs in the form's font ("second" was cut to "seconc" under Windows).
// A label given a new text takes the room of that text: the concentration's unit ("mmol/l" showed
// as "mmol" in the room of "mol/l" under Windows) and a language's texts. Under Windows, where the
// system draws most labels, each shows its text whole on the screen: as wide as the text drawn
// whole in the label's own font ("mmol/l" showed as "mmol/" under wine, in the room that the
// font measured for it).
TEST_F(WindowTest, EveryLabelOfTheFormShowsItsWholeText) {
    auto* form = new GraphFormPanel(frame);
    form->SetSize(frame->GetClientSize());
    auto showsWhole = [form](int id, const wxString& text) {
        wxWindow* label = form->Control(id);
        EXPECT_EQ(label->GetLabel(), text);
        EXPECT_GE(label->GetSize().x, label->GetTextExtent(text).x) << text;
#ifdef __WXMSW__
        EXPECT_EQ(ShownInkWidth(*form, *label), InkWidth(text, OwnFont(*label))) << text << " shows cut";
#endif
    };
    for (const FormControlInfo& spec : kGraphFormControls) {
        if (spec.kind == FormControlKind::Label || spec.kind == FormControlKind::TransparentLabel ||
            spec.kind == FormControlKind::Readout) {
            showsWhole(spec.id, wxString::FromUTF8(spec.text));
        }
    }
    const struct {
        int id;
        const char* text;
    } changed[] = {{kIdcConcentrationUnit, "mmol/l"},
                   {kIdcConcentrationUnit, "\xC2\xB5mol/(l\xC2\xB7min)"},
                   {kIdcConcentrationLabel, "Konzentration (gemessen)"},
                   {kIdcIntervalUnit, "Sekunden"},
                   {kIdcIntegrationUnit, "Millisekunden"}};
    for (const auto& c : changed) {
        form->SetControlText(c.id, c.text);
        showsWhole(c.id, wxString::FromUTF8(c.text));
    }
    // A language's texts reach the labels as the views relabel them.
    form->Control(kIdcIntervalLabel)->SetLabel("Aktualisierungsintervall");
    showsWhole(kIdcIntervalLabel, "Aktualisierungsintervall");
}

// A window made smaller than the layout's margins (a person drags its corner): the controls get
// no room, never a negative size, which GTK refuses with a critical message.
TEST_F(WindowTest, AFormSmallerThanItsMarginsGivesItsControlsNoNegativeSize) {
    auto* form = new GraphFormPanel(frame);
    form->SetSize(0, 0, 120, 30);
    CBVGraphCtrl graph;
    ASSERT_TRUE(CreateFromStatic(graph, kIdcGraphHost, form));
    CLayoutBase layout(*form);
    layout.InitControls();
    layout.RefreshClientRect();
    layout.PlaceGraph();
    layout.PlaceBottomArea();
    Pump();
    for (const FormControlInfo& spec : kGraphFormControls) {
        const wxSize size = form->Control(spec.id)->GetSize();
        EXPECT_GE(size.x, 0) << spec.id;
        EXPECT_GE(size.y, 0) << spec.id;
    }
}

TEST_F(WindowTest, RelabelledMenuEntriesTakeTheirShortcuts) {
    wxMenuBar* bar = MakeMenuBar(GraphMenuTemplate());
    frame->SetMenuBar(bar);
    RelabelMenuBar(*bar, [](const char*, const char* key, const char*) {
        return std::string(key) == "MENU_NEW" ? "&Neu\tCtrl+N" : std::string(key) == "MENU_FILE" ? "&Datei" : "";
    });
    EXPECT_EQ(bar->GetMenuLabel(0), "&Datei");
    wxMenuItem* item = bar->FindItem(WindowIdOf(kCmdNewGraph));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetItemLabelText(), "Neu");
    std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
    ASSERT_NE(accel, nullptr);
    EXPECT_EQ(accel->GetKeyCode(), 'N');
    EXPECT_EQ(bar->FindItem(WindowIdOf(kCmdOpenSpectrum))->GetItemLabel(), "&Open...\tCtrl+O")
        << "an entry whose key has no text keeps its label";
    EXPECT_EQ(bar->GetMenuLabel(1), "") << "a drop-down caption takes the empty text";
}

TEST(SplashTest, ReadsItsBitmapOrSaysWhyNot) {
    const testing::TestFolder splashFolder;
    const std::filesystem::path& folder = splashFolder.path();
    auto* missing = new CSplashWindow({folder});
    EXPECT_EQ(missing->LoadSplashBitmap(), 0) << "no file: no splash, no message";
    missing->Destroy();

    std::ofstream(folder / "OEMSPLASH.bmp", std::ios::binary) << "GIF89a, not a bitmap";
    auto* wrong = new CSplashWindow({folder});
    wxTEST_DIALOG(EXPECT_EQ(wrong->LoadSplashBitmap(), 0), ExpectMessageBox("It is not BMP file!"));
    wrong->Destroy();

    std::ofstream(folder / "OEMSPLASH.bmp", std::ios::binary) << std::string("BM") + std::string(60, '\0');
    auto* broken = new CSplashWindow({folder});
    wxTEST_DIALOG(EXPECT_EQ(broken->LoadSplashBitmap(), 0), ExpectMessageBox("Can not form a DIBSection"));
    broken->Destroy();

    // The program's own splash, beside the test program.
    auto* own = new CSplashWindow({std::filesystem::path(wxStandardPaths::Get().GetExecutablePath().ToStdString()).parent_path()});
    EXPECT_EQ(own->LoadSplashBitmap(), 1);
    EXPECT_EQ(own->ColourCount(), 1LL << 24);
    EXPECT_GT(own->ImageWidth(), 0);
    own->Destroy();
    Pump();
}

}  // namespace
}  // namespace sorvanta

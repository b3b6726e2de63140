// The form layouts over a form of recorded controls.

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "FormLayout.h"

namespace sorvanta {
namespace {

// Starts visible, so a test that finds a control hidden knows that the layout hid it.
struct FakeControl {
    PixelRect rect;
    bool visible = true;
    std::string text;
    bool lastMoveRepainted = false;
};

// Stands in for the real window: the layout's calls change the maps below, and the tests read
// those maps directly. Every control of kGraphFormControls starts at the origin in its listed
// size, so a position other than 0 comes from a layout pass.
class FakeForm : public FormWindows {
public:
    FakeForm(int width, int height) : client{0, 0, width, height} {
        for (const FormControlInfo& spec : kGraphFormControls) {
            controls[spec.id].rect = {0, 0, spec.width, spec.height};
            made[spec.id] = spec.width;
        }
    }
    PixelRect ClientRect() const override { return client; }
    // An unknown id gives 0 here and an empty rectangle in ControlRect, whereas IsControlVisible
    // throws for it, because it uses at().
    int MadeWidth(int id) const override { return made.count(id) ? made.at(id) : 0; }
    PixelRect ControlRect(int id) const override {
        auto it = controls.find(id);
        return it == controls.end() ? PixelRect{} : it->second.rect;
    }
    // Keeps the repaint flag of the last move only; an earlier move of the same control in the
    // same pass leaves no trace.
    void MoveControl(int id, const PixelRect& rect, bool repaint) override {
        controls[id].rect = rect;
        controls[id].lastMoveRepainted = repaint;
    }
    void ShowControl(int id, bool show) override { controls[id].visible = show; }
    bool IsControlVisible(int id) const override { return controls.at(id).visible; }
    void SetControlText(int id, const std::string& text) override { controls[id].text = text; }
    void RepaintNow(int id) override { ++repaints[id]; }
    void HideAllChildren() override {
        for (auto& [id, c] : controls) c.visible = false;
    }
    // A control made this wide (a label sized to its text).
    void SetWidth(int id, int width) {
        // The current rectangle and the made width must change together. A layout that read one of
        // them would otherwise still see the old size.
        controls[id].rect.right = controls[id].rect.left + width;
        made[id] = width;
    }

    PixelRect client;
    std::map<int, FakeControl> controls;
    // Counts the explicit RepaintNow calls; the repaint flag of a move is kept apart, in
    // lastMoveRepainted.
    std::map<int, int> repaints;
    std::map<int, int> made;
};

const int kScanIds[] = {kIdcIntegrationLabel, kIdcIntegrationEdit, kIdcIntegrationSpin, kIdcIntegrationUnit,
                        kIdcAverageLabel,     kIdcAverageEdit,     kIdcAverageSpin,     kIdcAverageUnit,
                        kIdcBoxcarLabel,      kIdcBoxcarEdit,      kIdcBoxcarSpin,      kIdcBoxcarUnit};

// The order of one resize: the client rectangle is fetched first, because the tests change the
// form's size between runs, and then the areas are placed from it.
void RunPasses(CLayoutBase& layout) {
    layout.RefreshClientRect();
    layout.PlaceSidePanel();
    layout.PlaceGraph();
    layout.PlaceBottomArea();
}

TEST(SpectrumLayout, InitHidesEveryControlAndClearsTheCoordinates) {
    FakeForm form(600, 400);
    // Text left over from earlier use, so that the empty text expected below proves a clearing and
    // not just an untouched default.
    form.controls[kIdcCoordinates].text = "Scanning...";
    CLayoutBase layout(form);
    layout.InitControls();
    for (const auto& [id, c] : form.controls) EXPECT_FALSE(c.visible) << id;
    EXPECT_EQ(form.controls[kIdcCoordinates].text, "");
}

// With a client height of 400 the panel takes 340 to 400 and the graph 0 to 340, so the two meet
// without a gap or an overlap.
TEST(SpectrumLayout, GraphFillsTheAreaAboveTheSixtyPixelPanel) {
    FakeForm form(600, 400);
    CLayoutBase layout(form);
    layout.InitControls();
    RunPasses(layout);
    EXPECT_EQ(form.controls[kIdcGraphHost].rect, (PixelRect{0, 0, 600, 340}));
    EXPECT_TRUE(form.controls[kIdcGraphHost].visible);
    // One run of the passes repaints the graph exactly once; a second call would show here as 2.
    EXPECT_EQ(form.repaints[kIdcGraphHost], 1);
    EXPECT_EQ(form.controls[kIdcBottomGroup].rect, (PixelRect{0, 340, 600, 400}));
    EXPECT_FALSE(form.controls[kIdcBottomGroup].lastMoveRepainted);
}

TEST(SpectrumLayout, WideWindowSpreadsTheGroupsWithEqualGaps) {
    FakeForm form(800, 400);  // scan widths add up to 95+48+11+20 + 91+34+10+20 + 79+35+10+20 = 473
    CLayoutBase layout(form);
    layout.caption = "500.00, 1234.00";
    layout.InitControls();
    RunPasses(layout);

    // The label keeps 10 pixels from the right edge and is 98 wide, so it starts at 692.
    const int labelLeft = 800 - 10 - 98;
    // Four gaps: one before each of the three groups and one between the last group and the label,
    // which keeps 5 pixels more. (692 - 5 - 473) / 4 is 53, and the remainder of 2 is dropped.
    const int gap = (labelLeft - 5 - 473) / 4;
    EXPECT_EQ(form.controls[kIdcIntegrationLabel].rect.left, gap);
    EXPECT_EQ(form.controls[kIdcAverageLabel].rect.left, gap + 174 + gap);
    EXPECT_EQ(form.controls[kIdcBoxcarLabel].rect.left, gap + 174 + gap + 155 + gap);
    // Controls inside a group touch each other, so the last unit ends after three gaps and all the
    // widths: 3 * 53 + 473 = 632.
    EXPECT_EQ(form.controls[kIdcBoxcarUnit].rect.right, 3 * gap + 473);
    for (int id : kScanIds) {
        const FakeControl& c = form.controls[id];
        EXPECT_TRUE(c.visible) << id;
        EXPECT_EQ(c.rect.top, 400 - 60 + 15) << id;
        EXPECT_EQ(c.rect.Height(), 14) << "the tallest control of the first group sets the height";
        EXPECT_TRUE(c.lastMoveRepainted);
    }
    const FakeControl& coordinates = form.controls[kIdcCoordinates];
    EXPECT_EQ(coordinates.rect, (PixelRect{labelLeft, 355, labelLeft + 98, 355 + 11}));
    EXPECT_EQ(coordinates.text, "500.00, 1234.00") << "the caption shows at the next pass";
    EXPECT_TRUE(coordinates.visible);
}

// The scan groups are 174, 155 and 144 wide, the coordinates label 98; each item takes a gap of 5
// before it, the label also its inset of 10 from the right edge: a row of them all takes 586.
TEST(SpectrumLayout, ANarrowWindowPutsTheGroupsAndTheCoordinatesInRowsWithoutCuttingThem) {
    constexpr int kRowStep = 14 + 6;  // the first group's tallest control and the gap between rows
    // A group moves to the next row when it would end past the client's right edge. At 400 the
    // second group ends at 184 + 155 = 339, but the third would end at 344 + 144 = 488, so it
    // starts row 1 at 5. The label stays right-aligned at 400 - 10 - 98 = 292 and shares that row,
    // since the third group ends at 149.
    const struct {
        int clientWidth;
        int rows[4];     // the rows of the three groups and of the coordinates
        int lefts[4];    // their left edges
        int coordinatesWidth;
    } cases[] = {
        {800, {0, 0, 0, 0}, {53, 280, 488, 692}, 98},  // one row, the groups spread
        {586, {0, 0, 0, 0}, {0, 174, 329, 478}, 98},   // just one row
        {585, {0, 0, 0, 1}, {5, 184, 344, 477}, 98},   // the label in a row of its own
        {400, {0, 0, 1, 1}, {5, 184, 5, 292}, 98},
        {300, {0, 1, 2, 2}, {5, 5, 5, 192}, 98},
        {179, {0, 1, 2, 3}, {5, 5, 5, 71}, 98},        // the least width: each item in a row of its own
        {150, {0, 1, 2, 3}, {5, 5, 5, 42}, 98},        // narrower: the groups run past the edge
        {100, {0, 1, 2, 3}, {5, 5, 5, 5}, 85},         // the label is narrowed, never past the edge
        {800, {0, 0, 0, 0}, {53, 280, 488, 692}, 98},  // wide again: one row again
    };
    // The leading control of each item; its left and top tell where the whole item was put.
    const int firsts[] = {kIdcIntegrationLabel, kIdcAverageLabel, kIdcBoxcarLabel, kIdcCoordinates};
    // One form and one layout serve all the cases in turn, so a state kept from a narrower width
    // would show. The last case needs the label back at 98 after it was cut to 85, and the panel
    // back at one row.
    FakeForm form(800, 400);
    CLayoutBase layout(form);
    layout.InitControls();
    // The first group is the widest: 174 + 5 = 179.
    EXPECT_EQ(layout.LeastWidth(), 179) << "the widest group and its gap";
    for (const auto& c : cases) {
        form.client.right = c.clientWidth;
        RunPasses(layout);
        // The coordinates stand in the last row in every case, so their row index gives the number
        // of rows.
        const int rows = 1 + c.rows[3];
        // The panel grows upwards by one step for each further row. With four rows its top is 400
        // - 60 - 3 * 20 = 280, and the graph loses the same height.
        const int panelTop = 400 - 60 - (rows - 1) * kRowStep;
        EXPECT_EQ(form.controls[kIdcBottomGroup].rect, (PixelRect{0, panelTop, c.clientWidth, 400})) << c.clientWidth;
        EXPECT_EQ(form.controls[kIdcGraphHost].rect, (PixelRect{0, 0, c.clientWidth, panelTop})) << c.clientWidth;
        for (int item = 0; item < 4; ++item) {
            const PixelRect& first = form.controls[firsts[item]].rect;
            EXPECT_EQ(first.left, c.lefts[item]) << c.clientWidth << " item " << item;
            EXPECT_EQ(first.top, panelTop + 15 + c.rows[item] * kRowStep) << c.clientWidth << " item " << item;
        }
        // At a width of 100 the label starts at the least left edge, 5, and ends 10 before the
        // right edge, which leaves 85.
        EXPECT_EQ(form.controls[kIdcCoordinates].rect.Width(), c.coordinatesWidth) << c.clientWidth;
        // A group stays whole: its controls side by side in one row.
        using Group = std::array<int, 3>;  // a group's label, up-down button and unit
        for (const auto& [label, spin, unit] : {Group{kIdcIntegrationLabel, kIdcIntegrationSpin, kIdcIntegrationUnit},
                                                Group{kIdcAverageLabel, kIdcAverageSpin, kIdcAverageUnit},
                                                Group{kIdcBoxcarLabel, kIdcBoxcarSpin, kIdcBoxcarUnit}}) {
            EXPECT_EQ(form.controls[unit].rect.top, form.controls[label].rect.top) << c.clientWidth << " " << unit;
            EXPECT_EQ(form.controls[unit].rect.left, form.controls[spin].rect.right) << c.clientWidth << " " << unit;
        }
        // Below the least width a group is not cut: at 150 the first one still ends at 5 + 174 =
        // 179, so the bound would not hold there.
        if (c.clientWidth >= layout.LeastWidth()) {
            for (int id : kScanIds) {
                EXPECT_LE(form.controls[id].rect.right, c.clientWidth) << c.clientWidth << " " << id;
            }
        }
    }
}

// The edit field must follow the label's present width of 30, not the 95 it was listed with.
// Otherwise a label in a shorter or longer language would leave a hole or be covered.
TEST(SpectrumLayout, LabelsThatResizedToTheirTextAreTakenAsTheyAre) {
    FakeForm form(1000, 300);
    form.SetWidth(kIdcIntegrationLabel, 30);
    CLayoutBase layout(form);
    RunPasses(layout);
    EXPECT_EQ(form.controls[kIdcIntegrationEdit].rect.left - form.controls[kIdcIntegrationLabel].rect.left, 30);
}

// Sizes that put the concentration panel's right edge at `panelRight` (>= 60) via the second radio button.
void SizeConcentrationPanel(FakeForm& form, int panelRight) {
    // Narrow enough not to decide the panel's edge: the first row ends at 5 + 10 + 5 + 10 + 5 + 10
    // = 45, below the least panelRight of 60.
    for (int id : {kIdcConcentrationLabel, kIdcConcentrationResult, kIdcConcentrationUnit, kIdcSingleUpdate,
                   kIdcUpdateButton}) {
        form.SetWidth(id, 10);
    }
    for (int id : {kIdcIntervalLabel, kIdcIntervalEdit, kIdcIntervalUnit}) form.SetWidth(id, 0);
    // The second radio button starts at 35, after the 10 wide first one, so this width ends it at
    // panelRight: for 180 it is 145 wide.
    form.SetWidth(kIdcContinuousUpdate, panelRight - 35);
}

// Checks relations between neighbours instead of fixed positions, so the listed widths may change
// without breaking it; only the left margin, the gap of 5 and the tops are fixed numbers.
TEST(ConcentrationLayout, SidePanelChainsItsControlsFromTheLeft) {
    FakeForm form(600, 400);
    CBeerlawLayout layout(form);
    layout.InitControls();
    RunPasses(layout);
    const auto left = [&](int id) { return form.controls[id].rect.left; };
    const auto right = [&](int id) { return form.controls[id].rect.right; };
    EXPECT_EQ(left(kIdcConcentrationLabel), 5);
    EXPECT_EQ(left(kIdcConcentrationResult), right(kIdcConcentrationLabel) + 5);
    EXPECT_EQ(left(kIdcConcentrationUnit), right(kIdcConcentrationResult) + 5);
    EXPECT_EQ(form.controls[kIdcContinuousUpdate].rect.top, 85);
    EXPECT_EQ(left(kIdcIntervalUnit), right(kIdcIntervalEdit) + 5);
    EXPECT_EQ(left(kIdcUpdateButton), (right(kIdcIntervalUnit) - 61) / 2);
    EXPECT_EQ(form.controls[kIdcUpdateButton].rect.top, 145);
    // The three rows have independent lengths, so the panel's edge is the furthest of their right
    // ends.
    EXPECT_EQ(layout.PanelRightEdge(), std::max({right(kIdcConcentrationUnit), right(kIdcContinuousUpdate),
                                                 right(kIdcIntervalUnit)}));
    EXPECT_FALSE(form.controls[kIdcIntegrationEdit].visible) << "the scan controls stay hidden";
}

// A panel ending at 180 pushes the graph's left edge to 180, while one ending at 80 still leaves
// it at 100. In a client narrower than the panel the graph becomes empty, 180 to 180, and not
// inverted. The bottom is 200 - 25 = 175.
TEST(ConcentrationLayout, GraphNeverCoversThePanel) {
    const struct {
        int clientWidth, panelRight, graphLeft, graphRight;
    } cases[] = {{300, 180, 180, 300}, {300, 80, 100, 300}, {100, 180, 180, 180}};
    for (const auto& c : cases) {
        FakeForm form(c.clientWidth, 200);
        SizeConcentrationPanel(form, c.panelRight);
        CBeerlawLayout layout(form);
        RunPasses(layout);
        // Guards the set-up: if the helper's widths no longer gave the wanted edge, the graph
        // positions below would be compared for the wrong panel.
        ASSERT_EQ(layout.PanelRightEdge(), c.panelRight);
        EXPECT_EQ(form.controls[kIdcGraphHost].rect, (PixelRect{c.graphLeft, 0, c.graphRight, 175}))
            << c.clientWidth << " " << c.panelRight;
    }
}

TEST(ConcentrationLayout, CoordinatesStandCentredUnderTheGraph) {
    FakeForm form(600, 400);
    CBeerlawLayout layout(form);
    layout.caption = "1.0, 0.5";
    RunPasses(layout);
    const PixelRect graph = form.controls[kIdcGraphHost].rect;
    const FakeControl& label = form.controls[kIdcCoordinates];
    // The graph ends at the client's right edge, 600, so half its width back from there is its
    // middle; the label's left edge stands on it.
    EXPECT_EQ(label.rect.left, 600 - graph.Width() / 2);
    // Centres the 11 high label in the 25 high strip: (25 - 11) / 2 = 7 pixels stay free below it,
    // so it ends at 393.
    EXPECT_EQ(label.rect.bottom, 400 - (25 - 11) / 2);
    EXPECT_EQ(label.rect.Height(), 11);
    EXPECT_EQ(label.text, "1.0, 0.5");
}

}  // namespace
}  // namespace sorvanta

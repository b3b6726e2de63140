// The form layouts over a form of recorded controls.

#include <gtest/gtest.h>

#include <map>

#include "FormLayout.h"

namespace sorvanta {
namespace {

struct FakeControl {
    PixelRect rect;
    bool visible = true;
    std::string text;
    bool lastMoveRepainted = false;
};

class FakeForm : public FormWindows {
public:
    FakeForm(int width, int height) : client{0, 0, width, height} {
        for (const FormControlInfo& spec : kGraphFormControls) {
            controls[spec.id].rect = {0, 0, spec.width, spec.height};
            made[spec.id] = spec.width;
        }
    }
    PixelRect ClientRect() const override { return client; }
    int MadeWidth(int id) const override { return made.count(id) ? made.at(id) : 0; }
    PixelRect ControlRect(int id) const override {
        auto it = controls.find(id);
        return it == controls.end() ? PixelRect{} : it->second.rect;
    }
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
        controls[id].rect.right = controls[id].rect.left + width;
        made[id] = width;
    }

    PixelRect client;
    std::map<int, FakeControl> controls;
    std::map<int, int> repaints;
    std::map<int, int> made;
};

const int kScanIds[] = {kIdcIntegrationLabel, kIdcIntegrationEdit, kIdcIntegrationSpin, kIdcIntegrationUnit,
                        kIdcAverageLabel,     kIdcAverageEdit,     kIdcAverageSpin,     kIdcAverageUnit,
                        kIdcBoxcarLabel,      kIdcBoxcarEdit,      kIdcBoxcarSpin,      kIdcBoxcarUnit};

void RunPasses(CLayoutBase& layout) {
    layout.RefreshClientRect();
    layout.PlaceSidePanel();
    layout.PlaceGraph();
    layout.PlaceBottomArea();
}

TEST(SpectrumLayout, InitHidesEveryControlAndClearsTheCoordinates) {
    FakeForm form(600, 400);
    form.controls[kIdcCoordinates].text = "Scanning...";
    CLayoutBase layout(form);
    layout.InitControls();
    for (const auto& [id, c] : form.controls) EXPECT_FALSE(c.visible) << id;
    EXPECT_EQ(form.controls[kIdcCoordinates].text, "");
}

TEST(SpectrumLayout, GraphFillsTheAreaAboveTheSixtyPixelPanel) {
    FakeForm form(600, 400);
    CLayoutBase layout(form);
    layout.InitControls();
    RunPasses(layout);
    EXPECT_EQ(form.controls[kIdcGraphHost].rect, (PixelRect{0, 0, 600, 340}));
    EXPECT_TRUE(form.controls[kIdcGraphHost].visible);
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

    const int labelLeft = 800 - 10 - 98;
    const int gap = (labelLeft - 5 - 473) / 4;
    EXPECT_EQ(form.controls[kIdcIntegrationLabel].rect.left, gap);
    EXPECT_EQ(form.controls[kIdcAverageLabel].rect.left, gap + 174 + gap);
    EXPECT_EQ(form.controls[kIdcBoxcarLabel].rect.left, gap + 174 + gap + 155 + gap);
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

TEST(SpectrumLayout, NarrowWindowGetsNoGapAndTheCoordinatesFollowTheControls) {
    FakeForm form(300, 200);
    CLayoutBase layout(form);
    layout.InitControls();
    RunPasses(layout);
    EXPECT_EQ(form.controls[kIdcIntegrationLabel].rect.left, 0);
    EXPECT_EQ(form.controls[kIdcAverageLabel].rect.left, 174);
    EXPECT_EQ(form.controls[kIdcBoxcarUnit].rect.right, 473);
    EXPECT_EQ(form.controls[kIdcCoordinates].rect.left, 473 + 2);
}

TEST(SpectrumLayout, CoordinatesKeepWithinTheWindowAndTakeTheirWidthBackWhenItWidens) {
    // The scan controls end at 473 without gaps; the label (98 wide) keeps 10 pixels from the right.
    const struct {
        int clientWidth, left, width;
    } rows[] = {
        {800, 692, 98},  // room beside the spread groups
        {300, 475, 0},   // no room at all beside the controls
        {581, 473, 98},  // just room
        {580, 475, 95},  // pushed by the controls: narrowed to the window's edge
        {500, 475, 15},
        {800, 692, 98},  // wide again: the whole label again
    };
    FakeForm form(800, 400);
    CLayoutBase layout(form);
    layout.InitControls();
    for (const auto& row : rows) {
        form.client.right = row.clientWidth;
        RunPasses(layout);
        const PixelRect& label = form.controls[kIdcCoordinates].rect;
        EXPECT_EQ(label.left, row.left) << row.clientWidth;
        EXPECT_EQ(label.Width(), row.width) << row.clientWidth;
    }
}

TEST(SpectrumLayout, LabelsThatResizedToTheirTextAreTakenAsTheyAre) {
    FakeForm form(1000, 300);
    form.SetWidth(kIdcIntegrationLabel, 30);
    CLayoutBase layout(form);
    RunPasses(layout);
    EXPECT_EQ(form.controls[kIdcIntegrationEdit].rect.left - form.controls[kIdcIntegrationLabel].rect.left, 30);
}

// Sizes that put the concentration panel's right edge at `panelRight` (>= 60) via the second radio button.
void SizeConcentrationPanel(FakeForm& form, int panelRight) {
    for (int id : {kIdcConcentrationLabel, kIdcConcentrationResult, kIdcConcentrationUnit, kIdcSingleUpdate,
                   kIdcUpdateButton}) {
        form.SetWidth(id, 10);
    }
    for (int id : {kIdcIntervalLabel, kIdcIntervalEdit, kIdcIntervalUnit}) form.SetWidth(id, 0);
    form.SetWidth(kIdcContinuousUpdate, panelRight - 35);
}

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
    EXPECT_EQ(layout.PanelRightEdge(), std::max({right(kIdcConcentrationUnit), right(kIdcContinuousUpdate),
                                                 right(kIdcIntervalUnit)}));
    EXPECT_FALSE(form.controls[kIdcIntegrationEdit].visible) << "the scan controls stay hidden";
}

TEST(ConcentrationLayout, GraphNeverCoversThePanel) {
    const struct {
        int clientWidth, panelRight, graphLeft, graphRight;
    } cases[] = {{300, 180, 180, 300}, {300, 80, 100, 300}, {100, 180, 180, 180}};
    for (const auto& c : cases) {
        FakeForm form(c.clientWidth, 200);
        SizeConcentrationPanel(form, c.panelRight);
        CBeerlawLayout layout(form);
        RunPasses(layout);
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
    EXPECT_EQ(label.rect.left, 600 - graph.Width() / 2);
    EXPECT_EQ(label.rect.bottom, 400 - (25 - 11) / 2);
    EXPECT_EQ(label.rect.Height(), 11);
    EXPECT_EQ(label.text, "1.0, 0.5");
}

}  // namespace
}  // namespace sorvanta

/*
 * Turns the current spectrum and its overlays into curves on a graph. DrawSpectrum is the main
 * path: ProcessSpectrum yields the current record, its points go to the spectrum curve, chosen
 * emission elements become overlays, undrawn overlays get curves of their own, and a changed x
 * unit converts the range before any first scaling. The overlays, their extremes and their indexes
 * are three vectors kept in step by position. ProcessAgainstDarkAndReference computes a result
 * from the node's latest spectrum and the stored dark and reference records.
 */
#include "SpectrumHandler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "EmissionLineLibrary.h"
#include "LanguageLoader.h"
#include "SpectrometerNode.h"
#include "VisibleColour.h"

namespace sorvanta {

namespace {

// Shape of the spike curve of an element's emission lines, relative to the graph's y range.
constexpr double kSpikeHeightShare = 0.8;
constexpr double kSpikeBaseShare = 0.8;
constexpr double kSpikeBaseLift = 0.02;
constexpr double kSpikeShoulder = 0.1;
constexpr double kSpikeHalfWidthNm = 0.5;
constexpr double kSpikeShoulderNm = 0.25;

bool HasPoints(const SpectrumRecord& record) {
    return record.count > 0 && record.xData() != nullptr &&
           record.values.size() >= static_cast<std::size_t>(record.count);
}

// The emission lines of one library entry as a curve between the spectrum's first and last
// wavelength, on a base near the bottom of the y range [yFrom, yTo].
SpectrumRecord SpikeCurve(const _emission_element& entry, double firstNm, double lastNm, double yFrom, double yTo) {
    // For a y range of 0 to 1000, height is 800 and base is 16. A line of half the largest
    // intensity gets h = 400: its peak is at 416 and its shoulders, 0.25 nm to each side, are at
    // 16 + 40 = 56.
    const double height = kSpikeHeightShare * (yTo - yFrom);
    const double base = kSpikeBaseShare * yFrom + kSpikeBaseLift * height;
    SpectrumRecord curve;
    auto add = [&](double nm, double value) {
        curve.wavelengths.push_back(nm);
        curve.values.push_back(value);
    };
    add(firstNm, base);
    for (const _emission_line& line : entry.lines) {
        // An entry whose intensities are all zero or below has no largest intensity to scale by.
        const double h = entry.largestIntensity > 0.0 ? height * line.intensity / entry.largestIntensity : 0.0;
        add(line.wavelength - kSpikeHalfWidthNm, base);
        add(line.wavelength - kSpikeShoulderNm, base + kSpikeShoulder * h);
        add(line.wavelength, base + h);
        add(line.wavelength + kSpikeShoulderNm, base + kSpikeShoulder * h);
        add(line.wavelength + kSpikeHalfWidthNm, base);
    }
    add(lastNm, base);
    curve.count = static_cast<int>(curve.values.size());
    for (double nm : curve.wavelengths) {
        curve.frequencies.push_back(kTerahertzNanometres / nm);
    }
    curve.ySelection = YSelection::Values;
    return curve;
}

// Both 0 for a record without its values.
ValueExtremes ExtremesOfValues(const SpectrumRecord& record) {
    ValueExtremes extremes;
    if (record.count > 0 && record.values.size() >= static_cast<std::size_t>(record.count)) {
        ComputeValueExtremes(record.values.data(), record.count, 0.0, extremes.top, extremes.bottom);
    }
    return extremes;
}

// The record's selected x or y, held with the record: who shows or reads them keeps it alive.
std::shared_ptr<const double> SharedX(const std::shared_ptr<SpectrumRecord>& overlay) {
    // The pointer shares ownership of the whole record but stays on the array selected now, so a
    // change of xSelection needs a new SharedX.
    return {overlay, overlay->xData()};
}
std::shared_ptr<const double> SharedY(const std::shared_ptr<SpectrumRecord>& overlay) {
    return {overlay, overlay->yData()};
}

}  // namespace

// The sizes must match exactly, because a dark or reference record with another number of points
// cannot be combined with a spectrum point by point.
bool HoldsPoints(const SpectrumRecord* record, int count) {
    return record != nullptr && record->count == count && record->values.size() == static_cast<std::size_t>(count);
}

CSpectrumHandler::CSpectrumHandler(const SpectrumRecord* reference, const SpectrumRecord* dark) {
    Store(kReferenceSlot, reference);
    Store(kDarkSlot, dark);
}

CSpectrumHandler::~CSpectrumHandler() = default;

// Here the current curve is the first overlay and nothing is computed. The pointer is borrowed:
// count on it only until that overlay is removed.
const SpectrumRecord* CSpectrumHandler::ProcessSpectrum(int /*useCached*/) {
    return overlays.empty() ? nullptr : overlays.front().get();
}

void CSpectrumHandler::AutoScale() {
    if (!BeginScaling()) {
        return;
    }
    // With a node, the top leaves a tenth above the saturation level: 60000 counts give 66000.
    // Without one it is yMax, which BeginScaling has just refreshed.
    FinishScaling(node != nullptr ? node->MaximumIntensity() * 1.1 : yMax);
}

void CSpectrumHandler::AttachGraph(GraphTarget* target) {
    if (target != graph) {
        shownOverlay = nullptr;  // the new graph has not been given it
    }
    graph = target;
}

void CSpectrumHandler::DrawSpectrum() {
    const SpectrumRecord* current = ProcessSpectrum(0);
    if (graph == nullptr) {
        return;
    }
    if (current != nullptr && current->count > 0 && current->xData() != nullptr && current->yData() != nullptr) {
        // A result is new at every spectrum. An overlay's points never change, and the window of
        // a large file must not copy its millions at every spectrum: an overlay is shown as the
        // spectrum curve without a copy, and given to the graph again only when the x unit changed.
        const std::size_t overlay = FindOverlay(current);
        const bool isOverlay = overlay < overlays.size();
        const bool newPoints = !isOverlay || current != shownOverlay || xModeChanged;
        if (newPoints && isOverlay) {
            graph->SetSharedElementData(kSpectrumCurveId, current->count, SharedX(overlays[overlay]),
                                        SharedY(overlays[overlay]), overlayIndexes[overlay]);
        } else if (newPoints) {
            graph->SetElementData(kSpectrumCurveId, current->count, current->xData(), current->yData());
        }
        shownOverlay = isOverlay ? current : nullptr;
        // Points that the curve gained have no band colour yet, curves drawn since no fill.
        if (visibleBand) {
            if (newPoints) ColourVisibleBand();
            graph->SetAllCurvesFill(visibleBand);
        }
    }
    // The elements come first: they become overlays here, and DrawOverlays puts those on the graph
    // in the same pass.
    DrawReferenceElements();
    DrawOverlays();
    // The curves hold the new unit by now, so the range and the band colours can follow.
    if (xModeChanged) {
        ConvertXRange();
        ApplyVisibleBand();
    }
    // Comes after the overlays are added, so that ComputeRanges sees them; a first scaling
    // replaces the range converted above.
    AutoScale();
    // Cleared last, after the spectrum curve, the overlays and the range have all read it.
    xModeChanged = 0;
}

void CSpectrumHandler::SetXAxisMode(int mode) {
    if (mode != xMode) {
        xModeChanged = 1;
    }
    xMode = mode;
    // The overlays follow at once, so that a file viewer's current curve (its first overlay) is
    // drawn in the new unit at the next draw.
    for (const auto& overlay : overlays) {
        overlay->xSelection = CurrentXSelection();
    }
}

void CSpectrumHandler::AddOverlay(const SpectrumRecord* record) {
    if (record != nullptr) {
        TakeOverlay(CloneSpectrumRecord(*record));
    }
}

// Moves the record in, so a curve of millions of points is not copied. The y extremes are worked
// out once here, as an overlay's points stay as they are, and each later ComputeRanges reuses
// them. The three vectors must grow together, since other methods pair their entries by position.
void CSpectrumHandler::TakeOverlay(SpectrumRecord&& record, std::shared_ptr<const CurveIndex> madeAhead) {
    auto overlay = std::make_shared<SpectrumRecord>(std::move(record));
    overlay->ySelection = YSelection::Values;
    overlay->xSelection = CurrentXSelection();
    overlayExtremes.push_back(ExtremesOfValues(*overlay));
    overlayIndexes.push_back(std::move(madeAhead));
    overlays.push_back(std::move(overlay));
    ComputeRanges();
}

// An overlay is shared as it is. Any other record is cloned, because the next spectrum may
// overwrite the result in place while the holder still reads it. Without a current curve the
// returned one is empty.
HeldCurve CSpectrumHandler::HoldCurrentCurve() {
    const SpectrumRecord* current = ProcessSpectrum(1);
    if (current == nullptr || current->xData() == nullptr || current->yData() == nullptr) {
        return {};
    }
    const std::size_t overlay = FindOverlay(current);
    const std::shared_ptr<SpectrumRecord> held = overlay < overlays.size()
                                                     ? overlays[overlay]
                                                     : std::make_shared<SpectrumRecord>(CloneSpectrumRecord(*current));
    return {SharedX(held), SharedY(held), held->count};
}

// Gives overlays.size() when the record is no overlay; callers test for that before they index.
std::size_t CSpectrumHandler::FindOverlay(const SpectrumRecord* record) const {
    const auto found = std::find_if(overlays.begin(), overlays.end(), [&](const auto& o) { return o.get() == record; });
    return static_cast<std::size_t>(found - overlays.begin());
}

// Replaces a slot with a copy of the source's count, wavelengths and values alone. An unknown slot
// or a null source changes nothing, so a null does not empty a slot.
void CSpectrumHandler::Store(int slot, const SpectrumRecord* source) {
    std::unique_ptr<SpectrumRecord>* stored = nullptr;
    switch (slot) {
    case kResultSlot: stored = &result; break;
    case kDarkSlot: stored = &dark; break;
    case kReferenceSlot: stored = &reference; break;
    default: return;
    }
    if (source == nullptr) {
        return;
    }
    auto copy = std::make_unique<SpectrumRecord>();
    copy->count = source->count;
    copy->wavelengths = source->wavelengths;
    copy->values = source->values;
    *stored = std::move(copy);
}

// Destroys the previous result: a pointer to it that ProcessAgainstDarkAndReference returned
// earlier is no longer valid.
void CSpectrumHandler::MakeResult(int count) {
    result = std::make_unique<SpectrumRecord>();
    const auto size = static_cast<std::size_t>(std::max(count, 0));
    result->count = count;
    result->values.assign(size, 0.0);
    result->wavelengths.assign(size, 0.0);
    result->frequencies.assign(size, 0.0);
}

void CSpectrumHandler::RemoveOverlay(const std::string& title) {
    for (auto it = overlays.begin(); it != overlays.end();) {
        if ((*it)->title != title) {
            ++it;
            continue;
        }
        // Only a drawn overlay has a curve of its own; curve id 0 of an undrawn one would name
        // the spectrum curve.
        if (graph != nullptr && (*it)->onGraphMarker != 0) {
            graph->RemoveElement(static_cast<short>((*it)->curveId));
        }
        // A later record could be made at the same address and would then pass for the one already
        // shown.
        if (it->get() == shownOverlay) {
            shownOverlay = nullptr;
        }
        // Both go before overlays.erase, which invalidates the iterator that gives the position.
        overlayExtremes.erase(overlayExtremes.begin() + (it - overlays.begin()));
        overlayIndexes.erase(overlayIndexes.begin() + (it - overlays.begin()));
        it = overlays.erase(it);
    }
}

// Elements are matched by both texts. With A and B drawn, and B and C given, B keeps its mark and
// its curve, C waits for a DrawSpectrum, and A's overlay is removed.
void CSpectrumHandler::SetReferenceElements(const std::vector<_tagReferenceElement>& elements) {
    auto same = [](const _tagReferenceElement& a, const _tagReferenceElement& b) {
        return a.firstText == b.firstText && a.secondText == b.secondText;
    };
    std::vector<_tagReferenceElement> next;
    for (_tagReferenceElement element : elements) {
        const auto shown = std::find_if(referenceElements.begin(), referenceElements.end(),
                                        [&](const _tagReferenceElement& old) { return same(old, element); });
        element.drawn = shown != referenceElements.end() ? shown->drawn : 0;
        next.push_back(std::move(element));
    }
    for (const _tagReferenceElement& old : referenceElements) {
        if (std::none_of(next.begin(), next.end(), [&](const _tagReferenceElement& e) { return same(e, old); })) {
            RemoveOverlay(old.firstText + old.secondText);
        }
    }
    referenceElements = std::move(next);
}

void CSpectrumHandler::SetVisibleBand(int on) {
    visibleBand = on;
    // ApplyVisibleBand needs a graph; without one, the flag is just kept for later draws.
    if (graph != nullptr) {
        ApplyVisibleBand();
    }
}

// Unites the ranges of the result and the overlays. Gives false, with both ranges at 0 to 1, when
// no record has points.
bool CSpectrumHandler::ComputeRanges() {
    xMin = 0.0;
    xMax = 1.0;
    yMin = 0.0;
    yMax = 1.0;
    bool any = false;
    auto contribute = [&](const SpectrumRecord& record, const ValueExtremes& values) {
        if (!HasPoints(record)) {
            return;
        }
        const double* x = record.xData();
        // Just the two ends are read, which relies on x running in one direction. Frequencies made
        // from rising wavelengths fall, hence the min and max.
        const double low = std::min(x[0], x[record.count - 1]);
        const double high = std::max(x[0], x[record.count - 1]);
        // The first record replaces the defaults; merged with them, values from 200 to 900 would
        // give a range that starts at 0.
        if (!any) {
            xMin = low;
            xMax = high;
            yMin = values.bottom;
            yMax = values.top;
        } else {
            xMin = std::min(xMin, low);
            xMax = std::max(xMax, high);
            yMin = std::min(yMin, values.bottom);
            yMax = std::max(yMax, values.top);
        }
        any = true;
    };
    if (result) {
        // Scanned anew each time, as the result's values are overwritten in place.
        contribute(*result, ExtremesOfValues(*result));
    }
    for (std::size_t i = 0; i < overlays.size(); ++i) {
        contribute(*overlays[i], overlayExtremes[i]);
    }
    return any;
}

// True promises that both arrays hold exactly count entries and that count is above 0. On false,
// spectrum may have been overwritten all the same.
bool CSpectrumHandler::CopyLatest(SpectrumRecord& spectrum) const {
    if (node == nullptr) {
        return false;
    }
    node->CopyLatestSpectrum(spectrum);
    return spectrum.count > 0 && spectrum.values.size() == static_cast<std::size_t>(spectrum.count) &&
           spectrum.wavelengths.size() == static_cast<std::size_t>(spectrum.count);
}

// While the count is unchanged, the arrays and their x values are kept and the caller overwrites
// just the values.
void CSpectrumHandler::PrepareResult(const SpectrumRecord& spectrum) {
    if (result && result->count == spectrum.count) {
        return;
    }
    MakeResult(spectrum.count);
    for (int i = 0; i < spectrum.count; ++i) {
        result->wavelengths[i] = spectrum.wavelengths[i];
        result->frequencies[i] = kTerahertzNanometres / spectrum.wavelengths[i];
    }
}

void CSpectrumHandler::FinishResult(int kind) {
    // Set at each computation, since a kept result may carry the selection of an earlier x unit.
    result->xSelection = CurrentXSelection();
    result->ySelection = YSelection::Values;
    result->kind = kind;
}

// A cached result is returned before anything is checked; if there is none yet, it is computed.
// The latest spectrum, the reference and the dark must agree in size, and pointValue gets one
// value of each, in that order. Null means that something is missing or does not match, and leaves
// a former result in place.
const SpectrumRecord* CSpectrumHandler::ProcessAgainstDarkAndReference(int useCached, int kind,
                                                                       double (*pointValue)(double, double, double)) {
    if (useCached && result) {
        return result.get();
    }
    if (!dark || !reference || !CopyLatest(latestCopy)) {
        return nullptr;
    }
    const SpectrumRecord& spectrum = latestCopy;
    if (!HoldsPoints(dark.get(), spectrum.count) || !HoldsPoints(reference.get(), spectrum.count)) {
        return nullptr;
    }
    PrepareResult(spectrum);
    for (int i = 0; i < spectrum.count; ++i) {
        result->values[i] = pointValue(spectrum.values[i], reference->values[i], dark->values[i]);
    }
    FinishResult(kind);
    return result.get();
}

bool CSpectrumHandler::BeginScaling() {
    // Until there is something to show, the scaling waits: scaling to the empty ranges would
    // keep the graph at [0, 1] for good.
    return !scaled && graph != nullptr && ComputeRanges();
}

void CSpectrumHandler::FinishScaling(double yTop) {
    // The x range comes from the ComputeRanges call in BeginScaling, which must have returned
    // true, as that also shows that graph is not null. The y axis starts at 0 whatever yMin is.
    graph->SetRange(xMin, xMax, 0.0, yTop);
    scaled = 1;
}

void CSpectrumHandler::ApplyVisibleBand() {
    if (visibleBand) {
        ColourVisibleBand();
    }
    graph->SetAllCurvesFill(visibleBand);
}

void CSpectrumHandler::ColourVisibleBand() {
    // The band's limits and the colour function must be in the same unit as the curves' x values.
    if (xMode == kWavelengthAxis) {
        graph->SetPointColours(kVisibleBandFromNm, kVisibleBandToNm, WavelengthColour);
    } else {
        graph->SetPointColours(kVisibleBandFromTHz, kVisibleBandToTHz, FrequencyColour);
    }
}

XSelection CSpectrumHandler::CurrentXSelection() const {
    return xMode == kFrequencyAxis ? XSelection::Frequencies : XSelection::Wavelengths;
}

std::string CSpectrumHandler::LanguageText(const char* section, const char* key) const {
    return language != nullptr ? language->LookupLanguageText(section, key) : std::string();
}

// An element stays undrawn, and is tried again at each draw, while the library lacks it or no
// spectrum has come.
void CSpectrumHandler::DrawReferenceElements() {
    SpectrumRecord latest;
    bool latestCopied = false;
    for (_tagReferenceElement& element : referenceElements) {
        if (element.drawn || library == nullptr) {
            continue;
        }
        // The library is read when an element first needs it; one that is still empty afterwards
        // is read again for the next undrawn element.
        if (library->Elements().empty()) {
            if (library->LibraryFile().empty()) {
                library->SetLibraryFile(kLibraryFileName);
            }
            library->ReadLibraryFile();
        }
        const _emission_element* entry = library->FindElement(element.firstText, element.secondText);
        if (entry == nullptr) {
            continue;  // the file no longer holds it
        }
        if (!latestCopied) {
            latestCopied = CopyLatest(latest);
        }
        if (!latestCopied) {
            continue;  // no spectrum yet to span: drawn once there is one
        }
        double xFrom = 0.0;
        double xTo = 0.0;
        double yFrom = 0.0;
        double yTo = 0.0;
        graph->GetRange(xFrom, xTo, yFrom, yTo);
        // The spikes are sized to the y range that the graph shows now; a later change of range
        // does not resize them.
        SpectrumRecord curve = SpikeCurve(*entry, latest.wavelengths.front(), latest.wavelengths.back(), yFrom, yTo);
        // Must be built as in SetReferenceElements, which removes the overlay by this title.
        curve.title = element.firstText + element.secondText;
        AddOverlay(&curve);
        element.drawn = 1;
    }
}

void CSpectrumHandler::DrawOverlays() {
    for (std::size_t i = 0; i < overlays.size(); ++i) {
        SpectrumRecord& overlay = *overlays[i];
        // A new overlay already got the current unit in TakeOverlay, so it is sent once even when
        // the unit has just changed.
        if (overlay.onGraphMarker == 0) {
            overlay.curveId = graph->AddSharedElement(kOverlayColours[nextOverlayColour], SharedX(overlays[i]),
                                                      SharedY(overlays[i]), overlay.count, overlayIndexes[i]);
            // The index runs 0, 1, 2, 0; removing an overlay does not give its colour back.
            nextOverlayColour = (nextOverlayColour + 1) % 3;
            overlay.onGraphMarker = kOnGraphMarker;
        } else if (xModeChanged) {
            overlay.xSelection = CurrentXSelection();
            graph->SetSharedElementData(overlay.curveId, overlay.count, SharedX(overlays[i]), SharedY(overlays[i]),
                                        overlayIndexes[i]);
        }
    }
}

void CSpectrumHandler::ConvertXRange() {
    double xFrom = 0.0;
    double xTo = 0.0;
    double yFrom = 0.0;
    double yTo = 0.0;
    graph->GetRange(xFrom, xTo, yFrom, yTo);
    // Wavelength and frequency are reciprocal: the ends swap. A range that reaches 0 has no
    // counterpart and stays.
    if (xFrom > 0.0 && xTo > 0.0) {
        // The same division serves both directions: with K for kTerahertzNanometres, 400 to 800
        // becomes K/800 to K/400, and converting that again gives 400 to 800.
        graph->SetXRange(kTerahertzNanometres / xTo, kTerahertzNanometres / xFrom);
    }
}

}  // namespace sorvanta

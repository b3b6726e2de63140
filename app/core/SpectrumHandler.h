#pragma once
// A graph window shows its spectra through a mode handler. The base keeps the window's own dark
// and reference copies, the last processed result, the overlay curves (snapshots, loaded files
// and the emission lines of chosen elements), the axis ranges and the x unit, and draws them
// into the window's graph. On its own it is a file viewer: its current curve is the first
// overlay. The four measurement modes derive from it.
//
// Handlers live on the user-interface thread; they read the acquisition only through the node's
// `CopyLatestSpectrum`.

#include <memory>
#include <string>
#include <vector>

#include "GraphTarget.h"
#include "SpectrumRecord.h"

namespace sorvanta {

class CEmissionLineLibrary;
class CLanguageLoader;
class CSpectrometerNode;

// Mode types of a handler.
enum ModeType {
    kIntensityMode = 0,
    kAbsorbanceMode = 1,
    kTransmissionMode = 2,
    kKineticsMode = 3,  // named by the enumeration; no handler of it is made
    kConcentrationMode = 4,
};

// The x unit of a handler's curves.
enum XAxisMode { kWavelengthAxis = 0, kFrequencyAxis = 1 };

// The slots of `CSpectrumHandler::Store`.
enum HandlerSlot { kResultSlot = 0, kDarkSlot = 1, kReferenceSlot = 2 };

// The id of the spectrum curve in a handler's graph.
constexpr int kSpectrumCurveId = 0;

// The colours of overlay curves, used in turn: red, green, blue.
constexpr int kOverlayColours[3] = {0x0000FF, 0x00FF00, 0xFF0000};

// An element whose emission lines a graph shows. Its overlay's title is the first text followed
// by the second.
struct _tagReferenceElement {
    std::string firstText;   // the element's name in the library
    std::string secondText;  // its abbreviation
    int drawn = 0;
    int value = -1;
};

// The largest and the smallest of a record's values.
struct ValueExtremes {
    double top = 0.0;
    double bottom = 0.0;
};

// Whether the record holds `count` values.
bool HoldsPoints(const SpectrumRecord* record, int count);

// A curve's x and y held for as long as they are used: what work that outlives the command
// which started it (a save, a copy on a thread of its own) reads.
struct HeldCurve {
    std::shared_ptr<const double> x;
    std::shared_ptr<const double> y;
    int count = 0;
};

class CSpectrumHandler {
public:
    CSpectrumHandler() = default;
    // Stores copies of the reference and the dark; a null record stores nothing.
    CSpectrumHandler(const SpectrumRecord* reference, const SpectrumRecord* dark);
    virtual ~CSpectrumHandler();
    CSpectrumHandler(const CSpectrumHandler&) = delete;
    CSpectrumHandler& operator=(const CSpectrumHandler&) = delete;

    // The current curve; `useCached` nonzero returns the last result when there is one. The
    // base returns its first overlay, or null when there is none.
    virtual const SpectrumRecord* ProcessSpectrum(int useCached);
    // Sets the graph's ranges once, the first time there is something to show.
    virtual void AutoScale();
    virtual void AttachGraph(GraphTarget* graph);
    // Draws the current curve as the spectrum curve, then the element lines and the overlays.
    virtual void DrawSpectrum();
    // Switches the x unit (`XAxisMode`): the overlays select their new x values at once; the
    // graph's x range, the overlay curves and the band follow at the next draw.
    virtual void SetXAxisMode(int mode);
    // Adds a clone of the record as an overlay, drawn at the next draw in the next overlay
    // colour; a null record adds nothing.
    virtual void AddOverlay(const SpectrumRecord* record);
    // Takes the record itself as an overlay, as AddOverlay adds a clone of it (a file's record,
    // which is read for it alone: millions of points are not copied), with the graph's index of
    // its wavelengths and values when one was made ahead (on the thread that read it).
    void TakeOverlay(SpectrumRecord&& record, std::shared_ptr<const CurveIndex> madeAhead = nullptr);
    // The current curve (`ProcessSpectrum(1)`) held: an overlay's own x and y, which never change
    // (a file's millions of points are not copied), or a copy of the result's. No points without
    // a current curve.
    HeldCurve HoldCurrentCurve();

    // Stores a copy of the source's count, values and wavelengths as the result, the dark or the
    // reference. A null source or another slot stores nothing.
    void Store(int slot, const SpectrumRecord* source);
    // Makes a new result of `count` points with values, wavelengths and frequencies.
    void MakeResult(int count);

    // Removes every overlay with exactly this title, from the graph and from the list.
    void RemoveOverlay(const std::string& title);
    // Replaces the reference elements. Elements already shown stay shown; those no longer in
    // the list lose their overlay; the others are drawn at the next draw.
    void SetReferenceElements(const std::vector<_tagReferenceElement>& elements);
    const std::vector<_tagReferenceElement>& ReferenceElements() const { return referenceElements; }

    // Shows or hides the colours of the visible band under the spectrum curve.
    void SetVisibleBand(int on);
    int VisibleBand() const { return visibleBand; }

    // Recomputes the ranges of the result and the overlays; false when none of them has points
    // (the ranges are then x [0, 1], y [0, 1]).
    bool ComputeRanges();
    double XMin() const { return xMin; }
    double XMax() const { return xMax; }
    double YMin() const { return yMin; }
    double YMax() const { return yMax; }

    int ModeType() const { return modeType; }
    void SetModeType(int mode) { modeType = mode; }
    int XAxisMode() const { return xMode; }

    // The spectrometer node the handler reads from; null for a handler that shows files only.
    void SetNode(CSpectrometerNode* spectrometerNode) { node = spectrometerNode; }
    CSpectrometerNode* Node() const { return node; }
    // The texts of the graph's titles; without one the titles are empty.
    void SetLanguage(const CLanguageLoader* loader) { language = loader; }
    // The emission-line library of the reference elements; without one no lines are drawn.
    void SetElementLibrary(CEmissionLineLibrary* elementLibrary) { library = elementLibrary; }

    const SpectrumRecord* Result() const { return result.get(); }
    const SpectrumRecord* Dark() const { return dark.get(); }
    const SpectrumRecord* Reference() const { return reference.get(); }
    const std::vector<std::shared_ptr<SpectrumRecord>>& Overlays() const { return overlays; }

protected:
    // The latest spectrum into `spectrum`; false without a node or without points.
    bool CopyLatest(SpectrumRecord& spectrum) const;
    // Makes the result anew when its count differs from the spectrum's, with the spectrum's
    // wavelengths and their frequencies.
    void PrepareResult(const SpectrumRecord& spectrum);
    // Selects the result's x buffer by the x mode and its values as y, and sets its kind.
    void FinishResult(int kind);
    // The result of a mode that needs both a dark and a reference of the spectrum's length:
    // value i = pointValue(S[i], R[i], D[i]). Null without them or without a spectrum.
    const SpectrumRecord* ProcessAgainstDarkAndReference(int useCached, int kind,
                                                         double (*pointValue)(double s, double r, double d));
    // The once-only scaling: false when it ran already, there is no graph or nothing to show.
    bool BeginScaling();
    // Sets the graph to x [x min, x max], y [0, yTop] and marks the scaling done.
    void FinishScaling(double yTop);
    void ApplyVisibleBand();
    // Colours the spectrum curve's points in the band.
    void ColourVisibleBand();
    XSelection CurrentXSelection() const;
    std::string LanguageText(const char* section, const char* key) const;

    std::unique_ptr<SpectrumRecord> result;
    std::unique_ptr<SpectrumRecord> reference;
    std::unique_ptr<SpectrumRecord> dark;
    // An overlay's values and x never change once it is added: the graph shows them without a
    // copy, and holds on to them while it does.
    std::vector<std::shared_ptr<SpectrumRecord>> overlays;
    // The extremes of each overlay's values, in the overlays' order: found once, when it is
    // added, since its values never change.
    std::vector<ValueExtremes> overlayExtremes;
    // The graph's index of each overlay's points made ahead, in the overlays' order; null for most.
    std::vector<std::shared_ptr<const CurveIndex>> overlayIndexes;
    // The overlay that the graph holds as its spectrum curve; null when it holds a result or
    // nothing of this handler's.
    const SpectrumRecord* shownOverlay = nullptr;
    // The mode computations' copy of the node's latest spectrum, kept so that every new
    // spectrum reuses its buffers.
    SpectrumRecord latestCopy;
    std::vector<_tagReferenceElement> referenceElements;
    int modeType = kIntensityMode;
    GraphTarget* graph = nullptr;
    CSpectrometerNode* node = nullptr;
    const CLanguageLoader* language = nullptr;
    CEmissionLineLibrary* library = nullptr;
    int scaled = 0;
    int xMode = kWavelengthAxis;
    int xModeChanged = 0;
    double xMin = 0.0;
    double xMax = 1.0;
    double yMin = 0.0;
    double yMax = 1.0;
    int visibleBand = 0;
    int nextOverlayColour = 0;

private:
    void DrawReferenceElements();
    void DrawOverlays();
    // The position of the overlay that is this record; the overlays' count when none is.
    std::size_t FindOverlay(const SpectrumRecord* record) const;
    void ConvertXRange();
};

}  // namespace sorvanta

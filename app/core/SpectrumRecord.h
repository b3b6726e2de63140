#pragma once
// The one structure in which the application holds every spectrum: the node's latest spectrum,
// the mode handlers' results, darks, references and overlays, wizard previews and the curves
// written to files. Plain data without a lock of its own.

#include <string>
#include <vector>

namespace sorvanta {

// Which of the record's own buffers a graph draws as x values.
enum class XSelection { None, Wavelengths, Frequencies };
// Which of the record's own buffers a graph draws as y values.
enum class YSelection { None, Values };

// Value of `SpectrumRecord::onGraphMarker` once the record is drawn as an overlay curve.
constexpr int kOnGraphMarker = 65535;

// Kinds of result held in `SpectrumRecord::kind`.
enum SpectrumKind { kIntensityKind = 0, kAbsorbanceKind = 1, kTransmissionKind = 2 };

struct SpectrumRecord {
    std::string title;                // overlay title (UTF-8) or empty
    int count = 0;                    // number of points
    std::vector<double> values;       // count intensities or mode results; empty when absent
    std::vector<double> wavelengths;  // count x values in nanometres; empty when absent
    std::vector<double> frequencies;  // count x values in terahertz (300000 / wavelength); empty when absent
    int kind = kIntensityKind;
    int onGraphMarker = 0;            // 0 until drawn as an overlay, then kOnGraphMarker
    int curveId = 0;                  // the graph's identifier of the overlay curve
    XSelection xSelection = XSelection::None;
    YSelection ySelection = YSelection::None;

    // The buffers that the selections name, or null when none is selected or it is absent.
    const double* xData() const;
    const double* yData() const;
};

// Releases the title and the three buffers. The count becomes 0 as well, so that no reader
// walks `count` points of a buffer that is gone; the other fields stay.
void FreeSpectrumRecord(SpectrumRecord& record);

// Copies count, title, buffers, kind, marker, curve identifier and both selections. Copying a
// record onto itself changes nothing. Selections name buffers, not addresses, so a copy never
// points into its source.
void CopySpectrumRecord(SpectrumRecord& destination, const SpectrumRecord& source);

// As the copy, except that the y selection always names the clone's own values.
SpectrumRecord CloneSpectrumRecord(const SpectrumRecord& source);

// Largest and smallest of values[skip .. count - skip), with skip = trunc(count * fraction),
// both starting from values[0]. False, with the outputs untouched, for a null buffer or no
// points.
bool ComputeValueExtremes(const double* values, int count, double fraction, double& maximum, double& minimum);

// Which spectrum `StoreDarkOrReference` stores.
enum StoreTarget { kStoreDark = 1, kStoreReference = 2 };

// The application's shared dark and reference spectra (count, values and wavelengths only).
struct DarkReferenceStore {
    SpectrumRecord dark;
    int darkPresent = 0;
    SpectrumRecord reference;
    int referencePresent = 0;

    // Stores a copy of the source's values and wavelengths as the dark (1) or the reference (2).
    // A null source, a source without points or any other target leaves the store as it is.
    void StoreDarkOrReference(int target, const SpectrumRecord* source);
};

}  // namespace sorvanta

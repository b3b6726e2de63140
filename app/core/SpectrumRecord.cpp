/*
 * Picks the buffers a spectrum record shows, copies and clones records, finds the extremes of
 * their values and stores darks and references. The selections are resolved to a buffer at each
 * call, so plain member-wise assignment is enough for a copy. Stored darks and references are
 * copies too, independent of their source.
 */
#include "SpectrumRecord.h"

#include <algorithm>
#include <utility>

namespace sorvanta {

namespace {

const double* DataOrNull(const std::vector<double>& buffer) {
    return buffer.empty() ? nullptr : buffer.data();
}

}  // namespace

// The pointer leads into the record's own vector, so it holds only until that buffer is resized,
// reassigned or destroyed.
const double* SpectrumRecord::xData() const {
    switch (xSelection) {
    case XSelection::Wavelengths: return DataOrNull(wavelengths);
    case XSelection::Frequencies: return DataOrNull(frequencies);
    case XSelection::None: break;
    }
    return nullptr;
}

const double* SpectrumRecord::yData() const {
    return ySelection == YSelection::Values ? DataOrNull(values) : nullptr;
}

void FreeSpectrumRecord(SpectrumRecord& record) {
    record.title.clear();
    record.title.shrink_to_fit();
    record.values = {};
    record.wavelengths = {};
    record.frequencies = {};
    record.count = 0;
}

void CopySpectrumRecord(SpectrumRecord& destination, const SpectrumRecord& source) {
    if (&destination == &source) {
        return;
    }
    destination = source;
}

SpectrumRecord CloneSpectrumRecord(const SpectrumRecord& source) {
    SpectrumRecord clone = source;
    // Without this a source that had no y selected would give a clone whose yData() is null.
    clone.ySelection = YSelection::Values;
    return clone;
}

bool ComputeValueExtremes(const double* values, int count, double fraction, double& maximum, double& minimum) {
    if (values == nullptr || count < 1) {
        return false;
    }
    // The skipped share is kept within the buffer whatever fraction the caller passes.
    const double skip = static_cast<double>(count) * fraction;
    // Capping at count before the cast keeps the number within int. Ten values with fraction 0.25
    // give skip 2.5, begin 2 and end 8, so values[2] to values[7] are scanned; with fraction 0.5
    // the loop does not run and both results are values[0].
    const int begin = skip > 0.0 ? static_cast<int>(std::min<double>(skip, count)) : 0;
    const int end = count - begin;
    double high = values[0];
    double low = values[0];
    for (int i = begin; i < end; ++i) {
        high = std::max(high, values[i]);
        low = std::min(low, values[i]);
    }
    maximum = high;
    minimum = low;
    return true;
}

void DarkReferenceStore::StoreDarkOrReference(int target, const SpectrumRecord* source) {
    if (source == nullptr || source->count < 1) {
        return;
    }
    SpectrumRecord* stored = nullptr;
    if (target == kStoreDark) {
        darkPresent = 1;
        stored = &dark;
    } else if (target == kStoreReference) {
        referencePresent = 1;
        stored = &reference;
    } else {
        return;
    }
    const auto count = static_cast<std::size_t>(source->count);
    stored->count = source->count;
    // A source buffer that is absent or short leaves zeros: the stored buffers always hold
    // exactly count points.
    for (auto [to, from] : {std::pair{&stored->values, &source->values},
                            std::pair{&stored->wavelengths, &source->wavelengths}}) {
        // With count 5 and three source wavelengths, three are copied and resize adds two zeros; a
        // longer buffer is cut to count.
        to->assign(from->begin(), from->begin() + static_cast<std::ptrdiff_t>(std::min(count, from->size())));
        to->resize(count, 0.0);
    }
}

}  // namespace sorvanta

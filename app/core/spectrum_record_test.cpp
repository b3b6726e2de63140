// The spectrum record: copies, clones, extremes and the shared dark and reference store.

#include <gtest/gtest.h>

#include <numeric>

#include "SpectrumRecord.h"

namespace sorvanta {
namespace {

// Builds three parallel arrays of `count` entries: values from 100, wavelengths from 400 nm, and
// frequencies as 300000 / nm, so index 0 gives 750. Neither selection is set; a test that reads
// through xData picks one first.
SpectrumRecord MakeRecord(int count) {
    SpectrumRecord record;
    record.title = "Hg lamp";
    record.count = count;
    for (int i = 0; i < count; ++i) {
        record.values.push_back(100.0 + i);
        record.wavelengths.push_back(400.0 + i);
        record.frequencies.push_back(300000.0 / (400.0 + i));
    }
    record.kind = kAbsorbanceKind;
    record.onGraphMarker = kOnGraphMarker;
    record.curveId = 7;
    return record;
}

TEST(SpectrumRecord, CopyIsDeepKeepsSelectionsAndIgnoresSelfAssignment) {
    SpectrumRecord source = MakeRecord(3);
    // Only x gets a selection. The copy must carry that over and leave y at None rather than
    // choose one.
    source.xSelection = XSelection::Frequencies;
    SpectrumRecord copy;
    CopySpectrumRecord(copy, source);
    EXPECT_EQ(copy.title, "Hg lamp");
    EXPECT_EQ(copy.count, 3);
    EXPECT_EQ(copy.values, source.values);
    EXPECT_EQ(copy.kind, kAbsorbanceKind);
    EXPECT_EQ(copy.onGraphMarker, kOnGraphMarker);
    EXPECT_EQ(copy.curveId, 7);
    EXPECT_EQ(copy.ySelection, YSelection::None);
    // The selection names the copy's own buffer, which outlives the source's.
    FreeSpectrumRecord(source);
    ASSERT_NE(copy.xData(), nullptr);
    EXPECT_EQ(copy.xData(), copy.frequencies.data());
    EXPECT_DOUBLE_EQ(copy.xData()[0], 750.0);

    // Copying a record onto itself would lose its data if the target were cleared before the
    // source is read, so both values must survive.
    SpectrumRecord self = MakeRecord(2);
    CopySpectrumRecord(self, self);
    EXPECT_EQ(self.count, 2);
    EXPECT_EQ(self.values, (std::vector<double>{100.0, 101.0}));
}

TEST(SpectrumRecord, CloneSelectsItsOwnBuffers) {
    SpectrumRecord onFrequencies = MakeRecord(2);
    onFrequencies.xSelection = XSelection::Frequencies;
    const SpectrumRecord clone = CloneSpectrumRecord(onFrequencies);
    EXPECT_EQ(clone.xData(), clone.frequencies.data());
    EXPECT_EQ(clone.yData(), clone.values.data());

    // Cloning differs from CopySpectrumRecord here: y points at the values although the source
    // selected nothing, while x stays unselected and therefore null.
    const SpectrumRecord unselected = CloneSpectrumRecord(MakeRecord(2));
    EXPECT_EQ(unselected.xData(), nullptr);
    EXPECT_EQ(unselected.yData(), unselected.values.data());
}

TEST(SpectrumRecord, FreeReleasesBuffersAndCountButKeepsTheRest) {
    SpectrumRecord record = MakeRecord(4);
    record.xSelection = XSelection::Wavelengths;
    FreeSpectrumRecord(record);
    EXPECT_TRUE(record.title.empty());
    EXPECT_TRUE(record.values.empty() && record.wavelengths.empty() && record.frequencies.empty());
    EXPECT_EQ(record.count, 0);
    EXPECT_EQ(record.kind, kAbsorbanceKind);
    EXPECT_EQ(record.curveId, 7);
    // The record had wavelengths selected before the release, so null here shows that xData
    // doesn't hand out a stale buffer.
    EXPECT_EQ(record.xData(), nullptr);
}

// A fraction of 0.1 over 100 values skips ten at each end and leaves indices 10 to 89, whose
// values equal their indices. The outliers at 5 and 95 fall in the skipped parts and count only
// with fraction 0. The start value 50 lies between 10 and 89, so it changes neither extreme.
TEST(SpectrumRecord, ValueExtremesSkipTheFractionAtBothEnds) {
    std::vector<double> values(100);
    std::iota(values.begin(), values.end(), 0.0);
    values[0] = 50.0;  // the start value always counts
    values[5] = 1000.0;
    values[95] = -1000.0;
    double maximum = 0.0;
    double minimum = 0.0;
    ASSERT_TRUE(ComputeValueExtremes(values.data(), 100, 0.1, maximum, minimum));
    EXPECT_EQ(maximum, 89.0);
    EXPECT_EQ(minimum, 10.0);
    ASSERT_TRUE(ComputeValueExtremes(values.data(), 100, 0.0, maximum, minimum));
    EXPECT_EQ(maximum, 1000.0);
    EXPECT_EQ(minimum, -1000.0);

    // The seed 42 shows that a failed call, for a null buffer or a count of 0, leaves both outputs
    // untouched.
    maximum = minimum = 42.0;
    EXPECT_FALSE(ComputeValueExtremes(nullptr, 100, 0.0, maximum, minimum));
    EXPECT_FALSE(ComputeValueExtremes(values.data(), 0, 0.0, maximum, minimum));
    EXPECT_EQ(maximum, 42.0);
    EXPECT_EQ(minimum, 42.0);
    // A fraction outside 0..0.5 never reads outside the buffer.
    ASSERT_TRUE(ComputeValueExtremes(values.data(), 3, -2.0, maximum, minimum));
    // The first three values are 50, 1 and 2. Since the start value counts whatever is skipped,
    // the maximum is 50 even with this fraction.
    ASSERT_TRUE(ComputeValueExtremes(values.data(), 3, 5.0, maximum, minimum));
    EXPECT_EQ(maximum, 50.0);
}

TEST(SpectrumRecord, StoreTakesDarkOrReferenceAndIgnoresEverythingElse) {
    DarkReferenceStore store;
    const SpectrumRecord empty;
    const SpectrumRecord small = MakeRecord(1024);
    store.StoreDarkOrReference(kStoreReference, &small);
    ASSERT_EQ(store.referencePresent, 1);
    EXPECT_EQ(store.darkPresent, 0);

    // An empty record, a null pointer and an unknown slot number must each leave the stored 1024
    // values in place, not clear them.
    store.StoreDarkOrReference(kStoreReference, &empty);
    store.StoreDarkOrReference(kStoreReference, nullptr);
    store.StoreDarkOrReference(3, &small);
    EXPECT_EQ(store.reference.count, 1024);
    EXPECT_EQ(store.darkPresent, 0);

    // A longer record replaces the shorter one, so the stored buffers have to grow from 1024 to
    // 2048. Frequencies are not taken over.
    const SpectrumRecord large = MakeRecord(2048);
    store.StoreDarkOrReference(kStoreReference, &large);
    EXPECT_EQ(store.reference.count, 2048);
    EXPECT_EQ(store.reference.values, large.values);
    EXPECT_EQ(store.reference.wavelengths, large.wavelengths);
    EXPECT_TRUE(store.reference.frequencies.empty());

    // A record may have values but no wavelengths. The store then fills in one zero per value,
    // which keeps both arrays at `count` entries.
    SpectrumRecord valuesOnly;
    valuesOnly.count = 3;
    valuesOnly.values = {1.0, 2.0, 3.0};
    store.StoreDarkOrReference(kStoreDark, &valuesOnly);
    EXPECT_EQ(store.darkPresent, 1);
    EXPECT_EQ(store.dark.wavelengths, (std::vector<double>{0.0, 0.0, 0.0}));
}

}  // namespace
}  // namespace sorvanta

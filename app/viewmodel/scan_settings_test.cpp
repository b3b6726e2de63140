// How typed, spun and dialog scan settings reach the node and the device.

#include <gtest/gtest.h>

#include <climits>

#include "FakeSpectrometerSource.h"
#include "ScanSettings.h"

namespace sorvanta {
namespace {

using testing::FakeDevice;

// Joins a node to a fake device with known limits, so that a test can compare what the node stored
// with what the device last received. The limits are in microseconds, while the functions under
// test take milliseconds. The counter shows how often a change was announced.
class ScanSettingsTest : public ::testing::Test {
protected:
    ScanSettingsTest() : node(device->MakeSource(), [](int) {}) {
        // Both limits have a remainder, so that cutting off can be told from rounding: 3800 would
        // round to 4 ms.
        device->minimumIntegrationTime = 3800;    // 3 ms
        device->maximumIntegrationTime = 10000999;  // 10000 ms
        // The notifier hands back the pointer registered with it, here the address of the counter,
        // and each call adds one.
        node.SetSettingsChangedNotifier([](void* count) { ++*static_cast<int*>(count); }, &notified);
    }
    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
    CSpectrometerNode node;
    int notified = 0;
};

TEST(ReadEditIntegerTest, ReadsTheLeadingIntegerAndSaturates) {
    // Leading blanks and a sign are accepted, and reading stops at the first character that is no
    // digit, so "4.9" gives 4. 2147483648 is INT_MAX plus one, the smallest value that saturates.
    const struct {
        const char* text;
        int value;
    } cases[] = {{"", 0}, {"abc", 0}, {"12", 12}, {"  -7x", -7}, {"+3", 3}, {"4.9", 4},
                 {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"2147483648", INT_MAX}};
    for (const auto& c : cases) EXPECT_EQ(ReadEditInteger(c.text), c.value) << c.text;
}

TEST(ReadEditIntegerTest, MillisecondsSaturateAsMicroseconds) {
    EXPECT_EQ(MillisecondsToMicroseconds(250), 250000);
    // 3000000 ms would be 3000000000 microseconds, beyond the 2147483647 an int holds.
    EXPECT_EQ(MillisecondsToMicroseconds(3000000), INT_MAX);
    EXPECT_EQ(MillisecondsToMicroseconds(-3000000), INT_MIN);
}

TEST_F(ScanSettingsTest, TypedIntegrationTimeIsClampedToTheDeviceRangeInWholeMilliseconds) {
    EnterIntegrationTime(node, 0);  // an empty edit reads as 0
    EXPECT_EQ(node.IntegrationTime(), 3000) << "the device's minimum, rounded down to whole milliseconds";
    EXPECT_EQ(device->LastIntegrationTime(), 3000);
    EnterIntegrationTime(node, 20000);
    // 20000 ms is cut to 10000 ms, without the 999 microseconds left over in the device's maximum.
    EXPECT_EQ(node.IntegrationTime(), 10000000);
    EnterIntegrationTime(node, 250);
    EXPECT_EQ(node.IntegrationTime(), 250000);
    EXPECT_EQ(device->LastIntegrationTime(), 250000);
    EXPECT_EQ(notified, 3);
}

TEST_F(ScanSettingsTest, TypedScansAndBoxcarClampBelowAndKeepTheStoredValueAbove) {
    EnterScansToAverage(node, 20);
    EXPECT_EQ(node.ScansToAverage(), 20);
    // 1001 is the first count above the limit. Too large a value is dropped, whereas one that is
    // too small is raised to the lowest allowed.
    EnterScansToAverage(node, 1001);
    EXPECT_EQ(node.ScansToAverage(), 20) << "above 1000 the stored value stays";
    EXPECT_EQ(device->LastScansToAverage(), 20) << "and the device receives it again";
    EnterScansToAverage(node, 0);
    EXPECT_EQ(node.ScansToAverage(), 1);
    EnterScansToAverage(node, -5);
    EXPECT_EQ(node.ScansToAverage(), 1);

    EnterBoxcarWidth(node, 7);
    EnterBoxcarWidth(node, 101);
    EXPECT_EQ(node.BoxcarWidth(), 7);
    EXPECT_EQ(device->LastBoxcarWidth(), 7);
    EnterBoxcarWidth(node, -3);
    EXPECT_EQ(node.BoxcarWidth(), 0);
    // Four scan counts and three boxcar widths were entered; those that kept the stored value are
    // announced too.
    EXPECT_EQ(notified, 7);
}

TEST_F(ScanSettingsTest, DialogAndWizardValuesAreStoredOnlyInRange) {
    // Unlike a typed value, 0 is not raised to 1 here: it is refused, and the 1 is what the node
    // held before.
    EXPECT_FALSE(ApplyScansToAverage(node, 0));
    EXPECT_EQ(node.ScansToAverage(), 1) << "0 is not stored";
    EXPECT_TRUE(ApplyScansToAverage(node, 1000));
    EXPECT_EQ(node.ScansToAverage(), 1000);
    EXPECT_FALSE(ApplyBoxcarWidth(node, 150));
    EXPECT_EQ(node.BoxcarWidth(), 0);
    EXPECT_EQ(device->LastBoxcarWidth(), 0);
    EXPECT_TRUE(ApplyBoxcarWidth(node, 100));
    EXPECT_EQ(node.BoxcarWidth(), 100);
    // Two calls were refused and two taken, and all four were announced.
    EXPECT_EQ(notified, 4);
}

// An integration time from a wizard page or a dialog is stored only within the device's limits in
// whole milliseconds (those that the graph window clamps to); outside them the node keeps its
// value and the device receives that value again, so nothing shows a time that is not in effect.
TEST_F(ScanSettingsTest, DialogAndWizardIntegrationTimesOutsideTheDeviceLimitsAreRefused) {
    // The limits 3 and 10000 belong to the range, while 2 and 10001 are the first values outside
    // it. INT_MAX shows that the conversion to microseconds does not wrap round into the range.
    const struct {
        int typed;
        bool taken;
    } cases[] = {{250, true}, {3, true}, {10000, true}, {2, false}, {0, false},
                 {-5, false}, {10001, false}, {99999, false}, {INT_MAX, false}};
    // Follows the last time taken, in microseconds: once 10000 ms is accepted it stays 10000000
    // through all the refusals after it.
    int stored = 100000;
    node.SetIntegrationTime(stored);
    for (const auto& c : cases) {
        const int before = notified;
        EXPECT_EQ(ApplyIntegrationTime(node, c.typed), c.taken) << c.typed;
        if (c.taken) stored = c.typed * 1000;
        EXPECT_EQ(node.IntegrationTime(), stored) << c.typed;
        EXPECT_EQ(device->LastIntegrationTime(), stored) << c.typed;
        EXPECT_EQ(notified, before + 1) << c.typed;
        EXPECT_EQ(IntegrationTimeAllowed(node, c.typed), c.taken) << c.typed;
    }
    EXPECT_EQ(IntegrationRangeMessage(IntegrationRangeMs(node)),
              "The integration time must lie between 3 and 10000 ms.");
}

TEST_F(ScanSettingsTest, WithoutADeviceOnlyTheNodeChanges) {
    node.Shutdown();
    EnterIntegrationTime(node, 50);
    // The typed 50 ms ends as 0 here, whereas the 4 scans below are stored as given, since their
    // limits do not come from the device.
    EXPECT_EQ(node.IntegrationTime(), 0);
    ApplyScansToAverage(node, 4);
    EXPECT_EQ(node.ScansToAverage(), 4);
}

}  // namespace
}  // namespace sorvanta

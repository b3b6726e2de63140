/*
 * Sends strings, arrays and an object through a Probe, creating wrapper temporaries on the way,
 * and checks lengths, number values or non-null results.
 */
#include "EveryTemporary.h"

#include <gtest/gtest.h>

#include "Probe.h"
#include "ProbeArray.h"
#include "ValuesForTests.h"

namespace bvx::testing {

void callWithEveryTemporary(Probe& probe, int round) {
    JString text;
    // Odd rounds use characters of two and four UTF-8 bytes, even rounds plain ASCII; round 1
    // takes the former.
    text.setASCII(round % 2 ? "caf\xC3\xA9 \xF0\x9F\x98\x80" : "plain");
    EXPECT_EQ(probe.echoString(text).getLength(), text.getLength());
    DoubleArray doubles = arrayOf<DoubleArray>({1.0, double(round)});
    EXPECT_EQ(values(probe.echoDoubles(doubles)), values(doubles));
    JStringArray strings(&text, 1);
    EXPECT_EQ(probe.echoStrings(strings).getLength(), 1);
    ProbeArray probes(&probe, 1);
    EXPECT_EQ(probe.echoProbes(probes).getLength(), 1);
    EXPECT_EQ(probe.echoProbe(probe).isWrappedObjectNull(), 0);
    EXPECT_EQ(probe.booleans(3).getLength(), 3);
}

}  // namespace bvx::testing

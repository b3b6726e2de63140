#pragma once
// One call of each kind that makes temporaries in the call helper, for the tests that count what
// a call leaves behind: a string, a value array, a string array and a wrapper array going in and
// coming back, a wrapper argument and a wrapper result, a boolean[] result.

class Probe;

namespace bvx::testing {

// Makes the calls on `probe` (bound to a Java probe) and checks with gtest what comes back;
// `round` varies the text and the values from call to call.
void callWithEveryTemporary(Probe& probe, int round);

}  // namespace bvx::testing

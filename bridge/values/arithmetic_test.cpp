// Every build computes with doubles rounded at each operation, as SSE2 does: the 32-bit builds
// too, where the x87 unit would keep extra precision in its registers and give other results.

#include <gtest/gtest.h>

#include <cfloat>

namespace {

volatile double big = 1e16;  // volatile: out of the reach of constant folding

TEST(Arithmetic, EveryDoubleOperationIsRoundedToDouble) {
    EXPECT_EQ(FLT_EVAL_METHOD, 0);
    const double b = big;
    const double sum = b + 1.0;  // halfway between the doubles 1e16 and 1e16 + 2: rounded to 1e16
    EXPECT_EQ(sum - b, 0.0);
}

}  // namespace

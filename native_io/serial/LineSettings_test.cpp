// The line-settings record: its Java codes and its translation to and from termios, including
// what a pseudo-terminal cannot carry (character sizes and parity).

#include <gtest/gtest.h>

#include "LineSettings.h"

namespace bvx::serial {
namespace {

// The speeds go in last because on Linux cfsetispeed() and cfsetospeed() keep them in bits of
// c_cflag, so a later assignment to c_cflag would wipe them out.
termios withFlags(tcflag_t cflag, tcflag_t iflag = 0, speed_t speed = B9600) {
    termios t{};
    t.c_cflag = cflag;
    t.c_iflag = iflag;
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
    return t;
}

TEST(LineSettings, ReadFromTermiosAsTheJavaCodes) {
    struct Case {
        termios attributes;
        std::int32_t baud;
        int dataBits, parity, stopBits, flow;
    };
    // Parity reads as 0 for none, 1 for odd (PARENB with PARODD) and 2 for even (PARENB alone).
    // Flow control adds 1 for IXON and 2 for CRTSCTS, so both together give 3.
    const Case cases[] = {
        {withFlags(CS8), 9600, 8, 0, 1, 0},
        {withFlags(CS7 | PARENB, 0, B4800), 4800, 7, 2, 1, 0},
        {withFlags(CS5 | PARENB | PARODD | CSTOPB, 0, B110), 110, 5, 1, 2, 0},
        {withFlags(CS8 | PARENB | PARODD | CMSPAR), 9600, 8, 0, 1, 0},  // mark has no code
        {withFlags(CS6 | PARENB | CMSPAR), 9600, 6, 0, 1, 0},           // nor has space
        {withFlags(CS8 | CRTSCTS, IXON), 9600, 8, 0, 1, 3},
        {withFlags(CS8 | CRTSCTS), 9600, 8, 0, 1, 2},
        {withFlags(CS8, IXON), 9600, 8, 0, 1, 1},
        {withFlags(CS8, IXOFF), 9600, 8, 0, 1, 0},  // input flow does not enter the code
    };
    for (const auto& c : cases) {
        LineSettings s = settingsFromTermios(c.attributes);
        EXPECT_EQ(s.baudRate, c.baud);
        EXPECT_EQ(s.dataBits, c.dataBits);
        EXPECT_EQ(parityCode(s), c.parity);
        EXPECT_EQ(stopBitsCode(s), c.stopBits);
        EXPECT_EQ(flowControlCode(s), c.flow);
    }
}

TEST(LineSettings, CodesChangeTheRecordAndReachTermios) {
    const tcflag_t parityFlags = PARENB | PARODD | CMSPAR;
    // Mark parity as found on the line: unknown parity codes keep it.
    LineSettings s = settingsFromTermios(withFlags(CS8 | PARENB | PARODD | CMSPAR));
    setParityCode(s, 9);
    EXPECT_EQ(s.parity, Parity::Mark);
    EXPECT_EQ(withSettings(termios{}, s)->c_cflag & parityFlags, parityFlags);
    // No code stands for space parity, so the field is set directly. In termios it differs from
    // mark only by the missing PARODD.
    s.parity = Parity::Space;
    EXPECT_EQ(withSettings(termios{}, s)->c_cflag & parityFlags, PARENB | CMSPAR);

    struct Case {
        void (*set)(LineSettings&, std::uint8_t);
        std::uint8_t code;
        tcflag_t cmask, cbits, imask, ibits;
    };
    const Case cases[] = {
        {setParityCode, 1, parityFlags, PARENB | PARODD, 0, 0},
        {setParityCode, 2, parityFlags, PARENB, 0, 0},
        {setParityCode, 0, parityFlags, 0, 0, 0},
        {setStopBitsCode, 0, CSTOPB, CSTOPB, 0, 0},
        {setStopBitsCode, 2, CSTOPB, CSTOPB, 0, 0},
        {setStopBitsCode, 1, CSTOPB, 0, 0, 0},
        {setFlowControlCode, 3, CRTSCTS, CRTSCTS, IXON | IXOFF, IXON | IXOFF},
        {setFlowControlCode, 4, CRTSCTS, CRTSCTS, IXON | IXOFF, IXON | IXOFF},  // unknown: unchanged
        {setFlowControlCode, 2, CRTSCTS, CRTSCTS, IXON | IXOFF, 0},
        {setFlowControlCode, 1, CRTSCTS, 0, IXON | IXOFF, IXON | IXOFF},
        {setFlowControlCode, 0, CRTSCTS, 0, IXON | IXOFF, 0},
    };
    // One record goes through all the rows, so their order matters: the unknown flow code 4
    // expects the bits that code 3 left in the row before it.
    s = settingsFromTermios(withFlags(CS7 | PARENB));
    for (const auto& c : cases) {
        c.set(s, c.code);
        // The base says CS8 and the record 7 data bits, so finding CS7 afterwards shows that the
        // whole record is applied, not just the field last set.
        auto t = withSettings(withFlags(CS8), s);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->c_cflag & CSIZE, CS7);
        EXPECT_EQ(t->c_cflag & c.cmask, c.cbits) << int(c.code);
        EXPECT_EQ(t->c_iflag & c.imask, c.ibits) << int(c.code);
    }
}

TEST(LineSettings, WhatTermiosCannotCarryIsNotApplied) {
    LineSettings s = settingsFromTermios(withFlags(CS8));
    for (std::int32_t rate : {0, 12345}) {
        s.baudRate = rate;
        EXPECT_FALSE(withSettings(withFlags(CS8), s)) << rate;
    }
    // A rate with a line speed comes back first, so that the refusals below can only be due to the
    // data bits.
    s.baudRate = 110;
    auto slow = withSettings(withFlags(CS8), s);
    ASSERT_TRUE(slow);
    EXPECT_EQ(cfgetospeed(&*slow), B110);
    for (int bits : {4, 9}) {
        s.dataBits = static_cast<std::uint8_t>(bits);
        EXPECT_FALSE(withSettings(withFlags(CS8), s)) << bits;
    }
}

TEST(LineSettings, CharacterTimeIsTenBitTimesAtLeastOneMillisecond) {
    // Ten bit times are 10000 / rate in whole milliseconds, rounded down: 110 gives 90 (from 90.9)
    // and 5001 gives 1 (from 1.9996). At 115200 the quotient is 0 and is raised to 1, which is
    // also the answer for rates of 0 and below.
    const std::pair<std::int32_t, int> cases[] = {{110, 90}, {300, 33},  {1200, 8}, {5000, 2},
                                                  {5001, 1}, {115200, 1}, {0, 1},   {-9600, 1}};
    for (auto [rate, ms] : cases) EXPECT_EQ(characterTimeMs(rate), ms) << rate;
}

}  // namespace
}  // namespace bvx::serial

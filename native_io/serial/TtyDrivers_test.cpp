// Telling tty devices from other character devices before opening them.

#include <gtest/gtest.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <fstream>

#include "TtyDrivers.h"

namespace bvx::serial {
namespace {

TEST(TtyDrivers, DevicesInAListedRangeAreTtys) {
    std::string list = ::testing::TempDir() + "tty-drivers";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before isTtyDevice reads it.
    std::ofstream(list) << "/dev/tty             /dev/tty        5       0 system:/dev/tty\n"
                           "serial               /dev/ttyS       4 64-111 serial\n"
                           "pty_slave            /dev/pts      136 0-1048575 pty:slave\n"
                           "usbserial            /dev/ttyUSB   188 0-511 serial\n";
    struct Case {
        unsigned major, minor;
        bool tty;
    };
    // Minors 64 and 111 test both ends of a range, 63 and 112 the numbers just outside; 5:1 shares
    // its major with a listed entry whose lone minor is 0.
    const Case cases[] = {
        {5, 0, true},   {5, 1, false},  // /dev/tty, /dev/console (not listed here)
        {4, 64, true},  {4, 111, true}, {4, 63, false}, {4, 112, false},
        {136, 7, true}, {188, 0, true}, {1, 3, false},  // /dev/null
        {10, 130, false},                                // a watchdog
    };
    for (const auto& c : cases) EXPECT_EQ(isTtyDevice(makedev(c.major, c.minor), list), c.tty) << c.major << ':' << c.minor;
    // With the file gone, 4:64, true above, gives nothing rather than false; SerialPort::open goes
    // on in that case.
    std::remove(list.c_str());
    EXPECT_EQ(isTtyDevice(makedev(4, 64), list), std::nullopt) << "no list";
}

}  // namespace
}  // namespace bvx::serial

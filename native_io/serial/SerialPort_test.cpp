// The POSIX port layer: which names may be opened, and what opening and closing do to the tty.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "PseudoTerminal.h"
#include "SerialPort.h"

namespace bvx::serial {
namespace {

using testing::PseudoTerminal;

TEST(PortName, BecomesADevicePathOnlyUnderDev) {
    struct Case {
        const char* name;
        std::optional<std::string> path;
    };
    const Case cases[] = {
        {"ttyS0", "/dev/ttyS0"},
        {"pts/3", "/dev/pts/3"},
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"..ttyS0", "/dev/..ttyS0"},  // a dotted name, not a step up
        {"", std::nullopt},
        {"/dev/", std::nullopt},
        {"..", std::nullopt},
        {"../etc/passwd", std::nullopt},
        {"pts/../../etc/passwd", std::nullopt},
        {"/dev/../etc/passwd", std::nullopt},
        {"ttyS0/..", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(devicePathForPortName(c.name), c.path) << '"' << c.name << '"';
}

TEST(SerialPortOpen, RefusesWhatIsNoTtyUnderDev) {
    PseudoTerminal pty;
    const std::string refused[] = {
        "null",                     // a character device, but no tty
        "pts",                      // a folder
        "/etc/passwd",              // not under /dev: /dev//etc/passwd does not exist
        "fd/0/../../etc/passwd",    // steps up
        "ttyDoesNotExist",
        // A long name is never cut to a shorter one that happens to name a port.
        "./././././././././././././././././././" + pty.portName() + "junk",
    };
    for (const auto& name : refused) EXPECT_EQ(SerialPort::open(name), nullptr) << name;
    EXPECT_NE(SerialPort::open(pty.devicePath()), nullptr);
}

TEST(SerialPortOpen, IsRawAndExclusiveAndCloseRestoresTheTty) {
    PseudoTerminal pty;
    const termios original = pty.slaveSettings();
    ASSERT_TRUE(original.c_lflag & ICANON);

    auto port = SerialPort::open(pty.portName());
    ASSERT_NE(port, nullptr);
    termios raw = pty.slaveSettings();
    EXPECT_FALSE(raw.c_lflag & (ICANON | ECHO | ISIG));
    EXPECT_FALSE(raw.c_iflag & ICRNL);
    EXPECT_FALSE(raw.c_oflag & OPOST);
    EXPECT_EQ(raw.c_cflag & (CSIZE | PARENB | CSTOPB), original.c_cflag & (CSIZE | PARENB | CSTOPB));
    EXPECT_EQ(cfgetospeed(&raw), cfgetospeed(&original));

    EXPECT_EQ(SerialPort::open(pty.portName()), nullptr) << "a second opening while the port is held";

    port->restore();
    port.reset();
    termios restored = pty.slaveSettings();
    EXPECT_EQ(restored.c_iflag, original.c_iflag);
    EXPECT_EQ(restored.c_oflag, original.c_oflag);
    EXPECT_EQ(restored.c_cflag, original.c_cflag);
    EXPECT_EQ(restored.c_lflag, original.c_lflag);
    EXPECT_EQ(0, std::memcmp(restored.c_cc, original.c_cc, sizeof original.c_cc));

    EXPECT_NE(SerialPort::open(pty.portName()), nullptr) << "free again once closed";
}

// The result of `read` on a thread of its own, when it comes within `deadline`; a read that hangs
// is left behind (the process ends it) and fails the test instead of hanging it.
std::optional<int> readWithin(const std::shared_ptr<SerialPort>& port, std::uint32_t timeoutMs,
                              std::chrono::milliseconds deadline) {
    auto done = std::make_shared<std::promise<int>>();
    std::future<int> result = done->get_future();
    std::thread([port, timeoutMs, done] {
        std::uint8_t bytes[4];
        done->set_value(port->read(bytes, 4, timeoutMs));
    }).detach();
    if (result.wait_for(deadline) != std::future_status::ready) return std::nullopt;
    return result.get();
}

// A line back in its cooked settings (as a close on another thread leaves it) holds bytes until a
// whole line has come: a read must still take only what is queued, and never wait in the kernel.
TEST(SerialPortRead, NeverBlocksInTheKernel) {
    PseudoTerminal pty;
    std::shared_ptr<SerialPort> port = SerialPort::open(pty.portName());
    ASSERT_NE(port, nullptr);
    port->restore();
    ASSERT_TRUE(pty.slaveSettings().c_lflag & ICANON);
    pty.send("no line end");
    EXPECT_EQ(readWithin(port, 0, std::chrono::seconds(10)), 0);
    EXPECT_EQ(readWithin(port, 50, std::chrono::seconds(10)), 0);
    pty.send("\n");
    EXPECT_EQ(readWithin(port, 1000, std::chrono::seconds(10)), 4);
}

// A port being closed ends the waits of its reads at once, whatever their time-out.
TEST(SerialPortRead, CancelledWaitsEndAtOnce) {
    PseudoTerminal pty;
    std::shared_ptr<SerialPort> port = SerialPort::open(pty.portName());
    ASSERT_NE(port, nullptr);
    EXPECT_FALSE(port->cancelled());
    port->cancelWaits();
    EXPECT_TRUE(port->cancelled());
    EXPECT_EQ(readWithin(port, 600000, std::chrono::seconds(10)), 0);
    EXPECT_FALSE(port->waitReadable(600000));
}

}  // namespace
}  // namespace bvx::serial

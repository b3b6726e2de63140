// The serial transport wrapper over the Java serial-port layer and the native serial library,
// against a pseudo-terminal pair whose master side plays the device: the layer's constants, the
// line settings as the tty shows them, reads that deliver the port's bytes, writes, and a close
// that does not wait for a read in progress.

#include <gtest/gtest.h>
#include <termios.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "JavaValues.h"
#include "Kalvador_flat.h"
#include "PollingThread.h"
#include "PseudoTerminal.h"
#include "QuorrelTestTexts.h"
#include "ValuesForTests.h"
#include "Wispane.h"

namespace {

using bvx::serial::testing::Clock;
using bvx::serial::testing::currentThreadId;
using bvx::serial::testing::kPortWaitDescriptors;
using bvx::serial::testing::millisecondsSince;
using bvx::serial::testing::PseudoTerminal;
using bvx::serial::testing::waitUntilPolling;
using bvx::testing::jstring;
using bvx::testing::staticByteField;
using bvx::testing::text;

std::string bytes(const CharArray& a) { return {a.begin(), a.end()}; }
CharArray buffer(const std::string& s) { return CharArray(s.data(), static_cast<int>(s.size())); }
std::string arrived(PseudoTerminal& device) {
    std::vector<std::uint8_t> got = device.received(50);
    return {got.begin(), got.end()};
}

struct Constant {
    const char* name;
    signed char Wispane::*member;
};
const Constant kConstants[] = {
    {"errSuccess", &Wispane::errSuccess},
    {"errPortNotOpened", &Wispane::errPortNotOpened},
    {"errOpenNoTty", &Wispane::errOpenNoTty},
    {"errOpenFailed", &Wispane::errOpenFailed},
    {"errSpeedInvalid", &Wispane::errSpeedInvalid},
    {"errFlowInvalid", &Wispane::errFlowInvalid},
    {"errParityInvalid", &Wispane::errParityInvalid},
    {"errCharsizeInvalid", &Wispane::errCharsizeInvalid},
    {"errStopbitsInvalid", &Wispane::errStopbitsInvalid},
    {"errOptionInvalid", &Wispane::errOptionInvalid},
    {"errResourceFailure", &Wispane::errResourceFailure},
    {"errOutput", &Wispane::errOutput},
    {"errInput", &Wispane::errInput},
    {"errTimeout", &Wispane::errTimeout},
    {"errExtended", &Wispane::errExtended},
    {"errBadDeviceName", &Wispane::errBadDeviceName},
    {"flowControlNone", &Wispane::flowControlNone},
    {"flowControlSoft", &Wispane::flowControlSoft},
    {"flowControlHarware", &Wispane::flowControlHarware},
    {"flowControlBoth", &Wispane::flowControlBoth},
    {"parityNone", &Wispane::parityNone},
    {"parityOdd", &Wispane::parityOdd},
    {"parityEven", &Wispane::parityEven},
    {"dataBits8", &Wispane::dataBits8},
    {"dataBits7", &Wispane::dataBits7},
    {"dataBits6", &Wispane::dataBits6},
    {"dataBits5", &Wispane::dataBits5},
};

TEST(Serial, EveryConstantIsTheJavaClasssValue) {
    Wispane made;
    Wispane copy(made);
    Wispane* flat = Wispane_Create();
    ASSERT_EQ(made.isWrappedObjectNull(), 0);
    for (const Constant& c : kConstants) {
        signed char java = staticByteField("com/brevant/wispane/Wispane", c.name);
        EXPECT_EQ(made.*c.member, java) << c.name;
        EXPECT_EQ(copy.*c.member, java) << c.name;
        EXPECT_EQ(flat->*c.member, java) << c.name;
    }
    Wispane_Destroy(flat);
}

struct SerialPortTest : ::testing::Test {
    PseudoTerminal device;
    Wispane port;
    long long handle = 0;

    void SetUp() override {
        JString name = jstring(device.portName().c_str());
        handle = port.openPort(name);
    }
};

TEST_F(SerialPortTest, OpensThePortAndSetsItsLine) {
    EXPECT_GE(handle, 16);  // a handle, not one of the layer's error codes
    EXPECT_EQ(Wispane_isOpened(&port), 1);

    EXPECT_EQ(port.setBaudRate(9600), port.errSuccess);
    EXPECT_EQ(Wispane_getBaudRate(&port), 9600);
    EXPECT_EQ(Wispane_setStopBits(&port, 2), port.errSuccess);
    EXPECT_EQ(port.getStopBits(), 2);
    EXPECT_EQ(port.setFlowControl(port.flowControlHarware), port.errSuccess);
    EXPECT_EQ(Wispane_getFlowControl(&port), port.flowControlHarware);
    termios line = device.slaveSettings();
    EXPECT_EQ(cfgetospeed(&line), B9600);
    EXPECT_TRUE(line.c_cflag & CSTOPB);
    EXPECT_TRUE(line.c_cflag & CRTSCTS);

    EXPECT_EQ(port.setParity(port.parityEven), port.errParityInvalid);  // a pseudo-terminal has no parity
    EXPECT_EQ(port.setDataBits(9), port.errCharsizeInvalid);
    EXPECT_EQ(port.getDataBits(), port.dataBits8);
    EXPECT_EQ(port.setReadTimeout(250), port.errSuccess);  // a status code...
    EXPECT_EQ(Wispane_getReadTimeout(&port), 250);         // ...and an int
}

TEST_F(SerialPortTest, ReadsDeliverThePortsBytesIntoTheCallersBuffer) {
    const std::string sent("ab\xFF\x00" "c", 5);
    device.send(sent);
    EXPECT_EQ(port.waitForXBytesInRXBuffer(5, 1000), 5);
    CharArray into = buffer("UUUUUUUU");
    EXPECT_EQ(port.read(into), 5);
    EXPECT_EQ(bytes(into), sent + "UUU");

    device.send("xyz\xE9");
    EXPECT_EQ(Wispane_getBytesInRXBuffer(&port), 4);
    EXPECT_EQ(Wispane_read_1(&port, &into, 2), 2);  // the overload with a count
    EXPECT_EQ(bytes(into), "xy" + sent.substr(2) + "UUU");
    JString* rest = JString_Create();
    Wispane_readString(&port, 10, rest);
    EXPECT_EQ(text(*rest), "z\xC3\xA9");  // the layer reads one character per byte
    JString_Destroy(rest);
    EXPECT_EQ(port.read(into), 0);
    EXPECT_EQ(port.waitForSingleByteInRXBuffer(0), 0);
}

TEST_F(SerialPortTest, WritesReachTheLineThroughEachOverload) {
    CharArray hello = buffer("hello");
    EXPECT_EQ(port.write(hello), 5);
    EXPECT_EQ(arrived(device), "hello");
    EXPECT_EQ(Wispane_write_1(&port, &hello, 3), 3);
    EXPECT_EQ(arrived(device), "hel");
    EXPECT_EQ(Wispane_writeSlow(&port, &hello, 1), 5);
    EXPECT_EQ(arrived(device), "hello");
    EXPECT_EQ(Wispane_writeSlow_1(&port, &hello, 2, 1), 2);
    EXPECT_EQ(arrived(device), "he");

    JString command = jstring("MOVE 12\r");
    EXPECT_EQ(Wispane_writeString(&port, &command), 8);
    EXPECT_EQ(arrived(device), "MOVE 12\r");
    EXPECT_EQ(port.writeString(command, 4), 4);
    EXPECT_EQ(arrived(device), "MOVE");
    EXPECT_EQ(Wispane_writeStringSlow(&port, &command, 1), 8);
    EXPECT_EQ(arrived(device), "MOVE 12\r");
    EXPECT_EQ(Wispane_writeStringSlow_1(&port, &command, 2, 1), 2);
    EXPECT_EQ(arrived(device), "MO");

    CharArray empty;
    EXPECT_EQ(port.write(empty), 0);
    EXPECT_EQ(port.write(hello, 6), -1);  // more than the buffer holds: refused
    EXPECT_EQ(arrived(device), "");
}

// A read that waits for its time-out holds up nothing: closing the port on another thread returns
// at once and ends the read.
TEST_F(SerialPortTest, ClosingDoesNotWaitForAReadInProgress) {
    ASSERT_EQ(port.setReadTimeout(5000), port.errSuccess);
    auto reader = std::make_shared<Wispane>(port);  // the same Java port object
    auto tid = std::make_shared<std::promise<pid_t>>();
    std::future<pid_t> started = tid->get_future();
    auto done = std::make_shared<std::promise<int>>();
    std::future<int> read = done->get_future();
    std::thread([reader, tid, done] {
        CharArray into = buffer("UUUU");
        tid->set_value(currentThreadId());
        done->set_value(reader->read(into));
    }).detach();  // a read that hangs fails the test below instead of hanging it
    ASSERT_TRUE(waitUntilPolling(started.get(), kPortWaitDescriptors, std::chrono::seconds(10)))
        << "the read never reached the port";

    const auto start = Clock::now();
    Wispane_closePort(&port);
    // Half the read's time-out: a close that waited for the read took all of it.
    EXPECT_LT(millisecondsSince(start), 2500) << "closing waited for the read";
    ASSERT_EQ(read.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "the read goes on after the close";
    EXPECT_EQ(read.get(), 0);
    EXPECT_EQ(port.isOpened(), 0);
}

TEST_F(SerialPortTest, AClosedPortRefusesEverything) {
    Wispane_closePort(&port);
    EXPECT_EQ(port.isOpened(), 0);
    CharArray data = buffer("data");
    EXPECT_EQ(port.write(data), -1);
    EXPECT_EQ(port.read(data), -1);
    EXPECT_EQ(bytes(data), "data");
    EXPECT_EQ(port.setBaudRate(9600), port.errPortNotOpened);
    EXPECT_EQ(port.getBaudRate(), -1);

    struct Case {
        const char* name;
        signed char Wispane::*expected;
    } refused[] = {{"", &Wispane::errBadDeviceName}, {"no/such/port", &Wispane::errOpenNoTty},
                   {"../etc/passwd", &Wispane::errOpenNoTty}};
    for (const Case& c : refused) {
        JString name = jstring(c.name);
        EXPECT_EQ(port.openPort(name), port.*c.expected) << c.name;
    }
    JString name = jstring(device.portName().c_str());
    EXPECT_GE(port.openPort(name), 16);  // the port opens again once closed
    Wispane other;
    EXPECT_EQ(other.openPort(name), other.errOpenNoTty);  // held by the first object
}

}  // namespace

// The driver's requests carried out on usbfs device files, over simulated devices: which device a
// number opens, what each request asks of the file, and transfers that wait, fail or are ended.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/usbdevice_fs.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "SimulatedUsbDevices.h"
#include "UsbfsDevice.h"

namespace bvx::usb {
namespace {

using testing::EndpointFault;
using testing::SimulatedDevice;
using testing::SimulatedUsbDevices;
using testing::simulatedSpectrometer;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t kVendor = 0x2F1A;
constexpr std::uint16_t kProduct = 0x8001;

// The request input for a pipe: its number as four bytes, lowest first, the order in which
// pipeEndpoint reads it. Going through unsigned makes -1 four bytes of 0xFF.
std::array<std::uint8_t, 4> pipe(std::int32_t number) {
    auto n = static_cast<std::uint32_t>(number);
    return {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16), std::uint8_t(n >> 24)};
}

// Waits until `ready` holds; the simulation answers at once, so this is never long.
template <class Ready>
void waitFor(Ready ready) {
    for (int i = 0; i < 5000 && !ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A failed ASSERT returns from this helper alone; the test that called it goes on.
    ASSERT_TRUE(ready());
}

// A transfer on a pipe: the request's result, with the bytes moved in `moved`.
bool bulk(DriverDevice& device, std::uint32_t code, std::int32_t number, Bytes& data, std::size_t& moved) {
    auto in = pipe(number);
    return device.request(code, in.data(), in.size(), data.data(), data.size(), moved);
}

// A read on a thread of its own, which may wait for bytes; its outcome once it has ended.
struct PendingRead {
    // The thread fills data, moved and ok before it sets done, so a test that has seen done may
    // read the others. The buffer starts as 0x55 so that untouched bytes show.
    PendingRead(DriverDevice& device, std::int32_t number, std::size_t size)
        : device(device), data(size, 0x55), thread([this, number] {
              ok = bulk(this->device, kBulkRead, number, data, moved);
              done = true;
          }) {}
    // A read that a failed test left waiting is ended, so that the test does not hang.
    ~PendingRead() {
        // Gives the read about five seconds to end by itself and then shuts the device down, since
        // joining a thread still blocked in a read would not return.
        for (int i = 0; i < 5000 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!done) device.shutDown();
        thread.join();
    }

    DriverDevice& device;

    Bytes data;
    std::size_t moved = 0;
    std::atomic<bool> ok{false};
    std::atomic<bool> done{false};
    // Declared last: members are initialised in this order, and the thread uses those above as
    // soon as it starts.
    std::thread thread;
};

class UsbfsDeviceTest : public ::testing::Test {
protected:
    std::unique_ptr<DriverDevice> open(std::uint16_t vendor = kVendor, int number = 0) {
        return openUsbfsDevice(bus, vendor, number);
    }
    // Writes on pipe 0, the outgoing endpoint, and succeeds when every byte has moved. The request
    // takes its bytes through a non-const buffer, hence the copy.
    bool write(DriverDevice& device, const Bytes& bytes) {
        Bytes data = bytes;
        std::size_t moved = 0;
        return bulk(device, kBulkWrite, 0, data, moved) && moved == bytes.size();
    }
    // Reset and abort carry a pipe number in and bring nothing back, so there is no output buffer.
    bool pipeRequest(DriverDevice& device, std::uint32_t code, std::int32_t number) {
        auto in = pipe(number);
        std::size_t returned = 0;
        return device.request(code, in.data(), in.size(), nullptr, 0, returned);
    }
    // Counts log lines equal to the text, not lines that merely contain it.
    int count(const std::string& line) {
        auto log = bus.log();
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }

    // The devices opened by a test refer to this object. They are locals of the test body, so they
    // are gone before the fixture is destroyed.
    SimulatedUsbDevices bus;
};

// The devices are plugged in out of order, with one of another vendor at 1/2 that would be number
// 0 if it were counted. The vendor's three differ in product, which the choice does not look at.
TEST_F(UsbfsDeviceTest, ANumberCountsTheVendorsDevicesInBusAndAddressOrder) {
    bus.plugIn(simulatedSpectrometer(kVendor, 0x8003, 2, 3));
    bus.plugIn(simulatedSpectrometer(kVendor, 0x8002, 1, 9));
    bus.plugIn(simulatedSpectrometer(0x1234, kProduct, 1, 2));
    bus.plugIn(simulatedSpectrometer(kVendor, kProduct, 1, 12));
    const char* expected[] = {"open /dev/bus/usb/001/009", "open /dev/bus/usb/001/012", "open /dev/bus/usb/002/003"};
    for (int number = 0; number < 3; ++number) {
        bus.clearLog();
        // The device is a temporary that closes its file when this statement ends, so the close is
        // already in the log on the next line.
        EXPECT_TRUE(open(kVendor, number)) << number;
        EXPECT_THAT(bus.log(), ElementsAre(expected[number], "close")) << "a device of another vendor is never opened";
    }
    bus.clearLog();
    // Three devices have the numbers 0 to 2, so 3 is the first beyond them. The empty log shows
    // that these refusals come before a file is tried.
    EXPECT_FALSE(open(kVendor, 3));
    EXPECT_FALSE(open(kVendor, -1));
    EXPECT_FALSE(open(0x4321, 0));
    EXPECT_TRUE(bus.log().empty());
}

TEST_F(UsbfsDeviceTest, TheFileUnderProcOpensWhenTheOneUnderDevDoesNot) {
    SimulatedDevice older = simulatedSpectrometer(kVendor, kProduct, 3, 7);
    older.opensUnderDev = false;
    older.opensUnderProc = true;
    bus.plugIn(older);
    auto device = open();
    ASSERT_TRUE(device);
    EXPECT_THAT(bus.log(), ElementsAre("open /dev/bus/usb/003/007 refused", "open /proc/bus/usb/003/007"));

    // Now neither folder opens. The one file still open is that of the first device, so the failed
    // attempt leaves none behind.
    older.opensUnderProc = false;
    bus.plugIn(older);
    EXPECT_FALSE(open());
    EXPECT_EQ(bus.openFiles(), 1);
}

TEST_F(UsbfsDeviceTest, DescriptorRequestsReadTheFile) {
    SimulatedDevice spectrometer = simulatedSpectrometer(kVendor, kProduct, 1, 4);
    bus.plugIn(spectrometer);
    auto device = open();
    ASSERT_TRUE(device);
    std::uint8_t out[pipe_record::kSize];
    std::size_t returned = 0;
    ASSERT_TRUE(device->request(kDeviceDescriptorRequest, nullptr, 0, out, 18, returned));
    EXPECT_EQ(Bytes(out, out + returned), Bytes(spectrometer.descriptors.begin(), spectrometer.descriptors.begin() + 18));
    ASSERT_TRUE(device->request(kConfigurationDescriptorRequest, nullptr, 0, out, 9, returned));
    // The configuration follows the 18 bytes of the device descriptor, so its nine bytes are 18 to
    // 26 of the file.
    EXPECT_EQ(Bytes(out, out + returned), Bytes(spectrometer.descriptors.begin() + 18, spectrometer.descriptors.begin() + 27));
    ASSERT_TRUE(device->request(kPipeInformation, nullptr, 0, out, sizeof out, returned));
    // A head of 16 bytes and two entries of 20 make 56. The address byte of the second entry is
    // then at 16 + 20 + 2 = 38.
    EXPECT_EQ(returned, 56u);
    EXPECT_EQ(out[12], 2) << "two pipes";
    EXPECT_EQ(out[16 + 20 + 2], 0x81) << "pipe 1 is the second endpoint";
    EXPECT_FALSE(device->request(kDeviceDescriptorRequest, nullptr, 0, out, 17, returned)) << "no room";
    // Room for the full record is demanded, although the 56 bytes used here would fit.
    EXPECT_FALSE(device->request(kPipeInformation, nullptr, 0, out, 1023, returned)) << "no room";
    EXPECT_FALSE(device->request(0x222010, nullptr, 0, out, sizeof out, returned)) << "unknown code";

    // These two descriptors are read from the file at each request and not cached, so a file that
    // becomes unreadable after opening makes them fail though they worked before.
    spectrometer.descriptorsReadable = false;
    bus.plugIn(spectrometer);
    EXPECT_FALSE(device->request(kDeviceDescriptorRequest, nullptr, 0, out, 18, returned));
    EXPECT_FALSE(device->request(kConfigurationDescriptorRequest, nullptr, 0, out, 9, returned));
}

TEST_F(UsbfsDeviceTest, StringRequestsAskTheDeviceForThatIndexAndLanguage) {
    bus.plugIn(simulatedSpectrometer(kVendor, kProduct, 1, 4));
    auto device = open();
    ASSERT_TRUE(device);
    // The index 2 is in the first byte, the language 0x001B in the last two, low byte first.
    const std::uint8_t request[] = {2, 0, 0x1B, 0x00};
    std::uint8_t reply[400] = {};
    std::size_t returned = 0;
    ASSERT_TRUE(device->request(kStringDescriptorRequest, request, 4, reply, sizeof reply, returned));
    EXPECT_EQ(Bytes(reply, reply + returned), testing::stringDescriptor(u"SIM-USB2048"));
    const std::uint8_t missing[] = {9, 0, 0x1B, 0x00};
    EXPECT_FALSE(device->request(kStringDescriptorRequest, missing, 4, reply, sizeof reply, returned));
    // The 400 bytes of room were cut to 255 in the length sent to the device.
    EXPECT_THAT(bus.log(), Contains("string 2 language 0x001b length 255"));
    EXPECT_THAT(bus.log(), Not(Contains(::testing::StartsWith("claim")))) << "descriptors need no interface";
}

// The simulated bus checks what it is sent as a device would be asked it: a control transfer
// with time-out 0, which usbfs lets wait for ever, is refused, so a request without a time-out
// shows in every test that makes one.
TEST_F(UsbfsDeviceTest, TheBusRefusesControlTransfersWithoutATimeOut) {
    bus.plugIn(simulatedSpectrometer(kVendor, kProduct, 1, 4));
    int fd = bus.open("/dev/bus/usb/001/004");
    ASSERT_GE(fd, 0);
    std::uint8_t reply[255] = {};
    struct Case {
        unsigned timeoutMs;
        bool answered;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{5000, true}}) {
        usbdevfs_ctrltransfer control{};
        control.bRequestType = 0x80;
        control.bRequest = 6;
        // String descriptor 2, 0x0302, the same value that the driver builds for it.
        control.wValue = (3 << 8) | 2;
        control.wIndex = 0x001B;
        control.wLength = sizeof reply;
        control.timeout = c.timeoutMs;
        control.data = reply;
        // Cleared before each call, because a successful call need not touch errno and the check
        // below expects 0 after one.
        errno = 0;
        int got = bus.ioctl(fd, USBDEVFS_CONTROL, &control);
        EXPECT_EQ(got > 0, c.answered) << "time-out " << c.timeoutMs;
        EXPECT_EQ(errno, c.answered ? 0 : EINVAL) << "time-out " << c.timeoutMs;
    }
    bus.close(fd);
}

// The simulated device gives back on pipe 1 what was written to pipe 0. Three bytes come into a
// buffer of eight and the other five keep their 0x55; the write and the read together make one
// claim.
TEST_F(UsbfsDeviceTest, BulkTransfersLoopBackOnTheClaimedInterface) {
    bus.plugIn(simulatedSpectrometer(kVendor, kProduct, 1, 4));
    auto device = open();
    ASSERT_TRUE(device);
    ASSERT_TRUE(write(*device, {'a', 'b', 'c'}));
    Bytes data(8, 0x55);
    std::size_t moved = 0;
    ASSERT_TRUE(bulk(*device, kBulkRead, 1, data, moved));
    EXPECT_EQ(moved, 3u);
    EXPECT_EQ(data, (Bytes{'a', 'b', 'c', 0x55, 0x55, 0x55, 0x55, 0x55}));
    EXPECT_EQ(count("claim 0"), 1) << "claimed once, at the first transfer";

    EXPECT_FALSE(bulk(*device, kBulkRead, 0, data, moved)) << "pipe 0 goes out";
    EXPECT_FALSE(bulk(*device, kBulkWrite, 1, data, moved)) << "pipe 1 comes in";
    EXPECT_FALSE(bulk(*device, kBulkRead, 2, data, moved));
    EXPECT_FALSE(bulk(*device, kBulkRead, -1, data, moved));
    EXPECT_FALSE(pipeRequest(*device, kResetPipe, 2));
    EXPECT_FALSE(pipeRequest(*device, kAbortPipe, 2));
    // The one submit is the successful read above; a wrong direction or pipe number is refused
    // before it becomes a transfer.
    EXPECT_EQ(count("submit 0x81 8"), 1) << "refused pipes reach no endpoint";
}

// Two failing reads show that the stall lasts, and the byte written before them is still there
// once the reset has cleared it. With the second fault the reset succeeds too, but the next write
// fails all the same.
TEST_F(UsbfsDeviceTest, AStalledPipeFailsUntilItIsReset) {
    bus.plugIn(simulatedSpectrometer(kVendor, kProduct, 1, 4));
    auto device = open();
    ASSERT_TRUE(device);
    bus.setFault(1, 4, 0x81, EndpointFault::Stall);
    ASSERT_TRUE(write(*device, {'x'}));
    Bytes data(4, 0);
    std::size_t moved = 0;
    EXPECT_FALSE(bulk(*device, kBulkRead, 1, data, moved));
    EXPECT_FALSE(bulk(*device, kBulkRead, 1, data, moved));
    EXPECT_TRUE(pipeRequest(*device, kResetPipe, 1));
    EXPECT_THAT(bus.log(), Contains("clear-halt 0x81"));
    ASSERT_TRUE(bulk(*device, kBulkRead, 1, data, moved));
    EXPECT_EQ(moved, 1u);

    bus.setFault(1, 4, 0x01, EndpointFault::TimeOut);
    EXPECT_FALSE(write(*device, {'y'}));
    EXPECT_TRUE(pipeRequest(*device, kResetPipe, 0));
    EXPECT_FALSE(write(*device, {'y'})) << "a time-out is no halt";
}

// Transfers and resets claim the interface first and fail with the claim, so nothing is submitted.
// Reading a descriptor makes no claim and goes on working.
TEST_F(UsbfsDeviceTest, AnInterfaceHeldElsewhereRefusesTransfersButNotDescriptors) {
    SimulatedDevice held = simulatedSpectrometer(kVendor, kProduct, 1, 4);
    held.interfaceHeldElsewhere = true;
    bus.plugIn(held);
    auto device = open();
    ASSERT_TRUE(device);
    EXPECT_FALSE(write(*device, {'x'}));
    EXPECT_FALSE(pipeRequest(*device, kResetPipe, 1));
    std::uint8_t out[18];
    std::size_t returned = 0;
    EXPECT_TRUE(device->request(kDeviceDescriptorRequest, nullptr, 0, out, 18, returned));
    EXPECT_THAT(bus.log(), Not(Contains(::testing::StartsWith("submit"))));
}

TEST_F(UsbfsDeviceTest, ReadsWaitForBytesAndEachGetsItsOwn) {
    bus.plugIn(simulatedSpectrometer(kVendor, kProduct, 1, 4));
    auto device = open();
    ASSERT_TRUE(device);
    constexpr int kReaders = 4;
    // Held by pointer because a PendingRead cannot be moved: its thread keeps its address.
    std::vector<std::unique_ptr<PendingRead>> reads;
    for (int i = 0; i < kReaders; ++i) reads.push_back(std::make_unique<PendingRead>(*device, 1, 1));
    waitFor([&] { return bus.waitingTransfers() == kReaders; });
    for (int i = 0; i < kReaders; ++i) {
        // One written byte releases exactly one read: before write i, counted from 0, i reads are
        // done, and after it i + 1.
        EXPECT_EQ(std::count_if(reads.begin(), reads.end(), [](auto& r) { return r->done.load(); }), i);
        ASSERT_TRUE(write(*device, {static_cast<std::uint8_t>('0' + i)}));
        waitFor([&] { return std::count_if(reads.begin(), reads.end(), [](auto& r) { return r->done.load(); }) == i + 1; });
    }
    std::string got;
    for (auto& read : reads) {
        EXPECT_TRUE(read->ok);
        EXPECT_EQ(read->moved, 1u);
        got += static_cast<char>(read->data[0]);
    }
    // Which read gets which byte is left to the threads, so the bytes are sorted before they are
    // compared.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, "0123");
}

TEST_F(UsbfsDeviceTest, AbortingAPipeEndsTheReadsWaitingOnIt) {
    SimulatedDevice twoIns = simulatedSpectrometer(kVendor, kProduct, 1, 4);
    // The configuration's total length grows by the seven bytes appended below; otherwise the
    // driver's second read would stop short of the new endpoint descriptor.
    twoIns.descriptors[18 + 2] += 7;  // a third endpoint, bulk IN 0x82
    // The endpoint count of the interface descriptor, which starts after the 18 bytes of the
    // device and the 9 of the configuration.
    twoIns.descriptors[18 + 9 + 4] = 3;
    for (std::uint8_t b : {7, 5, 0x82, 2, 0x40, 0x00, 0}) twoIns.descriptors.push_back(b);
    bus.plugIn(twoIns);
    auto device = open();
    ASSERT_TRUE(device);
    {
        // Both reads live in this block, so their threads are joined before the log is looked at.
        PendingRead first(*device, 1, 8);
        PendingRead second(*device, 2, 8);
        waitFor([&] { return bus.waitingTransfers() == 2; });
        EXPECT_TRUE(pipeRequest(*device, kAbortPipe, 1));
        waitFor([&] { return first.done.load(); });
        EXPECT_FALSE(first.ok);
        EXPECT_EQ(first.data, Bytes(8, 0x55));
        EXPECT_FALSE(second.done) << "the other pipe still waits";
        // Ends the second read now; its destructor would otherwise wait about five seconds and
        // then shut the device down.
        EXPECT_TRUE(pipeRequest(*device, kAbortPipe, 2));
    }
    EXPECT_THAT(bus.log(), Contains("discard 0x81"));
    EXPECT_TRUE(pipeRequest(*device, kAbortPipe, 1)) << "nothing pending to abort";
    ASSERT_TRUE(write(*device, {'z'}));
    Bytes data(2, 0);
    std::size_t moved = 0;
    EXPECT_TRUE(bulk(*device, kBulkRead, 1, data, moved)) << "the pipe works on after an abort";
}

TEST_F(UsbfsDeviceTest, ShuttingDownEndsWaitingReadsAndRefusesLaterRequests) {
    bus.plugIn(simulatedSpectrometer(kVendor, kProduct, 1, 4));
    auto device = open();
    ASSERT_TRUE(device);
    {
        PendingRead read(*device, 1, 8);
        waitFor([&] { return bus.waitingTransfers() == 1; });
        // Shutting down ends the transfers but keeps the file open; the destructor closes it when
        // the pointer is reset below.
        device->shutDown();
        waitFor([&] { return read.done.load(); });
        EXPECT_FALSE(read.ok);
    }
    EXPECT_FALSE(write(*device, {'x'}));
    EXPECT_EQ(bus.openFiles(), 1) << "open until the last user lets it go";
    device.reset();
    EXPECT_EQ(bus.openFiles(), 0);
}

TEST_F(UsbfsDeviceTest, AnUnpluggedDeviceFailsWhatWaitsAndWhatComes) {
    bus.plugIn(simulatedSpectrometer(kVendor, kProduct, 1, 4));
    auto device = open();
    ASSERT_TRUE(device);
    {
        PendingRead read(*device, 1, 8);
        // Makes sure that the read is pending in the bus when the device goes, so that the
        // unplugging is what ends it.
        waitFor([&] { return bus.waitingTransfers() == 1; });
        bus.unplug(1, 4);
        waitFor([&] { return read.done.load(); });
        EXPECT_FALSE(read.ok);
    }
    EXPECT_FALSE(write(*device, {'x'}));
    std::uint8_t out[18];
    std::size_t returned = 0;
    EXPECT_FALSE(device->request(kDeviceDescriptorRequest, nullptr, 0, out, 18, returned));
}

}  // namespace
}  // namespace bvx::usb

#pragma once
// The test bodies that the USB library's tests share on every platform, written over a small
// harness that each platform's test implements: the Linux one through a JVM, the Windows one
// through a test JNI environment. Each test file keeps its devices, its faults and its driver log.

#include <gtest/gtest.h>
#include <jni.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FennockCases.h"

namespace bvx::usb::testing::cases {

using Bytes = std::vector<std::uint8_t>;

constexpr char kBadDevice[] = "java.io.IOException: Bad device.";
constexpr char kDescriptorFailed[] = "java.io.IOException: Descriptor failed.";

// Waits until `ready` holds; the simulation answers at once, so this is never long.
template <class Ready>
bool eventually(Ready ready) {
    for (int i = 0; i < 5000 && !ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return ready();
}

// A read on a thread of its own, which may wait for bytes.
class PendingRead {
public:
    struct Outcome {
        jint result = 0;
        std::string thrown;
        Bytes after;
    };
    // `read` makes the read on the new thread; `unstick` ends a read that a failed test left
    // waiting, so that the test does not hang.
    PendingRead(std::function<Outcome()> read, std::function<void()> unstick)
        : unstick_(std::move(unstick)), thread_([this, read = std::move(read)] {
              outcome_ = read();
              done_ = true;
          }) {}
    ~PendingRead() {
        if (!eventually([this] { return done(); })) unstick_();
        thread_.join();
    }

    bool done() const { return done_; }
    jint result() const { return outcome_.result; }
    const std::string& thrown() const { return outcome_.thrown; }
    const Bytes& after() const { return outcome_.after; }

private:
    std::function<void()> unstick_;
    std::atomic<bool> done_{false};
    Outcome outcome_;
    std::thread thread_;
};

// What a test does with the library on one platform.
class FennockHarness {
public:
    virtual ~FennockHarness() = default;

    // A bulk transfer of `length` bytes with an array of these bytes, as a caller makes it; the
    // array's contents after it in `after`.
    virtual jint bulk(const char* method, jlong handle, jint pipe, const Bytes& bytes, jint length, Bytes& after) = 0;
    // The same, called on the library directly, so that a result comes with its exception.
    virtual jint bulkDirect(const char* method, jlong handle, jint pipe, const Bytes& bytes, jint length,
                            Bytes& after) = 0;
    // "FennockResetPipe" or "FennockAbortPipe".
    virtual void pipeRequest(const char* method, jlong handle, jint pipe) = 0;
    virtual void closeDevice(jlong handle) = 0;
    // The string descriptor's text, one char per Java character, or "<null>".
    virtual std::string string(jlong handle, jint index) = 0;
    // The exception that the last call raised, "" when none; taking it clears it.
    virtual std::string thrown() = 0;

    // A new descriptor object of the Java layer, e.g. "USBEndpointDescriptor".
    virtual jobject descriptor(const char* type) = 0;
    // Fills it through "FennockGet<kind>Descriptor"; `index` goes to the kinds that take one
    // (Configuration, Endpoint).
    virtual void getDescriptor(const char* kind, jlong handle, jint index, jobject object) = 0;
    // A byte ('B') or short ('S') field of a descriptor object, as Java holds it.
    virtual int field(jobject object, const char* name, char type) = 0;
    virtual void setField(jobject object, const char* name, char type, int value) = 0;
    // Lets go of an object that the test no longer needs (a JVM counts its local references).
    virtual void release(jobject object) = 0;

    // A read of 8 bytes on pipe 1 of the simulated spectrometer, into an array of 0x55, begun on
    // a thread of its own.
    virtual std::unique_ptr<PendingRead> startRead(jlong handle) = 0;
    // The reads that the simulated device holds waiting.
    virtual int waitingReads() = 0;

    jint send(jlong handle, const std::string& text) {
        Bytes after;
        return bulk("FennockBulkOut", handle, 0, Bytes(text.begin(), text.end()), static_cast<jint>(text.size()),
                    after);
    }
    jint sendDirect(jlong handle, const std::string& text) {
        Bytes after;
        return bulkDirect("FennockBulkOut", handle, 0, Bytes(text.begin(), text.end()),
                          static_cast<jint>(text.size()), after);
    }
};

// Handles that name no open device: `closed` was open once, `open` is open.
inline std::vector<jlong> foreignHandles(jlong open, jlong closed) {
    return {0, -1, 1, 0xFFFFFFFFLL, static_cast<jlong>(0x00000005FFFFFFFFULL), closed, open & 0xFFFFFFFF, open + 1};
}

// Every request with a foreign handle raises "Bad device." and fills nothing.
inline void expectBadDevice(FennockHarness& h, jlong bad, jobject device, jobject configuration,
                            jobject interfaceObject, jobject endpoint) {
    Bytes after;
    EXPECT_EQ(h.bulkDirect("FennockBulkIn", bad, 1, Bytes(8, 0x55), 8, after), -1);
    EXPECT_EQ(h.thrown(), kBadDevice);
    EXPECT_EQ(h.bulkDirect("FennockBulkOut", bad, 0, Bytes(8, 0x55), 8, after), -1);
    EXPECT_EQ(h.thrown(), kBadDevice);
    EXPECT_EQ(after, Bytes(8, 0x55));
    h.pipeRequest("FennockResetPipe", bad, 0);
    EXPECT_EQ(h.thrown(), kBadDevice);
    h.pipeRequest("FennockAbortPipe", bad, 0);
    EXPECT_EQ(h.thrown(), kBadDevice);
    h.getDescriptor("Device", bad, 0, device);
    EXPECT_EQ(h.thrown(), kBadDevice);
    h.getDescriptor("Configuration", bad, 0, configuration);
    EXPECT_EQ(h.thrown(), "java.io.IOException: Bad device ID.");
    h.getDescriptor("Interface", bad, 0, interfaceObject);
    EXPECT_EQ(h.thrown(), kBadDevice);
    h.getDescriptor("Endpoint", bad, 0, endpoint);
    EXPECT_EQ(h.thrown(), kBadDevice);
    EXPECT_EQ(h.string(bad, 1), "<null>");
    EXPECT_EQ(h.thrown(), kBadDevice);
    h.closeDevice(bad);
    EXPECT_EQ(h.thrown(), kBadDevice);
}

// `handle` is the spectrometer of kSignedVendor and kSignedProduct, its release set.
inline void expectDescriptorFields(FennockHarness& h, jlong handle) {
    jobject d = h.descriptor("USBDeviceDescriptor");
    h.getDescriptor("Device", handle, 0, d);
    EXPECT_EQ(h.thrown(), "");
    for (const auto& e : kDeviceFields) EXPECT_EQ(h.field(d, e.name, e.type), e.value) << e.name;

    jobject c = h.descriptor("USBConfigurationDescriptor");
    h.getDescriptor("Configuration", handle, 7, c);  // the configuration the driver reports, whatever is asked
    EXPECT_EQ(h.thrown(), "");
    for (const auto& e : kConfigurationFields) EXPECT_EQ(h.field(c, e.name, e.type), e.value) << e.name;

    jobject i = h.descriptor("USBInterfaceDescriptor");
    h.getDescriptor("Interface", handle, 0, i);
    EXPECT_EQ(h.thrown(), "");
    for (const auto& e : kInterfaceFields) EXPECT_EQ(h.field(i, e.name, e.type), e.value) << e.name;
}

inline void expectEndpointsAreThePipeEntries(FennockHarness& h, jlong handle) {
    for (const auto& row : kEndpointRows) {
        jobject e = h.descriptor("USBEndpointDescriptor");
        h.setField(e, "bInterval", 'B', 99);
        h.getDescriptor("Endpoint", handle, row.index, e);
        EXPECT_EQ(h.thrown(), "") << row.index;
        EXPECT_EQ(h.field(e, "bLength", 'B'), 7) << row.index;
        EXPECT_EQ(h.field(e, "bDescriptorType", 'B'), 5) << row.index;
        EXPECT_EQ(h.field(e, "bEndpointAddress", 'S'), row.address) << row.index;
        EXPECT_EQ(h.field(e, "bmAttributes", 'B'), row.attributes) << row.index;
        EXPECT_EQ(h.field(e, "wMaxPacketSize", 'S'), row.packetSize) << row.index;
        EXPECT_EQ(h.field(e, "bInterval", 'B'), 0) << row.index;
        h.release(e);
    }
    for (jint outside : kIndicesOutsideTheRecord) {
        jobject e = h.descriptor("USBEndpointDescriptor");
        h.setField(e, "bEndpointAddress", 'S', 0x55);
        h.getDescriptor("Endpoint", handle, outside, e);
        EXPECT_EQ(h.thrown(), kDescriptorFailed) << outside;
        EXPECT_EQ(h.field(e, "bEndpointAddress", 'S'), 0x55) << outside;
        EXPECT_EQ(h.field(e, "bLength", 'B'), 0) << outside;
        h.release(e);
    }
}

// `handle` is a device that answers no descriptor request any more.
inline void expectFailedDescriptorRequestsLeaveTheObjects(FennockHarness& h, jlong handle) {
    struct Getter {
        const char* kind;
        const char* type;
    };
    const Getter getters[] = {
        {"Device", "USBDeviceDescriptor"},
        {"Configuration", "USBConfigurationDescriptor"},
        {"Interface", "USBInterfaceDescriptor"},
        {"Endpoint", "USBEndpointDescriptor"},
    };
    for (const Getter& g : getters) {
        jobject object = h.descriptor(g.type);
        h.setField(object, "bLength", 'B', 42);
        h.getDescriptor(g.kind, handle, 0, object);
        EXPECT_EQ(h.thrown(), kDescriptorFailed) << g.kind;
        EXPECT_EQ(h.field(object, "bLength", 'B'), 42) << g.kind;
        EXPECT_EQ(h.field(object, "bDescriptorType", 'B'), 0) << g.kind;
        h.release(object);
    }
}

// `handle` is a device with the strings of setUnusualStrings.
inline void expectUnusualStrings(FennockHarness& h, jlong handle) {
    for (const auto& row : kStringRows) {
        EXPECT_EQ(h.string(handle, row.index), row.text) << row.index;
        EXPECT_EQ(h.thrown(), "") << row.index;
    }
}

inline void expectReadsPutTheBytesAtTheStart(FennockHarness& h, jlong handle) {
    Bytes after;
    EXPECT_EQ(h.send(handle, "abc"), 3);
    EXPECT_EQ(h.bulk("FennockBulkIn", handle, 1, Bytes(8, 0x55), 8, after), 3);
    EXPECT_EQ(after, (Bytes{'a', 'b', 'c', 0x55, 0x55, 0x55, 0x55, 0x55}));

    Bytes large(4096);
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 7);
    EXPECT_EQ(h.bulk("FennockBulkOut", handle, 0, large, 4000, after), 4000);
    EXPECT_EQ(after, large) << "what is sent stays as it was";
    EXPECT_EQ(h.bulk("FennockBulkIn", handle, 1, Bytes(5000, 0), 5000, after), 4000);
    EXPECT_EQ(Bytes(after.begin(), after.begin() + 4000), Bytes(large.begin(), large.begin() + 4000));
    EXPECT_EQ(Bytes(after.begin() + 4000, after.end()), Bytes(1000, 0));

    EXPECT_EQ(h.send(handle, "xyz"), 3);
    EXPECT_EQ(h.bulk("FennockBulkIn", handle, 1, Bytes(8, 0x55), 2, after), 2) << "no more than the length";
    EXPECT_EQ(after, (Bytes{'x', 'y', 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}));
}

// Lengths outside the array raise before the device is asked; `lengths` are those tried on an
// array of 8.
inline void expectLengthsOutsideTheArrayRefused(FennockHarness& h, jlong handle, std::vector<jint> lengths) {
    for (const char* method : {"FennockBulkIn", "FennockBulkOut"}) {
        Bytes after;
        for (jint length : lengths) {
            EXPECT_EQ(h.bulkDirect(method, handle, method[11] == 'I' ? 1 : 0, Bytes(8, 0x55), length, after), -2)
                << method << " " << length;
            std::string thrown = h.thrown();
            EXPECT_EQ(thrown.rfind("java.lang.ArrayIndexOutOfBoundsException", 0), 0u) << thrown;
            EXPECT_EQ(after, Bytes(8, 0x55));
        }
    }
}

// Requests on pipes that cannot take them raise and leave the array as it was.
inline void expectFailedPipeRequests(FennockHarness& h, jlong handle) {
    Bytes after;
    for (const auto& row : kFailedPipeRows) {
        if (std::string(row.method).find("Bulk") != std::string::npos) {
            EXPECT_EQ(h.bulkDirect(row.method, handle, row.pipe, Bytes(8, 0x55), 8, after), -2) << row.method;
            EXPECT_EQ(after, Bytes(8, 0x55)) << row.method;
        } else {
            h.pipeRequest(row.method, handle, row.pipe);
        }
        EXPECT_EQ(h.thrown(), row.thrown) << row.method << " " << row.pipe;
    }
}

// `handle` is the simulated spectrometer, with nothing queued.
inline void expectAbortingEndsAWaitingRead(FennockHarness& h, jlong handle) {
    {
        std::unique_ptr<PendingRead> read = h.startRead(handle);
        ASSERT_TRUE(eventually([&] { return h.waitingReads() == 1; }));
        EXPECT_FALSE(read->done());
        h.pipeRequest("FennockAbortPipe", handle, 1);
        EXPECT_EQ(h.thrown(), "");
        EXPECT_TRUE(eventually([&] { return read->done(); }));
        EXPECT_EQ(read->result(), -2);
        EXPECT_EQ(read->thrown(), "java.io.IOException: Bulk in failed.");
        EXPECT_EQ(read->after(), Bytes(8, 0x55));
    }
    EXPECT_EQ(h.send(handle, "go on"), 5);
    Bytes after;
    EXPECT_EQ(h.bulk("FennockBulkIn", handle, 1, Bytes(8, 0), 8, after), 5);
}

}  // namespace bvx::usb::testing::cases

// Quorrel32.dll or Quorrel64.dll under wine, its entry points called through a test JNI
// environment. COM5 and COM6 are pseudo-terminals (pty_bridge.py) whose device side the test drives
// through PtyControl and whose tty settings it reads on the Linux side.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "ComPortName.h"
#include "NativeLibrary.h"
#include "PtyControl.h"
#include "QuorrelTestTexts.h"
#include "TestJniEnvironment.h"

namespace {

using bvx::nativeio::testing::NativeLibrary;
using bvx::nativeio::testing::TestJniEnvironment;
using bvx::serial::testing::Clock;
using bvx::serial::testing::kNotATty;
using bvx::serial::testing::kNotOpened;
using bvx::serial::testing::millisecondsSince;
using bvx::serial::testing::PtyControl;
using Bytes = std::vector<std::uint8_t>;

// The numbers by which the control knows the two terminals, not COM numbers: 0 is the one behind
// COM5, 1 the one behind COM6.
constexpr int kCom5 = 0;
constexpr int kCom6 = 1;

// Loaded at the first call and shared by every test of the run. With the JNI symbol prefix given
// here, the tests name an entry point by its Java method name alone.
const NativeLibrary& quorrel() {
    static NativeLibrary library(BVX_QUORREL_DLL, "Java_com_brevant_wispane_Wispane_");
    return library;
}

// One connection serves all the tests. It is made at first use, so a run without the control ends
// there with exit code 2 instead of failing a single test.
PtyControl& device() {
    static PtyControl control;
    return control;
}

// Calls the entry points as a Java program would, with a fresh JNI environment for each test, and
// keeps track of the handles it opened. Tests take the pending exception with thrown() after the
// calls they check, so one left untaken shows up in a later check of the same test.
class QuorrelTest : public ::testing::Test {
protected:
    ~QuorrelTest() override {
        // A test that stops at an ASSERT leaves its ports open, and the next test could not open
        // them again, since a port is held by its handle. Whatever these closes raise is taken and
        // dropped.
        for (jlong handle : opened) call<void>("QuorrelClose", handle);
        jni.takeException();
    }

    // The argument types are deduced from the values passed, so call sites spell out jint(0) or
    // jbyte(1) to pass the width that the entry point takes.
    template <class R, class... A>
    R call(const char* method, A... args) {
        return quorrel().call<R>(method, jni.env(), args...);
    }
    // Takes the exception away as it reports it, so a second call tells only what was raised in
    // between. The empty string means none.
    std::string thrown() { return jni.takeException(); }

    jlong open(const char* name) {
        jlong handle = call<jlong>("QuorrelOpen", jni.string(name));
        // The failure results 1 and 15 are no handles and must not reach the destructor's closes.
        if (handle > 15) opened.push_back(handle);
        return handle;
    }
    // Gives COM5 in a known state: read time-out 0 and nothing queued in either direction. A test
    // that has to wait for bytes sets its own time-out afterwards.
    jlong openCom5() {
        jlong handle = open("COM5");
        EXPECT_EQ(thrown(), "");
        // A value that needs more than 32 bits cannot be mistaken for the results 1 and 15, nor
        // for a handle cut to its lower half.
        EXPECT_GT(handle, 0xFFFFFFFFLL) << "a handle of the library's own";
        call<jbyte>("QuorrelSetReadTimeout", handle, jint(0));
        // This drops what the device had sent to the port; the call after it drains the other
        // direction, until 50 ms pass quietly.
        call<jbyte>("QuorrelFlushInputBuffer", handle);
        device().received(kCom5, 50);  // nothing left from an earlier test
        return handle;
    }
    // Forgets the handle too, so that the destructor does not close it a second time. An exception
    // from the close stays pending for the test to check.
    void close(jlong handle) {
        call<void>("QuorrelClose", handle);
        opened.erase(std::remove(opened.begin(), opened.end(), handle), opened.end());
    }
    // Reads `count` bytes into an array of `size` bytes of 0x55; the array afterwards in `after`.
    jint read(jlong handle, jint count, jint size, Bytes& after) {
        // The filler shows which bytes the library wrote: those past the result must still be
        // 0x55.
        jbyteArray array = jni.byteArray(Bytes(static_cast<std::size_t>(size), 0x55));
        jint got = call<jint>("QuorrelReadSerial", handle, array, count);
        after = jni.bytes(array);
        return got;
    }
    std::string readText(jlong handle, jint count) {
        Bytes after;
        jint got = read(handle, count, count, after);
        // Nothing read and a failed read both give "", so a test that must tell them apart uses
        // read and thrown.
        return got > 0 ? std::string(after.begin(), after.begin() + got) : "";
    }
    jint write(jlong handle, const std::string& text) {
        return call<jint>("QuorrelWriteSerial", handle, jni.byteArray(Bytes(text.begin(), text.end())),
                          static_cast<jint>(text.size()));
    }
    // A call with a handle of no open port: it answers 1 and raises "not opened".
    template <class R, class... A>
    void expectNotOpened(const char* method, A... args) {
        // 1 is also what many calls answer on success, and as a jboolean it is JNI_TRUE, so only
        // the exception marks the failure.
        EXPECT_EQ(call<R>(method, args...), R(1)) << method;
        EXPECT_EQ(thrown(), kNotOpened) << method;
    }

    TestJniEnvironment jni;
    // The handles that still need closing: open adds them, close removes them.
    std::vector<jlong> opened;
};

TEST_F(QuorrelTest, BytesGoBothWaysAndSettingsReachTheTty) {
    jlong handle = openCom5();
    EXPECT_EQ(write(handle, "to the device"), 13);
    EXPECT_EQ(device().receivedText(kCom5), "to the device");
    device().send(kCom5, "from the device");
    // With the time-out of 0 from openCom5 the read could return before the device's bytes had
    // arrived.
    call<jbyte>("QuorrelSetReadTimeout", handle, jint(2000));
    EXPECT_EQ(readText(handle, 15), "from the device");

    // One setter call and the three places where its effect is looked at: the setter's own result,
    // the value the getter reports, and the tty. They can differ, as a record may hold a setting
    // that the line did not take.
    struct Row {
        const char* setter;
        jint value;
        jbyte result;
        const char* getter;
        jint reported;
        const char* tty;  // what the Linux side of the terminal holds afterwards
    };
    // The rows run in order on one open port, and each starts from the state the earlier ones
    // left: the refused rates 0 and -9600 still report 115200 from the first row. Unknown parity 7
    // answers 0, because the even parity kept in the record is not on the line, while unknown flow
    // code 4 answers 1, because the kept code 3 is. A new row must fit between its neighbours.
    const Row rows[] = {
        {"QuorrelSetBaudRate", 115200, 1, "QuorrelGetBaudRate", 115200,
         "speed=115200 bits=8 parity=none stop=1 rtscts=0 ixon=0 ixoff=0"},
        {"QuorrelSetBaudRate", 0, 0, "QuorrelGetBaudRate", 115200,
         "speed=115200 bits=8 parity=none stop=1 rtscts=0 ixon=0 ixoff=0"},
        {"QuorrelSetBaudRate", -9600, 0, "QuorrelGetBaudRate", 115200,
         "speed=115200 bits=8 parity=none stop=1 rtscts=0 ixon=0 ixoff=0"},
        {"QuorrelSetBaudRate", 1200, 1, "QuorrelGetBaudRate", 1200,
         "speed=1200 bits=8 parity=none stop=1 rtscts=0 ixon=0 ixoff=0"},
        // A pseudo-terminal keeps 8 data bits without parity whatever it is told: the tty shows
        // it, the result says that the line did not take it, the record keeps what it was told.
        {"QuorrelSetDataBits", 7, 0, "QuorrelGetDataBits", 7,
         "speed=1200 bits=8 parity=none stop=1 rtscts=0 ixon=0 ixoff=0"},
        {"QuorrelSetDataBits", 8, 1, "QuorrelGetDataBits", 8,
         "speed=1200 bits=8 parity=none stop=1 rtscts=0 ixon=0 ixoff=0"},
        {"QuorrelSetParity", 2, 0, "QuorrelGetParity", 2,
         "speed=1200 bits=8 parity=none stop=1 rtscts=0 ixon=0 ixoff=0"},
        {"QuorrelSetParity", 7, 0, "QuorrelGetParity", 2,  // unknown code: unchanged
         "speed=1200 bits=8 parity=none stop=1 rtscts=0 ixon=0 ixoff=0"},
        {"QuorrelSetParity", 0, 1, "QuorrelGetParity", 0,
         "speed=1200 bits=8 parity=none stop=1 rtscts=0 ixon=0 ixoff=0"},
        {"QuorrelSetStopBits", 0, 1, "QuorrelGetStopBits", 2,
         "speed=1200 bits=8 parity=none stop=2 rtscts=0 ixon=0 ixoff=0"},
        {"QuorrelSetStopBits", 1, 1, "QuorrelGetStopBits", 1,
         "speed=1200 bits=8 parity=none stop=1 rtscts=0 ixon=0 ixoff=0"},
        {"QuorrelSetFlowControl", 3, 1, "QuorrelGetFlowControl", 3,
         "speed=1200 bits=8 parity=none stop=1 rtscts=1 ixon=1 ixoff=1"},
        {"QuorrelSetFlowControl", 4, 1, "QuorrelGetFlowControl", 3,  // unknown code: unchanged
         "speed=1200 bits=8 parity=none stop=1 rtscts=1 ixon=1 ixoff=1"},
        {"QuorrelSetFlowControl", 1, 1, "QuorrelGetFlowControl", 1,
         "speed=1200 bits=8 parity=none stop=1 rtscts=0 ixon=1 ixoff=1"},
        {"QuorrelSetFlowControl", 0, 1, "QuorrelGetFlowControl", 0,
         "speed=1200 bits=8 parity=none stop=1 rtscts=0 ixon=0 ixoff=0"},
        {"QuorrelSetBaudRate", 9600, 1, "QuorrelGetBaudRate", 9600,
         "speed=9600 bits=8 parity=none stop=1 rtscts=0 ixon=0 ixoff=0"},
    };
    for (const Row& row : rows) {
        std::string name = std::string(row.setter) + " " + std::to_string(row.value);
        // The rate travels as a jint in both directions, the other settings as a jbyte, so the
        // call has to be made with the matching types; 115200 would not fit in a byte.
        bool baud = std::string(row.setter) == "QuorrelSetBaudRate";
        jbyte result = baud ? call<jbyte>(row.setter, handle, row.value)
                            : call<jbyte>(row.setter, handle, static_cast<jbyte>(row.value));
        EXPECT_EQ(result, row.result) << name;
        jint reported = baud ? call<jint>(row.getter, handle) : call<jbyte>(row.getter, handle);
        EXPECT_EQ(reported, row.reported) << name;
        EXPECT_EQ(thrown(), "") << name;
        EXPECT_EQ(device().lineSettings(kCom5), row.tty) << name;
    }

    // The settings went to the line, not only to the record: bytes still pass at 9600.
    EXPECT_EQ(write(handle, "after"), 5);
    EXPECT_EQ(device().receivedText(kCom5), "after");
}

TEST_F(QuorrelTest, ClosingPutsBackTheSettingsOfThatPort) {
    // Read before the ports are opened, so that the comparison after the close covers whatever the
    // open itself changed.
    const std::string before5 = device().lineSettings(kCom5);
    const std::string before6 = device().lineSettings(kCom6);
    jlong com5 = openCom5();
    jlong com6 = open("COM6");
    // The calls below need a real handle, so the test stops here without one.
    ASSERT_GT(com6, 0xFFFFFFFFLL);
    call<jbyte>("QuorrelSetBaudRate", com5, jint(2400));
    call<jbyte>("QuorrelSetBaudRate", com6, jint(4800));
    // A second setting besides the rate, so that the close has more than the speed to put back.
    call<jbyte>("QuorrelSetStopBits", com6, jbyte(2));
    EXPECT_EQ(call<jint>("QuorrelGetBaudRate", com5), 2400) << "each port has its own record";
    close(com5);
    EXPECT_EQ(device().lineSettings(kCom5), before5);
    // COM6 is still open and must keep its 4800 while COM5 is already back to its old settings.
    EXPECT_THAT(device().lineSettings(kCom6), ::testing::HasSubstr("speed=4800"));
    close(com6);
    EXPECT_EQ(device().lineSettings(kCom6), before6);
    EXPECT_EQ(thrown(), "");
}

TEST_F(QuorrelTest, ReadsReturnWhatIsQueuedOrWaitUpToTheTimeOut) {
    jlong handle = openCom5();
    call<jbyte>("QuorrelSetReadTimeout", handle, jint(400));
    // The port is empty, so this read can end only by its time-out. The bound of 300 ms lies below
    // the 400 ms set, which lets a timer that fires a little early pass.
    auto start = Clock::now();
    Bytes after;
    EXPECT_EQ(read(handle, 8, 8, after), 0);
    EXPECT_GE(millisecondsSince(start), 300) << "waited for the time-out";
    EXPECT_EQ(after, Bytes(8, 0x55)) << "nothing copied back";

    device().send(kCom5, "abc");
    // Only 3 of the 8 bytes asked for are sent, so a read that held out for the full count would
    // sit here for 20 seconds.
    call<jbyte>("QuorrelSetReadTimeout", handle, jint(20000));
    EXPECT_EQ(read(handle, 8, 10, after), 3) << "what is queued, without waiting for the count";
    EXPECT_EQ(after, (Bytes{'a', 'b', 'c', 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}));

    // The read before took all three bytes, so the queue is empty again and the answer has to be
    // 0.
    call<jbyte>("QuorrelSetReadTimeout", handle, jint(0));
    EXPECT_EQ(read(handle, 8, 8, after), 0) << "time-out 0 reads only what is queued";
}

TEST_F(QuorrelTest, LargeReadsGoInPiecesAndSlowWritesByteByByte) {
    jlong handle = openCom5();
    call<jbyte>("QuorrelSetReadTimeout", handle, jint(500));
    Bytes sent(3000);
    // The factor 13 is odd, so the values repeat only every 256 bytes, and a piece that is shifted
    // by less shows up. Byte 20, for instance, is 20 * 13 + 1 = 261, stored as 5.
    for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<std::uint8_t>(i * 13 + 1);
    device().send(kCom5, sent);
    Bytes after;
    // The array is 100 bytes longer than the count, and that tail must keep its filler.
    EXPECT_EQ(read(handle, 3000, 3100, after), 3000);
    EXPECT_EQ(Bytes(after.begin(), after.begin() + 3000), sent);
    EXPECT_EQ(Bytes(after.begin() + 3000, after.end()), Bytes(100, 0x55));

    // A write larger than the port's queue goes whole, in order.
    Bytes large(8000);
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 7 + 3);
    EXPECT_EQ(call<jint>("QuorrelWriteSerial", handle, jni.byteArray(large), jint(8000)), 8000);
    EXPECT_EQ(device().received(kCom5), large);

    jbyteArray slow = jni.byteArray(Bytes{'s', 'l', 'o', 'w', '!'});
    auto start = Clock::now();
    // Four of the five bytes are asked for, so the "!" must not reach the device. Four pauses of
    // 50 ms make 200 ms, and the bound of 150 leaves room for one of them.
    EXPECT_EQ(call<jint>("QuorrelWriteSerialSlow", handle, slow, jint(4), jint(50)), 4);
    EXPECT_GE(millisecondsSince(start), 150) << "a pause after each byte";
    EXPECT_EQ(device().receivedText(kCom5), "slow");
    EXPECT_EQ(thrown(), "");
}

TEST_F(QuorrelTest, WaitsEndWhenAnyByteIsQueuedOrAtTheTimeOut) {
    jlong handle = openCom5();
    auto start = Clock::now();
    EXPECT_EQ(call<jboolean>("QuorrelwaitForSingleByteInRxBuffer", handle, jint(300)), JNI_FALSE);
    EXPECT_GE(millisecondsSince(start), 250);
    // A time-out of 0 on an empty queue answers false, just as a wait that ran out does.
    EXPECT_EQ(call<jboolean>("QuorrelwaitForSingleByteInRxBuffer", handle, jint(0)), JNI_FALSE);
    device().send(kCom5, Bytes(300, 'x'));
    EXPECT_EQ(call<jboolean>("QuorrelwaitForSingleByteInRxBuffer", handle, jint(5000)), JNI_TRUE);
    // The queue, 300 bytes, is too long for the byte result: the largest byte, not 44.
    EXPECT_EQ(call<jbyte>("QuorrelwaitForXBytesInRXBuffer", handle, jint(10), jint(5000)), 127);
    // The waits only look at the queue: all 300 bytes are still there until the flush drops them.
    EXPECT_EQ(call<jint>("QuorrelgetBytesInRXBuffer", handle), 300);
    EXPECT_EQ(call<jbyte>("QuorrelFlushInputBuffer", handle), 1);
    EXPECT_EQ(call<jint>("QuorrelgetBytesInRXBuffer", handle), 0);
    EXPECT_EQ(thrown(), "");
}

// A port closed while a read or a byte wait is under way on another thread: the call ends at once
// instead of at its time-out, with nothing read, and the port opens again at once. The call runs on
// a thread of its own; a close that comes before the call makes the call find no port, and the
// case is tried again, the close put off a little longer each time, until it has met a call under
// way. What passes does not rest on the pause: it only gives a slow machine (wine's 32-bit loader
// under emulation takes a while to start a thread's call) the time to get the call going.
TEST_F(QuorrelTest, CloseEndsAReadOrAByteWaitUnderWayAndFreesThePort) {
    // Far longer than a close needs, so that a call ended by the close is easy to tell from one
    // that ran into its time-out.
    constexpr jint kTimeoutMs = 20000;
    // What the waiting thread saw, gathered there because the exception is pending in that
    // thread's environment and not in the test's.
    struct Outcome {
        jint result;
        long long ms;
        std::string thrown;
    };
    // These call the library directly with the environment they are given. The fixture's call
    // would use the main thread's, and a JNI environment belongs to one thread.
    const std::vector<std::pair<const char*, std::function<jint(JNIEnv*, jlong)>>> calls = {
        {"QuorrelReadSerial",
         [this](JNIEnv* env, jlong handle) {
             return quorrel().call<jint>("QuorrelReadSerial", env, handle, jni.byteArray(Bytes(4, 0x55)), jint(4));
         }},
        {"QuorrelwaitForSingleByteInRxBuffer",
         [](JNIEnv* env, jlong handle) {
             // Widened to jint so that both calls share one signature; JNI_FALSE then reads as 0,
             // like a read of no bytes.
             return jint(quorrel().call<jboolean>("QuorrelwaitForSingleByteInRxBuffer", env, handle, kTimeoutMs));
         }},
    };
    for (const auto& [method, waitingCall] : calls) {
        SCOPED_TRACE(method);
        bool metACallUnderWay = false;
        for (int attempt = 0; attempt < 20 && !metACallUnderWay; ++attempt) {
            // Opening again on each attempt also checks that the close of the attempt before left
            // the port free, since openCom5 expects a good handle.
            jlong handle = openCom5();
            call<jbyte>("QuorrelSetReadTimeout", handle, kTimeoutMs);
            std::atomic<bool> started{false};
            // The future of std::async waits for its thread when it is destroyed. It is declared
            // after the flag and the handle, so both outlive the thread that uses them, even when
            // the ASSERT below leaves the test.
            std::future<Outcome> outcome = std::async(std::launch::async, [&] {
                // Set before the call, so it tells only that the thread runs, not that the call
                // has reached the port. The pause after the loop covers that gap.
                started = true;
                auto start = Clock::now();
                jint result = waitingCall(jni.env(1), handle);
                return Outcome{result, millisecondsSince(start), jni.takeException(1)};
            });
            while (!started) std::this_thread::yield();
            // The pause grows with the square of the attempt: 0, 5, 20, 45 ms and so on, up to 5 *
            // 19 * 19 = 1805 ms at the last one.
            std::this_thread::sleep_for(std::chrono::milliseconds(5 * attempt * attempt));
            close(handle);
            // The limit is 10 seconds more than the call's own time-out, so a call that the close
            // failed to wake still ends here and then fails the check of its duration.
            ASSERT_EQ(outcome.wait_for(std::chrono::milliseconds(kTimeoutMs + 10000)), std::future_status::ready);
            Outcome o = outcome.get();
            // Such an attempt proves nothing about a call under way, so it is neither a pass nor a
            // failure.
            if (o.thrown == kNotOpened) continue;  // the close came first
            metACallUnderWay = true;
            EXPECT_EQ(o.thrown, "");
            EXPECT_EQ(o.result, 0) << "nothing read, no byte waiting";
            // A quarter of the time-out is 5 seconds.
            EXPECT_LT(o.ms, kTimeoutMs / 4) << "ended by the close, not by its time-out";
        }
        // Fails when the close came first in all 20 attempts, so the test cannot pass without
        // having checked anything.
        EXPECT_TRUE(metACallUnderWay);
        jlong reopened = open("COM5");
        EXPECT_EQ(thrown(), "");
        EXPECT_GT(reopened, 0xFFFFFFFFLL) << "the port is free again";
        // The next method in the list opens COM5 again and needs it free.
        if (reopened > 15) close(reopened);
    }
}

// Ten bytes are queued at the start and read at the very end. Every refused call in between has to
// leave them in place and the port open.
TEST_F(QuorrelTest, RefusedInputsLeaveThePortsBytesReadable) {
    jlong handle = openCom5();
    call<jbyte>("QuorrelSetReadTimeout", handle, jint(2000));
    device().send(kCom5, "still here");
    // The refusals should meet a port with bytes in it, so the test goes on only once something
    // has arrived.
    ASSERT_EQ(call<jboolean>("QuorrelwaitForSingleByteInRxBuffer", handle, jint(5000)), JNI_TRUE);

    // Counts outside the array and missing arrays: refused before the port is touched.
    jbyteArray eight = jni.byteArray(Bytes(8, 0x55));
    for (const char* method : {"QuorrelReadSerial", "QuorrelWriteSerial"}) {
        // For an array of 8 bytes, 9 is one too many, -1 is below the range, and 0x7FFFFFFF is the
        // largest jint, which would wrap if a check added to it.
        for (jint count : {9, -1, 0x7FFFFFFF}) {
            EXPECT_EQ(call<jint>(method, handle, eight, count), 0) << method << " " << count;
            // A search from the end that may start only at position 0 tests for a prefix, so the
            // text after the class name is left open.
            EXPECT_EQ(thrown().rfind("java.lang.ArrayIndexOutOfBoundsException", 0), 0u) << method << " " << count;
        }
        // The cast gives the template a jbyteArray to deduce; a bare nullptr would be passed as a
        // type of its own.
        EXPECT_EQ(call<jint>(method, handle, static_cast<jbyteArray>(nullptr), jint(1)), 0) << method;
        EXPECT_EQ(thrown().rfind("java.lang.NullPointerException", 0), 0u) << method;
    }
    EXPECT_EQ(call<jint>("QuorrelWriteSerialSlow", handle, eight, jint(9), jint(0)), 0);
    EXPECT_EQ(thrown().rfind("java.lang.ArrayIndexOutOfBoundsException", 0), 0u);
    EXPECT_EQ(call<jint>("QuorrelWriteSerialSlow", handle, static_cast<jbyteArray>(nullptr), jint(1), jint(0)), 0);
    EXPECT_EQ(thrown().rfind("java.lang.NullPointerException", 0), 0u);
    EXPECT_EQ(jni.bytes(eight), Bytes(8, 0x55));

    // Handles of no open port: the not-opened markers of both builds, a closed port's, and values
    // near the open one's.
    jlong closed = open("COM6");
    close(closed);
    EXPECT_EQ(thrown(), "");
    // The last two values are the lower and the upper half of the open handle. Both must be
    // refused, so a library that looked at only 32 bits of a handle would fail here. 1 and 15 are
    // the results a failed open gives.
    const jlong foreign[] = {-1, 0xFFFFFFFFLL, 0, 1, 15, closed, handle + 1, handle & 0xFFFFFFFF, handle >> 32};
    for (jlong bad : foreign) {
        SCOPED_TRACE(bad);
        expectNotOpened<jint>("QuorrelReadSerial", bad, eight, jint(8));
        expectNotOpened<jint>("QuorrelWriteSerial", bad, eight, jint(8));
        expectNotOpened<jint>("QuorrelWriteSerialSlow", bad, eight, jint(8), jint(0));
        expectNotOpened<jbyte>("QuorrelSetReadTimeout", bad, jint(5));
        expectNotOpened<jbyte>("QuorrelSetBaudRate", bad, jint(300));
        expectNotOpened<jint>("QuorrelGetBaudRate", bad);
        expectNotOpened<jbyte>("QuorrelFlushInputBuffer", bad);
        expectNotOpened<jbyte>("QuorrelsetDTR", bad, jbyte(1));
        expectNotOpened<jboolean>("QuorrelwaitForSingleByteInRxBuffer", bad, jint(5));
        expectNotOpened<jint>("QuorrelgetBytesInRXBuffer", bad);
        // The one call here that answers a foreign handle plainly, with false and no exception.
        EXPECT_EQ(call<jboolean>("QuorrelVerifyOpened", bad), JNI_FALSE);
        EXPECT_EQ(thrown(), "");
        call<void>("QuorrelClose", bad);
        EXPECT_EQ(thrown(), kNotOpened);
    }
    // The refused reads above were handed this array and must not have written to it.
    EXPECT_EQ(jni.bytes(eight), Bytes(8, 0x55));

    // Names of no COM port: refused as no tty, without a device being opened.
    const std::string refused[] = {
        "COM0", "COM256", "COM05", "COM", "COM5 ", "COM5:", "..\\x", "\\\\.\\COM5", "C:\\windows\\win.ini",
        "NUL", "LPT1", "PhysicalDrive0", "COM5\\..\\COM6", std::string(300, 'A'), "COM5" + std::string(60, '5'),
        "",
    };
    for (const std::string& name : refused) {
        // The refusal result 1 is not above 15, so open does not note it as a handle to close.
        EXPECT_EQ(open(name.c_str()), 1) << name;
        EXPECT_EQ(thrown(), kNotATty) << name;
    }
    // The name is good this time, but COM5 is still open, and the caller gets the same result and
    // exception as for a name that is no port.
    EXPECT_EQ(open("COM5"), 1) << "the port is held by its handle";
    EXPECT_EQ(thrown(), kNotATty);
    // A missing name, and below one whose characters the environment will not give, answer 15
    // instead of 1 and raise nothing. These go around the fixture's open, which needs a C string.
    EXPECT_EQ(call<jlong>("QuorrelOpen", static_cast<jstring>(nullptr)), 15);
    jni.refuseStringChars(true);
    EXPECT_EQ(call<jlong>("QuorrelOpen", jni.string("COM6")), 15);
    jni.refuseStringChars(false);
    EXPECT_EQ(thrown(), "");
    EXPECT_EQ(jni.heldStringChars(), 0) << "every name's characters released";

    EXPECT_EQ(call<jboolean>("QuorrelVerifyOpened", handle), JNI_TRUE);
    // All ten bytes come out in order, so none of the refused calls read, flushed or closed this
    // port.
    EXPECT_EQ(readText(handle, 10), "still here");
    EXPECT_EQ(thrown(), "");
}

// Tests the name check by itself, with no library loaded and no port opened, so it also runs for
// names that no machine has.
TEST(ComPortName, OnlyComPortsHaveADevicePath) {
    // The name is a std::string because one row holds a NUL character inside its five characters,
    // which a C string would cut off.
    struct Row {
        std::string name;
        std::string path;  // "" for none
    };
    // Numbers run from 1 to 255 without a leading zero, the letters may be in either case, and the
    // path has them in capitals. One character before or after the name is enough to refuse it.
    const Row rows[] = {
        {"COM1", "\\\\.\\COM1"}, {"com7", "\\\\.\\COM7"}, {"CoM255", "\\\\.\\COM255"},
        {"COM0", ""}, {"COM256", ""}, {"COM05", ""}, {"COM", ""}, {"COM1 ", ""}, {" COM1", ""},
        {"COM1:", ""}, {"COM-1", ""}, {"COM+1", ""}, {"..\\x", ""}, {"\\\\.\\COM1", ""}, {"NUL", ""},
        {"LPT1", ""}, {"COM1\\..\\COM2", ""}, {std::string("COM1\0", 5), ""}, {"COM1" + std::string(60, '1'), ""},
        {"", ""},
    };
    for (const Row& row : rows) EXPECT_EQ(bvx::serial::comDevicePath(row.name).value_or(""), row.path) << row.name;
}

TEST_F(QuorrelTest, ModemLinesBreakAndQueuesAnswerOnTheOpenPort) {
    jlong handle = openCom5();
    EXPECT_EQ(call<jbyte>("QuorrelSetBreak", handle, jbyte(1)), 1);
    EXPECT_EQ(call<jbyte>("QuorrelSetBreak", handle, jbyte(0)), 1);
    for (const char* getter : {"QuorrelgetCTS", "QuorrelgetDCD"}) {
        jbyte line = call<jbyte>(getter, handle);
        // Only the range of the answer is checked, not which state the line is in.
        EXPECT_TRUE(line == 0 || line == 1) << getter;
    }
    // The results of these three setters are not looked at; what covers them is the check at the
    // end that no exception is pending.
    call<jbyte>("QuorrelsetDTR", handle, jbyte(1));
    call<jbyte>("QuorrelsetRTS", handle, jbyte(0));
    call<jbyte>("QuorrelsetDCD", handle, jbyte(1));
    // The flush stands before the write, because after it the flush could drop bytes that had not
    // gone out yet.
    EXPECT_EQ(call<jbyte>("QuorrelFlushOutputBuffer", handle), 1);
    EXPECT_EQ(write(handle, "drained"), 7);
    EXPECT_EQ(call<jbyte>("QuorrelWaitForOutputToComplete", handle, jint(0)), 1);
    EXPECT_EQ(device().receivedText(kCom5), "drained");
    // 0 is the handle of no open port, yet this call must not raise "not opened" for it.
    call<void>("QuorrelDisplayError", jlong(0));
    EXPECT_EQ(thrown(), "");
}

TEST_F(QuorrelTest, ListingNamesThePresentComPorts) {
    auto ports = call<jobjectArray>("QuorrelenumerateSerialPorts");
    EXPECT_EQ(thrown(), "");
    ASSERT_NE(ports, nullptr);
    auto names = jni.texts(ports);
    // The machine may have more ports than the two terminals, so the list only has to contain
    // them.
    EXPECT_THAT(names, ::testing::IsSupersetOf({"COM5", "COM6"}));
    // The order is by the number after "COM", so COM10 comes after COM9, where a comparison of the
    // texts would put it first.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::stoi(a.substr(3)) < std::stoi(b.substr(3));
    }));
    // With the String class out of reach the library cannot build its array, and the answer has to
    // be null.
    jni.hideClass("java/lang/String");
    EXPECT_EQ(call<jobjectArray>("QuorrelenumerateSerialPorts"), nullptr);
    // Clears whatever that failure left pending, without checking its text.
    thrown();
}

}  // namespace

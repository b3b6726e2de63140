// The serial library inside a JVM: the native methods of com.brevant.wispane.Wispane, called
// through JNI on a Java object of the stand-in class, against a pseudo-terminal pair whose
// master side plays the device.

#include <gtest/gtest.h>
#include <jni.h>
#include <sys/ioctl.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "NativeMethodHost.h"
#include "PollingThread.h"
#include "PortEnumeration.h"
#include "PseudoTerminal.h"
#include "QuorrelTestTexts.h"

namespace {

using bvx::nativeio::testing::B;
using bvx::nativeio::testing::I;
using bvx::nativeio::testing::J;
using bvx::nativeio::testing::L;
using bvx::nativeio::testing::NativeMethodHost;
using bvx::serial::testing::Clock;
using bvx::serial::testing::currentThreadId;
using bvx::serial::testing::kPortWaitDescriptors;
using bvx::serial::testing::kNotATty;
using bvx::serial::testing::kNotOpened;
using bvx::serial::testing::millisecondsSince;
using bvx::serial::testing::PseudoTerminal;
using bvx::serial::testing::waitUntilPolling;
using Bytes = std::vector<std::uint8_t>;

const char kOutOfBounds[] = "java.lang.ArrayIndexOutOfBoundsException";

// The Wispane object of the test's JVM, with libQuorrel from its build folder, and the calls
// the tests make of it.
class Wispane : public NativeMethodHost {
public:
    static Wispane& instance() {
        static Wispane wispane;
        return wispane;
    }

    // The library's function for a native method, called directly with the VM's environment.
    jlong callNative(const char* method, const char* signature, std::initializer_list<jvalue> arguments) {
        void* f = function(method);
        if (!f) return 0;
        const jvalue* a = arguments.begin();
        const std::string sig = signature;
        JNIEnv* e = env();
        if (sig == "(Ljava/lang/String;)J") return invoke<jlong>(f, e, thrown_, static_cast<jstring>(a[0].l));
        if (sig == "(J)V") {
            invoke<void>(f, e, thrown_, a[0].j);
            return 0;
        }
        if (sig == "(J)B") return invoke<jbyte>(f, e, thrown_, a[0].j);
        if (sig == "(J)I") return invoke<jint>(f, e, thrown_, a[0].j);
        if (sig == "(JI)B") return invoke<jbyte>(f, e, thrown_, a[0].j, a[1].i);
        if (sig == "(JI)Z") return invoke<jboolean>(f, e, thrown_, a[0].j, a[1].i);
        if (sig == "(JB)B") return invoke<jbyte>(f, e, thrown_, a[0].j, a[1].b);
        if (sig == "(JII)B") return invoke<jbyte>(f, e, thrown_, a[0].j, a[1].i, a[2].i);
        if (sig == "(J[BI)I") return invoke<jint>(f, e, thrown_, a[0].j, static_cast<jbyteArray>(a[1].l), a[2].i);
        if (sig == "(J[BII)I")
            return invoke<jint>(f, e, thrown_, a[0].j, static_cast<jbyteArray>(a[1].l), a[2].i, a[3].i);
        ADD_FAILURE() << "no direct call for " << sig;
        return 0;
    }

    jlong open(const std::string& name, bool direct = false) {
        jstring text = env()->NewStringUTF(name.c_str());
        const char* signature = "(Ljava/lang/String;)J";
        jlong handle = direct ? callNative("QuorrelOpen", signature, {L(text)}) : call("QuorrelOpen", signature, {L(text)});
        env()->DeleteLocalRef(text);
        return handle;
    }
    void close(jlong handle) { call("QuorrelClose", "(J)V", {J(handle)}); }
    bool isOpened(jlong handle) { return call("QuorrelVerifyOpened", "(J)Z", {J(handle)}) != 0; }
    jlong setTimeout(jlong handle, jint ms) { return call("QuorrelSetReadTimeout", "(JI)B", {J(handle), I(ms)}); }
    jlong queued(jlong handle) { return call("QuorrelgetBytesInRXBuffer", "(J)I", {J(handle)}); }

    // A read into a fresh array of `length` bytes filled with 0x55; returns the count and leaves
    // the array's contents in `into`.
    jlong read(jlong handle, jsize length, jint count, Bytes& into) {
        jbyteArray a = array(Bytes(static_cast<std::size_t>(length), 0x55));
        jlong got = call("QuorrelReadSerial", "(J[BI)I", {J(handle), L(a), I(count)});
        into = contents(a);
        env()->DeleteLocalRef(a);
        return got;
    }
    jlong write(jlong handle, const Bytes& bytes, jint count) {
        jbyteArray a = array(bytes);
        jlong put = call("QuorrelWriteSerial", "(J[BI)I", {J(handle), L(a), I(count)});
        env()->DeleteLocalRef(a);
        return put;
    }
    jlong writeSlow(jlong handle, const Bytes& bytes, jint count, jint pauseMs) {
        jbyteArray a = array(bytes);
        jlong put = call("QuorrelWriteSerialSlow", "(J[BII)I", {J(handle), L(a), I(count), I(pauseMs)});
        env()->DeleteLocalRef(a);
        return put;
    }

private:
    Wispane() : NativeMethodHost("com/brevant/wispane/Wispane", std::getenv("QUORREL_LIBRARY_DIR"), "libQuorrel.so") {}
};

// A pseudo-terminal pair whose slave starts 8N1 at 9600 baud without flow control, still in
// cooked mode (echo, line editing) as a fresh tty is.
class SerialPortTest : public ::testing::Test {
protected:
    SerialPortTest() : q(Wispane::instance()) {
        termios t = pty.slaveSettings();
        t.c_iflag &= ~(IXON | IXOFF);
        t.c_cflag = (t.c_cflag & ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS)) | CS8;
        cfsetspeed(&t, B9600);
        pty.setSlaveSettings(t);
    }
    ~SerialPortTest() override {
        if (handle != 0 && q.isOpened(handle)) q.close(handle);
    }

    void openPort() {
        handle = q.open(pty.portName());
        ASSERT_EQ(q.thrown(), "");
        ASSERT_TRUE(q.isOpened(handle));
    }

    Wispane& q;
    PseudoTerminal pty;
    jlong handle = 0;
};

TEST_F(SerialPortTest, OpenShowsTheLineInRawModeAndCloseRestoresIt) {
    // What a pseudo-terminal can carry: it keeps 8 bits without parity whatever it is told.
    termios original = pty.slaveSettings();
    original.c_cflag |= CSTOPB | CRTSCTS;
    original.c_iflag |= IXON;
    cfsetspeed(&original, B4800);
    pty.setSlaveSettings(original);
    original = pty.slaveSettings();

    openPort();
    EXPECT_NE(handle, -1);
    EXPECT_NE(handle, 1);
    EXPECT_NE(handle, 15);
    EXPECT_FALSE(pty.slaveSettings().c_lflag & (ICANON | ECHO));
    EXPECT_EQ(q.call("QuorrelGetBaudRate", "(J)I", {J(handle)}), 4800);
    EXPECT_EQ(q.call("QuorrelGetDataBits", "(J)B", {J(handle)}), 8);
    EXPECT_EQ(q.call("QuorrelGetParity", "(J)B", {J(handle)}), 0);
    EXPECT_EQ(q.call("QuorrelGetStopBits", "(J)B", {J(handle)}), 2);
    EXPECT_EQ(q.call("QuorrelGetFlowControl", "(J)B", {J(handle)}), 3);
    EXPECT_EQ(q.call("QuorrelSetBaudRate", "(JI)B", {J(handle), I(19200)}), 1);

    q.close(handle);
    EXPECT_EQ(q.thrown(), "");
    termios restored = pty.slaveSettings();
    EXPECT_EQ(restored.c_lflag, original.c_lflag);
    EXPECT_EQ(restored.c_iflag, original.c_iflag);
    EXPECT_EQ(restored.c_cflag, original.c_cflag);
    EXPECT_EQ(cfgetospeed(&restored), B4800);
    EXPECT_FALSE(q.isOpened(handle));
}

TEST_F(SerialPortTest, APortHeldOpenIsRefusedUntilClosed) {
    openPort();
    EXPECT_EQ(q.open(pty.portName(), true), 1);
    EXPECT_EQ(q.thrown(), kNotATty);
    EXPECT_EQ(q.open(pty.devicePath(), true), 1) << "the same port by its full path";
    EXPECT_EQ(q.thrown(), kNotATty);
    q.close(handle);
    openPort();
}

TEST_F(SerialPortTest, NamesOfNoTtyAreRefused) {
    const char* refused[] = {"null", "../etc/passwd", "/etc/passwd", "pts", ""};
    for (const char* name : refused) {
        EXPECT_EQ(q.open(name, true), 1) << name;
        EXPECT_EQ(q.thrown(), kNotATty) << name;
    }
    EXPECT_EQ(q.call("QuorrelOpen", "(Ljava/lang/String;)J", {L(nullptr)}), 15);
    EXPECT_EQ(q.thrown(), "");
}

TEST_F(SerialPortTest, SettersReachTheTtyAndGettersReportTheRecord) {
    openPort();
    struct Row {
        const char* setter;
        jint value;
        jlong result;
        tcflag_t mask;  // c_cflag bits to look at, or 0 for the speed
        tcflag_t bits;  // their expected value, or the expected speed
        const char* getter;
        jlong reported;
    };
    const tcflag_t parity = PARENB | PARODD | CMSPAR;
    const Row rows[] = {
        {"SetBaudRate", 115200, 1, 0, B115200, "GetBaudRate", 115200},
        // A rate of 0 or below is refused and changes nothing (0 would hang the line up).
        {"SetBaudRate", 0, 0, 0, B115200, "GetBaudRate", 115200},
        {"SetBaudRate", -9600, 0, 0, B115200, "GetBaudRate", 115200},
        // A rate without a line speed is kept in the record but never reaches the line; the
        // result says that the line did not take it.
        {"SetBaudRate", 12345, 0, 0, B115200, "GetBaudRate", 12345},
        {"SetBaudRate", 1200, 1, 0, B1200, "GetBaudRate", 1200},
        // A pseudo-terminal stays at 8 bits without parity: the record keeps what it was told,
        // and the result says that the line did not take it.
        {"SetDataBits", 7, 0, CSIZE, CS8, "GetDataBits", 7},
        {"SetDataBits", 9, 0, CSIZE, CS8, "GetDataBits", 9},
        {"SetDataBits", 8, 1, CSIZE, CS8, "GetDataBits", 8},
        {"SetParity", 2, 0, parity, 0, "GetParity", 2},
        {"SetParity", 7, 0, parity, 0, "GetParity", 2},  // unknown code: unchanged
        {"SetParity", 0, 1, parity, 0, "GetParity", 0},
        {"SetStopBits", 0, 1, CSTOPB, CSTOPB, "GetStopBits", 2},
        {"SetStopBits", 1, 1, CSTOPB, 0, "GetStopBits", 1},
        {"SetStopBits", 2, 1, CSTOPB, CSTOPB, "GetStopBits", 2},
        {"SetFlowControl", 2, 1, CRTSCTS, CRTSCTS, "GetFlowControl", 2},
        {"SetFlowControl", 3, 1, CRTSCTS, CRTSCTS, "GetFlowControl", 3},
        {"SetFlowControl", 4, 1, CRTSCTS, CRTSCTS, "GetFlowControl", 3},  // unknown code: unchanged
        {"SetFlowControl", 1, 1, CRTSCTS, 0, "GetFlowControl", 1},
        {"SetFlowControl", 0, 1, CRTSCTS, 0, "GetFlowControl", 0},
    };
    for (const Row& row : rows) {
        std::string name = std::string(row.setter) + " " + std::to_string(row.value);
        bool baud = std::string(row.setter) == "SetBaudRate";
        std::string setter = std::string("Quorrel") + row.setter;
        std::string getter = std::string("Quorrel") + row.getter;
        jvalue value = baud ? I(row.value) : B(static_cast<jbyte>(row.value));
        EXPECT_EQ(q.call(setter.c_str(), baud ? "(JI)B" : "(JB)B", {J(handle), value}), row.result) << name;
        EXPECT_EQ(q.call(getter.c_str(), baud ? "(J)I" : "(J)B", {J(handle)}), row.reported) << name;
        termios t = pty.slaveSettings();
        if (row.mask == 0) {
            EXPECT_EQ(cfgetospeed(&t), row.bits) << name;
        } else {
            EXPECT_EQ(t.c_cflag & row.mask, row.bits) << name;
        }
        if (std::string(row.setter) == "SetFlowControl") {
            bool software = row.reported & 1;
            EXPECT_EQ((t.c_iflag & (IXON | IXOFF)) != 0, software) << name;
        }
    }
}

TEST_F(SerialPortTest, EachPortKeepsItsOwnSettingsAndTimeOut) {
    PseudoTerminal other;
    const termios otherOriginal = other.slaveSettings();
    openPort();
    jlong second = q.open(other.portName());
    ASSERT_TRUE(q.isOpened(second));

    q.call("QuorrelSetBaudRate", "(JI)B", {J(handle), I(9600)});
    q.call("QuorrelSetBaudRate", "(JI)B", {J(second), I(1200)});
    EXPECT_EQ(q.call("QuorrelGetBaudRate", "(J)I", {J(handle)}), 9600);
    EXPECT_EQ(q.call("QuorrelGetBaudRate", "(J)I", {J(second)}), 1200);

    q.setTimeout(handle, 5000);
    Bytes got;
    auto start = Clock::now();
    EXPECT_EQ(q.read(second, 4, 4, got), 0);
    EXPECT_LT(millisecondsSince(start), 2500) << "the other port's time-out, not this one's 5 s";

    q.close(second);
    EXPECT_EQ(other.slaveSettings().c_lflag, otherOriginal.c_lflag);
    termios otherRestored = other.slaveSettings();
    EXPECT_EQ(cfgetospeed(&otherRestored), cfgetospeed(&otherOriginal)) << "its own saved settings";
    EXPECT_FALSE(pty.slaveSettings().c_lflag & ICANON) << "the first port stays open and raw";
    EXPECT_EQ(q.call("QuorrelGetBaudRate", "(J)I", {J(handle)}), 9600);
}

// A read of four bytes on a thread of its own, attached to the VM, which the test can wait for
// with a deadline: a read that hangs fails the test instead of hanging it (the thread is left to
// end with the port's close).
class ReadOnAThread {
public:
    struct Outcome {
        jint got;
        long long ms;
        std::string thrown;
    };

    ReadOnAThread(Wispane& q, jlong handle) {
        auto tid = std::make_shared<std::promise<pid_t>>();
        std::future<pid_t> started = tid->get_future();
        auto done = std::make_shared<std::promise<Outcome>>();
        outcome_ = done->get_future();
        std::thread([&q, readSerial = q.function("QuorrelReadSerial"), handle, tid, done] {
            JNIEnv* env = nullptr;
            q.vm()->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
            jbyteArray into = env->NewByteArray(4);
            std::string thrown;
            tid->set_value(currentThreadId());
            auto start = Clock::now();
            jint got = q.invoke<jint>(readSerial, env, thrown, handle, into, jint(4));
            Outcome o{got, millisecondsSince(start), thrown};
            env->DeleteLocalRef(into);
            q.vm()->DetachCurrentThread();
            done->set_value(o);
        }).detach();
        tid_ = started.get();
    }

    // Whether the read has reached the port's wait (within a deadline for a busy machine).
    bool waitsAtThePort() { return waitUntilPolling(tid_, kPortWaitDescriptors, std::chrono::seconds(10)); }

    // The outcome once the read has ended within `deadline`; nothing when it still waits.
    std::optional<Outcome> endedWithin(std::chrono::milliseconds deadline) {
        if (outcome_.wait_for(deadline) != std::future_status::ready) return std::nullopt;
        return outcome_.get();
    }

private:
    pid_t tid_ = 0;
    std::future<Outcome> outcome_;
};

// A port closed on another thread while a read waits: the read ends within its time-out, the
// settings come back once it has, and the port can be opened again in the same process.
TEST_F(SerialPortTest, CloseDuringReadEndsTheReadAndFreesThePort) {
    const termios original = pty.slaveSettings();
    openPort();
    const jint timeoutMs = 5000;
    q.setTimeout(handle, timeoutMs);

    ReadOnAThread reader(q, handle);
    ASSERT_TRUE(reader.waitsAtThePort()) << "the read never reached the port";
    q.close(handle);
    auto o = reader.endedWithin(std::chrono::milliseconds(timeoutMs + 5000));
    ASSERT_TRUE(o) << "the read still waits";
    EXPECT_EQ(o->got, 0);
    EXPECT_LT(o->ms, timeoutMs);
    EXPECT_EQ(o->thrown, "");

    EXPECT_EQ(pty.slaveSettings().c_lflag, original.c_lflag) << "the saved settings are back";
    handle = q.open(pty.portName());
    EXPECT_EQ(q.thrown(), "");
    EXPECT_TRUE(q.isOpened(handle)) << "the port is free again";
}

// A negative time-out is refused, as the Java layer refuses it, and the time-out set before stays:
// taken as unsigned it would let a read wait for weeks.
TEST_F(SerialPortTest, NegativeReadTimeOutsAreRefused) {
    openPort();
    ASSERT_EQ(q.setTimeout(handle, 200), 0);
    for (jint refused : {-5, -1, std::numeric_limits<jint>::min()}) {
        const std::string refusal =
            "java.lang.IllegalArgumentException: a read time-out of " + std::to_string(refused) + " ms is negative";
        q.setTimeout(handle, refused);
        EXPECT_EQ(q.thrown(), refusal);
        EXPECT_EQ(q.callNative("QuorrelSetReadTimeout", "(JI)B", {J(handle), I(refused)}), 1) << refused;
        EXPECT_EQ(q.thrown(), refusal);
    }
    ReadOnAThread reader(q, handle);
    auto o = reader.endedWithin(std::chrono::seconds(5));
    if (!o) q.close(handle);  // ends the read, which waits for ever
    ASSERT_TRUE(o) << "the read does not end at the time-out set before";
    EXPECT_EQ(o->got, 0);
    EXPECT_GE(o->ms, 195);
}

TEST_F(SerialPortTest, ReadsReturnWhatIsQueuedOrWaitUpToTheTimeOut) {
    openPort();
    const Bytes binary = {'a', 0x00, '\r', '\n', 0x11, 0x13, 0x7f, 0xff};
    pty.send(binary);
    Bytes got;
    EXPECT_EQ(q.read(handle, 12, 12, got), 8);
    EXPECT_EQ(Bytes(got.begin(), got.begin() + 8), binary);
    EXPECT_EQ(Bytes(got.begin() + 8, got.end()), Bytes(4, 0x55)) << "the rest of the array untouched";

    // A pause would cost 100 ms a read: five reads stay under the time of five pauses even on a
    // slow or emulated machine, where a single read may now and then take 100 ms by itself.
    long long spent = 0;
    for (int i = 0; i < 5; ++i) {
        const auto start = Clock::now();
        EXPECT_EQ(q.read(handle, 4, 4, got), 0);
        spent += millisecondsSince(start);
    }
    EXPECT_LT(spent, 500) << "without a time-out a read takes only what is queued";

    EXPECT_EQ(q.setTimeout(handle, 200), 0);
    auto start = Clock::now();
    EXPECT_EQ(q.read(handle, 4, 4, got), 0);
    EXPECT_GE(millisecondsSince(start), 195);

    // A byte that arrives ends the wait, long before a time-out that a busy machine cannot reach
    // by chance.
    EXPECT_EQ(q.setTimeout(handle, 20000), 0);
    std::thread device([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pty.send("z");
    });
    start = Clock::now();
    EXPECT_EQ(q.read(handle, 4, 4, got), 1);
    EXPECT_LT(millisecondsSince(start), 10000) << "a byte that arrives ends the wait";
    EXPECT_EQ(got[0], 'z');
    device.join();
}

TEST_F(SerialPortTest, LargeReadsGoInPiecesWithPauses) {
    openPort();
    q.setTimeout(handle, 20);
    Bytes sent(1500);
    for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<std::uint8_t>(i % 251);
    pty.send(sent);
    Bytes got;
    auto start = Clock::now();
    EXPECT_EQ(q.read(handle, 2000, 2000, got), 1500);
    EXPECT_GE(millisecondsSince(start), 400) << "two pieces with data, two empty ones, 100 ms after each";
    EXPECT_EQ(Bytes(got.begin(), got.begin() + 1500), sent);

    // A pause would cost 100 ms a read: five reads stay under the time of five pauses, though one
    // read alone may take 100 ms on a slow or emulated machine.
    long long spent = 0;
    for (int i = 0; i < 5; ++i) {
        pty.send(Bytes(1024, 'x'));
        start = Clock::now();
        EXPECT_EQ(q.read(handle, 1024, 1024, got), 1024);
        spent += millisecondsSince(start);
    }
    EXPECT_LT(spent, 500) << "one piece, no pause";

    start = Clock::now();
    EXPECT_EQ(q.read(handle, 1025, 1025, got), 0);
    EXPECT_GE(millisecondsSince(start), 240) << "two empty pieces: their time-outs and pauses";
}

TEST_F(SerialPortTest, CountsOutsideTheArrayAreRefusedBeforeThePortIsTouched) {
    openPort();
    pty.send("hello");
    Bytes got;
    EXPECT_EQ(q.read(handle, 4, 5, got), 0);
    EXPECT_EQ(q.thrown().rfind(kOutOfBounds, 0), 0u) << q.thrown();
    EXPECT_EQ(got, Bytes(4, 0x55));
    EXPECT_EQ(q.read(handle, 4, -1, got), 0);
    EXPECT_EQ(q.thrown().rfind(kOutOfBounds, 0), 0u) << q.thrown();
    EXPECT_EQ(q.call("QuorrelReadSerial", "(J[BI)I", {J(handle), L(nullptr), I(3)}), 0);
    EXPECT_EQ(q.thrown().rfind("java.lang.NullPointerException", 0), 0u) << q.thrown();
    EXPECT_EQ(q.queued(handle), 5) << "nothing consumed";

    EXPECT_EQ(q.write(handle, Bytes{'a', 'b', 'c'}, 4), 0);
    EXPECT_EQ(q.thrown().rfind(kOutOfBounds, 0), 0u) << q.thrown();
    EXPECT_EQ(q.writeSlow(handle, Bytes{'a', 'b', 'c'}, 4, 0), 0);
    EXPECT_EQ(q.thrown().rfind(kOutOfBounds, 0), 0u) << q.thrown();
    EXPECT_EQ(q.call("QuorrelWriteSerial", "(J[BI)I", {J(handle), L(nullptr), I(1)}), 0);
    EXPECT_EQ(q.thrown().rfind("java.lang.NullPointerException", 0), 0u) << q.thrown();
    EXPECT_TRUE(pty.received(50).empty()) << "nothing written";

    EXPECT_EQ(q.read(handle, 5, 5, got), 5);
    EXPECT_EQ(got, (Bytes{'h', 'e', 'l', 'l', 'o'})) << "the bytes are still there to read";
}

TEST_F(SerialPortTest, WritesArriveInOrder) {
    openPort();
    const Bytes binary = {'0', '\n', '\r', 0x00, 0x11, 0x13, 0xff, '7'};
    EXPECT_EQ(q.write(handle, binary, 8), 8);
    EXPECT_EQ(pty.received(), binary);
    EXPECT_EQ(q.write(handle, binary, 3), 3);
    EXPECT_EQ(pty.received(), Bytes(binary.begin(), binary.begin() + 3)) << "only the bytes counted";

    auto start = Clock::now();
    EXPECT_EQ(q.writeSlow(handle, Bytes{'s', 'l', 'o', 'w', '!'}, 5, 20), 5);
    EXPECT_GE(millisecondsSince(start), 100) << "a pause after every byte";
    EXPECT_EQ(pty.received(), (Bytes{'s', 'l', 'o', 'w', '!'}));
    EXPECT_EQ(q.call("QuorrelWaitForOutputToComplete", "(JI)B", {J(handle), I(0)}), 1);
}

TEST_F(SerialPortTest, WaitsEndWhenAnyByteIsQueuedOrAtTheTimeOut) {
    openPort();
    auto waitSingle = [&](jint ms) {
        return q.call("QuorrelwaitForSingleByteInRxBuffer", "(JI)Z", {J(handle), I(ms)});
    };
    auto waitMany = [&](jint count, jint ms) {
        return q.call("QuorrelwaitForXBytesInRXBuffer", "(JII)B", {J(handle), I(count), I(ms)});
    };
    q.call("QuorrelSetBaudRate", "(JI)B", {J(handle), I(9600)});

    auto start = Clock::now();
    EXPECT_EQ(waitSingle(100), JNI_FALSE);
    EXPECT_GE(millisecondsSince(start), 95);

    std::thread device([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pty.send("x");
    });
    start = Clock::now();
    EXPECT_EQ(waitSingle(5000), JNI_TRUE);
    EXPECT_LT(millisecondsSince(start), 2500) << "ended by the byte, not by the time-out of 5 s";
    device.join();
    EXPECT_EQ(waitSingle(0), JNI_FALSE) << "a time-out of 0 does not look";
    EXPECT_EQ(waitMany(10, 0), 0);
    EXPECT_EQ(waitMany(10, -5), 0);

    pty.send("yz");
    start = Clock::now();
    EXPECT_EQ(waitMany(10, 5000), 3) << "ends once any byte is waiting";
    EXPECT_LT(millisecondsSince(start), 2500) << "ended by the bytes, not by the time-out of 5 s";

    pty.send(Bytes(297, 'q'));
    EXPECT_EQ(q.queued(handle), 300) << "the whole count";
    EXPECT_EQ(waitMany(300, 100), 127) << "saturated, never cut to 44";
}

TEST_F(SerialPortTest, ModemLinesBreakAndPurgeOnAPseudoTerminal) {
    openPort();
    // A pseudo-terminal has no modem lines: reading gives 0, setting fails.
    EXPECT_EQ(q.call("QuorrelgetCTS", "(J)B", {J(handle)}), 0);
    EXPECT_EQ(q.call("QuorrelgetDCD", "(J)B", {J(handle)}), 0);
    EXPECT_EQ(q.call("QuorrelsetDTR", "(JB)B", {J(handle), B(1)}), 0);
    EXPECT_EQ(q.call("QuorrelsetRTS", "(JB)B", {J(handle), B(0)}), 0);
    EXPECT_EQ(q.call("QuorrelsetDCD", "(JB)B", {J(handle), B(1)}), 0);
    EXPECT_EQ(q.call("QuorrelSetBreak", "(JB)B", {J(handle), B(1)}), 1);
    EXPECT_EQ(q.call("QuorrelSetBreak", "(JB)B", {J(handle), B(0)}), 1);
    q.call("QuorrelDisplayError", "(J)V", {J(handle)});
    EXPECT_EQ(q.thrown(), "");

    pty.send("stale");
    EXPECT_EQ(q.call("QuorrelFlushInputBuffer", "(J)B", {J(handle)}), 1);
    EXPECT_EQ(q.queued(handle), 0);
    EXPECT_EQ(q.call("QuorrelFlushOutputBuffer", "(J)B", {J(handle)}), 1);
    pty.send("fresh");
    Bytes got;
    EXPECT_EQ(q.read(handle, 8, 8, got), 5);
    EXPECT_EQ(Bytes(got.begin(), got.begin() + 5), (Bytes{'f', 'r', 'e', 's', 'h'}));
}

// Every method that takes a handle, called with arguments that would do no harm on an open port.
struct HandleMethod {
    const char* name;
    const char* signature;
};
const HandleMethod kHandleMethods[] = {
    {"QuorrelClose", "(J)V"},
    {"QuorrelSetReadTimeout", "(JI)B"},
    {"QuorrelReadSerial", "(J[BI)I"},
    {"QuorrelWriteSerial", "(J[BI)I"},
    {"QuorrelWriteSerialSlow", "(J[BII)I"},
    {"QuorrelFlushOutputBuffer", "(J)B"},
    {"QuorrelFlushInputBuffer", "(J)B"},
    {"QuorrelWaitForOutputToComplete", "(JI)B"},
    {"QuorrelSetBreak", "(JB)B"},
    {"QuorrelSetBaudRate", "(JI)B"},
    {"QuorrelGetBaudRate", "(J)I"},
    {"QuorrelSetDataBits", "(JB)B"},
    {"QuorrelGetDataBits", "(J)B"},
    {"QuorrelSetParity", "(JB)B"},
    {"QuorrelGetParity", "(J)B"},
    {"QuorrelSetStopBits", "(JB)B"},
    {"QuorrelGetStopBits", "(J)B"},
    {"QuorrelSetFlowControl", "(JB)B"},
    {"QuorrelGetFlowControl", "(J)B"},
    {"QuorrelgetDCD", "(J)B"},
    {"QuorrelsetDCD", "(JB)B"},
    {"QuorrelsetDTR", "(JB)B"},
    {"QuorrelsetRTS", "(JB)B"},
    {"QuorrelgetCTS", "(J)B"},
    {"QuorrelwaitForSingleByteInRxBuffer", "(JI)Z"},
    {"QuorrelwaitForXBytesInRXBuffer", "(JII)B"},
    {"QuorrelgetBytesInRXBuffer", "(J)I"},
};

TEST_F(SerialPortTest, HandlesOfNoOpenPortAreNotOpened) {
    openPort();
    PseudoTerminal other;
    jlong closed = q.open(other.portName());
    ASSERT_TRUE(q.isOpened(closed));
    q.close(closed);
    // The marker, the failure codes, standard output's descriptor, a closed port's handle and
    // the open port's descriptor alone (the low half of its handle).
    const jlong foreign[] = {-1, 0, 1, 2, 15, closed, handle & 0xffffffff, handle + 1};
    for (jlong h : foreign) {
        EXPECT_FALSE(q.isOpened(h)) << h;
        for (const auto& m : kHandleMethods) {
            q.call(m.name, m.signature, {J(h), jvalue{}, jvalue{}, jvalue{}});
            EXPECT_EQ(q.thrown(), kNotOpened) << m.name << " with " << h;
            jlong result = q.callNative(m.name, m.signature, {J(h), jvalue{}, jvalue{}, jvalue{}});
            EXPECT_EQ(q.thrown(), kNotOpened) << m.name << " with " << h;
            if (std::string(m.signature).back() != 'V') {
                EXPECT_EQ(result, 1) << m.name << " with " << h;
            }
        }
    }
    EXPECT_TRUE(q.isOpened(handle)) << "the open port is untouched";
    EXPECT_EQ(q.write(handle, Bytes{'o', 'k'}, 2), 2);
    EXPECT_EQ(pty.received(), (Bytes{'o', 'k'}));
}

TEST(SerialPortList, ListsTheSystemsPortsOrNull) {
    Wispane& q = Wispane::instance();
    auto expected = bvx::serial::listSerialPorts(bvx::serial::kTtyClassFolder);
    auto ports = static_cast<jobjectArray>(q.callObject("QuorrelenumerateSerialPorts", "()[Ljava/lang/String;"));
    EXPECT_EQ(q.thrown(), "");
    if (expected.empty()) {
        EXPECT_EQ(ports, nullptr);
        return;
    }
    ASSERT_NE(ports, nullptr);
    JNIEnv* env = q.env();
    std::vector<std::string> names;
    for (jsize i = 0; i < env->GetArrayLength(ports); ++i) {
        auto name = static_cast<jstring>(env->GetObjectArrayElement(ports, i));
        const char* chars = env->GetStringUTFChars(name, nullptr);
        names.emplace_back(chars);
        env->ReleaseStringUTFChars(name, chars);
        env->DeleteLocalRef(name);
    }
    env->DeleteLocalRef(ports);
    EXPECT_EQ(names, expected);
}

}  // namespace

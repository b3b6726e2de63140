// The native methods of the Java serial-port layer class com.brevant.wispane.Wispane: the only
// exports of libQuorrel (Quorrel32.dll and Quorrel64.dll on Windows). Each finds its port by
// handle, converts between Java and the port, and lets no C++ exception out.

#include <jni.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "JavaErrors.h"
#include "JniEntry.h"
#include "SerialPlatform.h"

using PortSession = bvx::serial::Session;
using bvx::nativeio::raise;
using bvx::serial::openSessions;

namespace {

// QuorrelOpen returns these two values in place of a handle: 1 when the port could not be opened,
// 15 when no name could be read.
constexpr jlong kOpenRefused = 1;
constexpr jlong kNoPortName = 15;
constexpr char kIOException[] = "java/io/IOException";
constexpr char kNotATty[] = "Requested device is not a tty device";
constexpr char kNotOpened[] = "Requested port is not opened";

// Runs `body` on the port behind `handle`. A handle of no open port (the "not opened" marker, a
// closed port's, any other value) raises "not opened" and gives 1.
template <class R, class Body>
R onPort(JNIEnv* env, jlong handle, Body&& body) noexcept {
    // The function is noexcept, so an exception that got past the catch below would end the whole
    // Java process.
    try {
        // The local variable holds the session while the body runs, so a close on another thread
        // cannot destroy it under a running read or write.
        auto session = openSessions().find(handle);
        if (!session) {
            raise(env, kIOException, kNotOpened);
            // raise() only leaves a Java exception pending and C++ runs on, so the return has to
            // follow at once. Java sees the exception and not this value.
            return R(1);
        }
        return body(*session);
    } catch (...) {
        // No Java exception is raised here: a C++ failure reaches the caller only as 0, which is
        // also what a read of no bytes gives.
        return R(0);
    }
}

jbyte result(bool succeeded) { return succeeded ? 1 : 0; }

// A count must describe bytes of the array: refused before the port is touched otherwise.
bool countFitsArray(JNIEnv* env, jbyteArray array, jint count) {
    return bvx::nativeio::fitsArray(env, array, count, "count");
}

// The count must have passed countFitsArray() first, since a negative one would turn into a huge
// size here. Working on a copy means that no Java array is held while a write blocks.
std::vector<std::uint8_t> bytesOf(JNIEnv* env, jbyteArray array, jint count) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    env->GetByteArrayRegion(array, 0, count, reinterpret_cast<jbyte*>(bytes.data()));
    return bytes;
}

jbyte lineState(const std::optional<int>& lines, int line) { return lines && (*lines & line) ? 1 : 0; }

}  // namespace

extern "C" {

// Opens the port, wraps it in a session and registers that; the handle from the table is what the
// other calls look the session up by.
JNIEXPORT jlong JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelOpen)(JNIEnv* env, jobject, jstring name) {
    try {
        if (!name) return kNoPortName;
        const char* chars = env->GetStringUTFChars(name, nullptr);
        // On null the JVM has already left an OutOfMemoryError pending, so nothing more is raised.
        if (!chars) return kNoPortName;
        std::string portName(chars);
        // The name has been copied, so the JVM's characters can go back before the port is opened
        // and no later exit has to release them.
        env->ReleaseStringUTFChars(name, chars);
        auto port = bvx::serial::Port::open(portName);
        if (!port) {
            raise(env, kIOException, kNotATty);
            return kOpenRefused;
        }
        // Must be read before the next statement: std::move(port) empties the pointer, and the
        // order in which call arguments are evaluated is not fixed.
        int systemHandle = bvx::serial::systemHandleOf(*port);
        return openSessions().add(std::make_shared<PortSession>(std::move(port)), systemHandle);
    } catch (...) {
        return kOpenRefused;
    }
}

JNIEXPORT void JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelClose)(JNIEnv* env, jobject, jlong handle) {
    try {
        // take() removes the handle from the table before the port is closed, so new calls no
        // longer find it and a second close raises "not opened". Calls already under way keep
        // their own hold on the session, and close() ends their waits.
        auto session = openSessions().take(handle);
        if (!session) {
            raise(env, kIOException, kNotOpened);
            return;
        }
        session->close();
    } catch (...) {
    }
}

// Asks the table directly and not through onPort(), because an unknown handle is a normal answer
// here and must not raise.
JNIEXPORT jboolean JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelVerifyOpened)(JNIEnv*, jobject, jlong handle) {
    try {
        return openSessions().find(handle) ? JNI_TRUE : JNI_FALSE;
    } catch (...) {
        return JNI_FALSE;
    }
}

JNIEXPORT jbyte JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelSetReadTimeout)(JNIEnv* env, jobject, jlong handle,
                                                                                jint milliseconds) {
    return onPort<jbyte>(env, handle, [&](PortSession& port) {
        // Taken as unsigned, a negative time would let a read wait for weeks.
        if (milliseconds < 0) {
            // The longest message, with -2147483648, takes 45 characters and the closing zero, so
            // 64 is enough.
            char message[64];
            std::snprintf(message, sizeof message, "a read time-out of %d ms is negative",
                          static_cast<int>(milliseconds));
            raise(env, "java/lang/IllegalArgumentException", message);
            return jbyte(1);
        }
        port.setReadTimeout(static_cast<std::uint32_t>(milliseconds));
        // Here 0 means accepted and 1 refused, the reverse of what result() gives for the other
        // setters.
        return jbyte(0);
    });
}

JNIEXPORT jint JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelReadSerial)(JNIEnv* env, jobject, jlong handle,
                                                                           jbyteArray buffer, jint count) {
    return onPort<jint>(env, handle, [&](PortSession& port) -> jint {
        if (!countFitsArray(env, buffer, count) || count == 0) return 0;
        // The port reads into native memory, so the Java array is not held during a wait that may
        // last the whole read time-out.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
        int got = port.read(bytes.data(), count);
        // Only the bytes that arrived are copied: if 7 of 100 came, elements 0 to 6 change and the
        // rest of the Java array keeps its contents.
        if (got > 0) env->SetByteArrayRegion(buffer, 0, got, reinterpret_cast<const jbyte*>(bytes.data()));
        return got;
    });
}

JNIEXPORT jint JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelWriteSerial)(JNIEnv* env, jobject, jlong handle,
                                                                            jbyteArray buffer, jint count) {
    return onPort<jint>(env, handle, [&](PortSession& port) -> jint {
        if (!countFitsArray(env, buffer, count) || count == 0) return 0;
        auto bytes = bytesOf(env, buffer, count);
        // The result is the number of bytes written, which callers must compare with their count.
        return port.write(bytes.data(), count);
    });
}

JNIEXPORT jint JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelWriteSerialSlow)(JNIEnv* env, jobject, jlong handle,
                                                                                jbyteArray buffer, jint count,
                                                                                jint pauseMs) {
    return onPort<jint>(env, handle, [&](PortSession& port) -> jint {
        if (!countFitsArray(env, buffer, count) || count == 0) return 0;
        auto bytes = bytesOf(env, buffer, count);
        // The pause follows every byte, the last one too, so 100 bytes at 20 ms hold the calling
        // thread for at least two seconds unless the port is closed meanwhile.
        return port.writeSlowly(bytes.data(), count, pauseMs);
    });
}

// Does nothing, whatever the handle. The export still has to exist, because Java throws
// UnsatisfiedLinkError when it calls a native method that has none.
JNIEXPORT void JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelDisplayError)(JNIEnv*, jobject, jlong) {}

// Drops the output still waiting and does not send it; QuorrelWaitForOutputToComplete is the call
// that lets it go out.
JNIEXPORT jbyte JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelFlushOutputBuffer)(JNIEnv* env, jobject,
                                                                                   jlong handle) {
    return onPort<jbyte>(env, handle, [](PortSession& port) { return result(port.port().discardOutput()); });
}

JNIEXPORT jbyte JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelFlushInputBuffer)(JNIEnv* env, jobject,
                                                                                  jlong handle) {
    return onPort<jbyte>(env, handle, [](PortSession& port) { return result(port.port().discardInput()); });
}

// The last argument is ignored, so it does not limit the wait: the call lasts as long as
// drainOutput() does.
JNIEXPORT jbyte JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelWaitForOutputToComplete)(JNIEnv* env, jobject,
                                                                                         jlong handle, jint) {
    return onPort<jbyte>(env, handle, [](PortSession& port) { return result(port.port().drainOutput()); });
}

JNIEXPORT jbyte JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelSetBreak)(JNIEnv* env, jobject, jlong handle,
                                                                          jbyte on) {
    return onPort<jbyte>(env, handle, [on](PortSession& port) {
        // Only 1 switches the break on; any other value, such as 2 or -1, switches it off.
        port.port().setBreak(on == 1);
        return jbyte(1);
    });
}

// A result of 0 does not mean that nothing changed. A positive rate without a line speed, such as
// 12345 under termios, is kept in the session's record though the line refused it, while 0 and
// negative rates leave the record alone.
JNIEXPORT jbyte JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelSetBaudRate)(JNIEnv* env, jobject, jlong handle,
                                                                             jint rate) {
    return onPort<jbyte>(env, handle, [rate](PortSession& port) { return result(port.setBaudRate(rate)); });
}

JNIEXPORT jint JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelGetBaudRate)(JNIEnv* env, jobject, jlong handle) {
    // Comes from the record and not from the line, so after a refused 12345 it gives 12345.
    return onPort<jint>(env, handle, [](PortSession& port) { return jint(bvx::serial::baudRateOf(port.settings())); });
}

JNIEXPORT jbyte JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelSetDataBits)(JNIEnv* env, jobject, jlong handle,
                                                                             jbyte bits) {
    // The cast makes a negative byte a large count: -1 becomes 255. An impossible count stays in
    // the record, and since every setter applies the whole record, later setters fail too until a
    // possible count is set.
    return onPort<jbyte>(env, handle,
                         [bits](PortSession& port) { return result(port.setDataBits(std::uint8_t(bits))); });
}

JNIEXPORT jbyte JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelGetDataBits)(JNIEnv* env, jobject, jlong handle) {
    return onPort<jbyte>(env, handle, [](PortSession& port) { return jbyte(bvx::serial::dataBitsOf(port.settings())); });
}

JNIEXPORT jbyte JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelSetParity)(JNIEnv* env, jobject, jlong handle,
                                                                           jbyte code) {
    // Takes 0 for none, 1 for odd and 2 for even. Another code leaves the parity as it was but
    // still applies the record, so the result can be 1 all the same.
    return onPort<jbyte>(env, handle,
                         [code](PortSession& port) { return result(port.setParity(std::uint8_t(code))); });
}

JNIEXPORT jbyte JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelGetParity)(JNIEnv* env, jobject, jlong handle) {
    // Mark and space parity have no code and read as 0, like none. Setting the code just read is
    // therefore not neutral: on a line with mark parity it turns parity off.
    return onPort<jbyte>(env, handle,
                         [](PortSession& port) { return jbyte(bvx::serial::parityCode(port.settings())); });
}

JNIEXPORT jbyte JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelSetStopBits)(JNIEnv* env, jobject, jlong handle,
                                                                             jbyte code) {
    // Under termios codes 0 and 2 both set CSTOPB and code 1 clears it.
    return onPort<jbyte>(env, handle,
                         [code](PortSession& port) { return result(port.setStopBits(std::uint8_t(code))); });
}

JNIEXPORT jbyte JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelGetStopBits)(JNIEnv* env, jobject, jlong handle) {
    return onPort<jbyte>(env, handle,
                         [](PortSession& port) { return jbyte(bvx::serial::stopBitsCode(port.settings())); });
}

JNIEXPORT jbyte JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelSetFlowControl)(JNIEnv* env, jobject, jlong handle,
                                                                                jbyte code) {
    // Takes 0 for none, 1 for XON/XOFF, 2 for RTS/CTS and 3 for both; another code changes nothing
    // in the record.
    return onPort<jbyte>(env, handle,
                         [code](PortSession& port) { return result(port.setFlowControl(std::uint8_t(code))); });
}

JNIEXPORT jbyte JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelGetFlowControl)(JNIEnv* env, jobject,
                                                                                jlong handle) {
    // Only XON/XOFF on output counts, so a port found with IXOFF alone reads as 0.
    return onPort<jbyte>(env, handle,
                         [](PortSession& port) { return jbyte(bvx::serial::flowControlCode(port.settings())); });
}

JNIEXPORT jbyte JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelgetDCD)(JNIEnv* env, jobject, jlong handle) {
    return onPort<jbyte>(env, handle, [](PortSession& port) { return lineState(port.port().modemLines(), bvx::serial::kCarrierDetectLine); });
}

// DCD is an input line: there is nothing to set, and the result means nothing.
JNIEXPORT jbyte JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelsetDCD)(JNIEnv* env, jobject, jlong handle, jbyte) {
    return onPort<jbyte>(env, handle, [](PortSession&) { return jbyte(0); });
}

JNIEXPORT jbyte JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelsetDTR)(JNIEnv* env, jobject, jlong handle,
                                                                        jbyte on) {
    // Only 1 raises the line. The result tells whether the change succeeded, not the line's level:
    // lowering DTR successfully also gives 1.
    return onPort<jbyte>(env, handle,
                         [on](PortSession& port) { return result(port.port().setModemLines(bvx::serial::kDtrLine, on == 1)); });
}

JNIEXPORT jbyte JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelsetRTS)(JNIEnv* env, jobject, jlong handle,
                                                                        jbyte on) {
    return onPort<jbyte>(env, handle,
                         [on](PortSession& port) { return result(port.port().setModemLines(bvx::serial::kRtsLine, on == 1)); });
}

JNIEXPORT jbyte JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelgetCTS)(JNIEnv* env, jobject, jlong handle) {
    return onPort<jbyte>(env, handle,
                         [](PortSession& port) { return lineState(port.port().modemLines(), bvx::serial::kClearToSendLine); });
}

JNIEXPORT jboolean JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelwaitForSingleByteInRxBuffer)(JNIEnv* env, jobject,
                                                                                                jlong handle,
                                                                                                jint timeoutMs) {
    return onPort<jboolean>(env, handle, [timeoutMs](PortSession& port) {
        // A time-out of 0 or below gives false at once, even with bytes already queued;
        // QuorrelgetBytesInRXBuffer is the call that looks without waiting.
        return port.waitForInput(timeoutMs) > 0 ? JNI_TRUE : JNI_FALSE;
    });
}

// Ends as soon as any byte is queued, whatever count was asked for; a queue too long for the
// byte result reads as the largest byte, never as a short or negative count.
JNIEXPORT jbyte JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelwaitForXBytesInRXBuffer)(JNIEnv* env, jobject,
                                                                                         jlong handle, jint,
                                                                                         jint timeoutMs) {
    return onPort<jbyte>(env, handle, [timeoutMs](PortSession& port) {
        int queued = port.waitForInput(timeoutMs);
        // jbyte is signed and eight bits wide: without the cap, 200 queued bytes would read as -56
        // and 300 as 44.
        return jbyte(queued > 127 ? 127 : queued);
    });
}

JNIEXPORT jint JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelgetBytesInRXBuffer)(JNIEnv* env, jobject,
                                                                                   jlong handle) {
    // Returns the queue's length without waiting, and as an int, so it needs no cap.
    return onPort<jint>(env, handle, [](PortSession& port) { return jint(port.port().queuedInputBytes()); });
}

// Gives null, not an empty array, when there are no ports, so Java callers must check for it.
JNIEXPORT jobjectArray JNICALL BVX_JNI_ENTRY(Java_com_brevant_wispane_Wispane_QuorrelenumerateSerialPorts)(JNIEnv* env, jobject) {
    try {
        jclass stringClass = env->FindClass("java/lang/String");
        if (!stringClass) {
            // A failed FindClass() leaves an exception pending; clearing it makes null the whole
            // answer.
            env->ExceptionClear();
            return nullptr;
        }
        auto names = bvx::serial::presentSerialPorts();
        jobjectArray ports = nullptr;
        // The array stays null when there are no names or the allocation fails, and the loop below
        // tests it for both cases.
        if (!names.empty()) ports = env->NewObjectArray(static_cast<jsize>(names.size()), stringClass, nullptr);
        // Allowed even if the allocation above left an exception pending, as DeleteLocalRef() is
        // one of the few JNI calls that are.
        env->DeleteLocalRef(stringClass);
        for (jsize i = 0; ports && i < static_cast<jsize>(names.size()); ++i) {
            jstring name = env->NewStringUTF(names[static_cast<std::size_t>(i)].c_str());
            if (!name) return nullptr;
            env->SetObjectArrayElement(ports, i, name);
            // Local references otherwise last until the native method returns, and JNI guarantees
            // room for only 16, so each name is released once the array holds it.
            env->DeleteLocalRef(name);
            // Further JNI calls such as NewStringUTF() must not be made with an exception pending,
            // so the loop stops here and Java receives the exception.
            if (env->ExceptionCheck()) return nullptr;
        }
        return ports;
    } catch (...) {
        return nullptr;
    }
}

}  // extern "C"

// The tick counter over the JVM's clock and the socket wrapper against listeners on this
// machine: what a socket that cannot connect leaves behind (an unbound wrapper, no pending Java
// exception).

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "HighResTiming.h"
#include "JSocket.h"
#include "JavaInspector.h"
#include "Kalvador_flat.h"
#include "ValuesForTests.h"

namespace {

using bvx::testing::checkJava;
using bvx::testing::jstring;
using bvx::testing::withJava;

// A TCP socket on 127.0.0.1 at a port of its own; listening or merely holding the port.
class LoopbackPort {
public:
    explicit LoopbackPort(bool listening) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            (listening && ::listen(fd_, 4) != 0) ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("no loopback socket");
        port_ = ntohs(address.sin_port);
    }
    ~LoopbackPort() { ::close(fd_); }
    int port() const { return port_; }

private:
    int fd_;
    int port_ = 0;
};

bool javaExceptionPending() {
    return withJava([](JNIEnv* env) { return env->ExceptionCheck() == JNI_TRUE; });
}

void closeJavaSocket(jobject socket) {
    withJava([&](JNIEnv* env) {
        env->CallVoidMethod(socket, env->GetMethodID(env->GetObjectClass(socket), "close", "()V"));
        checkJava(env, "JSocket.close");
        return 0;
    });
}

// ---- the tick counter ----

TEST(Timing, TicksCountFromTheTimeZeroAtTheirRate) {
    HighResTiming* timing = HighResTiming_Create();  // its constructor is looked up last
    ASSERT_EQ(timing->isWrappedObjectNull(), 0);
    long long perSecond = HighResTiming_getTicksPerSecond(timing);
    ASSERT_GT(perSecond, 0);
    EXPECT_DOUBLE_EQ(timing->getTickPeriod(), 1.0 / static_cast<double>(perSecond));

    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    long long before = timing->getTicks();
    EXPECT_GE(before, perSecond / 50);  // the 20 ms since the counter was made
    // Each reading comes later than the one before it, whatever its unit.
    double seconds = timing->getTimeInSeconds();
    double milli = HighResTiming_getTimeInMilliSeconds(timing);
    double micro = timing->getTimeInMicroSeconds();
    double nano = HighResTiming_getTimeInNanoSeconds(timing);
    EXPECT_LE(static_cast<double>(before) / static_cast<double>(perSecond), seconds);
    EXPECT_LE(seconds * 1e3, milli);
    EXPECT_LE(milli * 1e3, micro);
    EXPECT_LE(micro * 1e3, nano);
    EXPECT_LT(nano, 10e9);

    HighResTiming shared(*timing);  // the copy counts on the same Java counter
    shared.setTimeZero();
    EXPECT_LT(HighResTiming_getTicks(timing), before);
    HighResTiming_Destroy(timing);
    EXPECT_GE(shared.getTicks(), 0);
}

// ---- the socket ----

TEST(Socket, ALoopbackListenerIsReached) {
    LoopbackPort listener(true);
    for (const char* host : {"127.0.0.1", "localhost"}) {
        JString name = jstring(host);
        JSocket* socket = JSocket_Create_1(&name, listener.port());
        ASSERT_NE(socket, nullptr);
        ASSERT_EQ(socket->isWrappedObjectNull(), 0) << host;
        EXPECT_EQ(JSocket_isConnected(socket), 1) << host;
        EXPECT_EQ(JSocket_isBound(socket), 1) << host;
        EXPECT_EQ(JSocket_isClosed(socket), 0) << host;
        closeJavaSocket(socket->getObject());
        EXPECT_EQ(socket->isClosed(), 1) << host;
        JSocket_Destroy(socket);
    }
}

TEST(Socket, ASocketThatCannotConnectIsUnboundWithNoPendingException) {
    LoopbackPort closed(false);  // holds its port and listens on none
    struct Case {
        const char* host;
        int port;
    } cases[] = {
        {"127.0.0.1", closed.port()},
        {"192.0.2.1", 80},         // not this machine: the stand-in refuses it
        {"example.invalid", 80},  // no name is looked up
        {nullptr, closed.port()},  // a string never set crosses as null
    };
    for (const Case& c : cases) {
        JString host;
        host.setASCII(c.host);
        JSocket socket(host, c.port);
        const char* label = c.host ? c.host : "<no host>";
        EXPECT_EQ(socket.isWrappedObjectNull(), 1) << label;
        EXPECT_FALSE(javaExceptionPending()) << label;
        EXPECT_EQ(socket.isConnected(), 0) << label;
        EXPECT_EQ(socket.isBound(), 0) << label;
    }
}

TEST(Socket, TheDefaultConstructorHoldsNoSocket) {
    JSocket* socket = JSocket_Create();
    ASSERT_NE(socket, nullptr);
    EXPECT_EQ(socket->isWrappedObjectNull(), 1);
    EXPECT_EQ(JSocket_isClosed(socket), 0);
    EXPECT_EQ(JSocket_isConnected(socket), 0);
    JSocket_Destroy(socket);
    EXPECT_EQ(JSocket_isBound(nullptr), 0);
}

}  // namespace

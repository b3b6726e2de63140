#pragma once
// The port layer under the serial library's native methods on this platform: the session type
// kept per open port, its modem lines, the table of open ports, and which ports are present.
// POSIX termios on Linux, the Win32 communications functions on Windows.

#include <cstdint>
#include <string>
#include <vector>

#include "HandleTable.h"

#if defined(_WIN32)
#include "ComPortSession.h"
#include "DcbSettings.h"

namespace bvx::serial {

inline std::int32_t baudRateOf(const DCB& settings) { return static_cast<std::int32_t>(settings.BaudRate); }
inline std::uint8_t dataBitsOf(const DCB& settings) { return settings.ByteSize; }

using Session = ComPortSession;
using Port = ComPort;

// The ports this library has opened, by the handles it gave out; alive until the process ends.
bvx::nativeio::HandleTable<Session>& openSessions();

// The COM ports whose default configuration the system gives, in order of their numbers.
std::vector<std::string> presentSerialPorts();

// Only for a log line: the handle is a kernel object number, which fits 32 bits.
inline int systemHandleOf(const Port& port) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(port.handle()));
}

}  // namespace bvx::serial
#else
#include <sys/ioctl.h>

#include "PortEnumeration.h"
#include "PortRegistry.h"
#include "PortSession.h"

namespace bvx::serial {

using Session = PortSession;
using Port = SerialPort;
constexpr int kDtrLine = TIOCM_DTR;
constexpr int kRtsLine = TIOCM_RTS;
constexpr int kClearToSendLine = TIOCM_CTS;
constexpr int kCarrierDetectLine = TIOCM_CD;

inline std::int32_t baudRateOf(const LineSettings& settings) { return settings.baudRate; }
inline std::uint8_t dataBitsOf(const LineSettings& settings) { return settings.dataBits; }
inline PortRegistry& openSessions() { return openPorts(); }
inline std::vector<std::string> presentSerialPorts() { return listSerialPorts(kTtyClassFolder); }
inline int systemHandleOf(const Port& port) { return port.descriptor(); }

}  // namespace bvx::serial
#endif

#pragma once
// What the library keeps for one open port: the line-settings record of the Java serial layer,
// the read time-out and the character time, with the reading, writing and waiting rules built on
// them. Each port has its own; nothing is shared between ports.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "LineSettings.h"
#include "SerialPort.h"

namespace bvx::serial {

class PortSession {
public:
    explicit PortSession(std::unique_ptr<SerialPort> port);

    SerialPort& port() { return *port_; }
    LineSettings settings() const;

    // Each setter changes the record, applies all of it to the line and tells whether the line
    // took it; the record keeps the change either way.
    bool setBaudRate(std::int32_t rate);  // 0 or below is refused; one without a line speed is kept, not applied
    bool setDataBits(std::uint8_t bits);
    bool setParity(std::uint8_t code);
    bool setStopBits(std::uint8_t code);
    bool setFlowControl(std::uint8_t code);

    // 0 reads only what is already queued.
    void setReadTimeout(std::uint32_t milliseconds) { readTimeoutMs_ = milliseconds; }

    // Up to `count` bytes; counts above one piece are read piece by piece.
    int read(std::uint8_t* buffer, int count);
    int write(const std::uint8_t* buffer, int count) { return port_->write(buffer, count); }
    // One byte at a time with a pause after each; returns the bytes written.
    int writeSlowly(const std::uint8_t* buffer, int count, int pauseMs);
    // The bytes queued once any byte is, or 0 when none arrives within `timeoutMs`.
    int waitForInput(int timeoutMs);

    // Ends the waits on the port; its settings are put back, and the port let go, when the last
    // user of the session (a read still under way on another thread) is done with it.
    void close() { port_->cancelWaits(); }

private:
    template <class Edit>
    bool change(Edit edit);

    std::unique_ptr<SerialPort> port_;
    mutable std::mutex settingsLock_;
    LineSettings working_;
    std::atomic<std::uint32_t> readTimeoutMs_{0};
    std::atomic<int> charTimeMs_{0};
};

}  // namespace bvx::serial

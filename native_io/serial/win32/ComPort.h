#pragma once
// One open COM port: the Win32 layer under the serial library. Opening takes a port name, refuses
// anything that is not a COM port, holds the port exclusively and keeps the line settings it had;
// restoring puts them back. The library's waits on the port (a read waiting for its first byte,
// the pauses of the waits for input) can be cut short, so a port closed on another thread never
// leaves a call waiting out its time-out; the port is let go when its last user is done with it.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace bvx::serial {

// Modem lines as setModemLines takes them, and as modemLines reports them (the modem status bits).
constexpr int kDtrLine = 0x1;
constexpr int kRtsLine = 0x2;
constexpr int kClearToSendLine = MS_CTS_ON;
constexpr int kCarrierDetectLine = MS_RLSD_ON;

class ComPort {
public:
    // Null when the name names no COM port, the port does not open (absent, or held by another
    // handle) or is no communications device.
    static std::unique_ptr<ComPort> open(const std::string& portName);

    ~ComPort();
    ComPort(const ComPort&) = delete;
    ComPort& operator=(const ComPort&) = delete;

    HANDLE handle() const { return handle_; }
    const DCB& settingsAtOpening() const { return saved_; }

    // Puts back the settings saved at opening.
    void restore();

    // Ends every wait on the port, now and later: the port is being closed.
    void cancelWaits();
    bool cancelled() const;
    // Waits `milliseconds` unless the waits are cancelled meanwhile; false when they are.
    bool pause(int milliseconds);

    std::optional<DCB> settings() const;
    bool applySettings(DCB settings);

    // Up to `count` bytes: what is queued at once, else the first bytes to come within
    // `timeoutMs` (none when 0), else none; none once the waits are cancelled. A failed read
    // counts as an empty one.
    int read(std::uint8_t* buffer, int count, std::uint32_t timeoutMs);
    // Writes `count` bytes; returns the bytes the system wrote.
    int write(const std::uint8_t* buffer, int count);

    // The receive queue's count, with any pending line error cleared; 0 when it cannot be read.
    int queuedInputBytes();
    bool discardInput();
    bool discardOutput();
    bool drainOutput();
    bool setBreak(bool on);
    bool setModemLines(int lines, bool on);
    std::optional<int> modemLines();

private:
    ComPort(HANDLE handle, HANDLE closing, const std::string& path, const DCB& saved)
        : handle_(handle), closing_(closing), path_(path), saved_(saved) {}

    HANDLE handle_;
    HANDLE closing_;  // an event, set once the waits are cancelled
    std::string path_;
    DCB saved_;
};

}  // namespace bvx::serial

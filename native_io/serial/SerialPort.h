#pragma once
// One open tty: the POSIX layer under the serial library. Opening takes a port name, refuses
// anything that is not a tty under /dev, holds the port exclusively and puts it in raw mode;
// closing puts back the settings the port had before.

#include <termios.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace bvx::serial {

// The device path for a port name ("ttyS0", "pts/3" or "/dev/ttyUSB0"), or nothing when the
// name cannot name a device under /dev. Only the text is checked.
std::optional<std::string> devicePathForPortName(const std::string& name);

class SerialPort {
public:
    // Null when the name names no tty under /dev, or when another opening holds the port.
    static std::unique_ptr<SerialPort> open(const std::string& portName);

    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    int descriptor() const { return fd_; }
    const termios& settingsAtOpening() const { return saved_; }

    // Gives up exclusive use and puts back the settings saved at opening.
    void restore();

    std::optional<termios> attributes() const;
    bool setAttributes(const termios& attributes);

    // Waits up to `timeoutMs` for a first byte (none when 0), then reads what is queued, up to
    // `count`. A failed read counts as an empty one.
    int read(std::uint8_t* buffer, int count, std::uint32_t timeoutMs);
    // Writes all `count` bytes unless the line fails; returns the bytes written.
    int write(const std::uint8_t* buffer, int count);
    // Blocks until a byte is queued or `timeoutMs` has passed; false when it passed.
    bool waitReadable(int timeoutMs);

    int queuedInputBytes();
    bool discardInput();
    bool discardOutput();
    bool drainOutput();
    bool setBreak(bool on);
    bool setModemLines(int lines, bool on);
    std::optional<int> modemLines();

private:
    SerialPort(int fd, const termios& saved) : fd_(fd), saved_(saved) {}

    int fd_;
    termios saved_;
};

}  // namespace bvx::serial

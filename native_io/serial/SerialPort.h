#pragma once
// One open tty: the POSIX layer under the serial library. Opening takes a port name, refuses
// anything that is not a tty under /dev, holds the port exclusively and puts it in raw mode.
// Reads never block inside the kernel (the descriptor stays non-blocking; waits are ours and can
// be cut short), so a port closed on another thread never leaves a read waiting for a line. The
// settings the port had before are put back when the object goes, that is when its last user lets
// go of it.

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

    // Gives up exclusive use and puts back the settings saved at opening (the destructor does too).
    void restore();

    // Ends every wait on the port, now and later: the port is being closed.
    void cancelWaits();
    bool cancelled() const;

    std::optional<termios> attributes() const;
    bool setAttributes(const termios& attributes);

    // Waits up to `timeoutMs` for a first byte (none when 0), then reads what is queued, up to
    // `count`, without blocking. A failed read counts as an empty one.
    int read(std::uint8_t* buffer, int count, std::uint32_t timeoutMs);
    // Writes all `count` bytes unless the line fails or the port is closed; returns the bytes
    // written.
    int write(const std::uint8_t* buffer, int count);
    // Blocks until a byte is queued or `timeoutMs` has passed; false when it passed or the waits
    // were cancelled.
    bool waitReadable(int timeoutMs);

    int queuedInputBytes();
    bool discardInput();
    bool discardOutput();
    bool drainOutput();
    bool setBreak(bool on);
    bool setModemLines(int lines, bool on);
    std::optional<int> modemLines();

private:
    SerialPort(int fd, const termios& saved, int wakeRead, int wakeWrite)
        : fd_(fd), saved_(saved), wakeRead_(wakeRead), wakeWrite_(wakeWrite) {}

    // Waits until the port is ready for `events` or the waits are cancelled, at most `timeoutMs`
    // (no limit when negative); true when the port is ready.
    bool pollPort(short events, int timeoutMs);

    int fd_;
    termios saved_;
    int wakeRead_;   // readable once the waits are cancelled
    int wakeWrite_;
};

}  // namespace bvx::serial

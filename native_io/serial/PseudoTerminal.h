#pragma once
// A pseudo-terminal pair for tests: the library opens the slave by its port name ("pts/N"), the
// test plays the device on the master side and looks at the slave's settings through a
// descriptor of its own.

#include <termios.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bvx::serial::testing {

class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& portName() const { return portName_; }  // "pts/N"
    std::string devicePath() const { return "/dev/" + portName_; }

    termios slaveSettings() const;
    void setSlaveSettings(const termios& settings);

    // The device side: bytes it sends to the port and bytes the port sent to it.
    void send(const std::vector<std::uint8_t>& bytes);
    void send(const std::string& text) { send(std::vector<std::uint8_t>(text.begin(), text.end())); }
    // Reads what arrives within `timeoutMs` of quiet, up to `limit` bytes.
    std::vector<std::uint8_t> received(int timeoutMs = 100, std::size_t limit = 1 << 20);
    // Bytes the port has not read yet.
    int queuedAtPort() const;

private:
    int master_ = -1;
    int slave_ = -1;
    std::string portName_;
};

}  // namespace bvx::serial::testing

#pragma once
// The test's side of pty_bridge.py: asks the device side of the pseudo-terminals behind the COM
// ports to send bytes, tells what the port sent, and what line settings its tty holds.

#include <winsock2.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bvx::serial::testing {

class PtyControl {
public:
    // Connects to the address in BVX_PTY_CONTROL; ends the program when there is none.
    PtyControl();
    ~PtyControl();

    void send(int port, const std::vector<std::uint8_t>& bytes);
    void send(int port, const std::string& text) { send(port, std::vector<std::uint8_t>(text.begin(), text.end())); }
    // What the port sent, up to a quiet spell of `quietMs`.
    std::vector<std::uint8_t> received(int port, int quietMs = 200);
    std::string receivedText(int port, int quietMs = 200);
    // "speed=115200 bits=8 parity=none stop=1 rtscts=0 ixon=0 ixoff=0"
    std::string lineSettings(int port);

private:
    std::string ask(const std::string& line);

    SOCKET socket_ = INVALID_SOCKET;
    std::string buffered_;
};

}  // namespace bvx::serial::testing

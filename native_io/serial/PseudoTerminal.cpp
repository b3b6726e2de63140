/*
 * Creates a kernel pseudo-terminal pair and plays the device on its master end. The constructor
 * opens both ends, and the slave descriptor it keeps serves the settings calls and the count of
 * unread input. send() writes to the master and then uses that count to wait for the bytes to
 * arrive at the slave, while received() collects the opposite direction from the master.
 */
#include "PseudoTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace bvx::serial::testing {

PseudoTerminal::PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        throw std::runtime_error("no pseudo-terminal");
    // ptsname() returns a static buffer that a later call may overwrite, hence the copy.
    std::string path = ::ptsname(master_);
    // "/dev/pts/3" becomes "pts/3".
    portName_ = path.substr(std::strlen("/dev/"));
    // Kept open so the pair lives on when the port is closed, and to read the slave's settings.
    slave_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) throw std::runtime_error("pseudo-terminal slave cannot be opened");
}

PseudoTerminal::~PseudoTerminal() {
    ::close(slave_);
    ::close(master_);
}

termios PseudoTerminal::slaveSettings() const {
    termios settings{};
    ::tcgetattr(slave_, &settings);
    return settings;
}

void PseudoTerminal::setSlaveSettings(const termios& settings) { ::tcsetattr(slave_, TCSANOW, &settings); }

void PseudoTerminal::send(const std::vector<std::uint8_t>& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // A write may take only part of the bytes, so the loop goes on from where the last one
        // ended.
        ssize_t put = ::write(master_, bytes.data() + sent, bytes.size() - sent);
        if (put <= 0) throw std::runtime_error("pseudo-terminal master refused a write");
        sent += static_cast<std::size_t>(put);
    }
    // The bytes reach the slave's queue through the kernel's buffer work: wait until they have.
    for (int i = 0; i < 200 && queuedAtPort() < static_cast<int>(bytes.size()); ++i) ::usleep(1000);
}

std::vector<std::uint8_t> PseudoTerminal::received(int timeoutMs, std::size_t limit) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[4096];
    while (bytes.size() < limit) {
        pollfd entry{master_, POLLIN, 0};
        // The time-out starts afresh for each chunk, so it measures silence and not the length of
        // the whole call.
        if (::poll(&entry, 1, timeoutMs) <= 0 || !(entry.revents & POLLIN)) break;
        ssize_t got = ::read(master_, chunk, sizeof chunk);
        if (got <= 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

int PseudoTerminal::queuedAtPort() const {
    int queued = 0;
    ::ioctl(slave_, FIONREAD, &queued);
    return queued;
}

}  // namespace bvx::serial::testing

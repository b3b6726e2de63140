#include "SerialPort.h"

#include "TtyDrivers.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>

namespace bvx::serial {
namespace {

constexpr char kDevFolder[] = "/dev/";

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool hasParentStep(const std::string& path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

// The path with every link resolved, or nothing when it does not exist.
std::optional<std::string> resolved(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return std::nullopt;
    std::string result(real);
    std::free(real);
    return result;
}

termios rawAttributes(termios attributes) {
    // Raw bytes both ways, reads that never wait inside the kernel (waits are ours), and the
    // modem lines ignored; the line settings (speed, size, parity, stop bits, flow) stay.
    attributes.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXANY);
    attributes.c_oflag &= ~OPOST;
    attributes.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    attributes.c_cflag |= CLOCAL | CREAD;
    attributes.c_cc[VMIN] = 0;
    attributes.c_cc[VTIME] = 0;
    return attributes;
}

// Holds a descriptor until released: open's early refusals close it.
class DescriptorGuard {
public:
    explicit DescriptorGuard(int fd) : fd_(fd) {}
    DescriptorGuard(const DescriptorGuard&) = delete;
    DescriptorGuard& operator=(const DescriptorGuard&) = delete;
    ~DescriptorGuard() {
        if (fd_ >= 0) ::close(fd_);
    }
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

}  // namespace

std::optional<std::string> devicePathForPortName(const std::string& name) {
    if (name.empty()) return std::nullopt;
    std::string path = startsWith(name, kDevFolder) ? name : kDevFolder + name;
    if (path.size() == sizeof kDevFolder - 1 || hasParentStep(path)) return std::nullopt;
    return path;
}

std::unique_ptr<SerialPort> SerialPort::open(const std::string& portName) {
    auto path = devicePathForPortName(portName);
    if (!path) return nullptr;
    // A link under /dev may point anywhere; what it reaches must be under /dev as well.
    auto real = resolved(*path);
    if (!real || !startsWith(*real, kDevFolder)) return nullptr;
    struct stat before {};
    if (::stat(real->c_str(), &before) != 0 || !S_ISCHR(before.st_mode)) return nullptr;
    // Without the kernel's list of tty drivers the check after opening decides alone.
    if (!isTtyDevice(before.st_rdev).value_or(true)) return nullptr;

    int fd = ::open(real->c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return nullptr;
    DescriptorGuard guard(fd);
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISCHR(opened.st_mode) || opened.st_rdev != before.st_rdev ||
        !::isatty(fd))
        return nullptr;
    // The lock keeps out every other opening, root's included; TIOCEXCL keeps out other
    // programs that do not lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return nullptr;
    ::ioctl(fd, TIOCEXCL);

    termios saved{};
    if (::tcgetattr(fd, &saved) != 0) return nullptr;
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;
    termios raw = rawAttributes(saved);
    if (::tcsetattr(fd, TCSANOW, &raw) != 0) {
        ::close(wake[0]);
        ::close(wake[1]);
        return nullptr;
    }
    return std::unique_ptr<SerialPort>(new SerialPort(guard.release(), saved, wake[0], wake[1]));
}

SerialPort::~SerialPort() {
    restore();
    ::close(fd_);
    ::close(wakeRead_);
    ::close(wakeWrite_);
}

void SerialPort::restore() {
    ::ioctl(fd_, TIOCNXCL);
    ::tcsetattr(fd_, TCSANOW, &saved_);
}

void SerialPort::cancelWaits() {
    const char wake = 1;
    // The pipe stays readable from now on: every later wait ends at once too.
    while (::write(wakeWrite_, &wake, 1) < 0 && errno == EINTR) {
    }
}

bool SerialPort::cancelled() const {
    pollfd entry{wakeRead_, POLLIN, 0};
    return ::poll(&entry, 1, 0) > 0;
}

bool SerialPort::pollPort(short events, int timeoutMs) {
    pollfd entries[2] = {{fd_, events, 0}, {wakeRead_, POLLIN, 0}};
    int ready = ::poll(entries, 2, timeoutMs);
    if (ready <= 0 || entries[1].revents) return false;
    if (!(entries[0].revents & events)) {
        // A hung-up or failed line stays "ready" without data: pace the polls instead of
        // spinning until the deadline.
        ::poll(nullptr, 0, 1);
        return false;
    }
    return true;
}

std::optional<termios> SerialPort::attributes() const {
    termios attributes{};
    if (::tcgetattr(fd_, &attributes) != 0) return std::nullopt;
    return attributes;
}

bool SerialPort::setAttributes(const termios& attributes) { return ::tcsetattr(fd_, TCSANOW, &attributes) == 0; }

bool SerialPort::waitReadable(int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (cancelled()) return false;
        if (queuedInputBytes() > 0) return true;
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollPort(POLLIN, static_cast<int>(std::min<long long>(left, INT_MAX)));
    }
}

int SerialPort::read(std::uint8_t* buffer, int count, std::uint32_t timeoutMs) {
    if (count <= 0) return 0;
    if (timeoutMs > 0) {
        // Waits longer than poll takes at once are made of several.
        std::uint32_t left = timeoutMs;
        while (left > 0 && !cancelled()) {
            int piece = static_cast<int>(std::min<std::uint32_t>(left, INT_MAX));
            if (waitReadable(piece)) break;
            left -= static_cast<std::uint32_t>(piece);
        }
    }
    ssize_t got;
    do {
        got = ::read(fd_, buffer, static_cast<std::size_t>(count));
    } while (got < 0 && errno == EINTR);
    return got > 0 ? static_cast<int>(got) : 0;
}

int SerialPort::write(const std::uint8_t* buffer, int count) {
    int written = 0;
    while (written < count) {
        ssize_t put = ::write(fd_, buffer + written, static_cast<std::size_t>(count - written));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The line holds the bytes back (a full queue, flow control): wait until it takes
            // more, or until the port is closed.
            if (cancelled()) break;
            pollPort(POLLOUT, -1);
            continue;
        }
        if (put <= 0) break;
        written += static_cast<int>(put);
    }
    return written;
}

int SerialPort::queuedInputBytes() {
    int queued = 0;
    return ::ioctl(fd_, FIONREAD, &queued) == 0 ? queued : 0;
}

bool SerialPort::discardInput() { return ::tcflush(fd_, TCIFLUSH) == 0; }

bool SerialPort::discardOutput() { return ::tcflush(fd_, TCOFLUSH) == 0; }

bool SerialPort::drainOutput() {
    int result;
    do {
        result = ::tcdrain(fd_);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool SerialPort::setBreak(bool on) { return ::ioctl(fd_, on ? TIOCSBRK : TIOCCBRK) == 0; }

bool SerialPort::setModemLines(int lines, bool on) { return ::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &lines) == 0; }

std::optional<int> SerialPort::modemLines() {
    int lines = 0;
    if (::ioctl(fd_, TIOCMGET, &lines) != 0) return std::nullopt;
    return lines;
}

}  // namespace bvx::serial

#include "PortSession.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace bvx::serial {
namespace {

// Large reads go in pieces, each followed by a pause that lets the line deliver more.
constexpr int kReadPiece = 1024;
constexpr auto kPiecePause = std::chrono::milliseconds(100);

void pause(int milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace

PortSession::PortSession(std::unique_ptr<SerialPort> port)
    : port_(std::move(port)), working_(settingsFromTermios(port_->settingsAtOpening())) {}

LineSettings PortSession::settings() const {
    std::lock_guard<std::mutex> hold(settingsLock_);
    return working_;
}

template <class Edit>
bool PortSession::change(Edit edit) {
    std::lock_guard<std::mutex> hold(settingsLock_);
    edit(working_);
    auto current = port_->attributes();
    if (!current) return false;
    auto wanted = withSettings(*current, working_);
    if (!wanted || !port_->setAttributes(*wanted)) return false;
    auto taken = port_->attributes();
    return taken && sameLineSettings(*taken, *wanted);
}

// A rate of 0 or below is kept like any rate without a line speed: the line is not told (speed 0
// would hang it up), the result says so, and the character time becomes 1 ms.
bool PortSession::setBaudRate(std::int32_t rate) {
    bool applied = change([rate](LineSettings& s) { s.baudRate = rate; });
    charTimeMs_ = characterTimeMs(rate);
    return applied;
}

bool PortSession::setDataBits(std::uint8_t bits) {
    return change([bits](LineSettings& s) { s.dataBits = bits; });
}

bool PortSession::setParity(std::uint8_t code) {
    return change([code](LineSettings& s) { setParityCode(s, code); });
}

bool PortSession::setStopBits(std::uint8_t code) {
    return change([code](LineSettings& s) { setStopBitsCode(s, code); });
}

bool PortSession::setFlowControl(std::uint8_t code) {
    return change([code](LineSettings& s) { setFlowControlCode(s, code); });
}

int PortSession::read(std::uint8_t* buffer, int count) {
    const std::uint32_t timeout = readTimeoutMs_;
    if (count <= kReadPiece) return port_->read(buffer, count, timeout);
    // Ends when the buffer is full or after two empty pieces in a row.
    int total = 0;
    int emptyInRow = 0;
    while (total < count && emptyInRow < 2 && !port_->cancelled()) {
        int got = port_->read(buffer + total, std::min(kReadPiece, count - total), timeout);
        total += got;
        emptyInRow = got > 0 ? 0 : emptyInRow + 1;
        std::this_thread::sleep_for(kPiecePause);
    }
    return total;
}

int PortSession::writeSlowly(const std::uint8_t* buffer, int count, int pauseMs) {
    int written = 0;
    for (int i = 0; i < count && !port_->cancelled(); ++i) {
        written += port_->write(buffer + i, 1);
        pause(pauseMs);
    }
    return written;
}

int PortSession::waitForInput(int timeoutMs) {
    if (timeoutMs <= 0) return 0;
    if (!port_->waitReadable(timeoutMs)) return 0;
    int queued = port_->queuedInputBytes();
    // The character-time pause follows every poll of the queue, the one that saw bytes too.
    pause(charTimeMs_);
    return queued;
}

}  // namespace bvx::serial

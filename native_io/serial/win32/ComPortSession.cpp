#include "ComPortSession.h"

#include <algorithm>
#include <chrono>

#include "DcbSettings.h"
#include "PieceReading.h"

namespace bvx::serial {

ComPortSession::ComPortSession(std::unique_ptr<ComPort> port)
    : port_(std::move(port)), working_(port_->settingsAtOpening()) {}

DCB ComPortSession::settings() const {
    std::lock_guard<std::mutex> hold(settingsLock_);
    return working_;
}

template <class Edit>
bool ComPortSession::change(Edit edit) {
    std::lock_guard<std::mutex> hold(settingsLock_);
    edit(working_);
    if (!port_->applySettings(working_)) return false;
    auto taken = port_->settings();
    return taken && sameLineSettings(*taken, working_);
}

bool ComPortSession::setBaudRate(std::int32_t rate) {
    if (rate <= 0) return false;
    bool applied = change([rate](DCB& s) { s.BaudRate = static_cast<DWORD>(rate); });
    charTimeMs_ = std::max(1, 10000 / rate);
    return applied;
}

bool ComPortSession::setDataBits(std::uint8_t bits) {
    return change([bits](DCB& s) { s.ByteSize = bits; });
}

bool ComPortSession::setParity(std::uint8_t code) {
    return change([code](DCB& s) { setParityCode(s, code); });
}

bool ComPortSession::setStopBits(std::uint8_t code) {
    return change([code](DCB& s) { setStopBitsCode(s, code); });
}

bool ComPortSession::setFlowControl(std::uint8_t code) {
    return change([code](DCB& s) { setFlowControlCode(s, code); });
}

int ComPortSession::read(std::uint8_t* buffer, int count) {
    const std::uint32_t timeout = readTimeoutMs_;
    const auto closing = [this] { return port_->cancelled(); };
    return readInPieces([&](std::uint8_t* at, int size) { return port_->read(at, size, timeout); }, buffer, count,
                        closing);
}

int ComPortSession::writeSlowly(const std::uint8_t* buffer, int count, int pauseMs) {
    return bvx::serial::writeSlowly([this](const std::uint8_t* at) { return port_->write(at, 1); }, buffer, count,
                                    pauseMs, [this] { return port_->cancelled(); });
}

int ComPortSession::waitForInput(int timeoutMs) {
    if (timeoutMs <= 0) return 0;
    // A monotonic deadline: neither a wrapping tick count nor a changed clock can end the wait
    // early or stretch it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int queued = port_->queuedInputBytes();
        // The character-time pause follows every poll of the queue, the one that saw bytes too,
        // and is never shorter than a millisecond, so that the wait does not spin. Closing the
        // port ends it.
        if (!port_->pause(std::max(1, charTimeMs_.load()))) return 0;
        if (queued > 0) return queued;
        if (std::chrono::steady_clock::now() >= deadline) return 0;
    }
}

}  // namespace bvx::serial

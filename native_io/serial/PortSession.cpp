#include "PortSession.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "PieceReading.h"

namespace bvx::serial {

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

// A rate of 0 or below is no rate: it is refused and changes nothing (speed 0 would hang the line
// up). A positive rate without a line speed is kept, but the result says that the line did not
// take it.
bool PortSession::setBaudRate(std::int32_t rate) {
    if (rate <= 0) return false;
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
    const auto closing = [this] { return port_->cancelled(); };
    return readInPieces([&](std::uint8_t* at, int size) { return port_->read(at, size, timeout); }, buffer, count,
                        closing);
}

int PortSession::writeSlowly(const std::uint8_t* buffer, int count, int pauseMs) {
    return bvx::serial::writeSlowly([this](const std::uint8_t* at) { return port_->write(at, 1); }, buffer, count,
                                    pauseMs, [this] { return port_->cancelled(); });
}

int PortSession::waitForInput(int timeoutMs) {
    if (timeoutMs <= 0) return 0;
    if (!port_->waitReadable(timeoutMs)) return 0;
    int queued = port_->queuedInputBytes();
    // The character-time pause follows every poll of the queue, the one that saw bytes too.
    pauseMs(charTimeMs_);
    return queued;
}

}  // namespace bvx::serial

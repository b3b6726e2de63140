#include "ComPort.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <set>

#include "ComPortName.h"

namespace bvx::serial {
namespace {

// The queues the port is asked to keep, each way.
constexpr DWORD kQueueSize = 1024;

// The ports open in this process. Not every driver refuses a second opening of an exclusive port
// (wine's does not), so the library keeps its own ports from being opened twice.
std::mutex heldLock;
std::set<std::string>& heldPaths() {
    static auto* paths = new std::set<std::string>;  // never destroyed: calls may come during exit
    return *paths;
}

bool hold(const std::string& path) {
    std::lock_guard<std::mutex> guard(heldLock);
    return heldPaths().insert(path).second;
}

void letGo(const std::string& path) {
    std::lock_guard<std::mutex> guard(heldLock);
    heldPaths().erase(path);
}

}  // namespace

std::unique_ptr<ComPort> ComPort::open(const std::string& portName) {
    auto path = comDevicePath(portName);
    if (!path || !hold(*path)) return nullptr;
    // No sharing: the port is this opening's alone. No flags: all I/O on it is synchronous.
    HANDLE handle = CreateFileA(path->c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    DCB saved{};
    saved.DCBlength = sizeof saved;
    HANDLE closing = nullptr;
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_CHAR || !GetCommState(handle, &saved) ||
        !(closing = CreateEventA(nullptr, TRUE, FALSE, nullptr))) {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
        letGo(*path);
        return nullptr;
    }
    SetupComm(handle, kQueueSize, kQueueSize);
    // Every system read takes only what is queued: the library waits for the first byte itself,
    // as not every driver ends a read at the first byte when asked to. The write time-outs stay
    // as the port had them.
    COMMTIMEOUTS timeouts{};
    GetCommTimeouts(handle, &timeouts);
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = 0;
    SetCommTimeouts(handle, &timeouts);
    return std::unique_ptr<ComPort>(new ComPort(handle, closing, *path, saved));
}

ComPort::~ComPort() {
    CloseHandle(handle_);
    CloseHandle(closing_);
    letGo(path_);
}

void ComPort::restore() {
    DCB saved = saved_;
    SetCommState(handle_, &saved);
}

void ComPort::cancelWaits() { SetEvent(closing_); }

bool ComPort::cancelled() const { return WaitForSingleObject(closing_, 0) == WAIT_OBJECT_0; }

bool ComPort::pause(int milliseconds) {
    return WaitForSingleObject(closing_, static_cast<DWORD>(std::max(0, milliseconds))) == WAIT_TIMEOUT;
}

std::optional<DCB> ComPort::settings() const {
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(handle_, &dcb)) return std::nullopt;
    return dcb;
}

bool ComPort::applySettings(DCB settings) {
    settings.DCBlength = sizeof settings;
    return SetCommState(handle_, &settings) != 0;
}

int ComPort::read(std::uint8_t* buffer, int count, std::uint32_t timeoutMs) {
    if (count <= 0) return 0;
    // A monotonic deadline; the queue is polled every millisecond until a byte is there.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (queuedInputBytes() == 0 && std::chrono::steady_clock::now() < deadline)
        if (!pause(1)) return 0;
    if (cancelled()) return 0;
    DWORD got = 0;
    if (!ReadFile(handle_, buffer, static_cast<DWORD>(count), &got, nullptr)) return 0;
    return std::min(static_cast<int>(got), count);
}

int ComPort::write(const std::uint8_t* buffer, int count) {
    if (count <= 0) return 0;
    DWORD written = 0;
    if (!WriteFile(handle_, buffer, static_cast<DWORD>(count), &written, nullptr) && written == 0) return 0;
    return static_cast<int>(written);
}

int ComPort::queuedInputBytes() {
    DWORD errors = 0;
    COMSTAT status{};
    if (!ClearCommError(handle_, &errors, &status)) return 0;
    return static_cast<int>(status.cbInQue);
}

bool ComPort::discardInput() { return PurgeComm(handle_, PURGE_RXCLEAR) != 0; }

bool ComPort::discardOutput() { return PurgeComm(handle_, PURGE_TXCLEAR) != 0; }

bool ComPort::drainOutput() { return FlushFileBuffers(handle_) != 0; }

bool ComPort::setBreak(bool on) { return (on ? SetCommBreak(handle_) : ClearCommBreak(handle_)) != 0; }

bool ComPort::setModemLines(int lines, bool on) {
    bool done = true;
    if (lines & kDtrLine) done = EscapeCommFunction(handle_, on ? SETDTR : CLRDTR) != 0 && done;
    if (lines & kRtsLine) done = EscapeCommFunction(handle_, on ? SETRTS : CLRRTS) != 0 && done;
    return done;
}

std::optional<int> ComPort::modemLines() {
    DWORD status = 0;
    if (!GetCommModemStatus(handle_, &status)) return std::nullopt;
    return static_cast<int>(status);
}

}  // namespace bvx::serial

/*
 * Speaks a line-based text protocol over one TCP connection to the process that holds the device
 * side of the pseudo-terminals. The constructor connects; after that each request is one line sent
 * through ask, which blocks until one reply line has come. Port bytes travel as hex digits in both
 * directions. The socket and the unread reply text are used without a lock, so only one thread at
 * a time may use an object.
 */
#include "PtyControl.h"

#include <ws2tcpip.h>

#include <cstdio>
#include <cstdlib>

namespace bvx::serial::testing {
namespace {

std::string hex(const std::vector<std::uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

}  // namespace

PtyControl::PtyControl() {
    const char* address = std::getenv("BVX_PTY_CONTROL");
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    std::string where = address ? address : "";
    auto colon = where.find(':');
    addrinfo* found = nullptr;
    if (colon == std::string::npos ||
        getaddrinfo(where.substr(0, colon).c_str(), where.substr(colon + 1).c_str(), nullptr, &found) != 0) {
        std::fprintf(stderr, "no pseudo-terminal control in BVX_PTY_CONTROL: run under pty_bridge.py\n");
        std::exit(2);
    }
    socket_ = ::socket(found->ai_family, SOCK_STREAM, IPPROTO_TCP);
    if (::connect(socket_, found->ai_addr, static_cast<int>(found->ai_addrlen)) != 0) {
        std::fprintf(stderr, "cannot reach the pseudo-terminal control at %s\n", address);
        std::exit(2);
    }
    freeaddrinfo(found);
}

PtyControl::~PtyControl() {
    closesocket(socket_);
    WSACleanup();
}

// Replies carry no tag and are matched to requests by order alone. What arrives after the newline
// stays in buffered_ for the next call, and a closed or failed connection gives "<no reply>".
std::string PtyControl::ask(const std::string& line) {
    std::string out = line + "\n";
    ::send(socket_, out.data(), static_cast<int>(out.size()), 0);
    for (;;) {
        auto end = buffered_.find('\n');
        if (end != std::string::npos) {
            std::string reply = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return reply;
        }
        char chunk[4096];
        int got = ::recv(socket_, chunk, sizeof chunk, 0);
        if (got <= 0) return "<no reply>";
        buffered_.append(chunk, static_cast<std::size_t>(got));
    }
}

void PtyControl::send(int port, const std::vector<std::uint8_t>& bytes) {
    // The reply is dropped, but it has to be read, or the next request would take it for its own.
    ask("send " + std::to_string(port) + " " + hex(bytes));
}

std::vector<std::uint8_t> PtyControl::received(int port, int quietMs) {
    std::string text = ask("recv " + std::to_string(port) + " " + std::to_string(quietMs));
    std::vector<std::uint8_t> bytes;
    // Two digits make one byte, so "4f4b" gives 0x4f and 0x4b; an empty reply gives no bytes.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::string PtyControl::receivedText(int port, int quietMs) {
    auto bytes = received(port, quietMs);
    return std::string(bytes.begin(), bytes.end());
}

std::string PtyControl::lineSettings(int port) { return ask("termios " + std::to_string(port)); }

}  // namespace bvx::serial::testing

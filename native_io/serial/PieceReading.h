#pragma once
// The serial library's rules for reading and writing, over any port's single reads and writes.

#include <algorithm>
#include <chrono>
#include <thread>

namespace bvx::serial {

// Large reads go in pieces, each followed by a pause that lets the line deliver more.
constexpr int kReadPiece = 1024;
constexpr auto kPiecePause = std::chrono::milliseconds(100);

inline void pauseMs(int milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// For ports that cannot be closed under a running read or write.
struct NeverStopped {
    bool operator()() const { return false; }
};

// Up to `count` bytes into `buffer` through `readPiece(at, size)`, which returns the bytes it
// read. One read when the count fits one piece; otherwise piece by piece until the buffer is full,
// two pieces in a row bring nothing, or `stopped()` says the port is closing.
template <class ReadPiece, class Stopped = NeverStopped>
int readInPieces(ReadPiece&& readPiece, std::uint8_t* buffer, int count, Stopped&& stopped = {}) {
    if (count <= kReadPiece) return readPiece(buffer, count);
    int total = 0;
    int emptyInRow = 0;
    while (total < count && emptyInRow < 2 && !stopped()) {
        int got = readPiece(buffer + total, std::min(kReadPiece, count - total));
        total += got;
        emptyInRow = got > 0 ? 0 : emptyInRow + 1;
        std::this_thread::sleep_for(kPiecePause);
    }
    return total;
}

// Each byte through `writeOne(at)`, which returns the bytes it wrote, with a pause after each,
// until `stopped()` says the port is closing.
template <class WriteOne, class Stopped = NeverStopped>
int writeSlowly(WriteOne&& writeOne, const std::uint8_t* buffer, int count, int pause, Stopped&& stopped = {}) {
    int written = 0;
    for (int i = 0; i < count && !stopped(); ++i) {
        written += writeOne(buffer + i);
        pauseMs(pause);
    }
    return written;
}

}  // namespace bvx::serial

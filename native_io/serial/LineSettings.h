#pragma once
// The line settings of one open port as the Java serial layer sees them: the Windows-style
// record that the setters change and the getters report, its codes, and its translation to and
// from termios.

#include <termios.h>

#include <cstdint>
#include <optional>

namespace bvx::serial {

enum class Parity : std::uint8_t { None, Odd, Even, Mark, Space };

struct LineSettings {
    std::int32_t baudRate = 0;
    std::uint8_t dataBits = 8;
    Parity parity = Parity::None;
    bool twoStopBits = false;
    bool ctsOutputFlow = false;  // output waits for CTS
    bool rtsHandshake = false;   // RTS follows the input queue
    bool xonXoffOutput = false;
    bool xonXoffInput = false;
};

// Codes that cross the Java boundary.
void setParityCode(LineSettings& settings, std::uint8_t code);
std::uint8_t parityCode(const LineSettings& settings);
void setStopBitsCode(LineSettings& settings, std::uint8_t code);
std::uint8_t stopBitsCode(const LineSettings& settings);
void setFlowControlCode(LineSettings& settings, std::uint8_t code);
std::uint8_t flowControlCode(const LineSettings& settings);

// The milliseconds that one character takes on the line at `baudRate`, at least 1 (also for a
// rate of 0 or below, which has no character time).
int characterTimeMs(std::int32_t baudRate);

LineSettings settingsFromTermios(const termios& attributes);

// The termios line flags and speed for `settings` on top of `attributes`, or nothing when the
// line cannot take them (a rate without a termios speed, a character size outside 5 to 8).
std::optional<termios> withSettings(termios attributes, const LineSettings& settings);

// Whether two termios records agree on everything that withSettings sets. A tty takes what it
// can of a change and drops the rest silently (a pseudo-terminal stays 8 bits without parity),
// so only reading the record back tells whether the line took it.
bool sameLineSettings(const termios& a, const termios& b);

}  // namespace bvx::serial

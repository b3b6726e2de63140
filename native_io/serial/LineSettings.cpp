/*
 * Translates between LineSettings, the small codes used by Java, and termios. settingsFromTermios
 * reads a record and withSettings writes settings over one, both using a single speed table.
 * withSettings only builds a copy and touches no port, so the caller has to apply the result and
 * can then compare what the tty reports with sameLineSettings.
 */
#include "LineSettings.h"

#include <algorithm>
#include <iterator>

namespace bvx::serial {
namespace {

struct Speed {
    speed_t code;
    std::int32_t rate;
};

// Searched in both directions, so each rate and each code stands here once. The B constants are
// codes that need not equal the rate, which is why each pair is spelled out.
constexpr Speed kSpeeds[] = {
    {B0, 0},          {B50, 50},          {B75, 75},           {B110, 110},
    {B134, 134},      {B150, 150},        {B200, 200},         {B300, 300},
    {B600, 600},      {B1200, 1200},      {B1800, 1800},       {B2400, 2400},
    {B4800, 4800},    {B9600, 9600},      {B19200, 19200},     {B38400, 38400},
    {B57600, 57600},  {B115200, 115200},  {B230400, 230400},   {B460800, 460800},
    {B500000, 500000}, {B576000, 576000}, {B921600, 921600},   {B1000000, 1000000},
    {B1152000, 1152000}, {B1500000, 1500000}, {B2000000, 2000000}, {B2500000, 2500000},
    {B3000000, 3000000}, {B3500000, 3500000}, {B4000000, 4000000},
};

std::optional<speed_t> speedFor(std::int32_t rate) {
    auto found = std::find_if(std::begin(kSpeeds), std::end(kSpeeds),
                              [rate](const Speed& s) { return s.rate == rate; });
    if (found == std::end(kSpeeds)) return std::nullopt;
    return found->code;
}

// A code outside the table reads as 0, the same as B0, and withSettings refuses a rate of 0.
std::int32_t rateOf(speed_t code) {
    auto found = std::find_if(std::begin(kSpeeds), std::end(kSpeeds),
                              [code](const Speed& s) { return s.code == code; });
    return found == std::end(kSpeeds) ? 0 : found->rate;
}

std::optional<tcflag_t> sizeFlagFor(std::uint8_t dataBits) {
    switch (dataBits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    case 8: return CS8;
    default: return std::nullopt;
    }
}

std::uint8_t dataBitsOf(tcflag_t cflag) {
    switch (cflag & CSIZE) {
    case CS5: return 5;
    case CS6: return 6;
    case CS7: return 7;
    default: return 8;
    }
}

void setFlag(tcflag_t& flags, tcflag_t flag, bool on) {
    if (on)
        flags |= flag;
    else
        flags &= ~flag;
}

}  // namespace

void setParityCode(LineSettings& settings, std::uint8_t code) {
    switch (code) {
    case 0: settings.parity = Parity::None; break;
    case 1: settings.parity = Parity::Odd; break;
    case 2: settings.parity = Parity::Even; break;
    default: break;  // unknown codes keep the parity
    }
}

std::uint8_t parityCode(const LineSettings& settings) {
    switch (settings.parity) {
    case Parity::Odd: return 1;
    case Parity::Even: return 2;
    default: return 0;  // none, and mark and space, which have no code
    }
}

// Every code but 1 means two stop bits, 0 included, and stopBitsCode then reports 2.
void setStopBitsCode(LineSettings& settings, std::uint8_t code) { settings.twoStopBits = code != 1; }

std::uint8_t stopBitsCode(const LineSettings& settings) { return settings.twoStopBits ? 2 : 1; }

void setFlowControlCode(LineSettings& settings, std::uint8_t code) {
    // DSR output flow and DTR control, which the code first switches off, have no termios
    // counterpart: the line never has them.
    if (code > 3) return;
    // Code 2 is RTS/CTS, 1 is XON/XOFF and 3 is both, each switched for both directions together;
    // 0 clears all four.
    bool hardware = code == 2 || code == 3;
    bool software = code == 1 || code == 3;
    settings.ctsOutputFlow = hardware;
    settings.rtsHandshake = hardware;
    settings.xonXoffOutput = software;
    settings.xonXoffInput = software;
}

// Reads the output flags alone: a record with only xonXoffInput set, as termios can hold, gives 0.
std::uint8_t flowControlCode(const LineSettings& settings) {
    return static_cast<std::uint8_t>((settings.ctsOutputFlow ? 2 : 0) + (settings.xonXoffOutput ? 1 : 0));
}

// Counts ten bits a character, whatever the settings: 10000 / 300 gives 33 ms, 10000 / 1200 gives
// 8, and 115200 would give 0 but is raised to 1.
int characterTimeMs(std::int32_t baudRate) { return baudRate <= 0 ? 1 : std::max(1, 10000 / baudRate); }

LineSettings settingsFromTermios(const termios& attributes) {
    LineSettings settings;
    settings.baudRate = rateOf(cfgetospeed(&attributes));
    tcflag_t c = attributes.c_cflag;
    settings.dataBits = dataBitsOf(c);
    // CMSPAR counts only together with PARENB; it turns odd into mark and even into space.
    if (!(c & PARENB))
        settings.parity = Parity::None;
    else if (c & CMSPAR)
        settings.parity = (c & PARODD) ? Parity::Mark : Parity::Space;
    else
        settings.parity = (c & PARODD) ? Parity::Odd : Parity::Even;
    settings.twoStopBits = (c & CSTOPB) != 0;
    settings.ctsOutputFlow = settings.rtsHandshake = (c & CRTSCTS) != 0;
    settings.xonXoffOutput = (attributes.c_iflag & IXON) != 0;
    settings.xonXoffInput = (attributes.c_iflag & IXOFF) != 0;
    return settings;
}

std::optional<termios> withSettings(termios attributes, const LineSettings& settings) {
    auto speed = speedFor(settings.baudRate);
    auto size = sizeFlagFor(settings.dataBits);
    // Speed 0 means "hang up" to a tty, never a rate to run the line at.
    if (!speed || *speed == B0 || !size) return std::nullopt;
    if (cfsetispeed(&attributes, *speed) != 0 || cfsetospeed(&attributes, *speed) != 0) return std::nullopt;

    tcflag_t& c = attributes.c_cflag;
    // The size bits form one field, not separate flags, so the old ones are cleared first; on
    // Linux, CS7 merged into CS8 without that would stay CS8.
    c = (c & ~CSIZE) | *size;
    bool parity = settings.parity != Parity::None;
    bool sticky = settings.parity == Parity::Mark || settings.parity == Parity::Space;
    bool odd = settings.parity == Parity::Odd || settings.parity == Parity::Mark;
    // Each flag is cleared as well as set, so going from mark to even removes the CMSPAR and
    // PARODD that the old attributes carried.
    setFlag(c, PARENB, parity);
    setFlag(c, CMSPAR, sticky);
    setFlag(c, PARODD, odd);
    setFlag(c, CSTOPB, settings.twoStopBits);
    // termios has one switch for both directions of the RTS/CTS handshake.
    setFlag(c, CRTSCTS, settings.ctsOutputFlow || settings.rtsHandshake);
    setFlag(attributes.c_iflag, IXON, settings.xonXoffOutput);
    setFlag(attributes.c_iflag, IXOFF, settings.xonXoffInput);
    return attributes;
}

bool sameLineSettings(const termios& a, const termios& b) {
    // These masks list the flags that withSettings writes. A flag added there has to be added here
    // too, or a tty that dropped it would still compare as equal.
    const tcflag_t lineFlags = CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS;
    const tcflag_t flowFlags = IXON | IXOFF;
    return (a.c_cflag & lineFlags) == (b.c_cflag & lineFlags) && (a.c_iflag & flowFlags) == (b.c_iflag & flowFlags) &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

}  // namespace bvx::serial

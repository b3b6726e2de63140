/*
 * Translates between the numeric codes of the Java layer and the fields of a Windows DCB, and
 * compares two such records. The setters change only the record in memory, so a caller still has
 * to hand it to the port. The getters fold several field values into one code, so a code can say
 * less than the record does.
 */
#include "DcbSettings.h"

namespace bvx::serial {

void setParityCode(DCB& settings, std::uint8_t code) {
    switch (code) {
    case 0: settings.Parity = NOPARITY; break;
    case 1: settings.Parity = ODDPARITY; break;
    case 2: settings.Parity = EVENPARITY; break;
    default: break;
    }
}

std::uint8_t parityCode(const DCB& settings) {
    switch (settings.Parity) {
    case ODDPARITY: return 1;
    case EVENPARITY: return 2;
    default: return 0;
    }
}

void setStopBitsCode(DCB& settings, std::uint8_t code) { settings.StopBits = code == 1 ? ONESTOPBIT : TWOSTOPBITS; }

std::uint8_t stopBitsCode(const DCB& settings) { return settings.StopBits == ONESTOPBIT ? 1 : 2; }

void setFlowControlCode(DCB& settings, std::uint8_t code) {
    settings.fOutxDsrFlow = FALSE;
    settings.fDtrControl = DTR_CONTROL_DISABLE;
    if (code > 3) return;
    bool hardware = code == 2 || code == 3;
    bool software = code == 1 || code == 3;
    settings.fOutxCtsFlow = hardware;
    settings.fRtsControl = hardware ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_DISABLE;
    settings.fOutX = software;
    settings.fInX = software;
}

std::uint8_t flowControlCode(const DCB& settings) {
    // CTS flow with XON/XOFF output gives 2 + 1 = 3, the code that setFlowControlCode splits
    // again.
    return static_cast<std::uint8_t>((settings.fOutxCtsFlow ? 2 : 0) + (settings.fOutX ? 1 : 0));
}

// The raw parity is compared besides its code because mark and space read as code 0, just like
// none.
bool sameLineSettings(const DCB& taken, const DCB& wanted) {
    return taken.BaudRate == wanted.BaudRate && taken.ByteSize == wanted.ByteSize &&
           parityCode(taken) == parityCode(wanted) && taken.Parity == wanted.Parity &&
           stopBitsCode(taken) == stopBitsCode(wanted) && !taken.fOutxCtsFlow == !wanted.fOutxCtsFlow &&
           !taken.fOutX == !wanted.fOutX && !taken.fInX == !wanted.fInX;
}

}  // namespace bvx::serial

#pragma once
// The line-setting codes of the Java serial layer on a Windows line-settings record (DCB).

#include <windows.h>

#include <cstdint>

namespace bvx::serial {

// 0 none, 1 odd, 2 even; any other code keeps the parity. The parity-checking switch stays.
void setParityCode(DCB& settings, std::uint8_t code);
// 1 odd, 2 even, 0 for none and for mark and space, which have no code.
std::uint8_t parityCode(const DCB& settings);
// 1 one stop bit, any other code two.
void setStopBitsCode(DCB& settings, std::uint8_t code);
// 1 for one stop bit, 2 for anything else (one and a half too).
std::uint8_t stopBitsCode(const DCB& settings);
// DSR output flow and DTR control go off whatever the code; then 0 none, 1 XON/XOFF, 2 RTS/CTS,
// 3 both; any other code keeps the rest.
void setFlowControlCode(DCB& settings, std::uint8_t code);
// 2 for CTS output flow plus 1 for XON/XOFF output.
std::uint8_t flowControlCode(const DCB& settings);

// Whether the line holds what `wanted` sets of these codes, the rate and the data bits: a device
// may take what it can of a record and drop the rest without failing.
bool sameLineSettings(const DCB& taken, const DCB& wanted);

}  // namespace bvx::serial

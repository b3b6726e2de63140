#pragma once
// Which names the Windows serial library opens: COM ports only, never another device or a file.

#include <optional>
#include <string>

namespace bvx::serial {

// The device path "\\.\COMn" for a port name "COMn" (n from 1 to 255 without leading zeros, the
// letters in either case), or nothing for any other name. Only the text is checked.
std::optional<std::string> comDevicePath(const std::string& name);

}  // namespace bvx::serial

// The open ports of the Windows serial library, and the ports present.

#include <cstdio>

#include "SerialPlatform.h"

namespace bvx::serial {
namespace {

// The ports whose configuration is asked for: COM0 to COM15.
constexpr int kPortsAsked = 16;

}  // namespace

bvx::nativeio::HandleTable<Session>& openSessions() {
    static auto* sessions = new bvx::nativeio::HandleTable<Session>;  // never destroyed: calls may come during exit
    return *sessions;
}

std::vector<std::string> presentSerialPorts() {
    std::vector<std::string> names;
    for (int n = 0; n < kPortsAsked; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "COM%d", n);
        COMMCONFIG config{};
        DWORD size = sizeof config;
        config.dwSize = size;
        if (GetDefaultCommConfigA(name, &config, &size)) names.emplace_back(name);
    }
    return names;
}

}  // namespace bvx::serial

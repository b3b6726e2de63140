// The system's device I/O: the Windows file and device I/O control functions.

#include <windows.h>

#include "DeviceIo.h"

namespace bvx::usb {
namespace {

class SystemDeviceIo : public DeviceIo {
public:
    Handle open(const std::string& path) override {
        HANDLE handle =
            CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
    }

    bool control(Handle handle, std::uint32_t code, const void* in, std::size_t inSize, void* out,
                 std::size_t outSize, std::size_t& returned) override {
        DWORD bytes = 0;
        BOOL done = DeviceIoControl(handle, code, const_cast<void*>(in), static_cast<DWORD>(inSize), out,
                                    static_cast<DWORD>(outSize), &bytes, nullptr);
        returned = bytes;
        return done != 0;
    }

    void cancel(Handle handle) override { CancelIoEx(handle, nullptr); }

    void close(Handle handle) override { CloseHandle(handle); }
};

}  // namespace

DeviceIo& deviceIo() {
    static auto* io = new SystemDeviceIo;  // never destroyed: calls may come during exit
    return *io;
}

}  // namespace bvx::usb

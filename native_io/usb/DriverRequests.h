#pragma once
// The requests the library makes of its USB driver, with the buffers they carry, and the driver
// device that takes them. The Java layer's behaviour is built on these requests alone, so the
// same library logic runs over any driver that answers them.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace bvx::usb {

// Request codes (device type 0x22, any access).
enum DriverRequest : std::uint32_t {
    kPipeInformation = 0x222000,          // out: the pipe-information record
    kDeviceDescriptorRequest = 0x222004,  // out: 18 bytes
    kConfigurationDescriptorRequest = 0x222008,  // out: 9 bytes
    kResetPipe = 0x222035,                // in: the pipe number
    kAbortPipe = 0x22203D,                // in: the pipe number
    kStringDescriptorRequest = 0x222044,  // in: the string request; out: the reply
    kBulkRead = 0x22204E,                 // in: the pipe number; out: the bytes read
    kBulkWrite = 0x222051,                // in: the pipe number; out: the bytes to send
};

// A pipe number travels as 4 bytes, little-endian.
constexpr std::size_t kPipeNumberSize = 4;
// The string request: index, padding, then the 16-bit language, little-endian.
constexpr std::size_t kStringRequestSize = 4;
constexpr std::uint16_t kStringLanguage = 27;
constexpr std::size_t kStringReplySize = 400;

// The pipe-information record: a header on the interface, then one entry per pipe.
namespace pipe_record {
constexpr std::size_t kSize = 1024;
constexpr std::size_t kLength = 0;  // 16 bits: the bytes of header and entries
constexpr std::size_t kInterfaceNumber = 2;
constexpr std::size_t kAlternateSetting = 3;
constexpr std::size_t kInterfaceClass = 4;
constexpr std::size_t kInterfaceSubClass = 5;
constexpr std::size_t kInterfaceProtocol = 6;
constexpr std::size_t kInterfaceString = 7;
constexpr std::size_t kPipeCount = 12;  // 32 bits
constexpr std::size_t kFirstEntry = 16;
constexpr std::size_t kEntrySize = 20;
constexpr int kMostEntries = 50;  // the entries that lie wholly inside the record
// Within an entry.
constexpr std::size_t kMaxPacketSize = 0;  // 16 bits
constexpr std::size_t kEndpointAddress = 2;
constexpr std::size_t kInterval = 3;
constexpr std::size_t kTransferType = 4;  // 32 bits: 0 control, 1 isochronous, 2 bulk, 3 interrupt
constexpr std::size_t kPipeFlags = 16;    // 32 bits
}  // namespace pipe_record

// One opened device of the driver.
class DriverDevice {
public:
    virtual ~DriverDevice() = default;

    // Issues one request and blocks until the driver has completed it. False when it failed.
    // `returned` gets the bytes that the driver put in `out`, or for a bulk write the bytes sent;
    // the driver never writes more than `outSize` bytes.
    virtual bool request(std::uint32_t code, const void* in, std::size_t inSize, void* out, std::size_t outSize,
                         std::size_t& returned) = 0;

    // The system's handle of the opened device (a file descriptor).
    virtual int systemHandle() const = 0;

    // Ends the requests still pending and refuses any later one; the device closes when the last
    // of its users lets it go.
    virtual void shutDown() = 0;
};

// Opens the driver device of that number among the devices of that vendor; null when there is
// none or it cannot be opened.
std::unique_ptr<DriverDevice> openDriverDevice(std::uint16_t vendor, int deviceNumber);

}  // namespace bvx::usb

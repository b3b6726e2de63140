// Listing USB devices from a sysfs folder, on a fake tree.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "SysfsUsbDevices.h"

namespace bvx::usb {
namespace {

namespace fs = std::filesystem;

class FakeSysfs : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so afterwards the pattern holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "usb-devices-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    // A null text leaves that attribute file out altogether.
    void add(const std::string& name, const char* bus, const char* address, const char* vendor, const char* product) {
        fs::create_directory(root / name);
        auto write = [&](const char* file, const char* text) {
            if (text) std::ofstream(root / name / file) << text << '\n';
        };
        write("busnum", bus);
        write("devnum", address);
        write("idVendor", vendor);
        write("idProduct", product);
    }

    std::vector<std::tuple<int, int, int, int>> list() {
        std::vector<std::tuple<int, int, int, int>> found;
        for (const BusDevice& d : listSysfsUsbDevices(root.string()))
            found.emplace_back(d.bus, d.address, d.vendor, d.product);
        // Directory iteration has no fixed order, so the tuples are sorted before they are
        // compared.
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path root;
};

TEST_F(FakeSysfs, ListsDevicesButNotTheirInterfaces) {
    // Vendor and product are parsed in base 16 without a prefix, bus and address in base 10.
    add("usb1", "1", "1", "1d6b", "0002");
    add("1-1", "1", "5", "2f1a", "8001");
    // Its files are all valid, so only the colon in the name keeps 1-1 from being listed twice.
    add("1-1:1.0", "1", "5", "2f1a", "8001");  // an interface folder, were it to carry these files
    add("2-1.4", "2", "12", "ABCD", "ffff");
    EXPECT_EQ(list(), (std::vector<std::tuple<int, int, int, int>>{
                          {1, 1, 0x1d6b, 0x0002}, {1, 5, 0x2f1a, 0x8001}, {2, 12, 0xabcd, 0xffff}}));
}

TEST_F(FakeSysfs, DevicesThatDoNotReadWellAreLeftOut) {
    // No devnum file exists, so opening it fails.
    add("1-1", "1", nullptr, "2f1a", "8001");
    // No hexadecimal digit at the start: the conversion throws.
    add("1-2", "1", "3", "zz1a", "8001");
    // Parses as 0x12345, which is above 0xFFFF.
    add("1-3", "1", "4", "12345", "8001");
    // Parses as a number, but a negative one.
    add("1-4", "-1", "4", "2f1a", "8001");
    // The conversion stops at the x, before the end of the text.
    add("1-5", "1", "4x", "2f1a", "8001");
    // The one good entry shows that bad neighbours do not end the walk.
    add("1-6", "1", "6", "2f1a", "8001");
    EXPECT_EQ(list(), (std::vector<std::tuple<int, int, int, int>>{{1, 6, 0x2f1a, 0x8001}}));
}

TEST_F(FakeSysfs, AMissingFolderListsNothing) {
    EXPECT_TRUE(listSysfsUsbDevices((root / "absent").string()).empty());
}

}  // namespace
}  // namespace bvx::usb

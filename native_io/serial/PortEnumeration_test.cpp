// Listing the serial ports from a tty class folder, on a fake tree.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "PortEnumeration.h"

namespace bvx::serial {
namespace {

namespace fs = std::filesystem;

class FakeTtyClass : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tty-class-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directory(root / "devices");
    }
    void TearDown() override { fs::remove_all(root); }

    // A tty entry; `uartType` < 0 gives no type file, as USB and ACM ports have.
    void addTty(const std::string& name, bool withDevice, int uartType = -1) {
        fs::create_directory(root / "class" / name);
        if (withDevice) {
            fs::create_directory(root / "devices" / name);
            fs::create_directory_symlink(root / "devices" / name, root / "class" / name / "device");
        }
        if (uartType >= 0) std::ofstream(root / "class" / name / "type") << uartType << '\n';
    }

    std::vector<std::string> list() { return listSerialPorts((root / "class").string()); }

    fs::path root;
};

TEST_F(FakeTtyClass, ListsHardwarePortsInNaturalOrder) {
    fs::create_directory(root / "class");
    addTty("console", false);
    addTty("tty0", false);
    addTty("ptmx", false);
    addTty("ttyS0", true, 0);  // a UART slot where no UART answers
    addTty("ttyS10", true, 4);
    addTty("ttyS3", true, 4);
    addTty("ttyUSB0", true);
    addTty("ttyACM1", true);
    EXPECT_EQ(list(), (std::vector<std::string>{"ttyACM1", "ttyS3", "ttyS10", "ttyUSB0"}));
}

TEST_F(FakeTtyClass, NoPortsGiveAnEmptyList) {
    EXPECT_TRUE(list().empty()) << "missing folder";
    fs::create_directory(root / "class");
    addTty("tty1", false);
    addTty("ttyS1", true, 0);
    EXPECT_TRUE(list().empty());
}

}  // namespace
}  // namespace bvx::serial

// The program over the window tests' spectrometer instead of the driver: where no Java runtime
// exists (the Windows program under wine), the real-input test works the program's windows over
// it.
//
// SORVANTA_TEST_HOLD_FILE names a file that makes the spectrometer stop answering while it exists,
// as a device may: a read then waits until the file is gone, and says so by the file NAME.held,
// which it makes as it begins to wait.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "ProgramMain.h"
#include "TestLight.h"

namespace {

class HeldByFile : public sorvanta::testing::TestLight {
public:
    explicit HeldByFile(std::filesystem::path file) : holdFile(std::move(file)) {}

    std::vector<double> Spectrum() override {
        std::error_code error;
        if (std::filesystem::exists(holdFile, error)) {
            std::ofstream(holdFile.string() + ".held").close();
            while (std::filesystem::exists(holdFile, error)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return TestLight::Spectrum();
    }

private:
    const std::filesystem::path holdFile;
};

}  // namespace

int main(int argc, char** argv) {
    return sorvanta::RunProgram(argc, argv, []() -> std::unique_ptr<sorvanta::SpectrometerSource> {
        const char* holdFile = std::getenv("SORVANTA_TEST_HOLD_FILE");
        if (holdFile != nullptr && *holdFile != '\0') return std::make_unique<HeldByFile>(holdFile);
        return std::make_unique<sorvanta::testing::TestLight>();
    });
}

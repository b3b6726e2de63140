// The about box's version: the program's one version, which the build takes from the project's
// version, on every system; on Windows it comes from the program file's version resource, which
// the build makes from the same version; a program file without one shows that version too.

#include <gtest/gtest.h>

#include <wx/stattext.h>

#include "AboutDialog.h"
#include "DataPaths.h"
#include "ProgramVersion.h"
#include "ProgramVersionNumbers.h"

namespace sorvanta {
namespace {

TEST(AboutTest, TheAboutBoxShowsTheProgramsVersion) {
    CAboutDlg dialog(nullptr);
    auto* text = dynamic_cast<wxStaticText*>(dialog.FindWindow(CAboutDlg::kVersionTextId));
    ASSERT_NE(text, nullptr);
    // On Windows this test program carries the program's version resource.
    EXPECT_EQ(text->GetLabel().utf8_string(), AboutVersionText(kProgramVersion));
}

TEST(AboutTest, AProgramWithoutAVersionResourceShowsTheProgramsVersion) {
    const std::filesystem::path folder = RunningProgram().parent_path();
#ifdef _WIN32
    // The program over the test spectrometer is built without the resource.
    const std::filesystem::path withoutResource = folder / "sorvanta_test_light.exe";
    ASSERT_TRUE(std::filesystem::exists(withoutResource));
    ASSERT_FALSE(ProductVersionOf(withoutResource).has_value());
#else
    const std::filesystem::path withoutResource = RunningProgram();
#endif
    for (const std::filesystem::path& program : {withoutResource, folder / "no such file.exe"}) {
        EXPECT_EQ(AboutVersionText(ShownProductVersion(program)), AboutVersionText(kProgramVersion)) << program;
    }
}

#ifdef _WIN32
TEST(AboutTest, TheProgramsResourceHoldsTheProgramsVersion) {
    const std::filesystem::path folder = RunningProgram().parent_path();
    const std::optional<ProductVersion> program = ProductVersionOf(folder / "Sorvanta.exe");
    ASSERT_TRUE(program.has_value());
    EXPECT_EQ(program->mostSignificant, kProgramVersion.mostSignificant);
    EXPECT_EQ(program->leastSignificant, kProgramVersion.leastSignificant);
    EXPECT_FALSE(ProductVersionOf(folder / "reference_line.txt").has_value()) << "a file without a version resource";
    EXPECT_FALSE(ProductVersionOf(folder / "no such file.exe").has_value());
}
#endif

}  // namespace
}  // namespace sorvanta

// The about box's version: the product version of the running program's version resource; a
// program file without one (every Linux program) shows "1.0.0".

#include <gtest/gtest.h>

#include <wx/stattext.h>

#include "AboutDialog.h"
#include "DataPaths.h"
#include "ProgramVersion.h"

namespace sorvanta {
namespace {

TEST(AboutTest, TheAboutBoxShowsTheVersionOfTheProgramsResource) {
    CAboutDlg dialog(nullptr);
    auto* text = dynamic_cast<wxStaticText*>(dialog.FindWindow(CAboutDlg::kVersionTextId));
    ASSERT_NE(text, nullptr);
#ifdef _WIN32
    // This test program carries the program's version resource.
    EXPECT_EQ(text->GetLabel().utf8_string(), "Sorvanta Version " SORVANTA_VERSION_SHOWN);
#else
    EXPECT_EQ(text->GetLabel().utf8_string(), "Sorvanta Version 1.0.0");
#endif
}

#ifdef _WIN32
TEST(AboutTest, TheProgramsResourceHoldsTheProjectsVersion) {
    const std::filesystem::path folder = RunningProgram().parent_path();
    const std::optional<ProductVersion> program = ProductVersionOf(folder / "Sorvanta.exe");
    ASSERT_TRUE(program.has_value());
    EXPECT_EQ(program->mostSignificant, SORVANTA_VERSION_MS);
    EXPECT_EQ(program->leastSignificant, SORVANTA_VERSION_LS);
    EXPECT_FALSE(ProductVersionOf(folder / "reference_line.txt").has_value()) << "a file without a version resource";
    EXPECT_FALSE(ProductVersionOf(folder / "no such file.exe").has_value());
}
#endif

}  // namespace
}  // namespace sorvanta

// Names that lead to something other than a regular file, and files beyond the size bound, are
// refused by every reader of the program's files with a status that says so, at once: a link to
// /dev/zero would otherwise grow memory until allocation fails, and a pipe would never end.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>

#include <filesystem>
#include <string>

#include "EmissionLineLibrary.h"
#include "FileIo.h"
#include "LanguageLoader.h"
#include "SpectrumFile.h"
#include "test_folder.h"

namespace sorvanta {
namespace {

using testing::TestFolder;
using testing::Utf16BytesWithBom;

// A folder holding one name of each kind.
class FileKinds : public ::testing::Test {
protected:
    FileKinds() {
        std::filesystem::create_symlink("/dev/zero", folder / "zero");
        EXPECT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
        std::filesystem::create_directory(folder / "folder");
    }
    TestFolder folder;
};

TEST_F(FileKinds, OnlyRegularFilesWithinTheBoundAreRead) {
    folder.Write("ten", "0123456789");
    struct Case {
        const char* name;
        std::size_t bound;
        FileStatus expected;
    };
    const Case cases[] = {
        {"ten", 10, FileStatus::Ok},      {"ten", 9, FileStatus::TooLarge},     {"zero", 10, FileStatus::NotRegular},
        {"pipe", 10, FileStatus::NotRegular}, {"folder", 10, FileStatus::NotRegular}, {"missing", 10, FileStatus::OpenFailed},
    };
    for (const Case& c : cases) {
        std::string bytes = "left over";
        EXPECT_EQ(ReadFileBytes(folder / c.name, bytes, c.bound), c.expected) << c.name << " within " << c.bound;
        EXPECT_EQ(bytes, c.expected == FileStatus::Ok ? "0123456789" : "") << c.name;
    }
    std::string bytes;
    EXPECT_EQ(ReadFileBytes(folder / "zero", bytes), FileStatus::NotRegular) << "the default bound";
    EXPECT_STREQ(FileStatusText(FileStatus::NotRegular), "the name is not a regular file");
    EXPECT_STREQ(FileStatusText(FileStatus::TooLarge), "the file is too large");
}

// A valid file beyond the bound is refused from its size alone (a sparse file: nothing is
// written or read), and an open refused by the file's permissions says so.
TEST_F(FileKinds, ALargeFileAndAnOpenWithoutPermissionTellTheirReason) {
    const std::filesystem::path large = folder.Write("large.spec", "");
    std::filesystem::resize_file(large, kMaximumFileBytes + 1);
    std::vector<double> wavelengths, values;
    EXPECT_EQ(ReadSpectrumFile(large, wavelengths, values), FileStatus::TooLarge);

    EXPECT_EQ(OpenFailure(EACCES), FileStatus::PermissionDenied);
    EXPECT_EQ(OpenFailure(EPERM), FileStatus::PermissionDenied);
    EXPECT_EQ(OpenFailure(ENOENT), FileStatus::OpenFailed);
    EXPECT_STREQ(FileStatusText(FileStatus::PermissionDenied), "permission denied");
}

TEST_F(FileKinds, TheThreeReadersRefuseThem) {
    for (const char* name : {"zero", "pipe", "folder"}) {
        std::vector<double> wavelengths = {1.0}, values = {2.0};
        EXPECT_EQ(ReadSpectrumFile(folder / name, wavelengths, values), FileStatus::NotRegular) << name;

        CEmissionLineLibrary library;
        ASSERT_EQ(library.SetLibraryFile((folder / name).c_str()), 1);
        EXPECT_EQ(library.ReadLibraryFile(), FileStatus::NotRegular) << name;
        EXPECT_TRUE(library.Elements().empty());
    }
}

TEST_F(FileKinds, ALanguageFileOrCurLanThatIsNoFileGivesTheEnglishTexts) {
    const std::filesystem::path languages = folder / "Language";
    folder.Write("Language/LanguageRC.ini", Utf16BytesWithBom("[%MENU_SECTION%]\r\nMENU_FILE=&File\r\n"));
    std::filesystem::create_directories(folder / "settings");
    std::filesystem::create_symlink("/dev/zero", folder / "settings" / "CurLan.cfg");
    std::filesystem::create_symlink("/dev/zero", languages / "LanguageRC_de.ini");
    CLanguageLoader loader(folder / "settings");
    loader.SetupLanguages(languages.c_str());
    EXPECT_EQ(loader.LookupLanguageText("MENU_SECTION", "MENU_FILE"), "&File");
    EXPECT_EQ(loader.LoadLanguageFile("German"), 0);
}

}  // namespace
}  // namespace sorvanta

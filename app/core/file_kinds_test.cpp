// Names that lead to something other than a regular file, and files beyond the size bound, are
// refused by every reader of the program's files with a status that says so, at once: a link to
// /dev/zero would otherwise grow memory until allocation fails, and a pipe would never end.

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include <cerrno>

#include <filesystem>
#include <map>
#include <random>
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

// Makes `name` a name that is no regular file and would never end as one: a link to /dev/zero.
// Windows has no endless device and no links for everyone; a folder of that name stands in.
void MakeEndlessName(const std::filesystem::path& name) {
#ifdef _WIN32
    std::filesystem::create_directory(name);
#else
    std::filesystem::create_symlink("/dev/zero", name);
#endif
}

// A folder holding one name of each kind: a device ("zero"), a pipe without a writer ("pipe"), a
// folder ("folder"). Windows keeps its pipes apart from the folders, under "\\.\pipe\", and
// names its devices in every folder.
class FileKinds : public ::testing::Test {
protected:
    FileKinds() {
        std::filesystem::create_directory(folder / "folder");
#ifdef _WIN32
        names["zero"] = folder / "NUL";
        std::random_device random;
        names["pipe"] = "\\\\.\\pipe\\sorvanta-test-" + std::to_string(random());
        // Each opening takes one end of the pipe that listens for it: one for each reader of a test.
        for (PipeEnd& end : pipeEnds) {
            end.handle = ::CreateNamedPipeW(names["pipe"].c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                            PIPE_TYPE_BYTE, PIPE_UNLIMITED_INSTANCES, 0, 0, 0, nullptr);
            EXPECT_NE(end.handle, INVALID_HANDLE_VALUE);
            end.listening.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
            ::ConnectNamedPipe(end.handle, &end.listening);  // pending until a reader opens it
        }
#else
        names["zero"] = folder / "zero";
        MakeEndlessName(names["zero"]);
        names["pipe"] = folder / "pipe";
        EXPECT_EQ(::mkfifo(names["pipe"].c_str(), 0600), 0);
#endif
    }
#ifdef _WIN32
    ~FileKinds() override {
        for (PipeEnd& end : pipeEnds) {
            if (end.handle != INVALID_HANDLE_VALUE) ::CloseHandle(end.handle);
            if (end.listening.hEvent) ::CloseHandle(end.listening.hEvent);
        }
    }
    struct PipeEnd {
        HANDLE handle = INVALID_HANDLE_VALUE;
        OVERLAPPED listening{};
    };
    PipeEnd pipeEnds[3];
#endif
    // The path of a name of the folder, or of the pipe and the device.
    std::filesystem::path Named(const std::string& name) {
        return names.count(name) ? names[name] : folder / name;
    }
    TestFolder folder;
    std::map<std::string, std::filesystem::path> names;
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
        EXPECT_EQ(ReadFileBytes(Named(c.name), bytes, c.bound), c.expected) << c.name << " within " << c.bound;
        EXPECT_EQ(bytes, c.expected == FileStatus::Ok ? "0123456789" : "") << c.name;
    }
    std::string bytes;
    EXPECT_EQ(ReadFileBytes(Named("zero"), bytes), FileStatus::NotRegular) << "the default bound";
    EXPECT_STREQ(FileStatusText(FileStatus::NotRegular), "the name is not a regular file");
    EXPECT_STREQ(FileStatusText(FileStatus::TooLarge), "the file is too large");
}

// A valid file beyond the bound is refused from its size alone (a sparse file: nothing is
// written or read), and an open refused by the file's permissions says so.
TEST_F(FileKinds, ALargeFileAndAnOpenWithoutPermissionTellTheirReason) {
    const std::filesystem::path large = folder.Write("large.spec", "");
    std::filesystem::resize_file(large, kMaximumSpectrumFileBytes + 1);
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
        EXPECT_EQ(ReadSpectrumFile(Named(name), wavelengths, values), FileStatus::NotRegular) << name;

#ifdef _WIN32
        // The library takes a plain name inside the program's folder or an absolute path, and
        // the C++ library here takes no pipe's name ("\\.\pipe\...") for an absolute path.
        if (std::string(name) == "pipe") continue;
#endif
        CEmissionLineLibrary library;
        ASSERT_EQ(library.SetLibraryFile(Named(name).u8string().c_str()), 1);
        EXPECT_EQ(library.ReadLibraryFile(), FileStatus::NotRegular) << name;
        EXPECT_TRUE(library.Elements().empty());
    }
}

TEST_F(FileKinds, ALanguageFileOrCurLanThatIsNoFileGivesTheEnglishTexts) {
    const std::filesystem::path languages = folder / "Language";
    folder.Write("Language/LanguageRC.ini", Utf16BytesWithBom("[%MENU_SECTION%]\r\nMENU_FILE=&File\r\n"));
    std::filesystem::create_directories(folder / "settings");
    MakeEndlessName(folder / "settings" / "CurLan.cfg");
    MakeEndlessName(languages / "LanguageRC_de.ini");
    CLanguageLoader loader(folder / "settings");
    loader.SetupLanguages(languages.u8string().c_str());
    EXPECT_EQ(loader.LookupLanguageText("MENU_SECTION", "MENU_FILE"), "&File");
    EXPECT_EQ(loader.LoadLanguageFile("German"), 0);
}

}  // namespace
}  // namespace sorvanta

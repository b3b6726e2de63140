// Saves of one file at once, from two threads of the program (two windows saving in the background)
// or from two programs, leave it holding the whole of one save's bytes. The files here have a
// second name, so that they are written in place, where two saves' bytes could mix.

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "FileIo.h"
#include "test_folder.h"

namespace sorvanta {
namespace {

namespace fs = std::filesystem;
using testing::TestFolder;

// Without their turns, one pair in six or seven mixed the two contents.
constexpr int kPairs = 40;

// Two contents of different lengths: a mix of them is neither.
const std::string& FirstContent() {
    static const std::string bytes(256 << 10, 'a');
    return bytes;
}
const std::string& SecondContent() {
    static const std::string bytes(128 << 10, 'b');
    return bytes;
}

// The file's bytes are whole when they are those of one save.
::testing::AssertionResult HoldsOneSave(const std::string& bytes) {
    if (bytes == FirstContent() || bytes == SecondContent()) return ::testing::AssertionSuccess();
    const std::size_t firstB = bytes.find('b'), firstA = bytes.find('a'), zero = bytes.find('\0');
    return ::testing::AssertionFailure() << "the file holds " << bytes.size() << " bytes, a mix: the first 'a' at "
                                         << static_cast<long long>(firstA) << ", the first 'b' at "
                                         << static_cast<long long>(firstB) << ", the first zero at "
                                         << static_cast<long long>(zero);
}

// A file of two names, which a save writes in place.
fs::path FileOfTwoNames(const TestFolder& folder, const std::string& name) {
    const fs::path file = folder.Write(name, "old");
    fs::create_hard_link(file, folder / (name + ".second"));
    return file;
}

// Also where the file is replaced by a new one: under Windows a save that had the file open for a
// moment kept the other's new file from taking its place ("permission denied").
TEST(ConcurrentSaves, TwoThreadsLeaveOneSaveWhole) {
    for (const bool secondName : {false, true}) {
        const char* const what = secondName ? "written in place" : "replaced";
        TestFolder folder;
        const fs::path file = secondName ? FileOfTwoNames(folder, "shared.spec") : folder.Write("shared.spec", "old");
        for (int pair = 0; pair < kPairs; ++pair) {
            std::promise<void> go;
            const std::shared_future<void> start = go.get_future().share();
            const auto save = [&](const std::string& bytes) {
                start.wait();
                return WriteFileBytes(file, bytes);
            };
            auto first = std::async(std::launch::async, save, std::cref(FirstContent()));
            auto second = std::async(std::launch::async, save, std::cref(SecondContent()));
            go.set_value();
            EXPECT_EQ(first.get(), FileStatus::Ok) << what << ", pair " << pair;
            EXPECT_EQ(second.get(), FileStatus::Ok) << what << ", pair " << pair;
            ASSERT_TRUE(HoldsOneSave(folder.Read("shared.spec"))) << what << ", pair " << pair;
        }
    }
}

#ifndef _WIN32
// Children that wait for one signal (their pipe closed) before they act, so that two start at once.
class StartingGate {
public:
    StartingGate() { EXPECT_EQ(::pipe(ends), 0); }
    ~StartingGate() {
        Open();
        ::close(ends[0]);
    }
    // In the child: waits until the gate opens.
    void Wait() {
        ::close(ends[1]);
        char ignored;
        while (::read(ends[0], &ignored, 1) < 0 && errno == EINTR) {
        }
    }
    void Open() {
        if (ends[1] >= 0) ::close(ends[1]);
        ends[1] = -1;
    }

private:
    int ends[2] = {-1, -1};
};

// The child's exit status once it ends, or -1.
int Ended(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ConcurrentSaves, TwoProgramsLeaveOneSaveWhole) {
    TestFolder folder;
    const fs::path file = FileOfTwoNames(folder, "shared.spec");
    for (int pair = 0; pair < kPairs; ++pair) {
        StartingGate gate;
        pid_t children[2];
        for (int i = 0; i < 2; ++i) {
            children[i] = ::fork();
            ASSERT_GE(children[i], 0);
            if (children[i] == 0) {
                gate.Wait();
                ::_exit(static_cast<int>(WriteFileBytes(file, i == 0 ? FirstContent() : SecondContent())));
            }
        }
        gate.Open();
        for (const pid_t child : children) {
            EXPECT_EQ(Ended(child), static_cast<int>(FileStatus::Ok)) << "pair " << pair;
        }
        ASSERT_TRUE(HoldsOneSave(folder.Read("shared.spec"))) << "pair " << pair;
    }
}

// Whether this process has the file open (a save holds its turn on a file while it has it open).
bool HasOpen(const fs::path& file) {
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ignored;
        if (fs::read_symlink(entry.path(), ignored) == file) return true;
    }
    return false;
}
#endif

// The lock of another program that writes the file in place, held until released: a child process
// (Linux), a handle of its own (Windows, whose locks keep every other handle out).
class AnotherProgramsLock {
public:
    explicit AnotherProgramsLock(const fs::path& file) {
#ifdef _WIN32
        handle = ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        OVERLAPPED whole{};
        holds = handle != INVALID_HANDLE_VALUE &&
                ::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole);
#else
        int locked[2];
        if (::pipe(locked) != 0) return;
        holder = ::fork();
        if (holder == 0) {
            const int fd = ::open(file.c_str(), O_RDONLY);
            const bool held = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
            (void)!::write(locked[1], held ? "y" : "n", 1);
            release.Wait();
            ::_exit(0);
        }
        ::close(locked[1]);
        char held = 'n';
        holds = holder > 0 && ::read(locked[0], &held, 1) == 1 && held == 'y';
        ::close(locked[0]);
#endif
    }
    ~AnotherProgramsLock() { Release(); }
    bool Holds() const { return holds; }
    void Release() {
#ifdef _WIN32
        if (handle == INVALID_HANDLE_VALUE) return;
        OVERLAPPED whole{};
        ::UnlockFileEx(handle, 0, MAXDWORD, MAXDWORD, &whole);
        ::CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
#else
        release.Open();
        if (holder > 0) Ended(holder);
        holder = -1;
#endif
    }

private:
    bool holds = false;
#ifdef _WIN32
    HANDLE handle = INVALID_HANDLE_VALUE;
#else
    StartingGate release;
    pid_t holder = -1;
#endif
};

// Another program holds the file's lock for good: the save gives up after a few seconds, says that
// the file is in use, and leaves it as it was. Saves of other files meanwhile wait for nothing (seen
// on Linux, where the test sees when the save holds its turn).
TEST(ConcurrentSaves, AFileThatAnotherProgramHoldsIsReportedInUseAndKept) {
    TestFolder folder;
    const fs::path held = FileOfTwoNames(folder, "held.spec");
    AnotherProgramsLock lock(held);
    ASSERT_TRUE(lock.Holds());

    auto waiting = std::async(std::launch::async, [&] { return WriteFileBytes(held, "new"); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
#ifndef _WIN32
    const fs::path other = FileOfTwoNames(folder, "other.spec");
    while (!HasOpen(held) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(HasOpen(held)) << "the save never opened the file";
    EXPECT_EQ(WriteFileBytes(other, "new"), FileStatus::Ok);
    EXPECT_FALSE(waiting.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        << "the save of another file waited until the held one's ended";
    EXPECT_EQ(folder.Read("other.spec"), "new");
#endif

    const bool ended = waiting.wait_until(deadline) == std::future_status::ready;
    lock.Release();  // lets a save that waits for ever go on, so that the test can end
    EXPECT_TRUE(ended) << "the save waited for the other program's lock for over a minute";
    EXPECT_EQ(waiting.get(), ended ? FileStatus::InUse : FileStatus::Ok);
    EXPECT_EQ(folder.Read("held.spec"), ended ? "old" : "new");
}

}  // namespace
}  // namespace sorvanta

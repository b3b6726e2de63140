// Saves of one file at once, from two threads of the program (two windows saving in the background)
// or from two programs, leave it holding the whole of one save's bytes; a save respects another
// program's lock on the file. The files here have a
// second name, so that they are written in place, where two saves' bytes could mix.

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "FileIo.h"
#include "FileWrite.h"
#include "test_folder.h"
#ifndef _WIN32
#include "unprivileged_child.h"
#endif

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

using Save = std::function<FileStatus(const fs::path& file, const std::string& bytes)>;

// Saves the two contents into one file from two threads at once, pair after pair, on a file of one
// name (replaced by a new file) and of two (written in place): each save goes through, and the file
// holds one of them whole.
void SaveInPairs(const Save& save) {
    for (const bool secondName : {false, true}) {
        const char* const what = secondName ? "written in place" : "replaced";
        TestFolder folder;
        const fs::path file = secondName ? FileOfTwoNames(folder, "shared.spec") : folder.Write("shared.spec", "old");
        for (int pair = 0; pair < kPairs; ++pair) {
            std::promise<void> go;
            const std::shared_future<void> start = go.get_future().share();
            const auto saveOnGo = [&](const std::string& bytes) {
                start.wait();
                return save(file, bytes);
            };
            auto first = std::async(std::launch::async, saveOnGo, std::cref(FirstContent()));
            auto second = std::async(std::launch::async, saveOnGo, std::cref(SecondContent()));
            go.set_value();
            EXPECT_EQ(first.get(), FileStatus::Ok) << what << ", pair " << pair;
            EXPECT_EQ(second.get(), FileStatus::Ok) << what << ", pair " << pair;
            ASSERT_TRUE(HoldsOneSave(folder.Read("shared.spec"))) << what << ", pair " << pair;
        }
    }
}

// Also where the file is replaced by a new one: under Windows a save that had the file open for a
// moment kept the other's new file from taking its place ("permission denied").
TEST(ConcurrentSaves, TwoThreadsLeaveOneSaveWhole) {
    SaveInPairs([](const fs::path& file, const std::string& bytes) { return WriteFileBytes(file, bytes); });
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
            EXPECT_EQ(testing::ExitStatusOf(child), static_cast<int>(FileStatus::Ok)) << "pair " << pair;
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

// Whether the system asks the holder of the file's lease to let it go (a save tried to open it).
bool LeaseBreaking(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return false;
    const std::string inode = ":" + std::to_string(info.st_ino) + " ";
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        if (line.find("LEASE") != std::string::npos && line.find("BREAK") != std::string::npos &&
            line.find(inode) != std::string::npos) {
            return true;
        }
    }
    return false;
}
#endif

// The ways in which another program locks a file: flock(1) of util-linux (the command), fcntl's and
// lockf's record locks (a small program of the test's own), Windows' LockFileEx (another handle,
// whose locks keep every other handle out, this program's own too), a Windows handle that keeps
// the file open without letting others delete it or move a file over it, and one that lets others
// only read it.
enum class LockKind {
    FlockCommand, FcntlWrite, FcntlRead, Lockf, ReadLease, LockFileEx, OpenWithoutSharingDelete, OpenForItself };

const char* NameOf(LockKind kind) {
    switch (kind) {
    case LockKind::FlockCommand: return "flock(1)";
    case LockKind::FcntlWrite: return "an fcntl write lock";
    case LockKind::FcntlRead: return "an fcntl read lock";
    case LockKind::Lockf: return "lockf";
    case LockKind::ReadLease: return "a read lease that its holder keeps when asked to let go";
    case LockKind::LockFileEx: return "LockFileEx";
    case LockKind::OpenWithoutSharingDelete: return "a handle that shares no deletion";
    case LockKind::OpenForItself: return "a handle that shares no writing and no deletion";
    }
    return "?";
}

// Another program's lock on the file, held until released: a child process, ended by the release
// (Linux), a handle of its own (Windows).
class AnotherProgramsLock {
public:
    AnotherProgramsLock(const fs::path& file, LockKind kind) {
#ifdef _WIN32
        const DWORD shared = kind == LockKind::OpenForItself ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE;
        handle = ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, shared, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        OVERLAPPED whole{};
        constexpr DWORD kExclusiveAtOnce = LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY;
        holds = handle != INVALID_HANDLE_VALUE &&
                (kind != LockKind::LockFileEx || ::LockFileEx(handle, kExclusiveAtOnce, 0, MAXDWORD, MAXDWORD, &whole));
#else
        int locked[2];
        if (::pipe(locked) != 0) return;
        holder = ::fork();
        if (holder == 0) {
            // A group of its own, which the release ends whole (flock(1) holds the lock in the
            // command that it starts too).
            ::setpgid(0, 0);
            ::close(locked[0]);
            if (kind == LockKind::FlockCommand) {
                ::dup2(locked[1], STDOUT_FILENO);  // it says so once it holds the lock
                ::execlp("flock", "flock", "-x", file.c_str(), "sh", "-c", "echo y; exec sleep 600", nullptr);
                ::_exit(127);
            }
            if (kind == LockKind::ReadLease) {
                // Told to let go (SIGIO by default, which would end it), it does not.
                ::signal(SIGIO, SIG_IGN);
                const int fd = ::open(file.c_str(), O_RDONLY);
                const bool held = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_RDLCK) == 0;
                (void)!::write(locked[1], held ? "y" : "n", 1);
                for (;;) ::pause();
            }
            const int fd = ::open(file.c_str(), O_RDWR);
            struct flock range {};
            range.l_type = kind == LockKind::FcntlRead ? F_RDLCK : F_WRLCK;
            range.l_whence = SEEK_SET;
            const bool held = fd >= 0 && (kind == LockKind::Lockf ? ::lockf(fd, F_LOCK, 0) == 0
                                                                   : ::fcntl(fd, F_SETLK, &range) == 0);
            (void)!::write(locked[1], held ? "y" : "n", 1);
            ::pause();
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
        if (holder > 0) {
            ::kill(-holder, SIGKILL);
            ::kill(holder, SIGKILL);  // (in case it ended before it made its group)
            testing::ExitStatusOf(holder);
        }
        holder = -1;
#endif
    }

private:
    bool holds = false;
#ifdef _WIN32
    HANDLE handle = INVALID_HANDLE_VALUE;
#else
    pid_t holder = -1;
#endif
};

// As long as a save waits for another program's lock, as the README says; and far longer, which a
// save that waits for it takes no longer than on a busy machine.
constexpr std::chrono::seconds kLongestWait{5};
constexpr std::chrono::seconds kWaitFarTooLong{20};

// Another program holds the file's lock, in any of the ways that programs lock files: the save waits
// 5 s, says that the file is in use, and leaves it as it was, on either of its paths (a file of one
// name is replaced by a new file, one of two names written in place). So does a file that another
// program keeps open under Windows so that no new file can take its place, or so that no other
// program may write it. Once the lock is
// released, a save that waits for it goes through. The cases wait side by side.
TEST(ConcurrentSaves, AFileThatAnotherProgramLocksIsReportedInUseAndKept) {
    const struct {
        LockKind kind;
        bool secondName;
    } cases[] = {
#ifdef _WIN32
        {LockKind::LockFileEx, false},    {LockKind::LockFileEx, true}, {LockKind::OpenWithoutSharingDelete, false},
        {LockKind::OpenForItself, false}, {LockKind::OpenForItself, true},
#else
        {LockKind::FlockCommand, false}, {LockKind::FlockCommand, true}, {LockKind::FcntlWrite, false},
        {LockKind::FcntlWrite, true},    {LockKind::FcntlRead, false},    {LockKind::Lockf, false},
        {LockKind::Lockf, true},         {LockKind::ReadLease, false},    {LockKind::ReadLease, true},
#endif
    };
    constexpr std::size_t kCases = std::size(cases);
    TestFolder folder;
    std::vector<fs::path> files;
    std::vector<std::string> whats;
    std::vector<std::unique_ptr<AnotherProgramsLock>> locks;
    for (const auto& c : cases) {
        const std::string name = "held" + std::to_string(files.size()) + ".spec";
        files.push_back(c.secondName ? FileOfTwoNames(folder, name) : folder.Write(name, "old"));
        whats.push_back(std::string(NameOf(c.kind)) + (c.secondName ? " on a file of two names" : " on a file"));
        locks.push_back(std::make_unique<AnotherProgramsLock>(files.back(), c.kind));
        ASSERT_TRUE(locks.back()->Holds()) << whats.back();
    }
    std::set<std::string> names = folder.Names();

    struct Outcome {
        FileStatus status;
        std::chrono::steady_clock::duration waited;
    };
    const auto save = [](const fs::path& file) {
        const auto start = std::chrono::steady_clock::now();
        const FileStatus status = WriteFileBytes(file, "new");
        return Outcome{status, std::chrono::steady_clock::now() - start};
    };
    std::vector<std::future<Outcome>> waiting;
    for (const fs::path& file : files) waiting.push_back(std::async(std::launch::async, save, file));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
#ifndef _WIN32
    // Saves of other files meanwhile wait for nothing (seen where the test sees when a save holds
    // its turn: once it has the file open).
    const fs::path other = FileOfTwoNames(folder, "other.spec");
    for (std::size_t i = 0; i < kCases; ++i) {
        while (!HasOpen(files[i]) && !LeaseBreaking(files[i]) && waiting[i].wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    EXPECT_EQ(WriteFileBytes(other, "new"), FileStatus::Ok);
    EXPECT_TRUE(std::any_of(waiting.begin(), waiting.end(), [](const std::future<Outcome>& save) {
        return save.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    })) << "the save of another file waited until the held ones' ended";
    EXPECT_EQ(folder.Read("other.spec"), "new");
    names.insert({"other.spec", "other.spec.second"});
#endif

    for (std::size_t i = 0; i < kCases; ++i) {
        const bool ended = waiting[i].wait_until(deadline) == std::future_status::ready;
        if (!ended) locks[i]->Release();  // lets a save that waits for ever go on, so that the test can end
        ASSERT_TRUE(ended) << whats[i] << ": the save waited for the other program's lock for over a minute";
        const Outcome outcome = waiting[i].get();
        EXPECT_EQ(outcome.status, FileStatus::InUse) << whats[i];
        EXPECT_GE(outcome.waited, kLongestWait) << whats[i];
        EXPECT_LT(outcome.waited, kWaitFarTooLong)
            << whats[i] << ": waited " << std::chrono::duration_cast<std::chrono::milliseconds>(outcome.waited).count()
            << " ms";
        EXPECT_EQ(folder.Read(files[i]), "old") << whats[i];
    }
    EXPECT_EQ(folder.Names(), names);

    // Released while a save waits for it (Linux: once the save has the file open; Windows: a second
    // after the save began), the lock lets the save through.
    waiting.clear();
    for (const fs::path& file : files) waiting.push_back(std::async(std::launch::async, save, file));
#ifdef _WIN32
    // Where the test cannot see a save holding the file open, the saves are given a second to
    // wait (one that does not wait ends meanwhile).
    const auto waited = std::chrono::steady_clock::now() + std::chrono::seconds(1);
#endif
    for (std::size_t i = 0; i < kCases; ++i) {
#ifndef _WIN32
        while (!HasOpen(files[i]) && !LeaseBreaking(files[i]) && waiting[i].wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
#else
        waiting[i].wait_until(waited);
#endif
        locks[i]->Release();
    }
    for (std::size_t i = 0; i < kCases; ++i) {
        EXPECT_EQ(waiting[i].get().status, FileStatus::Ok) << whats[i] << ", released";
        EXPECT_EQ(folder.Read(files[i]), "new") << whats[i] << ", released";
    }
}

#ifndef _WIN32
// A save that waits for another program's lock while that program moves a new file onto the name
// (its own save, done) saves into the new file, not into the old one that no name leads to any more.
TEST(ConcurrentSaves, ASaveThatWaitedForAFileReplacedMeanwhileSavesIntoTheNewOne) {
    TestFolder folder;
    const fs::path file = folder.Write("keep.spec", "old");
    AnotherProgramsLock lock(file, LockKind::FcntlWrite);
    ASSERT_TRUE(lock.Holds());
    auto waiting = std::async(std::launch::async, [&] { return WriteFileBytes(file, "mine"); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!HasOpen(file) && waiting.wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const fs::path others = folder.Write("others.spec", "the other program's");
    fs::rename(others, file);
    lock.Release();

    EXPECT_EQ(waiting.get(), FileStatus::Ok);
    EXPECT_EQ(folder.Read("keep.spec"), "mine");
    EXPECT_EQ(folder.Names(), std::set<std::string>{"keep.spec"});
}
#endif

// The program's own saves of a file never count as another program's: even where a save waits for
// no other program at all, two threads that save one file at once both go through, one after the
// other. (Under Windows the lock of one handle keeps every other out, this program's own too.)
TEST(ConcurrentSaves, TheProgramsOwnSavesNeverCountAsAnotherProgramsLock) {
    SaveInPairs([](const fs::path& file, const std::string& bytes) {
        return files::WriteFileBytesWaitingAtMost(file, bytes, std::chrono::milliseconds(0));
    });
}

}  // namespace
}  // namespace sorvanta

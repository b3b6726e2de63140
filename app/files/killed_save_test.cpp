// Saves killed at random moments (SIGKILL, as a crash or a kill -9 would end them): no scratch file
// outlives them, and a file replaced by a new one holds its old bytes or all the new ones, never a
// part. A file written in place may be left cut or mixed (the README says so): for it only the
// first rule holds. Where the file system makes no file without a name, a killed save may leave
// its named scratch file, which says whose it is, and the next save of the file removes it.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "FileIo.h"
#include "loop_disk.h"
#include "refused_calls.h"
#include "test_folder.h"
#include "unprivileged_child.h"

namespace sorvanta {
namespace {

namespace fs = std::filesystem;
using testing::ExitStatusOf;
using testing::TestFolder;

constexpr int kKills = 60;

const std::string& FirstContent() {
    static const std::string bytes(384 << 10, 'a');
    return bytes;
}
const std::string& SecondContent() {
    static const std::string bytes(256 << 10, 'b');
    return bytes;
}

// Starts a child process that saves `bytes` into the file and ends.
pid_t StartSave(const fs::path& file, const std::string& bytes, bool refuseUnnamed) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (refuseUnnamed && !testing::RefuseUnnamedFiles()) ::_exit(254);
        ::_exit(static_cast<int>(WriteFileBytes(file, bytes)));
    }
    return child;
}

// How long a save takes from the start of its process to its end: the middle of a few, so that a
// slow first one leaves most kills inside a save.
std::chrono::microseconds SaveDuration(const fs::path& file, bool refuseUnnamed) {
    std::vector<std::chrono::steady_clock::duration> durations;
    for (int save = 0; save < 5; ++save) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ExitStatusOf(StartSave(file, FirstContent(), refuseUnnamed)), static_cast<int>(FileStatus::Ok));
        durations.push_back(std::chrono::steady_clock::now() - start);
    }
    std::nth_element(durations.begin(), durations.begin() + 2, durations.end());
    return std::chrono::duration_cast<std::chrono::microseconds>(durations[2]);
}

TEST(KilledSaves, NoScratchFileOutlivesThemAndAReplacedFileIsWhole) {
    const struct {
        const char* what;
        bool secondName;  // written in place; else replaced by a new file
        bool refuseUnnamed;
        bool onBtrfs;  // where a save in place writes its bytes into a scratch file first, and clones it
    } cases[] = {
        {"replaced", false, false, false},
        {"written in place", true, false, false},
        {"written in place on btrfs", true, false, true},
        {"replaced where the file system makes no file without a name", false, true, false},
    };
    // A scratch file of the file's save: its name and the program's.
    const std::regex scratchName(R"(\.keep\.spec\.sorvanta-save-[0-9a-f]{8})");
    for (const auto& c : cases) {
        TestFolder folder;
        std::optional<testing::LoopDisk> disk;
        if (c.onBtrfs && !disk.emplace(folder, "btrfs", "mkfs.btrfs -q", 128 * 1024).Mounted()) {
            std::cout << "skipped, as this machine mounts no btrfs image for the test: " << c.what << "\n";
            continue;
        }
        const fs::path inside = disk ? disk->path() / "data" : folder.path();
        const fs::path file = folder.Write(inside / "keep.spec", SecondContent());
        std::set<std::string> names = {"keep.spec"};
        if (c.secondName) {
            fs::create_hard_link(file, inside / "keep.spec.second");
            names.insert("keep.spec.second");
        }
        const std::chrono::microseconds duration = SaveDuration(file, c.refuseUnnamed);
        const unsigned seed = std::random_device{}();
        std::mt19937 random(seed);
        std::uniform_int_distribution<long long> moment(0, duration.count());
        int leftovers = 0, ended = 0;
        for (int kill = 0; kill < kKills; ++kill) {
            const pid_t child = StartSave(file, kill % 2 == 0 ? SecondContent() : FirstContent(), c.refuseUnnamed);
            ASSERT_GT(child, 0);
            std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
            ::kill(child, SIGKILL);
            if (ExitStatusOf(child) >= 0) ++ended;
            for (const std::string& name : folder.Names(inside)) {
                if (names.count(name) != 0) continue;
                ++leftovers;
                EXPECT_TRUE(std::regex_match(name, scratchName))
                    << c.what << ": a killed save left " << name << " (kill " << kill << ", seed " << seed << ")";
            }
            if (!c.secondName) {
                const std::string now = folder.Read(file);
                ASSERT_TRUE(now == FirstContent() || now == SecondContent())
                    << c.what << ": the file holds " << now.size() << " bytes, a part (kill " << kill << ", seed "
                    << seed << ")";
            }
        }
        std::cout << c.what << ": " << kKills << " saves killed within " << duration.count() << " us, " << ended
                  << " of them ended first, " << leftovers << " scratch files left\n";
        // Only a kill in the moment between naming the complete file and moving it over the old one
        // leaves a scratch file where it has no name while it is written.
        if (!c.refuseUnnamed) {
            EXPECT_LE(leftovers, kKills / 10) << c.what << " (seed " << seed << ")";
        }
        // A save that runs to its end removes what killed ones left.
        const pid_t last = StartSave(file, FirstContent(), c.refuseUnnamed);
        EXPECT_EQ(ExitStatusOf(last), static_cast<int>(FileStatus::Ok)) << c.what;
        EXPECT_EQ(folder.Names(inside), names) << c.what;
        EXPECT_TRUE(folder.Read(file) == FirstContent()) << c.what;
    }
}

}  // namespace
}  // namespace sorvanta

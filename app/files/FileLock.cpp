#include "FileLock.h"

#include <cerrno>
#include <thread>

#include "FileIo.h"

namespace sorvanta::files {

FileStatus LockedFile::Open(const std::filesystem::path& path, std::chrono::milliseconds longestWait) {
    constexpr std::chrono::milliseconds kPause{20};
    const auto deadline = std::chrono::steady_clock::now() + longestWait;
    for (;;) {
        Release();
        file.Adopt(OpenForWriting(path));
        if (file.get() < 0) return OpenFailure(errno);
        FileInfo info{};
        if (InfoOf(file.get(), info) != 0) return OpenFailure(errno);
        if (!IsRegular(info)) return FileStatus::NotRegular;
        Locking locking;
        while ((locking = TryLock(file.get())) == Locking::HeldByAnother) {
            if (std::chrono::steady_clock::now() >= deadline) return FileStatus::InUse;
            std::this_thread::sleep_for(kPause);
        }
        locked = locking == Locking::Held;
        if (!locked || NamesSameFile(file.get(), path)) return FileStatus::Ok;
        if (std::chrono::steady_clock::now() >= deadline) return FileStatus::InUse;
    }
}

bool LockedFile::Release() {
    if (locked) Unlock(file.get());
    locked = false;
    return file.Close();
}

}  // namespace sorvanta::files

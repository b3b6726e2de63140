#include "FileLock.h"

#include <cerrno>
#include <thread>

#include "FileIo.h"

namespace sorvanta::files {

// Where the system moves no file over one that is open (Windows on some file systems), the file is
// closed between attempts: held open while its lock is waited for, it would keep the lock's holder
// from moving its new file over it.
FileStatus LockedFile::Open(const std::filesystem::path& path, std::chrono::milliseconds longestWait) {
    constexpr std::chrono::milliseconds kPause{20};
    const auto deadline = std::chrono::steady_clock::now() + longestWait;
    for (;;) {
        Release();
        file.Adopt(OpenForWriting(path));
        if (file.get() < 0) {
            // Another program's lease on the file (the open asked the system to break it, which its
            // holder is told to let go of), or a file that another program opened without sharing
            // it (Windows): waited for as a lock is.
            const int error = errno;
            if (error != EWOULDBLOCK && error != ETXTBSY) return OpenFailure(error);
            if (std::chrono::steady_clock::now() >= deadline) return FileStatus::InUse;
            std::this_thread::sleep_for(kPause);
            continue;
        }
        FileInfo info{};
        if (InfoOf(file.get(), info) != 0) return OpenFailure(errno);
        if (!IsRegular(info)) return FileStatus::NotRegular;
        Locking locking;
        while ((locking = TryLock(file.get())) == Locking::HeldByAnother && kMovesOverOpenFiles) {
            if (std::chrono::steady_clock::now() >= deadline) return FileStatus::InUse;
            std::this_thread::sleep_for(kPause);
        }
        locked = locking == Locking::Held;
        // Another program's save may have moved a new file onto the name meanwhile: that one is
        // locked instead.
        if (locking == Locking::NotOffered || (locked && NamesSameFile(file.get(), path))) return FileStatus::Ok;
        if (std::chrono::steady_clock::now() >= deadline) return FileStatus::InUse;
        if (!locked) std::this_thread::sleep_for(kPause);
    }
}

bool LockedFile::Release() {
    if (locked) Unlock(file.get());
    locked = false;
    return file.Close();
}

}  // namespace sorvanta::files

#pragma once
// A new file beside a save's target, in the target's folder (so on its disk), that the save writes
// whole before it touches the target: moved over the target once complete, or cloned into it. So
// that a save killed at any moment leaves nothing behind, it has no name while it is written
// (Linux); where the file system makes no file without a name (and under Windows) it has one that
// says what it is: the target's own name and the program's, ".keep.spec.sorvanta-save-1a2b3c4d".

#include <cerrno>
#include <filesystem>
#include <string_view>

#include "FileSystemCalls.h"
#include "FileTraits.h"

namespace sorvanta::files {

// Whether the error of a new file's making means that its folder takes none from the user (its
// permissions): a file that exists is written in place then.
inline bool FolderRefusesNewFiles(int error) { return error == EACCES || error == EPERM; }

class ScratchFile {
public:
    // How the complete file takes the target's name: over the file that has it, or only where no
    // file has it.
    enum class Naming { OverFile, OnlyIfFree };

    explicit ScratchFile(const std::filesystem::path& target);
    // Removes the file unless it took the target's place.
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    bool Created() const { return file.get() >= 0; }
    int CreationError() const { return creationError; }
    int get() const { return file.get(); }

    // Gives the new file, once written, all that the one it replaces carries (writing would clear
    // some of it); false where it cannot carry it all. Until then only its owner may open it.
    bool TakeTraitsOf(const FileTraits& original);
    // Gives a new file of a name that is free, once written, the access that a file made there has.
    bool TakeNewFilesAccess(const std::filesystem::path& target);
    // Writes every byte: 0, or the errno of the write that failed.
    int Write(std::string_view bytes);
    // Hands the bytes and all that the file carries to the disk, before it takes a name that a crash
    // must not leave it under half-written: 0, or the errno of the flush that failed.
    int HandToDisk();
    // Makes the complete file the target in one step, `naming` as asked, and hands the change of the
    // folder's names to the disk, so that a crash after it leaves the new file: 0, or the errno of the
    // step that failed (EEXIST where the name was to be free but a file has it). Where the step that
    // failed is the last one, the file has the target's name already.
    int Replace(const std::filesystem::path& target, Naming naming);

    // Removes the named scratch files that killed saves of `target` left in its folder: those that
    // no save holds locked (every save locks its scratch file from its making until it has taken the
    // target's place, or is gone). One that cannot be opened or locked stays, and so do all where the
    // folder cannot be read. 0, or the errno of a look that failed for want of descriptors or memory,
    // which the save that follows would fail for too.
    static int RemoveLeftovers(const std::filesystem::path& target);

private:
    // The name, a random one of a scratch file of `target`'s: empty where none fits where the
    // target's fits.
    static std::filesystem::path NameBeside(const std::filesystem::path& target);
    void CreateNamed(const std::filesystem::path& target);
    // Gives the unnamed file `fd` the target's name where it is free, else (OverFile) one beside it.
    int GiveName(int fd, const std::filesystem::path& target, Naming naming);

    std::filesystem::path name;  // empty while it has none
    Descriptor file;
    int creationError = 0;
    bool moved = false;
};

}  // namespace sorvanta::files

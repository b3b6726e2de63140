#include "FileIo.h"

#include <cstdio>
#include <memory>
#include <new>
#include <stdexcept>

namespace sorvanta {

const char* FileStatusText(FileStatus status) {
    switch (status) {
    case FileStatus::Ok: return "ok";
    case FileStatus::OpenFailed: return "the file could not be opened";
    case FileStatus::ReadFailed: return "the file could not be read";
    case FileStatus::WriteFailed: return "the file could not be written";
    case FileStatus::Malformed: return "the file is not in the expected format";
    }
    return "unknown file status";
}

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

FileStatus ReadFileBytes(const std::filesystem::path& path, std::string& bytes) {
    bytes.clear();
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return FileStatus::OpenFailed;
    }
    // Read in chunks rather than trusting a size taken beforehand: the file may change while
    // it is read, and special files report no size at all.
    try {
        char chunk[64 * 1024];
        for (;;) {
            const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
            bytes.append(chunk, got);
            if (got < sizeof chunk) {
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        bytes.clear();
        return FileStatus::ReadFailed;
    } catch (const std::length_error&) {
        bytes.clear();
        return FileStatus::ReadFailed;
    }
    if (std::ferror(file.get())) {
        bytes.clear();
        return FileStatus::ReadFailed;
    }
    return FileStatus::Ok;
}

FileStatus WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return FileStatus::OpenFailed;
    }
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    return written && closed ? FileStatus::Ok : FileStatus::WriteFailed;
}

}  // namespace sorvanta

/*
 * Points a file descriptor at a temporary file and later returns the bytes written to it. The
 * constructor keeps a duplicate of the old target, which finish restores before it reads the file.
 * The redirection holds for the whole process, other threads included.
 */
#include "CapturedOutput.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace bvx::testing {

CapturedOutput::CapturedOutput(int fd) : fd_(fd) {
    // Sends text buffered before the capture to the old target.
    std::fflush(nullptr);
    char path[] = "/tmp/bvx-captureXXXXXX";
    file_ = mkstemp(path);
    // The open descriptor keeps the unlinked file alive until it is closed.
    unlink(path);
    saved_ = dup(fd_);
    dup2(file_, fd_);
}

CapturedOutput::~CapturedOutput() { finish(); }

std::string CapturedOutput::finish() {
    // A repeated call, such as the destructor's, returns the text already read.
    if (saved_ < 0) return text_;
    std::fflush(nullptr);
    dup2(saved_, fd_);
    close(saved_);
    saved_ = -1;
    lseek(file_, 0, SEEK_SET);
    char buffer[4096];
    ssize_t n;
    while ((n = read(file_, buffer, sizeof buffer)) > 0) text_.append(buffer, static_cast<size_t>(n));
    close(file_);
    return text_;
}

std::string withoutToolOptionsNotice(const std::string& text) {
    static const std::string notice = "Picked up JAVA_TOOL_OPTIONS:";
    std::string kept = text;
    for (size_t at; (at = kept.find(notice)) != std::string::npos;) {
        size_t end = kept.find('\n', at);
        // Takes the line end along; an unterminated notice is cut to the end of the text.
        kept.erase(at, end == std::string::npos ? std::string::npos : end + 1 - at);
    }
    return kept;
}

}  // namespace bvx::testing

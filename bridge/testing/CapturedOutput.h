#pragma once
// Captures what a process writes to one of its standard file descriptors, bytes exactly.

#include <string>

namespace bvx::testing {

class CapturedOutput {
public:
    explicit CapturedOutput(int fd);  // 1: standard output, 2: standard error
    ~CapturedOutput();
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    // Ends the capture and returns what was written since it began.
    std::string finish();

private:
    int fd_;
    int saved_ = -1;
    int file_ = -1;
    std::string text_;
};

// `text` without the lines that the JVM prints about JAVA_TOOL_OPTIONS.
std::string withoutToolOptionsNotice(const std::string& text);

}  // namespace bvx::testing

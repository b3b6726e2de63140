#pragma once
// Every notice of the bridge (start-up failures, shutdown, the lock's time-out) goes through one
// function. By default a message-box notice is shown in a message box where the process has a
// desktop to show it on (Windows), else written to standard error as "%s\n\r"; a standard-output
// notice is written to standard output as it is. A test installs a sink to capture them instead,
// so that nothing waits for a person to click.

#include "CxxApi.h"

namespace bvx {

enum class NoticeKind {
    Message,         // shown to the person running the program
    StandardOutput,  // printed on standard output, text as given
};

using NoticeSink = void (*)(NoticeKind kind, const char* text);

// Sends every later notice to `sink` (null: back to the default); returns the sink before it.
BVX_COMMON_API NoticeSink setNoticeSink(NoticeSink sink);

}  // namespace bvx

/*
 * Hands each notice to the installed sink, or by its kind to showMessage or standard output when
 * there is none.
 */
#include "Notices.h"

#include <atomic>
#include <cstdio>

#include "JvmStartup.h"

namespace bvx {
namespace {

std::atomic<NoticeSink> installedSink{nullptr};

void give(NoticeKind kind, const char* text) {
    // One load, so a sink reset to null meanwhile cannot be called as null.
    if (NoticeSink sink = installedSink.load()) {
        sink(kind, text);
    } else if (kind == NoticeKind::Message) {
        startup::showMessage(text);
    } else {
        std::fputs(text, stdout);
        std::fflush(stdout);
    }
}

}  // namespace

NoticeSink setNoticeSink(NoticeSink sink) { return installedSink.exchange(sink); }

namespace startup {

void notice(const char* text) { give(NoticeKind::Message, text); }

void print(const char* text) { give(NoticeKind::StandardOutput, text); }

}  // namespace startup
}  // namespace bvx

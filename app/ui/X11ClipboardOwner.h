#pragma once
// The clipboard of an X display, held by a connection and a thread of the program's own. The
// toolkit serves a paste on the windows' thread and copies the whole text for each one: a curve of
// tens of megabytes, pasted by another program, held the windows for over 100 ms per paste. Here
// the text is shared, never copied whole, and another program's paste is served from the owner's
// thread, a large text in pieces of bounded size (the protocol's INCR transfer), while the windows
// go on answering. The targets are the usual ones for UTF-8 text: UTF8_STRING and
// "text/plain;charset=utf-8", with TARGETS and TIMESTAMP. The clipboard is held by a window of the
// owner's own, unseen, so it outlives every window of the program; it is let go when another
// client takes the clipboard, and when the owner is destroyed.

#include <memory>
#include <string>

namespace sorvanta {

class X11ClipboardOwner {
public:
    // The owner on the display of an Xlib connection (the toolkit's); null when the display
    // cannot be opened.
    static std::unique_ptr<X11ClipboardOwner> OnDisplayOf(void* xlibDisplay);
    ~X11ClipboardOwner();
    X11ClipboardOwner(const X11ClipboardOwner&) = delete;
    X11ClipboardOwner& operator=(const X11ClipboardOwner&) = delete;

    // Takes the clipboard for this UTF-8 text. Returns once the display has made the owner the
    // clipboard's (a paste that follows gets the text), or the display said no; the text that
    // it served before is let go on the owner's thread.
    void Offer(std::shared_ptr<const std::string> text);

private:
    class Server;
    explicit X11ClipboardOwner(std::unique_ptr<Server> server);
    std::unique_ptr<Server> server;
};

}  // namespace sorvanta

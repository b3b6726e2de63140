/* Tells how the window manager stacks and places a program's windows, once it has handled all
 * that reached the X server before: the root window's _NET_CLIENT_LIST_STACKING, bottom first,
 * with each window's place and state. A window test that clicked a window's title bar reads
 * here what the window manager made of the click. With --unmanaged, the program's windows that no
 * window manager looks after (wine's, in a prefix that leaves them to wine): the root window's
 * children that are on the screen, in the X server's stacking order, once the server has handled
 * all that reached it before.
 *
 *   window_stack [--timeout MS] --pid PID [--unmanaged]
 *
 * The window manager has handled the earlier input once it answers a _NET_REQUEST_FRAME_EXTENTS
 * for a window made here (it handles its events in order): the list is read after that answer.
 * One line per window of the process, bottom first:
 *   window 0xID "TITLE" at X Y size W H frame LEFT RIGHT TOP BOTTOM state NAME,NAME...
 * with the client area's place on the screen, the frame's extents (_NET_FRAME_EXTENTS, all 0
 * without one) and the _NET_WM_STATE atoms without their prefix. Exit status: 0 when listed, 1
 * when the window manager did not answer within the deadline (default 2000 ms), 2 when the
 * display cannot be opened or no window manager keeps the list, 3 for a wrong command line. */

#define _POSIX_C_SOURCE 200809L

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>

#include "window_common.h"

enum { kListed = 0, kNoAnswer = 1, kNoList = 2, kUsage = 3 };

/* A window that goes away while it is read is left out, not an end. */
static int IgnoreError(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    return 0;
}

/* A property of 32-bit items; the caller frees it with XFree. NULL when the window has none. */
static unsigned long* Cardinals(Display* display, Window window, const char* name, Atom type, unsigned long* count) {
    Atom actual;
    int format;
    unsigned long after;
    unsigned char* value = NULL;
    *count = 0;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 4096, False, type, &actual,
                           &format, count, &after, &value) != Success || value == NULL) {
        return NULL;
    }
    if (format != 32) {
        XFree(value);
        *count = 0;
        return NULL;
    }
    return (unsigned long*)value;
}

/* Whether the window manager answered the frame-extents request for the probe within the
 * deadline. */
static int WindowManagerCaughtUp(Display* display, Window root, double timeoutMs) {
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    XSetWindowAttributes attributes;
    attributes.event_mask = PropertyChangeMask;
    const Window probe = XCreateWindow(display, root, 0, 0, 1, 1, 0, CopyFromParent, InputOutput, CopyFromParent,
                                       CWEventMask, &attributes);
    XEvent request;
    memset(&request, 0, sizeof request);
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &request);
    XFlush(display);
    const double end = NowMs() + timeoutMs;
    const int connection = ConnectionNumber(display);
    int answered = 0;
    while (!answered) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            answered |= event.type == PropertyNotify && event.xproperty.window == probe &&
                        event.xproperty.atom == extents;
        }
        const double left = end - NowMs();
        if (answered || left <= 0) break;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(connection, &readable);
        struct timeval wait = {(time_t)(left / 1000.0), (suseconds_t)((long)(left * 1000.0) % 1000000)};
        if (select(connection + 1, &readable, NULL, NULL, &wait) < 0 && errno != EINTR) break;
    }
    XDestroyWindow(display, probe);
    return answered;
}

static void PrintWindow(Display* display, Window root, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return;
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
    unsigned long count;
    unsigned long* frame = Cardinals(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL, &count);
    unsigned long extents[4] = {0, 0, 0, 0};
    for (unsigned long i = 0; frame != NULL && i < count && i < 4; ++i) extents[i] = frame[i];
    if (frame != NULL) XFree(frame);
    char* title = WindowTitle(display, window);
    printf("window 0x%lx \"%s\" at %d %d size %d %d frame %lu %lu %lu %lu state ", (unsigned long)window, title, x, y,
           attributes.width, attributes.height, extents[0], extents[1], extents[2], extents[3]);
    free(title);
    unsigned long* states = Cardinals(display, window, "_NET_WM_STATE", XA_ATOM, &count);
    for (unsigned long i = 0; states != NULL && i < count; ++i) {
        char* name = XGetAtomName(display, (Atom)states[i]);
        const char* prefix = "_NET_WM_STATE_";
        const char* shown = name != NULL && strncmp(name, prefix, strlen(prefix)) == 0 ? name + strlen(prefix) : name;
        printf("%s%s", i ? "," : "", shown != NULL ? shown : "?");
        if (name != NULL) XFree(name);
    }
    if (states != NULL) XFree(states);
    printf("\n");
}

static int Usage(void) {
    fprintf(stderr, "usage: window_stack [--timeout MS] --pid PID [--unmanaged]\n");
    return kUsage;
}

/* The process's windows among the root window's children that are on the screen, bottom first. */
static int ListUnmanaged(Display* display, Window root, unsigned long pid) {
    XSync(display, False);
    Window rootAgain, parent, *children = NULL;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &rootAgain, &parent, &children, &count)) {
        fprintf(stderr, "window_stack: cannot list the root window's children\n");
        return kNoList;
    }
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            OwnedBy(display, children[i], pid)) {
            PrintWindow(display, root, children[i]);
        }
    }
    if (children != NULL) XFree(children);
    return kListed;
}

int main(int argc, char** argv) {
    double timeoutMs = 2000.0;
    unsigned long pid = 0;
    int unmanaged = 0;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
            timeoutMs = strtod(argv[++i], NULL);
        } else if (strcmp(argv[i], "--pid") == 0 && i + 1 < argc) {
            pid = strtoul(argv[++i], NULL, 10);
        } else if (strcmp(argv[i], "--unmanaged") == 0) {
            unmanaged = 1;
        } else {
            return Usage();
        }
    }
    if (!(timeoutMs > 0) || pid == 0) return Usage();

    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "window_stack: cannot open the display \"%s\"\n", XDisplayName(NULL));
        return kNoList;
    }
    XSetErrorHandler(IgnoreError);
    const Window root = DefaultRootWindow(display);
    if (unmanaged) {
        const int listed = ListUnmanaged(display, root, pid);
        XCloseDisplay(display);
        return listed;
    }
    if (!WindowManagerCaughtUp(display, root, timeoutMs)) {
        fprintf(stderr, "window_stack: the window manager did not answer within %.0f ms\n", timeoutMs);
        XCloseDisplay(display);
        return kNoAnswer;
    }
    unsigned long count;
    unsigned long* stacking = Cardinals(display, root, "_NET_CLIENT_LIST_STACKING", XA_WINDOW, &count);
    if (stacking == NULL) {
        fprintf(stderr, "window_stack: no window manager keeps _NET_CLIENT_LIST_STACKING\n");
        XCloseDisplay(display);
        return kNoList;
    }
    for (unsigned long i = 0; i < count; ++i) {
        if (OwnedBy(display, (Window)stacking[i], pid)) PrintWindow(display, root, (Window)stacking[i]);
    }
    XFree(stacking);
    XCloseDisplay(display);
    return kListed;
}

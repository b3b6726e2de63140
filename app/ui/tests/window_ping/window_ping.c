/* Asks windows whether their program still answers, the way a window manager does: a
 * _NET_WM_PING client message to each window, which the program's own event loop sends back to
 * the root window. A program whose user-interface thread is busy or stuck does not answer.
 *
 *   window_ping [--timeout MS] WINDOW_ID
 *   window_ping [--timeout MS] --name REGEX    every window whose title matches (extended regex)
 *   window_ping [--timeout MS] --pid PID       every window of that process
 *
 * Only windows that take the ping (_NET_WM_PING among their WM_PROTOCOLS) and are viewable are
 * asked. Prints one line per window with its title and the round trip in milliseconds. Exit status: 0 when
 * every window answered within the deadline (default 100 ms), 1 when one did not, 2 when no such
 * window exists or the display cannot be opened, 3 for a wrong command line. */

#define _POSIX_C_SOURCE 200809L

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <errno.h>
#include <regex.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>

#include "window_common.h"

enum { kAnswered = 0, kNoAnswer = 1, kNoWindow = 2, kUsage = 3 };
enum { kMaxWindows = 256 };

static Atom wm_protocols, net_wm_ping;
static int window_went_away;

/* A window that goes away between the search and the ping is an X error, not an end. */
static int NoteError(Display* display, XErrorEvent* error) {
    (void)display;
    if (error->error_code == BadWindow) window_went_away = 1;
    return 0;
}

static int TakesPing(Display* display, Window window) {
    Atom* protocols = NULL;
    int count = 0, found = 0;
    if (XGetWMProtocols(display, window, &protocols, &count)) {
        for (int i = 0; i < count; ++i) found |= protocols[i] == net_wm_ping;
        XFree(protocols);
    }
    return found;
}

static int IsMapped(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

static int TitleMatches(Display* display, Window window, const regex_t* pattern) {
    char* title = WindowTitle(display, window);
    const int matches = regexec(pattern, title, 0, NULL, 0) == 0;
    free(title);
    return matches;
}

struct Search {
    const regex_t* title; /* or NULL */
    unsigned long pid;    /* or 0 */
    Window found[kMaxWindows];
    int count;
};

/* Walks the tree below the window: without a window manager the programs' windows are the
 * root's children, with one they lie one level deeper. */
static void Collect(Display* display, Window window, struct Search* search) {
    if (search->count < kMaxWindows && TakesPing(display, window) && IsMapped(display, window) &&
        (search->title == NULL || TitleMatches(display, window, search->title)) &&
        (search->pid == 0 || OwnedBy(display, window, search->pid))) {
        search->found[search->count++] = window;
    }
    Window root, parent, *children = NULL;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return;
    for (unsigned int i = 0; i < count; ++i) Collect(display, children[i], search);
    if (children != NULL) XFree(children);
}

static int IsAnswer(const XEvent* event, Window window, long stamp) {
    return event->type == ClientMessage && event->xclient.message_type == wm_protocols &&
           event->xclient.format == 32 && (Atom)event->xclient.data.l[0] == net_wm_ping &&
           event->xclient.data.l[1] == stamp && (Window)event->xclient.data.l[2] == window;
}

/* Pings one window and waits for its answer on the root window; the round trip in milliseconds,
 * or a negative number when no answer came within the deadline. */
static double Ping(Display* display, Window window, long stamp, double timeoutMs) {
    XEvent ping;
    memset(&ping, 0, sizeof ping);
    ping.xclient.type = ClientMessage;
    ping.xclient.window = window;
    ping.xclient.message_type = wm_protocols;
    ping.xclient.format = 32;
    ping.xclient.data.l[0] = (long)net_wm_ping;
    ping.xclient.data.l[1] = stamp;
    ping.xclient.data.l[2] = (long)window;
    const double start = NowMs();
    XSendEvent(display, window, False, NoEventMask, &ping);
    XFlush(display);
    const int connection = ConnectionNumber(display);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (IsAnswer(&event, window, stamp)) return NowMs() - start;
        }
        if (window_went_away) return -1.0;
        const double left = start + timeoutMs - NowMs();
        if (left <= 0) return -1.0;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(connection, &readable);
        struct timeval wait = {(time_t)(left / 1000.0), (suseconds_t)((long)(left * 1000.0) % 1000000)};
        if (select(connection + 1, &readable, NULL, NULL, &wait) < 0 && errno != EINTR) return -1.0;
    }
}

static int Usage(void) {
    fprintf(stderr, "usage: window_ping [--timeout MS] (WINDOW_ID | --name REGEX | --pid PID)\n");
    return kUsage;
}

int main(int argc, char** argv) {
    double timeoutMs = 100.0;
    const char* titlePattern = NULL;
    unsigned long pid = 0;
    Window given = None;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
            timeoutMs = strtod(argv[++i], NULL);
        } else if (strcmp(argv[i], "--name") == 0 && i + 1 < argc) {
            titlePattern = argv[++i];
        } else if (strcmp(argv[i], "--pid") == 0 && i + 1 < argc) {
            pid = strtoul(argv[++i], NULL, 10);
        } else if (argv[i][0] != '-' && given == None) {
            given = (Window)strtoul(argv[i], NULL, 0);
        } else {
            return Usage();
        }
    }
    if (!(timeoutMs > 0) || (given == None && titlePattern == NULL && pid == 0)) return Usage();

    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "window_ping: cannot open the display \"%s\"\n", XDisplayName(NULL));
        return kNoWindow;
    }
    XSetErrorHandler(NoteError);
    wm_protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    net_wm_ping = XInternAtom(display, "_NET_WM_PING", False);
    const Window root = DefaultRootWindow(display);
    /* The answers come to the root window as structure events; selected before any ping leaves. */
    XSelectInput(display, root, SubstructureNotifyMask);

    struct Search search = {NULL, pid, {0}, 0};
    regex_t title;
    if (given != None) {
        search.found[search.count++] = given;
    } else {
        if (titlePattern != NULL) {
            if (regcomp(&title, titlePattern, REG_EXTENDED | REG_NOSUB) != 0) return Usage();
            search.title = &title;
        }
        Collect(display, root, &search);
        XSync(display, False);
        window_went_away = 0;
    }
    if (search.count == 0) {
        fprintf(stderr, "window_ping: no window that takes a ping matches\n");
        XCloseDisplay(display);
        return kNoWindow;
    }

    int status = kAnswered;
    for (int i = 0; i < search.count; ++i) {
        const long stamp = (long)((unsigned long)(NowMs() * 1000.0) & 0x7fffffffUL);
        window_went_away = 0;
        const double roundTrip = Ping(display, search.found[i], stamp, timeoutMs);
        const unsigned long id = (unsigned long)search.found[i];
        if (window_went_away) {
            /* Gone while it was asked (a dialog that just closed): nothing left to answer for. */
            printf("window 0x%lx went away\n", id);
            if (given != None) status = kNoWindow;
            continue;
        }
        char* title = WindowTitle(display, search.found[i]);
        if (roundTrip < 0) {
            printf("window 0x%lx \"%s\" did not answer within %.0f ms\n", id, title, timeoutMs);
            status = kNoAnswer;
        } else {
            printf("window 0x%lx \"%s\" answered in %.3f ms\n", id, title, roundTrip);
        }
        free(title);
    }
    XCloseDisplay(display);
    return status;
}

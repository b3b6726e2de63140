/* Asks windows whether their program still answers, the way a window manager does: a
 * _NET_WM_PING client message to each window, which the program's own event loop sends back to
 * the root window. A program whose user-interface thread is busy or stuck does not answer.
 *
 *   window_ping [--timeout MS] [--reference ID] WINDOW_ID
 *   window_ping [--timeout MS] [--reference ID] --name REGEX   every window whose title matches (extended regex)
 *   window_ping [--timeout MS] [--reference ID] --pid PID      every window of that process
 *   window_ping --answer [--popup]
 *
 * Only windows that take the ping (_NET_WM_PING among their WM_PROTOCOLS), are viewable and have a
 * title are asked, all at the same moment; a window named by its id is asked as it is. Prints one
 * line per window with its title and the round trip in milliseconds. Exit status: 0 when every
 * window answered within the deadline (default 100 ms), 1 when one did not, 2 when no such window
 * exists or the display cannot be opened, 3 for a wrong command line.
 *
 * On a loaded machine a round trip also holds the time in which the X server or the processors
 * served others, which no program can help. --reference names the window of a client that is
 * always ready (one of `window_ping --answer`): it is asked at the same moment, its round trip
 * comes first in a line "reference 0xID answered in MS ms", and a window answers in time when it
 * answers within the deadline of the reference's answer. That client is idle when asked; a program
 * that is at work when the ping comes also waits for a processor for as long as the others keep
 * it from one. With --pid the time that the process's first thread (the one that serves its
 * windows) waited for a processor while it was ready to run, from the ping to the last answer, is
 * the kernel's to tell (/proc's schedstat): it follows in a line "program PID waited MS ms for a
 * processor", and the deadline grows by it.
 *
 * --answer is that client: it makes a window that takes the ping (never shown), prints its id, and
 * answers every ping at once until its display closes. With --popup the window is a pop-up: shown,
 * without a title, and its _NET_WM_PID names the client. */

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
#include <unistd.h>

#include "window_common.h"

enum { kAnswered = 0, kNoAnswer = 1, kNoWindow = 2, kUsage = 3 };
enum { kMaxWindows = 256 };
/* How long a reference that does not answer is waited for beyond the deadline: it answers at
 * once unless the machine holds every client up. */
static const double kReferenceGraceMs = 10000.0;

static Atom wm_protocols, net_wm_ping;
static XID gone[kMaxWindows + 1];
static int gone_count;

/* A window that goes away between the search and the ping is an X error, not an end. */
static int NoteError(Display* display, XErrorEvent* error) {
    (void)display;
    if (error->error_code == BadWindow && gone_count < kMaxWindows + 1) gone[gone_count++] = error->resourceid;
    return 0;
}

static int WentAway(Window window) {
    for (int i = 0; i < gone_count; ++i) {
        if (gone[i] == window) return 1;
    }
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

/* Whether the window has a title that the pattern (if any) matches. A window without a title is
 * a toolkit's pop-up or helper (a tool tip, a list of completions), which no person waits on: GTK
 * once gave no answer for one within 300 ms after a file dialog closed, while the program's main
 * window, served by the same thread, answered in 35 ms. The windows with titles answer for the
 * program. */
static int TitleMatches(Display* display, Window window, const regex_t* pattern) {
    char* title = WindowTitle(display, window);
    const int matches = title[0] != '\0' && (pattern == NULL || regexec(pattern, title, 0, NULL, 0) == 0);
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
        TitleMatches(display, window, search->title) &&
        (search->pid == 0 || OwnedBy(display, window, search->pid))) {
        search->found[search->count++] = window;
    }
    Window root, parent, *children = NULL;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return;
    for (unsigned int i = 0; i < count; ++i) Collect(display, children[i], search);
    if (children != NULL) XFree(children);
}

static int IsPing(const XEvent* event) {
    return event->type == ClientMessage && event->xclient.message_type == wm_protocols &&
           event->xclient.format == 32 && (Atom)event->xclient.data.l[0] == net_wm_ping;
}

static void SendPing(Display* display, Window window, long stamp) {
    XEvent ping;
    memset(&ping, 0, sizeof ping);
    ping.xclient.type = ClientMessage;
    ping.xclient.window = window;
    ping.xclient.message_type = wm_protocols;
    ping.xclient.format = 32;
    ping.xclient.data.l[0] = (long)net_wm_ping;
    ping.xclient.data.l[1] = stamp;
    ping.xclient.data.l[2] = (long)window;
    XSendEvent(display, window, False, NoEventMask, &ping);
}

/* A window asked, whether it was shown when it was asked, and its round trip in milliseconds
 * (negative while it has not answered). */
struct Asked {
    Window window;
    int shown;
    double roundTrip;
};

/* How long the process's first thread has waited for a processor while it was ready to run, in
 * milliseconds (the second number of its schedstat); negative where the kernel does not tell. */
static double ProcessorWaitMs(unsigned long pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%lu/task/%lu/schedstat", pid, pid);
    FILE* file = fopen(path, "r");
    if (file == NULL) return -1.0;
    unsigned long long running = 0, waiting = 0;
    const int read = fscanf(file, "%llu %llu", &running, &waiting);
    fclose(file);
    return read == 2 ? (double)waiting / 1e6 : -1.0;
}

/* The time that the process (0: none) has waited for a processor since `before`. */
struct ProcessorWait {
    unsigned long pid;
    double before;
};

static double WaitedSince(const struct ProcessorWait* wait) {
    if (wait->pid == 0 || wait->before < 0) return 0.0;
    const double now = ProcessorWaitMs(wait->pid);
    return now > wait->before ? now - wait->before : 0.0;
}

/* The moment until which the windows are waited for: the deadline from the ping, or from the
 * reference's answer (asked[0] when there is one), and the time that the program waited for a
 * processor meanwhile. */
static double WaitEnd(const struct Asked* asked, int withReference, double start, double timeoutMs,
                      double waitedMs) {
    if (!withReference) return start + timeoutMs + waitedMs;
    if (asked[0].roundTrip < 0) return start + timeoutMs + kReferenceGraceMs + waitedMs;
    return start + asked[0].roundTrip + timeoutMs + waitedMs;
}

static int AllAnswered(const struct Asked* asked, int count) {
    for (int i = 0; i < count; ++i) {
        if (asked[i].roundTrip < 0 && !WentAway(asked[i].window)) return 0;
    }
    return 1;
}

/* Pings every window at the same moment and waits for their answers on the root window, each
 * one's round trip noted as it comes, until all answered or the wait ended. Returns the time that
 * the process `pid` (0: none) waited for a processor from the ping on. */
static double PingAll(Display* display, struct Asked* asked, int count, int withReference, double timeoutMs,
                      unsigned long pid) {
    const long stamp = (long)((unsigned long)(NowMs() * 1000.0) & 0x7fffffffUL);
    const struct ProcessorWait wait = {pid, pid != 0 ? ProcessorWaitMs(pid) : -1.0};
    const double start = NowMs();
    for (int i = 0; i < count; ++i) SendPing(display, asked[i].window, stamp);
    XFlush(display);
    const int connection = ConnectionNumber(display);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (!IsPing(&event) || event.xclient.data.l[1] != stamp) continue;
            for (int i = 0; i < count; ++i) {
                if ((Window)event.xclient.data.l[2] == asked[i].window && asked[i].roundTrip < 0) {
                    asked[i].roundTrip = NowMs() - start;
                }
            }
        }
        const double waited = WaitedSince(&wait);
        if (AllAnswered(asked, count)) return waited;
        /* The program's wait is read again once the deadline has passed: it may have grown. */
        const double left = WaitEnd(asked, withReference, start, timeoutMs, waited) - NowMs();
        if (left <= 0) return waited;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(connection, &readable);
        struct timeval until = {(time_t)(left / 1000.0), (suseconds_t)((long)(left * 1000.0) % 1000000)};
        if (select(connection + 1, &readable, NULL, NULL, &until) < 0 && errno != EINTR) return WaitedSince(&wait);
    }
}

/* The reference client: answers every ping to its window at once, as a window manager expects of
 * a program, until the display closes (Xlib then ends the process). */
static void Answer(Display* display, int popup) {
    const Window root = DefaultRootWindow(display);
    const Window window = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XSetWMProtocols(display, window, &net_wm_ping, 1);
    if (popup) {
        XSetWindowAttributes attributes;
        attributes.override_redirect = True;
        XChangeWindowAttributes(display, window, CWOverrideRedirect, &attributes);
        const unsigned long pid = (unsigned long)getpid();
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                        PropModeReplace, (const unsigned char*)&pid, 1);
        XMapWindow(display, window);
    } else {
        XStoreName(display, window, "window_ping reference");
    }
    XSync(display, False);
    printf("0x%lx\n", (unsigned long)window);
    fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (IsPing(&event) && event.xclient.window == window) {
            event.xclient.window = root;
            XSendEvent(display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &event);
            XFlush(display);
        }
    }
}

static int Usage(void) {
    fprintf(stderr,
            "usage: window_ping [--timeout MS] [--reference ID] (WINDOW_ID | --name REGEX | --pid PID)\n"
            "       window_ping --answer [--popup]\n");
    return kUsage;
}

int main(int argc, char** argv) {
    double timeoutMs = 100.0;
    const char* titlePattern = NULL;
    unsigned long pid = 0;
    Window given = None, reference = None;
    int answer = 0, popup = 0;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
            timeoutMs = strtod(argv[++i], NULL);
        } else if (strcmp(argv[i], "--name") == 0 && i + 1 < argc) {
            titlePattern = argv[++i];
        } else if (strcmp(argv[i], "--pid") == 0 && i + 1 < argc) {
            pid = strtoul(argv[++i], NULL, 10);
        } else if (strcmp(argv[i], "--reference") == 0 && i + 1 < argc) {
            reference = (Window)strtoul(argv[++i], NULL, 0);
        } else if (strcmp(argv[i], "--answer") == 0 && i == 1) {
            answer = 1;
        } else if (strcmp(argv[i], "--popup") == 0 && answer && argc == 3) {
            popup = 1;
        } else if (argv[i][0] != '-' && given == None) {
            given = (Window)strtoul(argv[i], NULL, 0);
        } else {
            return Usage();
        }
    }
    if (answer && argc != 2 + popup) return Usage();
    if (!answer && (!(timeoutMs > 0) || (given == None && titlePattern == NULL && pid == 0))) return Usage();

    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "window_ping: cannot open the display \"%s\"\n", XDisplayName(NULL));
        return kNoWindow;
    }
    XSetErrorHandler(NoteError);
    wm_protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    net_wm_ping = XInternAtom(display, "_NET_WM_PING", False);
    if (answer) {
        Answer(display, popup);
        return kAnswered;
    }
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
        gone_count = 0;
    }
    if (search.count == 0) {
        fprintf(stderr, "window_ping: no window that takes a ping matches\n");
        XCloseDisplay(display);
        return kNoWindow;
    }

    /* The reference, when there is one, is asked first. */
    const int withReference = reference != None;
    struct Asked asked[kMaxWindows + 1];
    int count = 0;
    if (withReference) asked[count++] = (struct Asked){reference, 0, -1.0};
    for (int i = 0; i < search.count; ++i) {
        asked[count++] = (struct Asked){search.found[i], IsMapped(display, search.found[i]), -1.0};
    }
    const double waited = PingAll(display, asked, count, withReference, timeoutMs, pid);

    int status = kAnswered;
    if (withReference) {
        if (asked[0].roundTrip < 0) {
            printf("reference 0x%lx did not answer within %.0f ms\n", (unsigned long)reference,
                   timeoutMs + kReferenceGraceMs);
            status = kNoAnswer;
        } else {
            printf("reference 0x%lx answered in %.3f ms\n", (unsigned long)reference, asked[0].roundTrip);
        }
    }
    if (pid != 0) printf("program %lu waited %.3f ms for a processor\n", pid, waited);
    for (int i = withReference; i < count; ++i) {
        const unsigned long id = (unsigned long)asked[i].window;
        char* name = WindowTitle(display, asked[i].window);
        const int unanswered = asked[i].roundTrip < 0;
        if (WentAway(asked[i].window) || (unanswered && asked[i].shown && !IsMapped(display, asked[i].window)) ||
            (unanswered && given == None && name[0] == '\0')) {
            /* Gone, hidden or untitled while it was asked (a dialog that just closed: under wine
             * the print dialog left with Escape had lost its title, still shown, by the end of the
             * wait): nothing left to answer for. */
            printf("window 0x%lx went away\n", id);
            if (given != None) status = kNoWindow;
            free(name);
            continue;
        }
        const double allowed =
            (withReference && asked[0].roundTrip >= 0 ? asked[0].roundTrip + timeoutMs : timeoutMs) + waited;
        if (unanswered || asked[i].roundTrip > allowed) {
            printf("window 0x%lx \"%s\" did not answer within %.0f ms%s\n", id, name, timeoutMs,
                   withReference ? " of the reference's answer" : "");
            status = kNoAnswer;
        } else {
            printf("window 0x%lx \"%s\" answered in %.3f ms\n", id, name, asked[i].roundTrip);
        }
        free(name);
    }
    XCloseDisplay(display);
    return status;
}

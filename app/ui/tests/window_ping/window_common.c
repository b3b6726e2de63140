/* Gives the window tools a millisecond clock and fresh reads of a window's owner and title;
   nothing is kept between calls. */
#define _POSIX_C_SOURCE 200809L

#include "window_common.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

double NowMs(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    /* For example, 12 s and 345600000 ns give 12345.6. */
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

int OwnedBy(Display* display, Window window, unsigned long pid) {
    Atom type;
    int format, owned = 0;
    unsigned long count, after;
    unsigned char* value = NULL;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                           &type, &format, &count, &after, &value) == Success &&
        value != NULL && count == 1 && format == 32) {
        /* Xlib hands over format 32 items as C longs, even where a long has 64 bits. */
        owned = *(unsigned long*)value == pid;
    }
    if (value != NULL) XFree(value);
    return owned;
}

char* WindowTitle(Display* display, Window window) {
    const Atom utf8_string = XInternAtom(display, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* title = NULL;
    char* copy = NULL;
    /* The length counts 32-bit units, so at most 4096 bytes of title are read. */
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False, utf8_string,
                           &type, &format, &count, &after, &title) == Success && title != NULL && type == utf8_string) {
        /* Xlib ends the data with a zero byte, so strdup is enough even for an empty property. */
        copy = strdup((const char*)title);
    }
    if (title != NULL) XFree(title);
    /* An empty UTF-8 title also returns here; WM_NAME is not tried then. */
    if (copy != NULL) return copy;
    char* name = NULL;
    if (XFetchName(display, window, &name) && name != NULL) {
        copy = strdup(name);
        XFree(name);
    }
    return copy != NULL ? copy : strdup("");
}

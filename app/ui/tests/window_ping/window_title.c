/* Looks up a window's title in _NET_WM_NAME first and falls back to WM_NAME through XFetchName,
   copying the text out before Xlib's own buffer goes back through XFree. */
#define _POSIX_C_SOURCE 200809L

#include "window_title.h"

#include <X11/Xutil.h>
#include <stdlib.h>
#include <string.h>

char* WindowTitle(Display* display, Window window) {
    const Atom utf8_string = XInternAtom(display, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* title = NULL;
    char* copy = NULL;
    /* The length 1024 counts 32-bit units, so at most 4096 bytes are read; Xlib adds a zero byte
       after them, which strdup needs. */
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False, utf8_string,
                           &type, &format, &count, &after, &title) == Success && title != NULL && type == utf8_string) {
        copy = strdup((const char*)title);
    }
    if (title != NULL) XFree(title);
    if (copy != NULL) return copy;
    char* name = NULL;
    if (XFetchName(display, window, &name) && name != NULL) {
        copy = strdup(name);
        XFree(name);
    }
    return copy != NULL ? copy : strdup("");
}

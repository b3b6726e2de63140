/* What the window tools share: a window's title as a person sees it. */
#ifndef WINDOW_TITLE_H
#define WINDOW_TITLE_H

#include <X11/Xlib.h>

/* The window's title (UTF-8 when it has one so), or ""; the caller frees it with free(). */
char* WindowTitle(Display* display, Window window);

#endif

/* What the window tools share: a steady clock, a window's owner and its title as a person sees it. */
#ifndef WINDOW_COMMON_H
#define WINDOW_COMMON_H

#include <X11/Xlib.h>

/* Milliseconds of a clock that never goes back. */
double NowMs(void);

/* Whether the window's _NET_WM_PID names the process. */
int OwnedBy(Display* display, Window window, unsigned long pid);

/* The window's title (UTF-8 when it has one so), or ""; the caller frees it with free(). */
char* WindowTitle(Display* display, Window window);

#endif

#pragma once
// Under Windows, lets the window system read its own events during a long run of work: between
// the messages of every message loop of the thread (the main one, a modal dialog's, the system's
// own dialogs') and as windows are made. Wine reads them (its windows' pings, the person's input)
// only once the program's queue runs empty or after some 200 messages. On a busy machine a run
// of paints (a window arranged, a dialog shown or closed over many controls) kept them waiting
// for over 200 ms, and so did the 25 controls of a dialog being made (140 ms). Elsewhere the
// toolkit's loop needs no help, and this does nothing.

namespace sorvanta {

class WindowSystemTurns {
public:
    // Starts for the calling thread (the user-interface thread), until destroyed there.
    WindowSystemTurns();
    ~WindowSystemTurns();
    WindowSystemTurns(const WindowSystemTurns&) = delete;
    WindowSystemTurns& operator=(const WindowSystemTurns&) = delete;

    // Lets the window system read its events now unless it did so a moment ago. Called on the
    // user-interface thread, where the toolkit's state is whole (a window has just been made).
    static void TakeIfDue();

private:
    void* hook = nullptr;
};

}  // namespace sorvanta

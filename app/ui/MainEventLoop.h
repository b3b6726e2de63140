#pragma once
// The application's traits, which give it its main event loop. Under Windows that loop lets the
// window system read its own events between the messages of a long run of them: wine reads them
// (its windows' pings, the person's input) only once the program's queue runs empty or after some
// 200 messages, and a run of paints (a window arranged, a dialog closed over many controls) kept
// them waiting for over 200 ms on a busy machine. Elsewhere the toolkit's own traits serve.

#include <wx/apptrait.h>

namespace sorvanta {

// New traits for the application (its CreateTraits).
wxAppTraits* NewAppTraits();

}  // namespace sorvanta

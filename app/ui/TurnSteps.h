#pragma once
// Work split into steps that run one per turn of the event loop, in order, each a moment after the
// one before: in the wait, what came meanwhile (a click, a window manager's ping) is answered.
// Under Windows a message that the program posts itself, and the paints that a step causes, come
// before the input that waits; a timer comes only once no other message waits.

#include <deque>
#include <functional>

#include <wx/event.h>
#include <wx/timer.h>

namespace sorvanta {

class TurnSteps : public wxEvtHandler {
public:
    TurnSteps();
    // The steps not yet run are dropped.
    ~TurnSteps() override;
    TurnSteps(const TurnSteps&) = delete;
    TurnSteps& operator=(const TurnSteps&) = delete;

    // Runs `step` after the steps added before it, a wait of the event loop after the last.
    void Add(std::function<void()> step);

private:
    void RunNext();

    wxTimer timer;
    std::deque<std::function<void()>> steps;
};

}  // namespace sorvanta

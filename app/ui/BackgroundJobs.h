#pragma once
// Work on a large curve that takes seconds (saving a file of millions of rows, making their text
// for the clipboard) runs on a thread of its own, while the program goes on answering and drawing
// the spectra that arrive. What it found is handed to the user-interface thread when it ends; the
// busy cursor shows while any job runs.

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <thread>

#include <wx/event.h>

namespace sorvanta {

class BackgroundJobs : public wxEvtHandler {
public:
    BackgroundJobs();
    // Waits for the jobs under way; their endings are dropped. (While the toolkit runs: it ends
    // the busy cursor.)
    ~BackgroundJobs() override;
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    // Runs `work` on a thread of its own, then `done` on the user-interface thread. The work must
    // not throw.
    void Run(std::function<void()> work, std::function<void()> done);
    // The same, handing the work's result to `done`.
    template <class Result>
    void Run(std::function<Result()> work, std::function<void(Result&&)> done);
    bool Busy() const { return !jobs.empty(); }

private:
    struct Job;
    void Finish(Job* job);

    std::list<std::unique_ptr<Job>> jobs;
};

template <class Result>
void BackgroundJobs::Run(std::function<Result()> work, std::function<void(Result&&)> done) {
    auto result = std::make_shared<std::optional<Result>>();
    Run([work = std::move(work), result] { result->emplace(work()); },
        [done = std::move(done), result] { done(std::move(**result)); });
}

}  // namespace sorvanta

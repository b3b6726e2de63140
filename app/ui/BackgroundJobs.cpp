/*
 * Run puts each job in a list and starts its thread; the thread queues Finish through CallAfter,
 * and Finish joins it, removes the job and calls its ending.
 */
#include "BackgroundJobs.h"

#include <algorithm>

#include <wx/utils.h>

namespace sorvanta {

struct BackgroundJobs::Job {
    std::thread thread;
    std::function<void()> done;
};

BackgroundJobs::BackgroundJobs() = default;

BackgroundJobs::~BackgroundJobs() {
    for (const auto& job : jobs) job->thread.join();
    if (!jobs.empty()) wxEndBusyCursor();
}

void BackgroundJobs::Run(std::function<void()> work, std::function<void()> done) {
    if (jobs.empty()) wxBeginBusyCursor();
    jobs.push_back(std::make_unique<Job>());
    Job* job = jobs.back().get();
    job->done = std::move(done);
    job->thread = std::thread([this, job, work = std::move(work)] {
        work();
        CallAfter([this, job] { Finish(job); });
    });
}

void BackgroundJobs::Finish(Job* job) {
    job->thread.join();
    const auto it = std::find_if(jobs.begin(), jobs.end(), [&](const auto& j) { return j.get() == job; });
    // Taken out of the list before `done` is called, so that the ending may start another job and
    // Busy() no longer counts this one.
    const std::unique_ptr<Job> finished = std::move(*it);
    jobs.erase(it);
    if (jobs.empty()) wxEndBusyCursor();
    finished->done();
}

}  // namespace sorvanta

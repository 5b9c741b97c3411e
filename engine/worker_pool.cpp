/*
 * Runs submitted jobs on a fixed set of threads that share one mutex, a FIFO queue and two
 * condition variables: `queued_` wakes idle workers and `finished_` wakes threads waiting on a
 * job. A job moves from Queued through Running to Done, and every state change happens under the
 * mutex, so only one thread can claim a job. The worker loop and `wait` both claim through
 * `claimAndRun`, which is why a waiter can run a job itself. `cancel` takes the job out of the
 * queue, and the destructor drops every job still queued before joining the threads.
 */
#include "engine/worker_pool.h"

#include <SDL_thread.h>

#include <algorithm>
#include <utility>

namespace engine {

class WorkerPool::Job {
public:
    explicit Job(std::function<void()> work) : work_(std::move(work)) {}

private:
    friend class WorkerPool;
    enum class State { Queued, Running, Done };
    std::function<void()> work_;
    State state_ = State::Queued;
};

WorkerPool::WorkerPool(std::size_t maxThreads) {
    // `hardware_concurrency` may return 0, so this is at least 1.
    const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
    // For example, 8 processors with `maxThreads` 4 give 4 threads, and `maxThreads` 0 gives 1.
    const std::size_t count = std::clamp<std::size_t>(processors, 1, std::max<std::size_t>(maxThreads, 1));
    threads_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Each thread enters `work()` at once and holds `this`, so the pool must outlive its
        // threads, which the destructor's joins ensure.
        threads_.emplace_back([this] { work(); });
    }
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        // Jobs still queued stay Queued and never run.
        queue_.clear();
    }
    // Wakes every idle worker so each one sees `stopping_` and returns; a worker busy on a job
    // sees it after that job ends.
    queued_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

std::shared_ptr<WorkerPool::Job> WorkerPool::submit(std::function<void()> work) {
    auto job = std::make_shared<Job>(std::move(work));
    {
        const std::lock_guard lock(mutex_);
        // The queue and the caller share the job, so either side can later claim or cancel it.
        queue_.push_back(job);
    }
    queued_.notify_one();
    return job;
}

bool WorkerPool::claimAndRun(const std::shared_ptr<Job>& job, std::unique_lock<std::mutex>& lock) {
    // Decided under the lock, so a job runs at most once even when a worker and a waiter race for
    // it.
    if (job->state_ != Job::State::Queued) {
        return false;
    }
    job->state_ = Job::State::Running;
    // The work runs unlocked, so other threads can submit, wait or cancel meanwhile.
    lock.unlock();
    job->work_();
    // Releases whatever the callable captured before the job is marked Done.
    job->work_ = nullptr;
    lock.lock();
    job->state_ = Job::State::Done;
    // Wakes every `wait` and `cancel` blocked on any job, and each one rechecks its own job.
    finished_.notify_all();
    return true;
}

void WorkerPool::wait(const std::shared_ptr<Job>& job) {
    if (job == nullptr) {
        return;
    }
    std::unique_lock lock(mutex_);
    if (claimAndRun(job, lock)) {
        // Left in the queue, it is skipped there.
        return;
    }
    // The job is Running on another thread or already Done, and the predicate returns at once in
    // the Done case.
    finished_.wait(lock, [&job] { return job->state_ == Job::State::Done; });
}

void WorkerPool::cancel(const std::shared_ptr<Job>& job) {
    if (job == nullptr) {
        return;
    }
    std::unique_lock lock(mutex_);
    if (job->state_ == Job::State::Queued) {
        // Removes the queue's reference so no worker pops the job.
        std::erase(queue_, job);
        job->work_ = nullptr;
        job->state_ = Job::State::Done;
        return;
    }
    finished_.wait(lock, [&job] { return job->state_ == Job::State::Done; });
}

void WorkerPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Releases the mutex while idle and takes it again before the queue is read.
        queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            // The jobs call SDL, whose per-thread data (the error text) only its own threads free on exit.
            SDL_TLSCleanup();
            return;
        }
        const std::shared_ptr<Job> job = std::move(queue_.front());
        queue_.pop_front();
        claimAndRun(job, lock);
    }
}

}  // namespace engine

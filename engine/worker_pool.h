#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads that run jobs in the order they were handed in: decoding files ahead of the main thread, which
// then only makes textures and sound chunks of the results. A job must not touch the renderer or anything else
// that belongs to the main thread.
class WorkerPool {
public:
    class Job;

    // One thread per processor up to `maxThreads`, at least one.
    explicit WorkerPool(std::size_t maxThreads = 4);
    // Jobs not started yet are dropped without running; jobs running are waited for.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    std::shared_ptr<Job> submit(std::function<void()> work);
    // Returns once the job has run. A job no worker has started yet runs on the calling thread, so waiting
    // never idles behind a queue.
    void wait(const std::shared_ptr<Job>& job);
    // The job will not run; one already running is waited for. Waiting for a cancelled job returns at once.
    void cancel(const std::shared_ptr<Job>& job);

    std::size_t threadCount() const { return threads_.size(); }

private:
    void work();
    // Runs the job on this thread when nobody has claimed it; true when it ran here.
    bool claimAndRun(const std::shared_ptr<Job>& job, std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable finished_;
    std::deque<std::shared_ptr<Job>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine

// The worker pool and the prefetch over it: jobs run once, a wait never idles behind the queue, a cancelled job
// never runs, and a prefetched file is handed out once.
#include "engine/file_prefetch.h"
#include "engine/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::FilePrefetch;
using engine::WorkerPool;

// Jobs that hold every worker of the pool until released, so that what is submitted next stays queued.
class BusyWorkers {
public:
    explicit BusyWorkers(WorkerPool& pool) : pool_(pool), gate_(release_.get_future().share()) {
        for (std::size_t i = 0; i < pool.threadCount(); ++i) {
            std::promise<void> started;
            std::future<void> running = started.get_future();
            jobs_.push_back(pool.submit([gate = gate_, started = std::make_shared<std::promise<void>>(
                                                           std::move(started))]() mutable {
                started->set_value();
                gate.wait();
            }));
            running.wait();
        }
    }
    ~BusyWorkers() { release(); }
    void release() {
        if (!released_) {
            released_ = true;
            release_.set_value();
            for (const auto& job : jobs_) {
                pool_.wait(job);
            }
        }
    }

private:
    WorkerPool& pool_;
    std::promise<void> release_;
    std::shared_future<void> gate_;
    std::vector<std::shared_ptr<WorkerPool::Job>> jobs_;
    bool released_ = false;
};

TEST(WorkerPool, EveryJobRunsOnceAndWaitReturnsAfterIt) {
    WorkerPool pool(2);
    std::vector<std::atomic<int>> runs(50);
    std::vector<std::shared_ptr<WorkerPool::Job>> jobs;
    for (auto& count : runs) {
        jobs.push_back(pool.submit([&count] { ++count; }));
    }
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        pool.wait(jobs[i]);
        EXPECT_EQ(runs[i].load(), 1) << i;
        pool.wait(jobs[i]);  // waiting again neither blocks nor runs it again
    }
    for (const auto& count : runs) {
        EXPECT_EQ(count.load(), 1);
    }
}

TEST(WorkerPool, AJobNoWorkerHasStartedRunsOnTheWaitingThread) {
    WorkerPool pool(2);
    BusyWorkers busy(pool);
    std::thread::id ranOn;
    const auto job = pool.submit([&ranOn] { ranOn = std::this_thread::get_id(); });
    pool.wait(job);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(WorkerPool, ACancelledJobNeverRuns) {
    WorkerPool pool(2);
    std::atomic<int> runs = 0;
    std::shared_ptr<WorkerPool::Job> cancelled;
    {
        BusyWorkers busy(pool);
        cancelled = pool.submit([&runs] { ++runs; });
        pool.cancel(cancelled);
    }
    pool.wait(cancelled);
    const auto later = pool.submit([] {});
    pool.wait(later);  // the queue has moved past where the cancelled job was
    EXPECT_EQ(runs.load(), 0);
}

TEST(FilePrefetch, APrefetchedFileIsDecodedOnAWorkerAndHandedOutOnce) {
    WorkerPool pool(2);
    FilePrefetch<std::string> files;
    files.setWorkers(&pool);
    std::atomic<int> decodes = 0;
    std::thread::id decodedOn;
    std::promise<void> firstDecoded;
    const auto decode = [&decodes, &decodedOn, &firstDecoded](const std::string& path) {
        decodedOn = std::this_thread::get_id();
        if (++decodes == 1) {
            firstDecoded.set_value();
        }
        return "decoded " + path;
    };
    files.prefetch("a.png", decode);
    files.prefetch("a.png", decode);  // already pending: not queued twice
    EXPECT_TRUE(files.pending("a.png"));
    firstDecoded.get_future().wait();  // taken any sooner, it could have been decoded by the taker
    EXPECT_EQ(files.take("a.png", decode), "decoded a.png");
    EXPECT_EQ(decodes.load(), 1);
    EXPECT_NE(decodedOn, std::this_thread::get_id());
    EXPECT_FALSE(files.pending("a.png"));
    EXPECT_EQ(files.unplannedCount(), 0u);

    // Taken again, it is decoded anew, here.
    EXPECT_EQ(files.take("a.png", decode), "decoded a.png");
    EXPECT_EQ(decodes.load(), 2);
    EXPECT_EQ(decodedOn, std::this_thread::get_id());
    EXPECT_EQ(files.unplannedCount(), 1u);
}

TEST(FilePrefetch, WithoutWorkersEveryFileIsDecodedWhenTaken) {
    FilePrefetch<int> files;
    files.prefetch("a.png", [](const std::string&) { return 1; });
    EXPECT_FALSE(files.pending("a.png"));
    EXPECT_EQ(files.take("a.png", [](const std::string&) { return 2; }), 2);
}

TEST(FilePrefetch, CancellingForgetsWhatNobodyTookAndDecodesNothingMore) {
    WorkerPool pool(2);
    FilePrefetch<int> files;
    files.setWorkers(&pool);
    std::atomic<int> decodes = 0;
    {
        BusyWorkers busy(pool);
        files.prefetch("a.png", [&decodes](const std::string&) { return ++decodes; });
        files.cancelAll();
    }
    EXPECT_FALSE(files.pending("a.png"));
    const auto later = pool.submit([] {});
    pool.wait(later);
    EXPECT_EQ(decodes.load(), 0);
}

}  // namespace

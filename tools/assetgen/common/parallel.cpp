/*
 * Runs indexed jobs on threads that pull work from one shared atomic counter, with the calling
 * thread acting as one of the workers. workerCount picks the thread count from the hardware.
 */
#include "tools/assetgen/common/parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace assetgen {

bool runParallel(std::size_t count, unsigned threads, const std::function<bool(std::size_t)>& job) {
    std::atomic<std::size_t> nextIndex{0};
    std::atomic<bool> allPassed{true};
    auto worker = [&] {
        // Each post-increment hands out a distinct index, so workers claim jobs dynamically until
        // the counter passes count.
        for (std::size_t i = nextIndex++; i < count; i = nextIndex++) {
            if (!job(i)) {
                allPassed = false;
            }
        }
    };
    // The caller is the last worker, so threads of 0 or 1 spawns nothing and runs every job
    // inline.
    const unsigned extra = std::max(1u, threads) - 1;
    std::vector<std::thread> workers;
    workers.reserve(extra);
    for (unsigned t = 0; t < extra; ++t) {
        workers.emplace_back(worker);
    }
    worker();
    for (std::thread& thread : workers) {
        thread.join();
    }
    return allPassed;
}

unsigned workerCount(unsigned limit) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // hardware_concurrency may report 0, hence the floor of 1; 16 cores with limit 4 gives 4.
    return std::clamp(cores, 1u, std::max(1u, limit));
}

} // namespace assetgen

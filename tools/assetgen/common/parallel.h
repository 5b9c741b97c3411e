#pragma once

#include <cstddef>
#include <functional>

namespace assetgen {

// Runs job(0) to job(count - 1) on up to `threads` workers; each index runs exactly once. Returns false when
// any job returned false (all jobs still run).
bool runParallel(std::size_t count, unsigned threads, const std::function<bool(std::size_t)>& job);

// The worker count to use: the machine's cores, at most `limit`, at least 1.
unsigned workerCount(unsigned limit);

} // namespace assetgen

#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/worker_pool.h"

namespace engine {

// Files decoded ahead of need on a worker pool, each result handed out once to the first who takes it. What
// nobody asked for ahead is decoded when taken, on the taking thread, as if there were no prefetch.
template <typename Result>
class FilePrefetch {
public:
    using Decode = std::function<Result(const std::string& path)>;

    FilePrefetch() = default;
    ~FilePrefetch() { cancelAll(); }
    FilePrefetch(const FilePrefetch&) = delete;
    FilePrefetch& operator=(const FilePrefetch&) = delete;

    // Without workers prefetching does nothing. Changing them forgets what is pending.
    void setWorkers(WorkerPool* workers) {
        cancelAll();
        workers_ = workers;
    }
    bool hasWorkers() const { return workers_ != nullptr; }

    // Queues the decoding unless the path is already pending.
    void prefetch(const std::string& path, Decode decode) {
        if (workers_ == nullptr || entries_.contains(path)) {
            return;
        }
        auto result = std::make_shared<std::optional<Result>>();
        auto job = workers_->submit([result, decode = std::move(decode), path] { *result = decode(path); });
        entries_.emplace(path, Entry{std::move(job), std::move(result)});
    }

    bool pending(const std::string& path) const { return entries_.contains(path); }
    std::size_t pendingCount() const { return entries_.size(); }

    // The prefetched result, waited for (or decoded here when no worker has started it); else decode(path) now.
    Result take(const std::string& path, const Decode& decode) {
        const auto found = entries_.find(path);
        if (found == entries_.end()) {
            ++unplanned_;
            return decode(path);
        }
        Entry entry = std::move(found->second);
        entries_.erase(found);
        workers_->wait(entry.job);
        return std::move(**entry.result);
    }

    // The prefetched result, waited for (or decoded here when no worker has started it) and left for a later
    // take; null when the path is not pending.
    const Result* ready(const std::string& path) {
        const auto found = entries_.find(path);
        if (found == entries_.end()) {
            return nullptr;
        }
        workers_->wait(found->second.job);
        return &**found->second.result;
    }

    // Drops what is pending; decodings already running are waited for, so none outlives this call.
    void cancelAll() {
        for (auto& [path, entry] : entries_) {
            workers_->cancel(entry.job);
        }
        entries_.clear();
    }

    // How many takes found nothing prefetched.
    std::size_t unplannedCount() const { return unplanned_; }

private:
    struct Entry {
        std::shared_ptr<WorkerPool::Job> job;
        std::shared_ptr<std::optional<Result>> result;
    };
    WorkerPool* workers_ = nullptr;
    std::unordered_map<std::string, Entry> entries_;
    std::size_t unplanned_ = 0;
};

}  // namespace engine

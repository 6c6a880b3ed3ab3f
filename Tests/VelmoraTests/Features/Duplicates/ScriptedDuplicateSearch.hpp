// A duplicate search the test drives: each search's candidate query may be
// held, its finder waits at a latch until the test opens that search with the
// result to give, and the test may send progress reports through the last
// search's callback at any time, also after it ended. Runs on the worker pool.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Features/Duplicates/DuplicatesEnvironment.hpp"

namespace velmora::test {

class ScriptedDuplicateSearch {
public:
    ~ScriptedDuplicateSearch() { releaseAll(); }

    bool failQuery = false;  // the candidate query throws
    bool holdQuery = false;  // the candidate query waits until releaseQuery()

    DuplicatesEnvironment environment() {
        DuplicatesEnvironment environment;
        environment.candidates = [this](const std::shared_ptr<IndexStore>&, const std::string&,
                                        const DuplicateCandidates::Options&) {
            std::unique_lock guard(lock_);
            changed_.wait(guard, [this] { return !holdQuery || queryReleased_ || finished_; });
            if (failQuery) throw std::runtime_error("The index could not be read.");
            return std::vector<DuplicateCandidate>{};
        };
        environment.find = [this](const std::string& scanId, const std::vector<DuplicateCandidate>&,
                                  const std::function<bool()>&,
                                  const std::function<void(const DuplicateSearchProgress&)>& progress) {
            std::unique_lock guard(lock_);
            const int index = static_cast<int>(scans_.size());
            scans_.push_back(scanId);
            progress_ = progress;
            changed_.notify_all();
            changed_.wait(guard, [&] { return answers_.contains(index) || finished_; });
            if (finished_ && !answers_.contains(index)) return std::optional<DuplicateSearchResult>();
            return answers_.at(index);
        };
        environment.cleanupBusy = [this] { return cleanupBusy; };
        return environment;
    }

    bool cleanupBusy = false;

    // The scans the finder was started for, in order.
    std::vector<std::string> scans() {
        const std::lock_guard guard(lock_);
        return scans_;
    }
    // Lets search `index` (0 the first) return that answer.
    void open(int index, std::optional<DuplicateSearchResult> answer) {
        const std::lock_guard guard(lock_);
        answers_[index] = std::move(answer);
        changed_.notify_all();
    }
    void releaseQuery() {
        const std::lock_guard guard(lock_);
        queryReleased_ = true;
        changed_.notify_all();
    }
    // A report through the last search's callback, from the test's thread.
    void report(const DuplicateSearchProgress& progress) {
        std::function<void(const DuplicateSearchProgress&)> send;
        {
            const std::lock_guard guard(lock_);
            send = progress_;
        }
        if (send) send(progress);
    }
    void releaseAll() {
        const std::lock_guard guard(lock_);
        finished_ = true;
        changed_.notify_all();
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<std::string> scans_;
    std::map<int, std::optional<DuplicateSearchResult>> answers_;
    std::function<void(const DuplicateSearchProgress&)> progress_;
    bool queryReleased_ = false;
    bool finished_ = false;
};

}  // namespace velmora::test

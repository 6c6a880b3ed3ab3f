// The system's process runner, keeping every argument list it was given, for
// tests and benchmarks that check which git commands ran and where.
#pragma once

#include <algorithm>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "Platform/SystemProcessRunner.hpp"
#include "Platform/UnusedProcessRunning.hpp"

namespace velmora::test {

class RecordingProcessRunner : public UnusedProcessRunning {
public:
    using UnusedProcessRunning::run;
    std::optional<ProcessOutput> run(const std::string& executable, const std::vector<std::string>& args,
                                     double timeout, std::stop_token stop) const override {
        {
            std::lock_guard lock(mutex_);
            calls_.push_back(args);
        }
        return system_.run(executable, args, timeout, stop);
    }

    std::vector<std::vector<std::string>> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }
    // Whether a call named the word; with `inside`, only calls whose folder
    // (the argument after "-C") lies below it.
    bool ran(const std::string& word, const std::string& inside = {}) const {
        for (const auto& call : calls()) {
            if (!inside.empty() && (call.size() < 2 || call[1].rfind(inside, 0) != 0)) continue;
            if (std::find(call.begin(), call.end(), word) != call.end()) return true;
        }
        return false;
    }

private:
    SystemProcessRunner system_;
    mutable std::mutex mutex_;
    mutable std::vector<std::vector<std::string>> calls_;
};

}  // namespace velmora::test

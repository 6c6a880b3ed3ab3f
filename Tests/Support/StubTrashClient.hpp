// A Trash client for tests: records each call and moves nothing, or fails
// every call with the error set in failureToInject.
#pragma once

#include <mutex>
#include <optional>

#include "Trash/TrashClient.hpp"
#include "Trash/TrashError.hpp"

namespace velmora {

class StubTrashClient : public TrashClient {
public:
    // Set before the stub is handed to the code under test.
    std::optional<TrashError> failureToInject;

    std::map<std::string, std::string> recycle(const std::vector<std::string>& paths) override {
        if (failureToInject) throw *failureToInject;
        std::lock_guard guard(lock_);
        recycleCalls_.push_back(paths);
        std::map<std::string, std::string> identity;
        for (const auto& path : paths) identity[path] = path;
        return identity;
    }

    std::vector<std::vector<std::string>> recycleCalls() const {
        std::lock_guard guard(lock_);
        return recycleCalls_;
    }

private:
    mutable std::mutex lock_;
    std::vector<std::vector<std::string>> recycleCalls_;
};

}  // namespace velmora

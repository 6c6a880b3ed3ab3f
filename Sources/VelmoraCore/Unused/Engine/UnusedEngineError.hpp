// The engine's own error: a run asked of an engine that has no index store
// to keep its report in. Its domain and code name it for callers that report
// errors by them.
#pragma once

#include <stdexcept>
#include <string>

namespace velmora {

class UnusedEngineError : public std::runtime_error {
public:
    static constexpr const char* domain = "VelmoraCore.UnusedEngine";

    static UnusedEngineError missingStore() {
        return UnusedEngineError(1, "UnusedEngine.run needs an IndexStore to persist into");
    }

    int code() const { return code_; }

private:
    UnusedEngineError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int code_;
};

}  // namespace velmora

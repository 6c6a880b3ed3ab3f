// The one error of the on-device language model: what went wrong, by kind, and
// the model's own description of it. Cancellation is not one of these: a
// stopped request throws CancellationError.
#pragma once

#include <stdexcept>
#include <string>

namespace velmora {

class OnDeviceModelError : public std::runtime_error {
public:
    enum class Kind {
        contextExceeded,      // the prompt and answer do not fit the context window
        rateLimited,          // the system is answering too many requests
        concurrentRequests,   // the session is already answering another request
        guardrail,            // the safety rules blocked the prompt or the answer
        refusal,              // the model declined to answer
        unsupportedLanguage,  // the language or region is not supported
        assetsUnavailable,    // the model is not on this computer, or not ready yet
        decodingFailure,      // generated content did not fit the asked structure
        systemModel,          // any other error of the system model itself
        other,
    };

    // what() is the description.
    explicit OnDeviceModelError(const std::string& description, Kind kind = Kind::other)
        : std::runtime_error(description), kind_(kind) {}

    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

}  // namespace velmora

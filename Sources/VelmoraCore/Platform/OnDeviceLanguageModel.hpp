// The operating system's on-device language model: its availability, and one
// plain-text reply from instructions and a prompt, with no tools. Linux has
// no such model: `system()` reports `deviceNotEligible` and never answers.
// Tests pass a scripted model.
#pragma once

#include <memory>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <string_view>

#include "Platform/FoundationModelState.hpp"

namespace velmora {

// The model could not answer; what() is one sentence.
class OnDeviceModelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class OnDeviceLanguageModel {
public:
    virtual ~OnDeviceLanguageModel() = default;

    virtual FoundationModelState availability() const = 0;

    // One reply in a fresh session built from the instructions, with the
    // given sampling temperature and response-token cap. Throws
    // OnDeviceModelError, or CancellationError once `stop` is requested.
    virtual std::string reply(std::string_view instructions, std::string_view prompt, double temperature,
                              int maxResponseTokens, std::stop_token stop) const = 0;

    // The model of the running system; on Linux, none.
    static std::shared_ptr<const OnDeviceLanguageModel> system();
};

}  // namespace velmora

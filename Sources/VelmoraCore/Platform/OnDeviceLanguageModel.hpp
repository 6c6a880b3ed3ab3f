// The operating system's on-device language model: its availability, its
// context size, sessions made from instructions and tools, and one plain-text
// reply from instructions and a prompt. Linux has no such model: `system()`
// reports `deviceNotEligible` and no context size, and asked for a session
// anyway it makes none and throws the assets-unavailable error. Tests pass a
// scripted model.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/FoundationModelState.hpp"
#include "Platform/LanguageModelSession.hpp"
#include "Platform/LanguageModelTool.hpp"
#include "Platform/OnDeviceModelError.hpp"

namespace velmora {

class OnDeviceLanguageModel {
public:
    using Tools = std::vector<std::shared_ptr<const LanguageModelTool>>;

    virtual ~OnDeviceLanguageModel() = default;

    virtual FoundationModelState availability() const = 0;

    // The model's context in tokens, when the system reports it.
    virtual std::optional<std::int64_t> contextSize() const = 0;

    // A new session over the model with the instructions and the tools (the
    // model sees them in this order). Throws OnDeviceModelError when no
    // session can be made.
    virtual std::unique_ptr<LanguageModelSession> session(std::string instructions, Tools tools) const = 0;

    // One reply in a fresh session built from the instructions, with the
    // given sampling temperature and response-token cap. Throws
    // OnDeviceModelError, or CancellationError once `stop` is requested.
    virtual std::string reply(std::string_view instructions, std::string_view prompt, double temperature,
                              int maxResponseTokens, std::stop_token stop) const = 0;

    // The model of the running system; on Linux, none.
    static std::shared_ptr<const OnDeviceLanguageModel> system();
};

}  // namespace velmora

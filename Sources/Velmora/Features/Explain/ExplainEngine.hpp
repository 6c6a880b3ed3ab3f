// Explains one path with the on-device model from its index context only:
// one fresh session without tools on the explain instructions, the facts as
// the prompt, the reply generated as a PathExplanation and streamed, each
// growing structure handed on as a draft. Nothing leaves the computer.
//
// Threading: `run` blocks its thread until the reply ends (the caller puts
// it on a worker); `onDraft` is called on that thread. It throws what the
// model throws (CancellationError once `stop` is requested).
#pragma once

#include <functional>
#include <stop_token>
#include <string>

#include "Features/Explain/ExplainDraft.hpp"
#include "Platform/OnDeviceLanguageModel.hpp"
#include "Query/PathContext.hpp"

namespace velmora {

class ExplainEngine {
public:
    using OnDraft = std::function<void(const ExplainDraft&)>;

    static constexpr double temperature = 0.2;

    static void run(const OnDeviceLanguageModel& model, const PathContext& context, const std::string& home,
                    const OnDraft& onDraft, std::stop_token stop);
};

}  // namespace velmora

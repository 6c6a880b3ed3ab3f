// The system's gap-filler: one request to the on-device model in a fresh
// session without tools, with the core's instructions and prompt (written in
// "en_US_POSIX"), for an AskFilterFields structure at temperature 0 and no
// token cap. Where the model cannot answer it fails with
// AskFilterAIError::unavailable before any session is made; the session's own
// errors pass unchanged. Nothing carries over between requests. Any thread.
#pragma once

#include <memory>

#include "Features/Ask/AskFilterGuessing.hpp"
#include "Platform/OnDeviceLanguageModel.hpp"

namespace velmora {

class AskFilterAI final : public AskFilterGuessing {
public:
    static constexpr const char* promptLocale = "en_US_POSIX";

    explicit AskFilterAI(std::shared_ptr<const OnDeviceLanguageModel> model = OnDeviceLanguageModel::system())
        : model_(std::move(model)) {}

    AskFilterGuess guess(const AskFilterParse& parse, Date today, std::stop_token stop) const override;

private:
    std::shared_ptr<const OnDeviceLanguageModel> model_;
};

}  // namespace velmora

// Texts about disk growth for models and agents: the instructions and the
// prompt built from a growth explanation, its subject line, the request body
// of a summary through the API key, the hand-off text for a connected AI
// agent, and the acceptance test of replies (the folder investigation's).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>
#include <unicode/timezone.h>

#include "Investigation/GrowthExplanation.hpp"
#include "Investigation/GrowthSubject.hpp"
#include "Model/PlatformWords.hpp"

namespace velmora {

class GrowthPrompt {
public:
    // The number of explained items the prompt lists.
    static constexpr std::size_t maxDigestItems = 8;

    // The captions of a summary from the on-device model and from the API
    // key, looked up once in the language served at first use.
    static const std::string& appleLabel();
    static const std::string& claudeLabel();

    // The system text, its words for the computer taken from `words`.
    static std::string instructions(const PlatformWords& words = PlatformWords::system());

    // The explanation's facts as the user message, names marked as data;
    // the local snapshots line only where `words` are the Mac's, the one
    // system that keeps them.
    static std::string prompt(const GrowthExplanation& explanation, std::string_view home,
                              const icu::TimeZone& timeZone, const PlatformWords& words = PlatformWords::system());

    // One sentence on what grew: files added or modified in a period, or the
    // disk's used space in a growth event.
    static std::string subjectLine(const GrowthSubject& subject, std::int64_t totalBytes, const icu::TimeZone& timeZone);

    // The Messages API body (model, max_tokens 300, system, one user
    // message); days in the process's current time zone.
    static nlohmann::json anthropicBody(const GrowthExplanation& explanation, std::string_view model,
                                        std::string_view home);

    // The request handed to an AI agent connected to the MCP server: which
    // growth tools to call for this subject, and the read-only rules.
    static std::string handoffPrompt(const GrowthSubject& subject, const std::optional<std::string>& scanId,
                                     const icu::TimeZone& timeZone);

    // The folder investigation's acceptance test, unchanged.
    static bool isAcceptable(std::string_view text);
};

}  // namespace velmora

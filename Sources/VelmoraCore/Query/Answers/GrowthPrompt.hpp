// Texts about disk growth handed to models and agents.
#pragma once

#include <optional>
#include <string>

#include <unicode/timezone.h>

#include "Model/GrowthSubject.hpp"

namespace velmora {

class GrowthPrompt {
public:
    // The request handed to an AI agent connected to the MCP server: which
    // growth tools to call for this subject, and the read-only rules.
    static std::string handoffPrompt(const GrowthSubject& subject, const std::optional<std::string>& scanId,
                                     const icu::TimeZone& timeZone);
};

}  // namespace velmora

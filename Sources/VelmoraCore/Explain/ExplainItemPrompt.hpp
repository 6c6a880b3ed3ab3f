// The texts for asking a language model why a path exists and who owns it,
// and for handing that question to a connected AI client.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Query/FolderInvestigation.hpp"
#include "Query/PathContext.hpp"

namespace velmora {

class ExplainItemPrompt {
public:
    // The caption under an answer that came through the user's API key.
    static const std::string& claudeLabel();
    // The system text of the model call.
    static const std::string& instructions();

    // The request to a connected AI client, the path marked as data.
    static std::string handoffPrompt(std::string_view path, std::string_view home);

    // The user message: the path's facts, and a folder's investigation when
    // it is an indexed folder.
    static std::string prompt(const PathContext& context,
                              const std::optional<FolderInvestigation>& investigation, std::string_view home);

    // The Messages API body: model, max_tokens 300, system and one user message.
    static nlohmann::json anthropicBody(const PathContext& context,
                                        const std::optional<FolderInvestigation>& investigation,
                                        std::string_view model, std::string_view home);
};

}  // namespace velmora

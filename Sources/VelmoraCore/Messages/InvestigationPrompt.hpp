// The words around a folder investigation for a language model and for the
// user: the instructions and the fact-sheet prompt, up to four fact lines
// shown under a summary, the hand-off text for a connected AI agent, the
// request body, and the acceptance test every model reply about disk
// contents must pass before it is shown.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Model/PlatformWords.hpp"
#include "Query/FolderInvestigation.hpp"

namespace velmora {

class InvestigationPrompt {
public:
    // The captions of a summary from the on-device model and from the API
    // key, looked up once in the language served at first use.
    static const std::string& appleLabel();
    static const std::string& claudeLabel();

    // The system text, its words for the computer taken from `words`.
    static std::string instructions(const PlatformWords& words = PlatformWords::system());

    // Lower-case phrases that make a reply unfit to show: advice to delete,
    // claims that something is safe to remove or was removed.
    static const std::vector<std::string>& forbiddenPhrases();

    // False for a reply that is blank or, lower-cased, holds a forbidden phrase.
    static bool isAcceptable(std::string_view text);

    // The folder's facts as the user message, names marked as data; days in
    // the process's current time zone.
    static std::string prompt(const FolderInvestigation& investigation, std::string_view home,
                              std::chrono::system_clock::time_point today);

    // At most four short lines shown under a summary; none for a folder that
    // is not indexed or is empty.
    static std::vector<std::string> facts(const FolderInvestigation& investigation, std::string_view home);

    // The request to a connected AI agent to investigate the folder itself.
    static std::string handoffPrompt(std::string_view path, std::string_view home);

    // The Messages API body: model, max_tokens 300, system and one user message.
    static nlohmann::json anthropicBody(const FolderInvestigation& investigation, std::string_view model,
                                        std::string_view home, std::chrono::system_clock::time_point today);
};

}  // namespace velmora

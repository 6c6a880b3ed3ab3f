// The words around a folder investigation for a language model: the prompt
// with the folder's facts, and the test that a reply may be shown.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "Query/FolderInvestigation.hpp"

namespace velmora {

class InvestigationPrompt {
public:
    // Lower-case phrases that make a reply unfit to show: advice to delete,
    // claims that something is safe to remove or was removed.
    static const std::vector<std::string>& forbiddenPhrases();

    // False for a reply that is blank or, lower-cased, holds a forbidden phrase.
    static bool isAcceptable(std::string_view text);

    // The folder's facts as the user message, names marked as data.
    static std::string prompt(const FolderInvestigation& investigation, std::string_view home,
                              std::chrono::system_clock::time_point today);
};

}  // namespace velmora

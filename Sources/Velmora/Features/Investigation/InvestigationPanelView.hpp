// What the folder investigation panel draws of a loaded investigation, as
// plain values: the header's growth pill and its help, the size block, the
// child rows, the type rows and bar, the age section, the reclaimable chips,
// the summary with its source pill and ladder buttons, and the details
// rows. Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QVariantMap>

#include "Agents/AgentClientID.hpp"
#include "Messages/InvestigationSummarySource.hpp"
#include "Model/FileDateField.hpp"
#include "Model/PlatformWords.hpp"
#include "Query/FolderInvestigation.hpp"

namespace velmora::InvestigationPanelView {

// A model's accepted summary and who wrote it.
struct Summary {
    std::string text;
    InvestigationSummarySource source = InvestigationSummarySource::appleIntelligence;

    bool operator==(const Summary&) const = default;
};

struct Input {
    FileDateField ageField = FileDateField::added;
    std::optional<Summary> summary;
    std::optional<InvestigationSummarySource> summarizing;
    std::optional<std::string> summaryError;
    bool keyReady = false;  // the key is switched on and stored
    std::vector<AgentClientID> handoffClients;
    bool drillable = false;  // the host opens child folders
    std::string home;
};

// "<then> on <short date | previous scan>, <now> now" (not localized).
std::string growthHelp(const FolderGrowth& growth);

// The header's pill, none for no growth or no change: {text, symbol, help}.
QVariantMap growthPill(const std::optional<FolderGrowth>& growth);

// The first two fact lines joined by " · ", else the headline.
std::string builtInText(const FolderInvestigation& investigation, const std::string& home);

// Every section's values; see InvestigateFolderPanel.qml for the keys.
QVariantMap describe(const FolderInvestigation& investigation, const Input& input,
                     const PlatformWords& words = PlatformWords::system());

}  // namespace velmora::InvestigationPanelView

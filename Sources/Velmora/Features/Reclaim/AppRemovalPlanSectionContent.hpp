// What the reclaim sheet shows for an app removal before anything moves: the
// tags (undo, data that goes too, launch agents, login items), the info
// popover's paragraphs and the entries left in place with their reasons,
// from the removal and the paths its reclaim plan really moves. Pure; the
// tags and paragraphs about the Mac's launch agents, preferences cache and
// Login Items stay under the macOS table, and Linux names an application by
// its app id and its data by its data folder.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AppRemoval/AppRemovalPlan.hpp"
#include "Model/PlatformWords.hpp"

namespace velmora {

struct AppRemovalPlanSectionContent {
    struct Tag {
        std::string text;
        std::string tone;  // "ok", "warn" or "grey"
        std::string symbol;
        std::string tooltip;  // empty: none
        bool operator==(const Tag&) const = default;
    };
    struct LeftInPlace {
        std::string label;  // the kind's label, "Helper" without one
        std::string path;   // shortened for display
        std::string fullPath;
        std::string reason;
        bool operator==(const LeftInPlace&) const = default;
    };

    std::vector<AppRemovalItem> movingItems;
    bool destroysData = false;
    std::vector<AppRemovalItem> launchAgents;
    std::vector<Tag> tags;
    std::string popoverTitle;
    std::vector<std::string> paragraphs;
    std::vector<LeftInPlace> leftInPlace;  // empty: no disclosure

    // `moving`: the file paths of the reclaim plan's items; none for every
    // item of the removal.
    static AppRemovalPlanSectionContent make(const AppRemovalPlan& removal,
                                             const std::optional<std::set<std::string>>& moving,
                                             const std::string& home,
                                             const PlatformWords& words = PlatformWords::system());
};

}  // namespace velmora

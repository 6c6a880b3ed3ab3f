// The plan of one application's removal: the bundle and the leftovers that go
// to the Trash, the found files that stay with their reasons, and the helpers
// and login items the user should know about. It lives only while it is
// shown; `reclaimPlan` turns it into the reclaim plan the sheet reviews and
// the reclaim runner executes, one Trash move per item (a Flatpak
// application itself is uninstalled).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Action/ReclaimPlan.hpp"
#include "AppRemoval/AppRemovalItem.hpp"
#include "AppRemoval/AppRemovalItemKind.hpp"
#include "AppRemoval/AppRemovalSkip.hpp"
#include "Model/CleanCommand.hpp"

namespace velmora {

class NeverReclaimedPaths;
struct ProtectionList;

struct AppRemovalPlan {
    std::string bundleId;
    std::string displayName;
    std::optional<std::string> appPath;  // none when only leftovers are removed
    std::vector<AppRemovalItem> items;   // in the planner's order
    std::vector<AppRemovalSkip> skipped;
    std::vector<std::string> bundledHelpers;  // names of the helpers the bundle carries
    std::vector<std::string> loginItems;      // the application's login items
    // How the app item goes when not to the Trash: a Flatpak application of
    // the user's installation is uninstalled by flatpak (no Undo).
    std::optional<CleanCommand> appCommand;

    std::int64_t totalBytes() const;
    bool includesApp() const;
    // The items that are not the bundle.
    std::size_t leftoverCount() const;
    std::vector<AppRemovalItem> launchAgents() const;
    bool includesPreferences() const;
    // The kind of the first item at exactly this path.
    std::optional<AppRemovalItemKind> kind(const std::string& path) const;

    // The confirm button's title for this plan ("Move app and 2 items to
    // Trash"; "Uninstall app and move 2 items to Trash" when the app item is
    // uninstalled by its command).
    std::string confirmTitle() const;
    static std::string confirmTitle(bool includesApp, std::size_t leftovers);
    static std::string uninstallTitle(std::size_t leftovers);
    // The title for what a reclaim plan built from this removal will really
    // move, after protection and existence checks dropped items: items that
    // match no removal item count as leftovers.
    std::string confirmTitle(const ReclaimPlan& plan) const;

    // One Trash move per item (the app item's command when there is one), in
    // order, each with its kind's tier and the source appBundle; nothing
    // gone, nothing protected.
    ReclaimPlan reclaimPlan(const std::string& scanId, const std::string& id,
                            std::chrono::system_clock::time_point createdAt) const;
    // The same with the program's gate (left-out items in neverReclaimed)
    // and the protection list applied; nothing when the bundle itself is
    // left out or protected (the caller shows the refusal protectedApp).
    std::optional<ReclaimPlan> reclaimPlan(const std::string& scanId, const ProtectionList& protection,
                                           const NeverReclaimedPaths& neverReclaimed, const std::string& id,
                                           std::chrono::system_clock::time_point createdAt) const;

    bool operator==(const AppRemovalPlan&) const = default;
};

}  // namespace velmora

/*
 * Turns one tree node into the finished texts and flags of the inspector, with no state kept
 * between calls. of() fills the result from top to bottom and calls share() for the percentage row
 * and protectItemOf() for the menu item. A remainder node, which stands for several folded
 * siblings, takes a separate branch at each step that would need a single real path.
 */
#include "Features/StorageMap/MapInspectorFacts.hpp"

#include "Design/Formatting/Formatting.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "Model/StandardPath.hpp"
#include "Model/VisibleName.hpp"

namespace velmora {

std::optional<double> MapInspectorFacts::share(const DirectoryNode& node, const DirectoryNode* parent) {
    // No share without a parent, for the parent itself, or for a parent without bytes, which would
    // divide by zero. Otherwise 25 of 200 bytes gives 12.5, a percentage and not a fraction.
    if (parent == nullptr || parent->path == node.path || parent->allocSize <= 0) return std::nullopt;
    return static_cast<double>(node.allocSize) / static_cast<double>(parent->allocSize) * 100.0;
}

std::optional<MapInspectorFacts::ProtectItem> MapInspectorFacts::protectItemOf(const std::string& path,
                                                                               const ProtectionList& list,
                                                                               const std::string& home) {
    if (path.empty() || path.front() != '/') return std::nullopt;
    // The order of the checks matters. With "/a" on the list, "/a" itself matches here and can be
    // unprotected, while "/a/b" falls to the next check and gets a disabled item naming "a". Only
    // a path that no entry covers is tested for refusal and then offered "Protect".
    if (list.contains(path, ProtectionKind::protected_)) {
        return ProtectItem{L10n::tr("Unprotect"), "lock.open", ProtectItem::Action::unprotect};
    }
    if (const auto entry = list.protectingEntry(path)) {
        return ProtectItem{L10n::tr("Protected by {}", VisibleName::of(StandardPath::lastComponent(*entry))),
                           "lock.fill",
                           ProtectItem::Action::none};
    }
    if (ProtectionList::refusal(ProtectionList::normalize(path), home)) return std::nullopt;
    return ProtectItem{L10n::tr("Protect"), "lock", ProtectItem::Action::protect};
}

MapInspectorFacts MapInspectorFacts::of(const DirectoryNode& node, const DirectoryNode* parent, bool isPinned,
                                        const ProtectionList& list, const std::string& home) {
    const bool remainder = node.isAggregateRemainder;
    MapInspectorFacts facts;
    facts.isPinned = isPinned;
    if (!isPinned) facts.eyebrow = remainder ? L10n::tr("Grouped") : L10n::tr("This folder");
    // The protected list is not asked about a remainder, so its protectedBy and protectedHelp stay
    // empty.
    if (!remainder) {
        facts.protectedBy = list.protectingEntry(node.path);
        if (facts.protectedBy) {
            facts.protectedHelp =
                L10n::tr("On your protected list: {}", abbreviateHome(*facts.protectedBy, home));
        }
    }
    facts.name = node.displayName();
    facts.sizeText = ByteUnits::format(node.allocSize, " ");
    facts.pathLine =
        remainder ? L10n::tr("Smaller siblings folded together") : abbreviateHome(node.path, home);

    facts.rows.push_back({L10n::tr("Category"), node.dominantCategory
                                                    ? Categories::displayName(*node.dominantCategory)
                                                    : L10n::tr("Unclassified")});
    if (const auto percent = share(node, parent)) {
        // Shown as it stands: the parent's name is not a text of ours.
        facts.rows.push_back(
            {"Share of " + (parent->path == "/" ? std::string("/") : VisibleName::of(parent->name)),
             formatShare(*percent)});
    }
    if (!node.children.empty())
        facts.rows.push_back({L10n::tr("Children"), std::to_string(node.children.size())});
    facts.rows.push_back({"Files", formatCount(node.fileCount)});

    facts.revealEnabled = !remainder;
    facts.showsExplain = !remainder;
    // A file can still be explained, but only a real directory can be opened from the explanation.
    facts.explainDrills = !remainder && node.isDirectory;
    if (!remainder) facts.protectItem = protectItemOf(node.path, list, home);
    return facts;
}

}  // namespace velmora

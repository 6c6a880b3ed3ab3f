// What the map inspector shows of one node of the storage-map tree: its
// header (pinned or the folder shown, and whether the protected list covers
// it), name, size, path line, the rows of its facts grid, which actions it
// offers and the one item of its protect menu. A pure function of the node,
// the parent its share is measured against and the protected list; the
// inspector's view draws it and runs the page's actions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Protection/ProtectionList.hpp"
#include "StorageMap/DirectoryNode.hpp"

namespace velmora {

struct MapInspectorFacts {
    struct Row {
        std::string label;
        std::string value;
        bool operator==(const Row&) const = default;
    };

    // The context menu's one item, or none.
    struct ProtectItem {
        enum class Action { protect, unprotect, none };
        std::string title;
        std::string symbol;
        Action action = Action::none;  // none: shown disabled
        bool operator==(const ProtectItem&) const = default;
    };

    bool isPinned = false;
    // "Grouped" or "This folder" when not pinned.
    std::string eyebrow;
    // The first protected entry that is or holds the node, and the pill's help naming it.
    std::optional<std::string> protectedBy;
    std::string protectedHelp;
    std::string name;
    std::string sizeText;
    std::string pathLine;
    std::vector<Row> rows;
    bool revealEnabled = true;
    bool showsExplain = true;
    // The explain button may open the folder in the map.
    bool explainDrills = false;
    std::optional<ProtectItem> protectItem;

    // `parent`: the folder shown while a tile is pinned, else none.
    static MapInspectorFacts of(const DirectoryNode& node, const DirectoryNode* parent, bool isPinned,
                                const ProtectionList& list, const std::string& home);
    // The node's share of the parent, when the parent is another node with bytes.
    static std::optional<double> share(const DirectoryNode& node, const DirectoryNode* parent);
    static std::optional<ProtectItem> protectItemOf(const std::string& path, const ProtectionList& list,
                                                    const std::string& home);
};

}  // namespace velmora

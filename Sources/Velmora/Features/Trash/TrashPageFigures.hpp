// What the Trash page shows of the Trash model: the three key figures with
// the disks pill, the largest-items card's subtitle, body and bar scale, the
// rows of both lists, the notice banner, the unreadable-home-Trash card and
// the empty-Trash sheet. Pure rules; the words of the running system replace
// the Mac's, so tests pass the macOS table to check the source texts.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Features/Trash/TrashModel.hpp"
#include "Model/PlatformWords.hpp"
#include "Trash/TrashSnapshot.hpp"
#include "Trash/VelmoraTrashedItem.hpp"

namespace velmora {

struct TrashPageFigures {
    struct ItemRow {
        std::string path;
        std::string name;
        bool isDirectory = false;  // shown with the folder symbol, not a file icon
        std::string trashedLine;  // "Trashed <date>", or empty
        std::string diskPill;     // another disk's Trash folder name, or empty
        bool fromVelmora = false;
        bool canPutBack = false;
        std::string putBackTooltip;  // "Put back to ~/…"
        std::string revealTooltip;
        std::string sizeText;
        double bytes = 0;
        std::optional<std::size_t> velmoraIndex;  // into the model's list
        bool operator==(const ItemRow&) const = default;
    };
    struct VelmoraRow {
        std::string path;  // in the Trash
        std::string name;
        std::string sourcePill;  // empty: no pill
        std::string formerPath;  // abbreviated
        std::string fullPath;
        std::string dateText;
        std::string sizeText;
        bool canRestore = false;
        std::string restoreTooltip;
        bool operator==(const VelmoraRow&) const = default;
    };
    struct Banner {
        bool shown = false;
        std::string kind;  // failed, restored, emptied, permissionDenied
        std::string pill;
        std::string tone;
        std::string symbol;
        std::string text;
        bool showsFigure = false;  // the free-space figure beside it
        // A refusal's ways out: how to allow it, and the settings button's
        // label (empty: no such help or button).
        std::string help{};
        std::string settingsButton{};
        bool operator==(const Banner&) const = default;
    };

    // Key figures.
    std::string inTrash;
    std::string items;
    std::string disksPill;  // empty: no pill
    std::string disksTooltip;
    std::string fromVelmora;
    std::string restorablePill;
    bool restorableOk = false;
    // Largest items.
    std::string largestSubtitle;
    bool showsPlaceholders = false;
    std::string emptyTitle;
    std::string emptyMessage;
    double peak = 1;
    std::vector<ItemRow> itemRows;
    std::vector<VelmoraRow> velmoraRows;
    std::int64_t velmoraBytes = 0;
    // Header and unreadable card.
    bool canEmpty = false;
    bool unreadable = false;
    std::string headerInfo;
    std::string unreadableTitle;
    std::string unreadableParagraph;
    bool unreadableHasButton = false;
    // The sheet.
    std::string sheetUndoLine;  // empty without items from Velmora
    std::string sheetConfirmLabel;
    std::string sheetInfo;
    std::string deletedForGood;
    Banner banner;

    static TrashPageFigures make(const TrashSnapshot& snapshot, const std::vector<VelmoraTrashedItem>& velmora,
                                 bool hasLoaded, bool isEmptying, const std::optional<TrashModel::Notice>& notice,
                                   const std::optional<TrashModel::EmptyLedger>& ledger,
                                   const PlatformWords& words = PlatformWords::system());

    // The first Velmora item per standardized Trash path.
    static std::map<std::string, std::size_t> velmoraLookup(const std::vector<VelmoraTrashedItem>& velmora);
    static Banner bannerOf(const std::optional<TrashModel::Notice>& notice,
                           const std::optional<TrashModel::EmptyLedger>& ledger,
                           const PlatformWords& words = PlatformWords::system());
    // The folder the unreadable card names: the home Trash.
    static std::string homeTrashShown(const TrashSnapshot& snapshot);
};

}  // namespace velmora

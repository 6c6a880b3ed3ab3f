// Explaining growth from one scan of the index: a growth event whose
// per-path deltas the caller has, or a date period whose deltas come from the
// scan's own files. Gathers the developer-cache rows, the unused items and
// the grown paths' categories, then runs the growth explainer.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "Investigation/GrowthExplanation.hpp"
#include "Model/Category.hpp"
#include "Model/DateInterval.hpp"
#include "Model/FileDateField.hpp"
#include "Model/GrowthItem.hpp"
#include "PathSignatures/PathSignatures.hpp"

namespace velmora {

class GrowthIndexExplainer {
public:
    // A period explains at most this many folders, this deep below its root.
    static constexpr std::int64_t periodFolderLimit = 40;
    static constexpr std::int64_t periodFolderDepth = 4;

    // Throws IndexStoreError (readFailed) when a read fails; nothing is
    // explained partially.
    static GrowthExplanation explainGrowth(IndexStore& store, const std::string& scanId,
                                           const std::vector<GrowthItem>& items, const GrowthSubject& subject,
                                           const std::string& home, std::optional<std::int64_t> snapshotCount,
                                           const PathSignatures::MarkerProbe& markerExists = {});

    static GrowthExplanation explainPeriod(IndexStore& store, const std::string& scanId, const DateInterval& interval,
                                           FileDateField field, const std::optional<std::string>& rootPath,
                                           const std::string& home, std::optional<std::int64_t> snapshotCount,
                                           const PathSignatures::MarkerProbe& markerExists = {});

    // The category of each path: the largest category of its folder rollup,
    // else its own scan record's; paths with neither are left out.
    static std::map<std::string, Category> growthCategories(IndexStore& store, const std::string& scanId,
                                                            const std::vector<std::string>& paths);
};

}  // namespace velmora

// Investigating one path of one scan from the index: its node in the folder
// tree with its direct children, its own record, a profile of the file rows
// below it within a time budget, the reclaimable things inside it, its size
// in an earlier scan, its curated facts and a headline. Reads only, except
// that a scan without folder rollups gets them built once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummary.hpp"
#include "Model/Date.hpp"
#include "Platform/FileExistence.hpp"
#include "Query/FolderInvestigation.hpp"

namespace velmora {

class FolderInvestigator {
public:
    // The child limit of the full investigate view.
    static constexpr std::int64_t investigationChildLimit = 8;
    // The time budget is looked at once per this many file rows.
    static constexpr std::int64_t budgetCheckRows = 32'768;

    // `path` as given, not trimmed ("~/Downloads/", relative to home,
    // absolute);
    // `childLimit` is clamped to 1...64; `now` dates the age buckets;
    // `timeBudget` (seconds, from the start of the call) bounds only the
    // streaming of file rows, after which the result says it is partial.
    // Throws IndexStoreError for failed reads.
    static FolderInvestigation investigateFolder(IndexStore& store, const std::string& scanId, std::string_view path,
                                                 std::int64_t childLimit, const std::string& home, Date now,
                                                 double timeBudget,
                                                 const FileExistence& files = FileExistence::system());

    // The path's size in the nearest earlier complete scan that covers it
    // and still has current folder rollups (at most five are tried); none
    // for the first scan of a path or a scan still running.
    // What reclaims moved into the Trash inside the path is set aside.
    static std::optional<FolderGrowth> folderGrowth(IndexStore& store, const std::string& scanId,
                                                    const std::string& path, std::int64_t nowBytes);

private:
    static std::int64_t reclaimedIntoTrash(IndexStore& store, const ScanSummary& then, const ScanSummary& now,
                                           const std::string& path, std::int64_t growth);
};

}  // namespace velmora

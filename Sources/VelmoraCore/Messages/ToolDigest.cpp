/*
 * Builds each digest as a vector of lines, a headline first and the detail rows after it, and
 * passes that vector to ContextBudget::trim as the last step. Paths and app names are quoted
 * through PromptFormat on the way, and the small helpers at the top keep counts, sizes and apps
 * worded alike across the digests. Nothing is sorted here: rows keep the order of the query
 * result, so headings such as "Largest children" rely on the order the caller supplies.
 */
#include "Messages/ToolDigest.hpp"

#include <fmt/format.h>

#include "Messages/ContextBudget.hpp"
#include "Messages/LocalDay.hpp"
#include "Model/Category.hpp"
#include "Model/L10n.hpp"
#include "Model/PlatformWords.hpp"
#include "Query/PromptFormat.hpp"

namespace velmora {

namespace {

// "1 file", "12 files".
std::string filesText(std::int64_t count) {
    return L10n::plural(count, "{} file", "{} files");
}

constexpr std::size_t limit = PromptFormat::maxNameLength;

std::string qname(std::string_view name) { return PromptFormat::quoted(name, limit); }
// The unquoted counterpart of qname, used for data sources and detector names; both apply the same
// length limit.
std::string name(std::string_view text) { return PromptFormat::sanitized(text, limit); }
std::string bytes(std::int64_t value) { return PromptFormat::bytes(value); }

// A missing date drops its whole column, so a file with only a modification date reads path, size,
// "modified" and the day. The word in front of the day, not the column's position, tells which
// date it is.
std::string fileLine(const QueryFileRow& row, std::string_view home, const LocalDay& day) {
    std::string line = PromptFormat::quotedPath(row.path, home) + " | " + bytes(row.bytes);
    if (row.addedAt) line += " | added " + day(*row.addedAt);
    if (row.modifiedAt) line += " | modified " + day(*row.modifiedAt);
    return line;
}

std::string appLine(const AppCost& app) {
    return qname(app.displayName) + " (" + qname(app.bundleId) + ")";
}

}  // namespace

// The match totals are taken from the result and not added up from the rows, so they can exceed
// what is listed: "Matches: 120 files, 3.00 GB. Showing 20." is a normal headline.
std::string ToolDigest::files(const FileSearchResult& result, std::int64_t maxChars, std::string_view home) {
    // Made once for the digest, so that all rows are dated in the same zone.
    const LocalDay day;
    std::vector<std::string> lines{fmt::format("Matches: {}, {}. Showing {}.", filesText(result.matchCount),
                                               bytes(result.matchBytes), result.files.size())};
    // Stands ahead of the rows so that the model learns first that the matches were not narrowed
    // by these filters.
    if (!result.unsupportedFilters.empty()) {
        lines.push_back(fmt::format("Unsupported filters (not applied, Velmora has no data for them yet): {}.",
                                    fmt::join(result.unsupportedFilters, ", ")));
    }
    for (const auto& row : result.files) lines.push_back(fileLine(row, home, day));
    return ContextBudget::trim(lines, maxChars);
}

std::string ToolDigest::folders(const FolderListing& listing, std::int64_t maxChars, std::string_view home) {
    std::vector<std::string> lines{
        fmt::format("{}: {}, {}. Largest children:", PromptFormat::quotedPath(listing.root, home),
                    bytes(listing.rootBytes), filesText(listing.rootFileCount))};
    for (const auto& child : listing.children) {
        // The path is shortened without quotes first, because the slash that marks a directory has
        // to end up inside the quotes that qname adds.
        std::string shown = PromptFormat::path(child.path, home);
        if (child.isDirectory) shown += "/";
        lines.push_back(
            fmt::format("{} | {} | {}", qname(shown), bytes(child.bytes), filesText(child.fileCount)));
    }
    return ContextBudget::trim(lines, maxChars);
}

std::string ToolDigest::apps(const std::vector<AppCost>& apps, std::int64_t maxChars) {
    std::vector<std::string> lines{
        PlatformWords::system().adapt("Apps by disk use (bundle plus its data in ~/Library):")};
    // States the empty case in words; otherwise the model would get a heading with nothing under
    // it.
    if (apps.empty()) lines.emplace_back("No app rollups in this scan.");
    for (const auto& app : apps) {
        std::string line = appLine(app) + " | " + bytes(app.totalBytes);
        if (!app.breakdown.empty()) {
            std::vector<std::string> slices;
            // Shows the first three sources in the given order, so an app with five sources leaves
            // two out here. The single-app digest lists them all.
            for (std::size_t i = 0; i < app.breakdown.size() && i < 3; ++i)
                slices.push_back(app.breakdown[i].source + " " + bytes(app.breakdown[i].bytes));
            line += fmt::format(" | {}", fmt::join(slices, ", "));
        }
        lines.push_back(std::move(line));
    }
    return ContextBudget::trim(lines, maxChars);
}

// Has two independent parts: the matched app with its sources and items, or a line saying that no
// single app matches, and then the candidates. An ambiguous query can therefore give "No single
// app matches" followed directly by "Other matches".
std::string ToolDigest::app(const AppCostLookup& lookup, std::string_view query, std::int64_t maxChars,
                            std::string_view home) {
    std::vector<std::string> lines;
    if (lookup.app) {
        lines.push_back(appLine(*lookup.app) + ": " + bytes(lookup.app->totalBytes) + ".");
        for (const auto& slice : lookup.app->breakdown) lines.push_back(name(slice.source) + " | " + bytes(slice.bytes));
        if (!lookup.largestItems.empty()) {
            lines.emplace_back("Largest items:");
            for (const auto& item : lookup.largestItems)
                lines.push_back(PromptFormat::quotedPath(item.path, home) + " | " + bytes(item.bytes));
        }
    } else {
        // The query is free text from the caller, so it is quoted and limited like a name found on
        // disk.
        lines.push_back("No single app matches " + qname(query) + ".");
    }
    if (!lookup.candidates.empty()) {
        std::vector<std::string> entries;
        for (const auto& candidate : lookup.candidates) entries.push_back(appLine(candidate) + " " + bytes(candidate.totalBytes));
        lines.push_back(fmt::format("Other matches: {}", fmt::join(entries, "; ")));
    }
    return ContextBudget::trim(lines, maxChars);
}

// Gives the same caches at two levels: one row per detector with its size and number of locations,
// then single locations, each naming its detector so that the two lists can be related.
std::string ToolDigest::devCaches(const DevCacheSummary& summary, std::int64_t maxChars, std::string_view home) {
    std::vector<std::string> lines{fmt::format("Developer caches: {} total.", bytes(summary.totalBytes))};
    for (const auto& total : summary.byDetector)
        lines.push_back(fmt::format("{} | {} | {}", name(total.detector), bytes(total.bytes),
                                    L10n::plural(total.locationCount, "{} location", "{} locations")));
    lines.emplace_back("Largest locations:");
    for (const auto& row : summary.locations)
        lines.push_back(PromptFormat::quotedPath(row.path, home) + " | " + name(row.detector) + " | " + bytes(row.bytes));
    return ContextBudget::trim(lines, maxChars);
}

// The end is worded "to before" because it lies outside the range: from 1 March to before 1 April
// means March alone. The headline totals cover the range, and the sections after it break them
// down.
std::string ToolDigest::range(const RangeSummary& summary, std::int64_t maxChars, std::string_view home) {
    const LocalDay day;
    std::vector<std::string> lines{
        fmt::format("Files {} from {} to before {}: {}, {}.", toText(summary.field), day(summary.start),
                    day(summary.end), filesText(summary.inRangeFileCount), bytes(summary.inRangeBytes))};
    // Without this line a model could take a headline of 0 files as proof that nothing was added,
    // when the scan simply lacks the dates.
    if (summary.missingAddedDates)
        lines.emplace_back("This scan has no Date Added values; a rescan is needed for added-date questions.");
    // This section and the two after it write their heading only when they have rows, so an empty
    // range does not leave bare headings.
    if (!summary.byCategory.empty()) {
        std::vector<std::string> entries;
        for (const auto& row : summary.byCategory)
            entries.push_back(Categories::displayName(row.category) + " " + bytes(row.totalAllocSize));
        lines.push_back(fmt::format("By category: {}", fmt::join(entries, ", ")));
    }
    if (!summary.topFolders.empty()) {
        lines.emplace_back("Folders with the most:");
        for (const auto& folder : summary.topFolders)
            lines.push_back(fmt::format("{} | {} | {}", PromptFormat::quotedPath(folder.path, home),
                                        bytes(folder.inRangeBytes), filesText(folder.inRangeFileCount)));
    }
    if (!summary.largestFiles.empty()) {
        lines.emplace_back("Largest files:");
        for (const auto& file : summary.largestFiles)
            lines.push_back(PromptFormat::quotedPath(file.path, home) + " | " + bytes(file.bytes));
    }
    return ContextBudget::trim(lines, maxChars);
}

}  // namespace velmora

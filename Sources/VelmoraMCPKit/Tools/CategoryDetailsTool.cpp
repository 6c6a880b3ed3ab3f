/*
 * Reports one category of a scan: its totals, its share of the scan and one page of its largest
 * paths. The category text is matched to a known value first, then the totals are read, then the
 * paths, each store read going through the context. The first page of the system data category
 * takes a combined read that also yields the buckets, while other requests use the general path
 * query. Both branches fill the same list, so the paging and the reply after them are shared.
 */
#include "Tools/CategoryDetailsTool.hpp"

#include <algorithm>

#include "Classification/SystemDataBucket.hpp"
#include "Model/Category.hpp"
#include "Model/WirePath.hpp"
#include "Protocol/RPCError.hpp"
#include "Query/CategoryRollup.hpp"
#include "Query/StreamingTopPaths.hpp"
#include "Tools/Format.hpp"
#include "Tools/IndexTools.hpp"
#include "Tools/OutputSchema.hpp"
#include "Tools/Paging.hpp"
#include "Tools/Schema.hpp"

namespace velmora {
namespace {

// The lambda takes an unsigned char because std::tolower is undefined for negative values other
// than EOF, which a plain char holding a non-ASCII byte can be.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Joins the raw values in the order of Categories::allCases, with the separator added before each
// value but the first, so the error text follows the enum when a category is added.
std::string rawValueList() {
    std::string list;
    for (const auto category : Categories::allCases) {
        list += (list.empty() ? "" : ", ") + std::string(Categories::rawValue(category));
    }
    return list;
}

// The category whose raw value the text names in any letter case.
Category matchCategory(const std::string& text) {
    // Both sides are lowercased, so "systemdata" and "SystemData" name the same category.
    // Surrounding spaces are not removed and make the match fail.
    const std::string wanted = lowered(text);
    for (const auto category : Categories::allCases) {
        if (lowered(std::string(Categories::rawValue(category))) == wanted) return category;
    }
    // Names the accepted values, so that a client can correct its call from the error alone.
    throw RPCError(RPCError::invalidParams, "category must be one of " + rawValueList());
}

JSONValue pathRow(const CategoryPathRow& row) {
    return JSONValue{{"path", WirePath::text(row.path)},
                     {"is_directory", row.isDirectory},
                     {"bytes", row.allocSize},
                     {"human", Format::bytes(row.allocSize)}};
}

// The words are passed in because the name and the explanation of a bucket depend on them; the raw
// bucket value does not and can serve as a stable key.
JSONValue bucketRow(const SystemDataBucketRow& row, const PlatformWords& words) {
    return JSONValue{{"bucket", std::string(SystemDataBuckets::rawValue(row.bucket))},
                     {"display_name", SystemDataBuckets::displayName(row.bucket, words)},
                     {"explanation", SystemDataBuckets::blurb(row.bucket, words)},
                     {"file_count", row.fileCount},
                     {"bytes", row.totalAllocSize},
                     {"human", Format::bytes(row.totalAllocSize)}};
}

}  // namespace

// A lambda run once fills the static, because the list of allowed values has to be built in a loop
// before the schema can take it. The values come from the same Categories::allCases that
// matchCategory searches, so the advertised enum and the accepted input stay in step.
const ToolDefinition& CategoryDetailsTool::staticDefinition() {
    static const ToolDefinition definition = [] {
        JSONValue categories = JSONValue::array();
        for (const auto category : Categories::allCases) categories.push_back(std::string(Categories::rawValue(category)));
        return ToolDefinition{
            "get_category_details",
            "Category details",
            "List the largest paths in one category of a scan. For SystemData it also returns sub-buckets (Time "
            "Machine snapshots, iOS backups, caches, logs, temp folders, swap, Trash) with a one-line explanation of "
            "each.",
            Schema::object(JSONValue{{"category",
                                      JSONValue{{"type", "string"},
                                                {"enum", std::move(categories)},
                                                {"description", "Category raw value."}}},
                                     {"limit", Schema::limitProperty(defaultLimit, maxLimit)},
                                     {"cursor", Schema::cursorProperty()},
                                     {"scan_id", Schema::scanIdProperty()}},
                           {"category"}),
            true,
            OutputSchema::object(JSONValue{{"scan_id", OutputSchema::string()},
                                           {"category", OutputSchema::string()},
                                           {"bytes", OutputSchema::integer()},
                                           {"human", OutputSchema::string()},
                                           {"file_count", OutputSchema::integer()},
                                           {"paths", OutputSchema::array()},
                                           {"next_cursor", OutputSchema::cursor()}},
                                 {"scan_id", "category", "bytes", "human", "file_count", "paths", "next_cursor"}),
            std::nullopt};
    }();
    return definition;
}

JSONValue CategoryDetailsTool::run(const ToolArguments& arguments, ToolContext& context, std::stop_token stop) const {
    // The category is checked before anything else, so its error wins over a bad limit or cursor.
    const Category category = matchCategory(arguments.requiredString("category"));
    const std::int64_t limit = arguments.limit("limit", defaultLimit, maxLimit);
    const std::int64_t offset = arguments.cursorOffset();
    const auto scan = context.resolveScan(arguments.string("scan_id"));
    const auto store = context.store();

    const auto totals = context.query([&] { return CategoryRollup::categoryRollup(*store, scan.scanId); });
    // These stay at zero when the scan has no row for the category, so a known but empty category
    // gives a reply with zero totals instead of an error.
    std::int64_t bytes = 0;
    std::int64_t fileCount = 0;
    for (const auto& row : totals) {
        if (row.category == category) {
            bytes = row.totalAllocSize;
            fileCount = row.fileCount;
        }
    }

    // Asks for one path more than the page needs, in both branches below. With offset 0 and limit
    // 25, end is 25 and 26 paths are requested; a 26th is not returned but proves that a next page
    // exists.
    const std::int64_t end = offset + limit;
    // Buckets describe the whole category, not a page, so they are sent once, with offset 0. Later
    // pages of the same category take the general query.
    const bool withBuckets = category == Category::systemData && offset == 0;
    std::vector<CategoryPathRow> fetched;
    std::vector<SystemDataBucketRow> buckets;
    if (withBuckets) {
        // The paths and the buckets come from the same records: one read.
        StreamingTopPaths::DetailsOptions options;
        options.stop = stop;
        auto details =
            context.query([&] { return StreamingTopPaths::systemDataDetails(*store, scan.scanId, end + 1, options); });
        fetched = std::move(details.paths);
        buckets = std::move(details.buckets);
    } else {
        // The stop token is handed on here as in the other branch, so whichever path read runs
        // receives it.
        StreamingTopPaths::PathOptions options;
        options.stop = stop;
        fetched = context.query([&] {
            return StreamingTopPaths::topPaths(*store, scan.scanId, TopPathsFilter::category(category), end + 1,
                                               options);
        });
    }

    JSONValue paths = JSONValue::array();
    // Skips the entries of earlier pages, which are fetched again because the query is given a
    // count and no offset. An offset past the end leaves the list empty.
    for (std::int64_t i = offset; i < end && i < static_cast<std::int64_t>(fetched.size()); ++i) {
        paths.push_back(pathRow(fetched[static_cast<std::size_t>(i)]));
    }
    const bool more = static_cast<std::int64_t>(fetched.size()) > end;

    // bytes, human and file_count cover the whole category and stay the same from page to page;
    // they are not sums of the listed paths. The percentage compares the category with the total
    // size of the scan.
    JSONValue payload{{"scan_id", scan.scanId},
                      {"category", std::string(Categories::rawValue(category))},
                      {"display_name", Categories::displayName(category)},
                      {"bytes", bytes},
                      {"human", Format::bytes(bytes)},
                      {"file_count", fileCount},
                      {"percent_of_scan",
                       IndexTools::percent(static_cast<double>(bytes), static_cast<double>(scan.totalAllocSize))},
                      {"paths", std::move(paths)},
                      {"next_cursor", more && end <= Paging::maxOffset ? JSONValue(Paging::encode(end)) : JSONValue()}};
    // The key is absent, not an empty list, when buckets were not read; a present but empty list
    // means that the read returned none.
    if (withBuckets) {
        JSONValue rows = JSONValue::array();
        for (const auto& row : buckets) rows.push_back(bucketRow(row, *words_));
        payload["system_data_buckets"] = std::move(rows);
    }
    return payload;
}

}  // namespace velmora

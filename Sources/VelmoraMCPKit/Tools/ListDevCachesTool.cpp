/*
 * Builds the answer that lists one scan's cache records. The limit and cursor are read first, then
 * the scan is resolved, its whole listing is loaded in one query, and a single page is cut from
 * it. Rows come from that page, while the total, the row count and the tier sums come from the
 * full listing, so they stay the same from page to page. The tool keeps no state between calls;
 * the cursor carries the position.
 */
#include "Tools/ListDevCachesTool.hpp"

#include "Model/WirePath.hpp"
#include "ModelLibrary/ModelLibrary.hpp"
#include "Query/DevCacheListing.hpp"
#include "Tools/Format.hpp"
#include "Tools/IndexTools.hpp"
#include "Tools/OutputSchema.hpp"
#include "Tools/Paging.hpp"
#include "Tools/Schema.hpp"

namespace velmora {
namespace {

// The selector is built from the detector name alone, so two records of one detector share it: a
// record named Docker gives dev-cache:Docker whatever its path. A selector therefore stands for a
// detector, not for one row.
JSONValue cacheRow(const DevCacheRecord& record) {
    JSONValue row{{"detector", record.detectorName},
                  {"path", WirePath::text(record.path)},
                  {"label", record.displayTitle()},
                  {"safety", record.safety},
                  {"clean_command", IndexTools::cleanCommandDescription(record)},
                  {"selector", "dev-cache:" + record.detectorName}};
    // The group key is left out for other records rather than sent as null, so a reader must test
    // for its presence.
    if (ModelLibrary::tool(record)) row["group"] = "models";
    row["bytes"] = record.sizeBytes;
    row["human"] = Format::bytes(record.sizeBytes);
    return row;
}

}  // namespace

const ToolDefinition& ListDevCachesTool::staticDefinition() {
    // Built once, on the first call, and then shared by reference; C++ makes this initialisation
    // thread-safe.
    static const ToolDefinition definition{
        "list_dev_caches",
        "List developer caches",
        "Developer-tool and AI-tool caches found during a scan (Docker, Xcode, Node, Homebrew, Cargo/Go, "
        "Gradle/Maven, IDE caches, Claude Code, Codex, Cursor, VS Code, Gemini CLI, Ollama, Hugging Face, LM "
        "Studio, "
        "Docker Model Runner), largest first. Each row has its detector, a group (\"models\" for a whole "
        "local "
        "model), path, label, size, safety tier (auto = safe without a prompt, confirm, destructive) and how "
        "Velmora "
        "would clean it. While Docker runs, its rows are parts inside its disk image (docker://images, "
        "containers, "
        "volumes, build-cache) sized by what Docker can prune.",
        Schema::object(JSONValue{{"limit", Schema::limitProperty(defaultLimit, maxLimit)},
                                 {"cursor", Schema::cursorProperty()},
                                 {"scan_id", Schema::scanIdProperty()}}),
        true,
        OutputSchema::object(JSONValue{{"scan_id", OutputSchema::string()},
                                       {"total", OutputSchema::bytes()},
                                       {"cache_count", OutputSchema::integer()},
                                       {"caches", OutputSchema::array()},
                                       {"next_cursor", OutputSchema::cursor()},
                                       {"note", OutputSchema::string()}},
                             {"scan_id", "total", "cache_count", "caches", "next_cursor"}),
        std::nullopt};
    return definition;
}

JSONValue ListDevCachesTool::run(const ToolArguments& arguments, ToolContext& context, std::stop_token) const {
    const std::int64_t limit = arguments.limit("limit", defaultLimit, maxLimit);
    const std::int64_t offset = arguments.cursorOffset();
    const auto scan = context.resolveScan(arguments.string("scan_id"));
    const auto store = context.store();
    const auto listing = context.query([&] { return DevCacheListing::forScan(*store, scan.scanId); });

    // The listing must outlive this step, because its totals and row count are still read for the
    // payload.
    const auto page = Paging::page(listing.rows, offset, limit);
    JSONValue byTier = JSONValue::array();
    for (const auto& tier : listing.byTier) {
        byTier.push_back(JSONValue{{"safety", tier.safety},
                                   {"count", tier.count},
                                   {"bytes", tier.bytes},
                                   {"human", Format::bytes(tier.bytes)}});
    }
    JSONValue caches = JSONValue::array();
    for (const auto& record : page.items) caches.push_back(cacheRow(record));
    JSONValue payload{{"scan_id", scan.scanId},
                      {"total", IndexTools::byteAmount(listing.totalBytes)},
                      {"cache_count", static_cast<std::int64_t>(listing.rows.size())},
                      {"by_tier", std::move(byTier)},
                      {"caches", std::move(caches)},
                      {"next_cursor", page.next}};
    // This tests the full listing, not the page: a cursor past the last row gives an empty page
    // but does not add the note.
    if (listing.rows.empty()) IndexTools::addNotClassifiedNote(payload, context, scan.scanId);
    return payload;
}

}  // namespace velmora

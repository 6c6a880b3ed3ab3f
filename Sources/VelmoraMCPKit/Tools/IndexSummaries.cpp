// The summaries of the index tools: list_scans, get_storage_overview,
// get_category_details, investigate_folder, get_date_range_breakdown,
// list_apps, get_app_details, list_dev_caches and list_unused. Each reads
// its tool's payload members by their JSON type; a member that is missing or
// of another type counts as absent and gives the fallback wording.
#include <algorithm>
#include <cmath>
#include <map>

#include "Model/ByteUnits.hpp"
#include "Model/PlatformWords.hpp"
#include "Model/WirePath.hpp"
#include "Platform/HomeFolder.hpp"
#include "Query/PromptFormat.hpp"
#include "Tools/Human.hpp"
#include "Tools/Summaries.hpp"

namespace velmora::Summaries {
namespace {

// Passed to each chart built below. The functions hand over all their rows and leave the use of
// this number to TextChart::bars.
constexpr std::size_t chartRows = 5;

// The byte count of a member: an integer, a double's integer part or an object's integer "bytes".
std::int64_t bytes(const JSONValue& object, const char* key) {
    // A missing or unreadable member becomes 0, so the caller cannot tell it from a true zero.
    // Where that difference matters, as for the volume figures in `overview`, the code calls
    // Human::byteCount itself and keeps the optional.
    const JSONValue* v = JSON::member(object, key);
    return v ? Human::byteCount(*v).value_or(0) : 0;
}

// A member's integer "bytes" only.
std::int64_t integerBytes(const JSONValue& object) {
    // Reads the "bytes" of the object itself, not of a named member, and is stricter than `bytes`:
    // a double such as 12.5 counts as 0. It mostly supplies the lengths of chart rows.
    const JSONValue* v = JSON::member(object, "bytes");
    return v && v->is_number_integer() ? v->get<std::int64_t>() : 0;
}

std::string quoted(const std::string& name, std::size_t limit) {
    return Human::quoted(name, limit);
}

// The last component of a path, or the path itself when that is empty.
std::string shortLabel(const std::string& path) {
    // "/home/a/docs" gives "docs". For "/" or a path ending in a slash the last component is
    // empty, so the whole path is kept and the row is never left without a label because of the
    // slash.
    const auto slash = path.find_last_of('/');
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    return last.empty() ? path : last;
}

// Adds nothing when scanLine finds no scan to describe, so callers need not check first.
void addScanLine(ToolSummary& summary, const JSONValue& payload, const std::string& prefix = "Scan") {
    if (const auto line = scanLine(payload, prefix)) summary.lines.push_back(*line);
}

// First `limit` characters of the text.
std::string first(const std::string& text, std::size_t limit) { return PromptFormat::prefix(text, limit); }

}  // namespace

// Reports the number of scans, then looks up the default scan to describe its size and roots. It
// is the one summary here that sets no chart.
ToolSummary listScans(const JSONValue& payload) {
    ToolSummary summary;
    const std::int64_t total = count(payload, "total_scans");
    summary.headline = "Scans: " + Human::count(total, "scan") + " in the index";
    // A missing total takes this path as well. Returning here keeps the default-scan wording out
    // of an empty index.
    if (total < 1) {
        summary.lines.push_back("No scans yet. Scan from the Velmora app.");
        return summary;
    }
    const auto defaultId = text(payload, "default_scan_id");
    const JSONValue* chosen = nullptr;
    if (defaultId) {
        // The array is walked in place, so `chosen` points into the payload and stays valid to the
        // end of the function. A scan without an id never matches, because `defaultId` is known to
        // hold a value here.
        if (const JSONValue* scans = JSON::member(payload, "scans"); scans && scans->is_array()) {
            for (const auto& scan : *scans) {
                if (text(scan, "scan_id") == defaultId) {
                    chosen = &scan;
                    break;
                }
            }
        }
    }
    if (chosen) {
        const JSONValue* totalBytes = JSON::member(*chosen, "total_bytes");
        const auto byteCount = totalBytes ? Human::byteCount(*totalBytes) : std::nullopt;
        std::vector<std::string> roots;
        const std::string home = HomeFolder::path();
        for (const auto& root : elements(*chosen, "root_paths")) {
            // Three roots at most are shown. An entry that is not a string is skipped without
            // using up one of the three places.
            if (roots.size() == 3) break;
            if (!root.is_string()) continue;
            // The order matters: the wire text becomes a path, then it is shortened against the
            // home folder, then it is made visible. The cut comes last so that its 24 characters
            // are counted on the text that is shown.
            roots.push_back(PromptFormat::cutInMiddle(
                Human::name(PromptFormat::path(WirePath::path(root.get<std::string>()), home)), 24));
        }
        // The id is cut to 8 characters for reading, so this line is not a source for the full id.
        // An unreadable size shows as "?" and not as zero.
        summary.lines.push_back("Default: " + first(*defaultId, 8) + ", " + (byteCount ? size(*byteCount) : "?") +
                                ", " + joined(roots, ", "));
    } else {
        summary.lines.push_back("No complete scan covers the home folder yet.");
    }
    addScanLine(summary, payload, "Default scan");
    return summary;
}

// Prefers the figures of the boot volume for the headline and falls back to the indexed total. The
// chart shows the categories in either case.
ToolSummary overview(const JSONValue& payload) {
    ToolSummary summary;
    const JSONValue& boot = memberOrNull(payload, "boot_volume");
    const auto used = JSON::member(boot, "used");
    const auto total = JSON::member(boot, "total");
    const auto available = JSON::member(boot, "available");
    const auto usedBytes = used ? Human::byteCount(*used) : std::nullopt;
    const auto totalBytes = total ? Human::byteCount(*total) : std::nullopt;
    const auto availableBytes = available ? Human::byteCount(*available) : std::nullopt;
    const std::string indexed = size(bytes(payload, "total_indexed"));
    // All three figures are needed, since a headline with one of them missing could not be read as
    // a whole. If any is absent, the headline speaks of the scan only.
    if (usedBytes && totalBytes && availableBytes) {
        summary.headline = "Disk: " + size(*usedBytes) + " used of " + size(*totalBytes) + ", " +
                           size(*availableBytes) + " free";
        // Used, free and the administrator's reserve add up to the whole.
        if (const auto reserved = JSON::member(boot, "reserved")) {
            if (const auto reservedBytes = Human::byteCount(*reserved))
                summary.headline += ", " + size(*reservedBytes) + " reserved for the administrator";
        }
        // The scan's age is joined to the indexed size here, so this branch does not call
        // addScanLine; the other branch already has the indexed size in its headline and does.
        const auto age = Human::age(JSON::member(payload, "scan_age"));
        summary.lines.push_back("Scan indexed " + indexed + (age ? ", " + *age : ""));
    } else {
        summary.headline = "Scan: " + indexed + " indexed";
        addScanLine(summary, payload);
    }
    const std::int64_t safe = bytes(payload, "safe_to_reclaim");
    // Zero, a negative number and a missing member all give the second wording.
    summary.lines.push_back(safe >= 1 ? "Safe to reclaim without a prompt: " + size(safe) + " (auto tier)"
                                      : "No developer caches in the auto tier");
    const std::int64_t caches = bytes(memberOrNull(payload, "dev_caches"), "total");
    if (caches >= 1) summary.lines.push_back("Developer caches: " + size(caches));

    std::vector<TextChart::Row> rows;
    // The label falls back from the display name to the category key and then to "?". The percent
    // tag is set only when the payload has a number, so an unknown share is not shown as "0%".
    for (const auto& element : elements(payload, "categories")) {
        TextChart::Row row{text(element, "display_name").value_or(text(element, "category").value_or("?")),
                           integerBytes(element), std::nullopt};
        if (const auto share = number(element, "percent")) row.tag = Human::percent(*share);
        rows.push_back(std::move(row));
    }
    summary.chart = TextChart::bars(std::move(rows), chartRows);
    return summary;
}

ToolSummary category(const JSONValue& payload) {
    ToolSummary summary;
    const std::string name = text(payload, "display_name").value_or(text(payload, "category").value_or("Category"));
    // The payload itself is the argument: Human::byteCount finds its top-level integer "bytes".
    summary.headline = name + ": " + size(Human::byteCount(payload).value_or(0));
    if (const auto share = number(payload, "percent_of_scan")) {
        summary.headline += ", " + Human::percent(*share) + " of the scan";
    }
    summary.lines.push_back(Human::count(count(payload, "file_count"), "file"));
    addScanLine(summary, payload);

    std::vector<TextChart::Row> rows;
    const auto buckets = elements(payload, "system_data_buckets");
    // Buckets win over paths when both are present. The two lists are never mixed in one chart,
    // where their rows could count the same bytes twice.
    if (!buckets.empty()) {
        for (const auto& bucket : buckets) {
            rows.push_back({text(bucket, "display_name").value_or("?"), integerBytes(bucket), std::nullopt});
        }
    } else {
        for (const auto& path : elements(payload, "paths")) {
            rows.push_back({shortLabel(pathText(path, "path").value_or("?")),
                            Human::byteCount(path).value_or(0), std::nullopt});
        }
    }
    summary.chart = TextChart::bars(std::move(rows), chartRows);
    return summary;
}

ToolSummary investigate(const JSONValue& payload) {
    ToolSummary summary;
    // Cut in the middle, unlike the names that `quoted` cuts at the end, so that both the start
    // and the last folder can stay visible. The quotes added in the headline come on top of the 48
    // characters.
    const std::string path = PromptFormat::cutInMiddle(
        Human::name(PromptFormat::path(pathText(payload, "path").value_or("?"), HomeFolder::path())), 48);
    summary.headline = Human::inQuotes(path) + ": " + size(bytes(payload, "total")) + ", " +
                       Human::count(count(payload, "file_count"), "file");
    if (const auto uncounted = text(memberOrNull(payload, "uncounted_trash"), "note"))
        summary.lines.push_back(*uncounted);

    // At most two lines come from this text and the signature: what the folder is, then either the
    // headline or the effect of removal.
    const std::string headlineText = text(payload, "headline").value_or("");
    const JSONValue& signature = memberOrNull(payload, "signature");
    const auto owner = text(signature, "owner");
    const auto purpose = text(signature, "purpose");
    if (owner && purpose) {
        // Keeps the first sentence without its full stop. "Build output. Made again on demand."
        // gives "Build output"; with no ". " in the text, find returns npos, the whole text is
        // taken and a closing stop is removed below.
        std::string sentence = purpose->substr(0, purpose->find(". "));
        if (!sentence.empty() && sentence.back() == '.') sentence.pop_back();
        // The owner is put in front only when the sentence does not already begin with it. Owner
        // "Editor" with "Build output" gives "Editor: Build output", while "Editor caches" stays
        // as it is.
        summary.lines.push_back(sentence.starts_with(*owner) ? sentence : *owner + ": " + sentence);
        const JSONValue* exact = JSON::member(signature, "exact");
        const auto ifRemoved = text(signature, "if_removed");
        // The headline is left out when it would repeat the line above: when it starts with
        // "Belongs to" or when the sentence starts with it. Only then can the removal text take
        // its place, and only for a signature marked exact.
        if (!headlineText.empty() && !headlineText.starts_with("Belongs to") && !sentence.starts_with(headlineText)) {
            summary.lines.push_back(headlineText);
        } else if (exact && exact->is_boolean() && exact->get<bool>() && ifRemoved) {
            summary.lines.push_back(*ifRemoved);
        }
    } else if (!headlineText.empty()) {
        summary.lines.push_back(headlineText);
    }

    const JSONValue& reclaimable = memberOrNull(payload, "reclaimable");
    const std::int64_t inside = bytes(reclaimable, "total");
    const JSONValue* enclosing = JSON::member(payload, "inside_reclaimable");
    // Three cases in order: something reclaimable lies inside the folder, nothing does and no
    // reclaimable item encloses it, or the folder is itself part of such an item. A total inside
    // wins, so the enclosing item is then not mentioned.
    if (inside >= 1) {
        std::vector<std::string> tiers;
        const JSONValue& byTier = memberOrNull(reclaimable, "by_tier");
        // The fixed list sets the order of the tiers, and a tier with no bytes is left out. A tier
        // under any other name in "by_tier" is not shown.
        for (const char* tier : {"auto", "confirm", "destructive"}) {
            if (const std::int64_t n = bytes(byTier, tier); n > 0) tiers.push_back(std::string(tier) + " " + size(n));
        }
        summary.lines.push_back("Reclaimable inside: " + size(inside) + " (" + joined(tiers, ", ") + ")");
    } else if (!enclosing || enclosing->is_null()) {
        summary.lines.push_back("Velmora marks nothing inside as reclaimable");
    } else {
        summary.lines.push_back("Part of " + quoted(text(*enclosing, "title").value_or("a reclaimable item"), 40) +
                                ", tier " + Human::tierWord(text(*enclosing, "safety")));
    }

    std::vector<TextChart::Row> rows;
    for (const auto& child : elements(payload, "children")) {
        // The name from the path's own bytes: the chart shows it in the
        // visible form, which the child's "name" already is.
        const auto path = pathText(child, "path");
        // Without a readable path the child's "name" is used, then "?".
        TextChart::Row row{path ? shortLabel(*path) : text(child, "name").value_or("?"), integerBytes(child),
                           std::nullopt};
        if (const auto share = number(child, "percent")) row.tag = Human::percent(*share);
        rows.push_back(std::move(row));
    }
    summary.chart = TextChart::bars(std::move(rows), chartRows);
    return summary;
}

// Puts the range and its size in the headline and charts the folders by what they hold within that
// range.
ToolSummary dateRange(const JSONValue& payload) {
    ToolSummary summary;
    // Any field other than "modified", a missing one included, reads as "Added". An empty optional
    // never equals one that holds a text, so no separate check is needed.
    const std::string word = text(payload, "field") == std::optional<std::string>("modified") ? "Changed" : "Added";
    const JSONValue& interval = memberOrNull(payload, "interval");
    const JSONValue& inRange = memberOrNull(payload, "in_range");
    // Both dates are shown as month and day without the year, and "?" stands for a missing one.
    // The end is printed as the payload gives it, with no day added or taken away.
    summary.headline = word + " " + Human::day(text(interval, "start"), "day") + " to " +
                       Human::day(text(interval, "end"), "day") + ": " + size(Human::byteCount(inRange).value_or(0));
    if (const auto share = number(inRange, "share_percent")) {
        summary.headline += ", " + Human::percent(*share) + " of the scan";
    }
    summary.lines.push_back(Human::count(count(inRange, "file_count"), "file"));
    addScanLine(summary, payload);

    std::vector<TextChart::Row> rows;
    for (const auto& folder : elements(payload, "top_folders")) {
        // The row length is the part of the folder within the range, not the folder's whole size,
        // so the rows can be compared with the headline.
        rows.push_back({shortLabel(pathText(folder, "path").value_or("?")), bytes(folder, "in_range_bytes"),
                        std::nullopt});
    }
    summary.chart = TextChart::bars(std::move(rows), chartRows);
    return summary;
}

ToolSummary listApps(const JSONValue& payload) {
    ToolSummary summary;
    summary.headline = "Apps: " + Human::count(count(payload, "total_apps"), "app") + " with data on disk";
    if (const auto note = text(payload, "note")) summary.lines.push_back(*note);
    const auto apps = elements(payload, "apps");
    // front() on an empty list is undefined, hence the test. Nothing is sorted here: calling the
    // first app the largest relies on the payload listing apps by size, largest first.
    if (!apps.empty()) {
        summary.lines.push_back("Largest: " + quoted(text(apps.front(), "display_name").value_or("?"), 40) + ", " +
                                size(Human::byteCount(apps.front()).value_or(0)));
    }
    addScanLine(summary, payload);
    std::vector<TextChart::Row> rows;
    for (const auto& app : apps) rows.push_back({text(app, "display_name").value_or("?"), integerBytes(app), std::nullopt});
    summary.chart = TextChart::bars(std::move(rows), chartRows);
    return summary;
}

// The headline size covers the app and its data together; the chart below splits it by source.
ToolSummary appDetails(const JSONValue& payload) {
    ToolSummary summary;
    summary.headline = quoted(text(payload, "display_name").value_or("App"), 40) + ": " +
                       size(Human::byteCount(payload).value_or(0)) + " including its data";
    // The label goes through PlatformWords so that it suits the system in use. The id is quoted
    // like any name from the disk, and a missing id shows as an empty pair of quotes.
    summary.lines.push_back(PlatformWords::system().adapt("Bundle id") + " " + quoted(text(payload, "bundle_id").value_or(""), 80));
    addScanLine(summary, payload);
    std::vector<TextChart::Row> rows;
    for (const auto& source : elements(payload, "breakdown")) {
        rows.push_back({text(source, "source").value_or("?"), integerBytes(source), std::nullopt});
    }
    summary.chart = TextChart::bars(std::move(rows), chartRows);
    return summary;
}

// Splits the total into the tier that needs no prompt and those that do, then charts the caches by
// group.
ToolSummary devCaches(const JSONValue& payload) {
    ToolSummary summary;
    const std::int64_t caches = count(payload, "cache_count");
    summary.headline = "Developer caches: " + size(bytes(payload, "total")) + " in " +
                       Human::count(caches, "location");
    // With no caches the payload's own note explains why, if it has one. The tier lines, the scan
    // line and the chart are all skipped.
    if (caches < 1) {
        summary.lines.push_back(text(payload, "note").value_or("No developer caches in this scan."));
        return summary;
    }
    std::map<std::string, std::int64_t> tiers;
    for (const auto& tier : elements(payload, "by_tier")) {
        // An entry without a "safety" text is ignored, and if a tier appears twice the last entry
        // counts.
        if (const auto safety = text(tier, "safety"); safety && tier.is_object()) tiers[*safety] = integerBytes(tier);
    }
    // Reading the map with [] adds a missing tier with the value 0, so an absent tier and an empty
    // one are both left out without a separate lookup.
    if (tiers["auto"] >= 1) summary.lines.push_back("Safe without a prompt (auto): " + size(tiers["auto"]));
    std::vector<std::string> look;
    for (const char* tier : {"confirm", "destructive"}) {
        if (tiers[tier] > 0) look.push_back(std::string(tier) + " " + size(tiers[tier]));
    }
    if (!look.empty()) summary.lines.push_back("Needs a look first: " + joined(look, ", "));
    addScanLine(summary, payload);
    // The rows come from groupBy with detectorLabel, not one for each cache as the other charts do
    // with their elements.
    summary.chart = TextChart::bars(groupBy(elements(payload, "caches"), detectorLabel), chartRows);
    return summary;
}

// Leads with the size and number of unused items and charts them by kind. An empty result explains
// the two-signal rule instead and has no chart.
ToolSummary unused(const JSONValue& payload) {
    ToolSummary summary;
    const std::int64_t items = count(payload, "item_count");
    if (items < 1) {
        summary.headline = "Unused: nothing found";
        summary.lines.push_back("An item is listed only when two signals agree it is unused.");
        return summary;
    }
    summary.headline = "Unused: " + size(bytes(payload, "total")) + " in " + Human::count(items, "item");
    // A missing count reads as 0 here. The number is written by to_string, so it has no thousands
    // separators, unlike the item count in the headline.
    summary.lines.push_back(std::to_string(count(payload, "high_confidence_count")) +
                            " high confidence; at least two signals agree on each");
    summary.lines.push_back("Review and reclaim in the Unused section of the app");
    std::vector<TextChart::Row> rows;
    for (const auto& kind : elements(payload, "by_kind")) {
        TextChart::Row row{text(kind, "display_name").value_or(text(kind, "kind").value_or("?")), integerBytes(kind),
                           std::nullopt};
        // The tag is a number of items, such as "3 items", where other charts show a percentage.
        // Without a whole number the row has no tag. The qualified Human::count does the wording;
        // plain `count` in this file reads a payload member.
        if (const auto n = wholeNumber(JSON::member(kind, "count"))) row.tag = Human::count(*n, "item");
        rows.push_back(std::move(row));
    }
    summary.chart = TextChart::bars(std::move(rows), chartRows);
    return summary;
}

}  // namespace velmora::Summaries

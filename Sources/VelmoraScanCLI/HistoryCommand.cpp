// `velmora-scan history`: the newest reclaim runs of the undo log, told by
// the ledger's rule as History and the MCP history tell them (the mode names
// the tools that cleaned, what was put back out of the Trash counts for
// nothing), with up to three Trash locations, items deleted for good, items
// cleaned by their tools and failures each (every one with "--all"), and the
// folders whose deletion stopped part-way.
#include <time.h>

#include <cctype>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <map>
#include <set>
#include <string_view>

#include "Action/ToolCleanedWording.hpp"
#include "CommandOptions.hpp"

#include <fmt/format.h>

#include "Action/SQLiteUndoLogStore.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Ledger/ReclaimFigures.hpp"
#include "Ledger/ReclaimLedgerStore.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/CleanCommand.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Model/UUIDText.hpp"
#include "Model/VisibleName.hpp"
#include "Platform/ToolLocator.hpp"
#include "VelmoraScanCLI.hpp"

namespace velmora {

namespace {

constexpr int64_t kDefaultLimit = 10;
// Trash locations, deleted, tool-cleaned and failed items named per run, unless every one is asked for.
constexpr size_t kItemsShown = 3;

std::string utcTimestamp(std::chrono::system_clock::time_point when) {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(when);
    const time_t t = std::chrono::system_clock::to_time_t(seconds);
    struct tm parts {};
    gmtime_r(&t, &parts);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", parts.tm_year + 1900, parts.tm_mon + 1,
                       parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
}

std::string pathOf(const std::string& url) {
    ReclaimPlanItem item;
    item.path = url;
    return item.filePath().value_or(url);
}

std::string lastComponent(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path.substr(path.rfind('/') + 1);
}

// Up to `shown` of `names`, then "(+N more <what>)" for the rest.
std::vector<std::string> capped(std::vector<std::string> names, size_t shown, std::string_view what) {
    if (names.size() <= shown) return names;
    const size_t more = names.size() - shown;
    names.resize(shown);
    names.push_back(fmt::format("    (+{} more {})", more, what));
    return names;
}

// The items a tool's own command cleaned (they are not in the Trash).
std::vector<std::string> toolLines(const UndoLogEntry& entry, size_t shown) {
    std::vector<std::string> lines;
    for (const auto& item : entry.succeededItems) {
        if (!ToolCleanedWording::isToolCleaned(item)) continue;
        lines.push_back(fmt::format("    {} cleaned by {} ({})",
                                    VisibleName::of(lastComponent(pathOf(item.path))),
                                    ToolLocator::toolName(item.cleanCommand.executable),
                                    ByteUnits::format(entry.freedBy(item), " ")));
    }
    return capped(std::move(lines), shown, "cleaned by their tools");
}

// Where a Trash run's items are now: in the Trash, or put back out of it. An
// item in flight when the run stopped has only the place it was going to:
// it is named as one that may have moved.
std::vector<std::string> trashLines(const UndoLogEntry& entry, const ReclaimLedgerEntry* ledger,
                                    size_t shown) {
    std::vector<std::string> lines;
    if (entry.mode != ReclaimMode::trash) return lines;
    std::set<std::string> inFlight;
    for (const auto* item : entry.mayHaveMoved()) inFlight.insert(item->path);
    for (const auto& [former, inTrash] : entry.trashURLs) {
        if (inFlight.contains(former)) continue;
        const std::string name = VisibleName::of(lastComponent(pathOf(former)));
        lines.push_back(ReclaimFigures::isPutBack(ledger, former)
                            ? fmt::format("    {} put back from the Trash", name)
                            : fmt::format("    {} \u2192 {}", name, VisibleName::of(pathOf(inTrash))));
    }
    return capped(std::move(lines), shown, "trashed");
}

// The items a permanent run deleted (not into the Trash), with what each freed.
std::vector<std::string> deletedLines(const UndoLogEntry& entry, size_t shown) {
    std::vector<std::string> lines;
    if (entry.mode != ReclaimMode::permanent) return lines;
    for (const auto& item : entry.succeededItems) {
        if (item.cleanCommand.kind != CleanCommand::Kind::removeDirectory) continue;
        lines.push_back(fmt::format("    {} deleted ({})", VisibleName::of(pathOf(item.path)),
                                    ByteUnits::format(entry.freedBy(item), " ")));
    }
    return capped(std::move(lines), shown, "deleted");
}

// The failed items with why each failed; those named otherwise (stopped
// part-way, may have moved) are left to their own lines.
std::vector<std::string> failedLines(const UndoLogEntry& entry, size_t shown) {
    std::vector<std::string> lines;
    for (const auto& failure : entry.failedItems) {
        if (entry.freedBytes.contains(failure.item.path) ||
            UndoLogEntry::isInterruptedItemDescription(failure.errorDescription))
            continue;
        lines.push_back(fmt::format("    failed: {}: {}", VisibleName::of(pathOf(failure.item.path)),
                                    VisibleName::of(failure.errorDescription)));
    }
    return capped(std::move(lines), shown, "failed");
}

// The failed items that freed part of their place (a deletion stopped
// part-way), each with its failure, which names the item and how much of it
// went.
std::vector<std::string> partlyFreedLines(const UndoLogEntry& entry) {
    std::vector<std::string> lines;
    for (const auto& failure : entry.failedItems) {
        if (entry.freedBytes.contains(failure.item.path))
            lines.push_back("    " + VisibleName::of(failure.errorDescription));
    }
    return lines;
}

}  // namespace

int64_t VelmoraScanCLI::parseLimit(const std::string& given) {
    const auto refuse = [&] {
        return UsageError("history: --limit needs a whole number, 0 or more, not " + VisibleName::of(given));
    };
    std::string_view text = given;
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) throw refuse();
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) throw refuse();
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) throw refuse();
    return value;
}

std::vector<std::string> VelmoraScanCLI::historyLines(const UndoLogEntry& entry, bool everyItem,
                                                      const ReclaimLedgerEntry* ledger) {
    const auto figures = ReclaimFigures::ofRun(entry, ledger);
    std::string plan = entry.planId.substr(0, 8);
    for (auto& c : plan) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::vector<std::string> lines{
        fmt::format("{}  plan={}  scan={}  mode={}  reclaimed={}  items={}  failures={}",
                    utcTimestamp(entry.createdAt), plan, VisibleName::of(entry.scanId), figures.mode.text,
                    ByteUnits::format(figures.reclaimedBytes, " "), entry.succeededItems.size(),
                    entry.failedItems.size())};
    // A run that did not get to its end: its lists hold what had run.
    if (entry.interrupted) lines.front() += "  interrupted";
    // Items the run had started on when it ended: what may have happened to them.
    const std::string inFlight =
        entry.mode == ReclaimMode::permanent ? "    may have been deleted: " : "    may have moved: ";
    for (const auto* item : entry.mayHaveMoved())
        lines.push_back(inFlight + VisibleName::of(pathOf(item->path)));
    const auto partly = partlyFreedLines(entry);
    lines.insert(lines.end(), partly.begin(), partly.end());
    const size_t shown = everyItem ? SIZE_MAX : kItemsShown;
    for (const auto& more : {failedLines(entry, shown), toolLines(entry, shown), deletedLines(entry, shown),
                             trashLines(entry, ledger, shown)})
        lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

void VelmoraScanCLI::runHistory(const std::vector<std::string>& args) {
    const auto options =
        CommandOptions::parse("history", args, {{"--all"}, {{"--limit", "a value"}, {"--db", "a path"}}});
    const auto limitText = options.first("--limit");
    const int64_t limit = limitText ? parseLimit(*limitText) : kDefaultLimit;
    const auto db = settledDb(options);
    IndexStore store(db, IndexStore::MigrationPolicy::all, IndexStore::Access::readOnly);
    const auto entries = SQLiteUndoLogStore(store).recent(limit);
    if (entries.empty()) {
        std::cout << "No reclaim history.\n";
        return;
    }
    // The runs' ledger entries; runs without one (or an unreadable ledger)
    // are told by the undo log alone.
    std::map<std::string, ReclaimLedgerEntry> ledger;
    std::vector<std::string> planIds;
    for (const auto& entry : entries) planIds.push_back(upperCaseUUIDText(entry.planId));
    try {
        ledger = ReclaimLedgerStore::ledgerEntries(store, planIds);
    } catch (...) {
        ledger.clear();
    }
    for (const auto& entry : entries) {
        const auto found = ledger.find(upperCaseUUIDText(entry.planId));
        const ReclaimLedgerEntry* measured = found == ledger.end() ? nullptr : &found->second;
        for (const auto& line : historyLines(entry, options.has("--all"), measured))
            std::cout << line << "\n";
    }
}

}  // namespace velmora

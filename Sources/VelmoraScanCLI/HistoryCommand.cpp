// `velmora-scan history`: the newest reclaim runs of the undo log, with up to
// three Trash locations each.
#include <time.h>

#include <cctype>
#include <charconv>
#include <iostream>

#include "Action/ToolCleanedWording.hpp"
#include "CommandOptions.hpp"

#include <fmt/format.h>

#include "Action/SQLiteUndoLogStore.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/VisibleName.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Platform/ToolLocator.hpp"
#include "VelmoraScanCLI.hpp"

namespace velmora {

namespace {

constexpr int64_t kDefaultLimit = 10;
constexpr size_t kTrashLinesShown = 3;

std::string utcTimestamp(std::chrono::system_clock::time_point when) {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(when);
    const time_t t = std::chrono::system_clock::to_time_t(seconds);
    struct tm parts {};
    gmtime_r(&t, &parts);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                       parts.tm_hour, parts.tm_min, parts.tm_sec);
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

// The items a tool's own command cleaned (they are not in the Trash), up to three.
std::vector<std::string> toolLines(const UndoLogEntry& entry) {
    std::vector<std::string> lines;
    size_t cleaned = 0;
    for (const auto& item : entry.succeededItems) {
        if (!ToolCleanedWording::isToolCleaned(item)) continue;
        if (++cleaned > kTrashLinesShown) continue;
        lines.push_back(fmt::format("    {} cleaned by {} ({})",
                                    VisibleName::of(lastComponent(pathOf(item.path))),
                                    ToolLocator::toolName(item.cleanCommand.executable),
                                    ByteUnits::format(entry.freedBy(item), " ")));
    }
    if (cleaned > kTrashLinesShown) {
        lines.push_back(fmt::format("    (+{} more cleaned by their tools)", cleaned - kTrashLinesShown));
    }
    return lines;
}

}  // namespace

int64_t VelmoraScanCLI::parseLimit(const std::string& given) {
    const auto refuse = [&] {
        return UsageError("history: --limit needs a whole number, 0 or more, not " + given);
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

std::vector<std::string> VelmoraScanCLI::historyLines(const UndoLogEntry& entry) {
    const int64_t reclaimed = entry.reclaimedBytes();
    std::string plan = entry.planId.substr(0, 8);
    for (auto& c : plan) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::vector<std::string> lines{fmt::format("{}  plan={}  scan={}  mode={}  reclaimed={}  items={}  failures={}",
                                               utcTimestamp(entry.createdAt), plan, entry.scanId,
                                               rawValue(entry.mode), ByteUnits::format(reclaimed, " "),
                                               entry.succeededItems.size(), entry.failedItems.size())};
    // A run that did not get to its end: its lists hold what had run.
    if (entry.interrupted) lines.front() += "  interrupted";
    for (const auto* item : entry.mayHaveMoved()) {
        lines.push_back("    may have moved: " + VisibleName::of(pathOf(item->path)));
    }
    const auto byTool = toolLines(entry);
    lines.insert(lines.end(), byTool.begin(), byTool.end());
    if (entry.mode != ReclaimMode::trash) return lines;
    size_t shown = 0;
    for (const auto& [former, inTrash] : entry.trashURLs) {
        if (shown == kTrashLinesShown) break;
        lines.push_back(fmt::format("    {} \u2192 {}", VisibleName::of(lastComponent(pathOf(former))),
                                    VisibleName::of(pathOf(inTrash))));
        ++shown;
    }
    if (entry.trashURLs.size() > kTrashLinesShown) {
        lines.push_back(fmt::format("    (+{} more trashed)", entry.trashURLs.size() - kTrashLinesShown));
    }
    return lines;
}

void VelmoraScanCLI::runHistory(const std::vector<std::string>& args) {
    const auto options =
        CommandOptions::parse("history", args, {{}, {{"--limit", "a value"}, {"--db", "a path"}}});
    const auto db = parseDb(options);
    const auto limitText = options.first("--limit");
    const int64_t limit = limitText ? parseLimit(*limitText) : kDefaultLimit;
    IndexStore store(db, IndexStore::MigrationPolicy::all, IndexStore::Access::readOnly);
    const auto entries = SQLiteUndoLogStore(store).recent(limit);
    if (entries.empty()) {
        std::cout << "No reclaim history.\n";
        return;
    }
    for (const auto& entry : entries) {
        for (const auto& line : historyLines(entry)) std::cout << line << "\n";
    }
}

}  // namespace velmora

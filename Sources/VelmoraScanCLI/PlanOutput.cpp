// What preview and reclaim share: the selectors, the plan header, the
// consequence warnings and the yes-or-no question.
#include <algorithm>
#include <cctype>
#include <iostream>
#include <set>

#include <fmt/format.h>

#include "Action/DestructiveConsequence.hpp"
#include "Action/PathSelectorScope.hpp"
#include "Action/ReclaimPlan.hpp"
#include "Action/ReclaimPlanBuilder.hpp"
#include "Action/ReclaimSelector.hpp"
#include "CleanCommands/ToolAvailability.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/VisibleName.hpp"
#include "Model/UUIDText.hpp"
#include "Platform/ToolLocator.hpp"
#include "VelmoraScanCLI.hpp"

namespace velmora {

namespace {

std::string_view tierName(PlanTier tier) {
    switch (tier) {
        case PlanTier::auto_:
            return "auto";
        case PlanTier::requiresConfirmation:
            return "requiresConfirmation";
        // Leaves the switch for the return below it, so the function ends in a return whatever
        // value comes in.
        case PlanTier::requiresConsequenceWarning:
            break;
    }
    return "requiresConsequenceWarning";
}

std::string itemName(const ReclaimPlanItem& item) {
    // Trailing slashes go first, or the name would come out empty: "/a/b/" becomes "/a/b" and then
    // "b". Without any slash, rfind() gives npos, npos + 1 wraps to 0, and the whole text is the
    // name.
    std::string path = item.filePath().value_or(item.path);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return VisibleName::of(path.substr(path.rfind('/') + 1));
}

}  // namespace

std::vector<ReclaimSelector> VelmoraScanCLI::parseIncludes(const std::string& command,
                                                           const std::vector<std::string>& texts) {
    std::vector<ReclaimSelector> selectors;
    for (const auto& text : texts) {
        auto selector = ReclaimSelector::fromCommandLineText(text);
        // The first text that is no selector ends the command with a usage error, so a caller
        // never works with part of the list.
        if (!selector) throw UsageError(command + ": " + ReclaimSelector::invalidMessage(text));
        selectors.push_back(std::move(*selector));
    }
    return selectors;
}

bool VelmoraScanCLI::askConfirmation(const std::string& question) {
    // The end of the input counts as a refusal here; a caller that must tell it from a typed no
    // uses answerTo().
    return answerTo(question) == Answer::yes;
}

VelmoraScanCLI::Answer VelmoraScanCLI::answerTo(const std::string& question) {
    // The question ends without a line feed, so it is flushed to be on screen before the read
    // waits.
    std::cout << question << " [y/N]: " << std::flush;
    std::string line;
    if (!std::getline(std::cin, line)) return Answer::none;
    // Blanks around the answer do not count, a carriage return included: "  YES\r" is cut to "YES"
    // and lowered to "yes". A line of nothing but blanks is a no, as the capital N in the question
    // promises.
    const auto start = line.find_first_not_of(" \t\r\n\v\f");
    if (start == std::string::npos) return Answer::no;
    const auto end = line.find_last_not_of(" \t\r\n\v\f");
    std::string answer = line.substr(start, end - start + 1);
    // The parameter is an unsigned char because tolower() is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(answer.begin(), answer.end(), answer.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return answer == "y" || answer == "yes" ? Answer::yes : Answer::no;
}

std::string VelmoraScanCLI::planHeader(const ReclaimPlan& plan) {
    // Items and total describe the plan as passed in; for one from buildPlan(), folded and
    // unavailable items are already out of it.
    return fmt::format("Plan id: {}\nItems:   {}\nTotal:   {}\nTier:    {}\n", upperCaseUUIDText(plan.id),
                       plan.items.size(), ByteUnits::format(plan.totalBytes(), " "), tierName(plan.tier()));
}

VelmoraScanCLI::CheckedPlan VelmoraScanCLI::buildPlan(IndexStore& store, const std::string& scanId,
                                                      const std::vector<ReclaimSelector>& selectors,
                                                      const NeverReclaimedPaths& gate) {
    // The builder leaves out what is never reclaimed. A plan is sized from
    // the scan: any other path it never saw is refused, as the MCP tools
    // refuse it.
    ReclaimPlanBuilder builder(store);
    // The gate must be set before build(), which sorts out the paths it covers into
    // neverReclaimed.
    builder.setNeverReclaimed(gate);
    ReclaimPlan built = builder.build(scanId, selectors);
    std::set<std::string, std::less<>> leftOutPaths;
    for (const auto& item : built.neverReclaimed) leftOutPaths.insert(item.path);
    std::vector<ReclaimSelector> toCheck;
    for (const auto& selector : selectors) {
        // Selectors of other kinds are not checked against the scan. A path that was left out is
        // exempt as well: it is reported as never reclaimed, so it must not also fail the command
        // as missing.
        if (selector.kind == ReclaimSelector::Kind::path &&
            !leftOutPaths.contains(PathSelectorScope::path(selector))) {
            toCheck.push_back(selector);
        }
    }
    const auto missing = PathSelectorScope::notInScan(store, scanId, toCheck);
    if (!missing.empty()) {
        // One unknown path refuses the whole plan, and the message names the paths found missing.
        throw std::runtime_error(PathSelectorScope::message(scanId, missing) + ", or rescan that location.");
    }
    // Taken out before the next line moves the rest of built into fold().
    auto leftOut = std::move(built.neverReclaimed);
    auto folded = NestedPlanItems::fold(std::move(built));
    // The initialisers go by position, so their order must follow the fields of CheckedPlan.
    CheckedPlan result{std::move(folded.plan),
                       std::move(leftOut),
                       NestedPlanItems::insideOthers(folded.covered),
                       {},
                       std::move(folded.repeated)};
    // Runs after folding, so tools are looked up only for items that are still in the plan.
    withoutUnavailable(result);
    return result;
}

void VelmoraScanCLI::withoutUnavailable(CheckedPlan& checked) {
    const ToolLocator locator = ToolLocator::system();
    std::vector<ReclaimPlanItem> runnable;
    for (auto& item : checked.plan.items) {
        // A copy, made while the item is still whole, since either branch below moves the item
        // away.
        const std::string path = item.filePath().value_or(item.path);
        if (auto missing = ToolAvailability::missingTool(item.cleanCommand, path, locator)) {
            checked.unavailable.push_back({std::move(item), std::move(*missing)});
        } else {
            runnable.push_back(std::move(item));
        }
    }
    // Replaced only after the loop, which still walks the old list; the items kept stay in their
    // order.
    checked.plan.items = std::move(runnable);
}

std::vector<std::string> VelmoraScanCLI::unavailableLines(const CheckedPlan& checked) {
    // The count line is there even with nothing to list, so an empty list gives one line ending in
    // 0.
    std::vector<std::string> lines{fmt::format("Unavailable, not counted: {}", checked.unavailable.size())};
    for (const auto& [item, reason] : checked.unavailable) {
        lines.push_back(fmt::format("  [unavailable] {}  {}: {}", ByteUnits::format(item.sizeBytes, " "),
                                    VisibleName::of(item.filePath().value_or(item.path)), reason));
    }
    return lines;
}

std::vector<std::string> VelmoraScanCLI::coveredLines(const std::vector<CoveredPlanItem>& covered) {
    std::vector<std::string> lines{
        fmt::format("Taken along by another item, counted once: {}", covered.size())};
    for (const auto& item : covered) {
        // Each line names the covering path too, so the reader can see which item of the plan
        // takes this one along.
        lines.push_back(fmt::format("  {} (inside {})",
                                    VisibleName::of(item.item.filePath().value_or(item.item.path)),
                                    VisibleName::of(item.coveringPath)));
    }
    return lines;
}

std::vector<std::string> VelmoraScanCLI::leftOutLines(const std::vector<LeftOutPath>& leftOut) {
    std::vector<std::string> lines{fmt::format("Never reclaimed, left out: {}", leftOut.size())};
    for (const auto& item : leftOut) {
        lines.push_back(fmt::format("  {}: {}", VisibleName::of(item.path), VisibleName::of(item.message)));
    }
    return lines;
}

std::vector<std::string> VelmoraScanCLI::destructiveWarningLines(const ReclaimPlan& plan) {
    std::vector<std::string> lines;
    for (const auto& item : plan.items) {
        // Unlike the lists above, this one has no heading: a plan without destructive items gives
        // an empty result, and so does one whose destructive items have no warning text.
        if (item.safety != ReclaimSafety::destructive) continue;
        if (auto warning = DestructiveConsequence::warning(item)) {
            lines.push_back(fmt::format("  - {}: {}", itemName(item), VisibleName::of(*warning)));
        }
    }
    return lines;
}

}  // namespace velmora

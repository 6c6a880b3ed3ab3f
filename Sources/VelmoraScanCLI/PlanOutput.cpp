// What preview and reclaim share: the selectors, the plan header, the
// consequence warnings and the yes-or-no question.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>

#include <fmt/format.h>

#include "Action/DestructiveConsequence.hpp"
#include "Action/ReclaimPlan.hpp"
#include "Action/ReclaimPlanBuilder.hpp"
#include "Action/ReclaimSelector.hpp"
#include "Explain/NeverReclaimedPaths.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/UUIDText.hpp"
#include "Platform/HomeFolder.hpp"
#include "VelmoraScanCLI.hpp"

namespace velmora {

namespace {

std::string_view tierName(PlanTier tier) {
    switch (tier) {
        case PlanTier::auto_:
            return "auto";
        case PlanTier::requiresConfirmation:
            return "requiresConfirmation";
        case PlanTier::requiresConsequenceWarning:
            break;
    }
    return "requiresConsequenceWarning";
}

std::string lastComponent(const ReclaimPlanItem& item) {
    std::string path = item.filePath().value_or(item.path);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path.substr(path.rfind('/') + 1);
}

std::string workingDirectory() {
    std::error_code error;
    auto current = std::filesystem::current_path(error);
    return error ? std::string("/") : current.string();
}

}  // namespace

std::vector<ReclaimSelector> VelmoraScanCLI::parseIncludes(const std::vector<std::string>& args) {
    return ReclaimSelector::fromCommandLine(args, workingDirectory(), [](const std::string& text) {
        std::cout << std::flush;
        std::cerr << "velmora-scan: " << ReclaimSelector::emptyPathMessage(text) << "\n" << std::flush;
    });
}

bool VelmoraScanCLI::askConfirmation(const std::string& question) {
    std::cout << question << " [y/N]: " << std::flush;
    std::string line;
    if (!std::getline(std::cin, line)) return false;
    const auto start = line.find_first_not_of(" \t\r\n\v\f");
    if (start == std::string::npos) return false;
    const auto end = line.find_last_not_of(" \t\r\n\v\f");
    std::string answer = line.substr(start, end - start + 1);
    std::transform(answer.begin(), answer.end(), answer.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return answer == "y" || answer == "yes";
}

std::string VelmoraScanCLI::planHeader(const ReclaimPlan& plan) {
    return fmt::format("Plan id: {}\nItems:   {}\nTotal:   {}\nTier:    {}\n", upperCaseUUIDText(plan.id),
                       plan.items.size(), ByteUnits::format(plan.totalBytes(), " "), tierName(plan.tier()));
}

ReclaimPlan VelmoraScanCLI::buildPlan(IndexStore& store, const std::string& scanId,
                                      const std::vector<ReclaimSelector>& selectors,
                                      std::vector<LeftOutPath>& leftOut) {
    const ReclaimPlan built = ReclaimPlanBuilder(store).build(scanId, selectors);
    auto checked = NeverReclaimedPaths(HomeFolder::path(), store.databasePath()).apply(built);
    leftOut = std::move(checked.leftOut);
    return std::move(checked.plan);
}

std::vector<std::string> VelmoraScanCLI::leftOutLines(const std::vector<LeftOutPath>& leftOut) {
    std::vector<std::string> lines{fmt::format("Never reclaimed, left out: {}", leftOut.size())};
    for (const auto& item : leftOut) lines.push_back(fmt::format("  {}: {}", item.path, item.message));
    return lines;
}

std::vector<std::string> VelmoraScanCLI::destructiveWarningLines(const ReclaimPlan& plan) {
    std::vector<std::string> lines;
    for (const auto& item : plan.items) {
        if (item.safety != ReclaimSafety::destructive) continue;
        if (auto warning = DestructiveConsequence::warning(item)) {
            lines.push_back(fmt::format("  - {}: {}", lastComponent(item), *warning));
        }
    }
    return lines;
}

}  // namespace velmora

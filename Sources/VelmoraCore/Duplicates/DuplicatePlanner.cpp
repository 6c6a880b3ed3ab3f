/*
 * Walks the groups in order and, for each file outside the kept copy, records either a plan item
 * or a refusal. A file passes two checks: the local refusal rules, then the gate, which needs the
 * finished item. The open-file snapshot and the volume table are shared by the whole call, so the
 * groups are judged against the same state. Items and left-out files are gathered on the side, and
 * the plan is put together at the end only if an item remains.
 */
#include "Duplicates/DuplicatePlanner.hpp"

#include "Duplicates/DuplicateRules.hpp"
#include "Platform/RandomUUID.hpp"
#include "Platform/TextDecoding.hpp"
#include "ScanEngine/APFSCloneDetector.hpp"

namespace velmora {

// The stores must be looked up from home_, since the home parameter has been moved from by then;
// home_ is declared before modelStores_ in the class and so is ready. Empty arguments are replaced
// by the live reader, clock and identifier source, so plan can call them without a test.
DuplicatePlanner::DuplicatePlanner(std::string home, std::shared_ptr<const OpenFileReading> openFiles,
                                   std::int32_t ownPid, NeverReclaimedPaths gate, ReadVolume readVolume,
                                   std::function<std::chrono::system_clock::time_point()> now,
                                   std::function<std::string()> newID)
    : home_(std::move(home)),
      openFiles_(std::move(openFiles)),
      ownPid_(ownPid),
      readVolume_(std::move(readVolume)),
      now_(std::move(now)),
      newID_(std::move(newID)),
      gate_(std::move(gate)),
      modelStores_(ModelStoreRoots::forHome(home_)) {
    if (!openFiles_) openFiles_ = std::make_shared<SystemOpenFileReader>();
    if (!readVolume_) readVolume_ = [](const std::string& path) { return APFSCloneDetector().volume(path); };
    if (!now_) now_ = [] { return std::chrono::system_clock::now(); };
    if (!newID_) newID_ = randomUUIDText;
}

std::vector<std::int64_t> DuplicatePlanner::split(std::int64_t total, std::int64_t count) {
    // Must come before the division and front(), which a count of 0 would break.
    if (count <= 0) return {};
    std::vector<std::int64_t> shares(static_cast<size_t>(count), total / count);
    // The shares add up to the total again: 10 in 3 gives 3 each and a remainder of 1, so 4, 3, 3.
    shares.front() += total % count;
    return shares;
}

DuplicatePlan DuplicatePlanner::plan(const std::string& scanId, const std::vector<DuplicateGroup>& groups,
                                     const std::map<std::string, DuplicateChoice>& choices) const {
    const auto uses = openFiles_->snapshot();
    std::map<std::uint64_t, std::optional<VolumeFacts>> volumes;
    DuplicatePlan result;
    std::vector<ReclaimPlanItem> items;
    std::vector<LeftOutPath> leftOut;

    // Why the file may not go into the plan; none when it may.
    const auto refusal = [&](const DuplicateFile& file, const DuplicateFile& kept,
                             DuplicateMode mode) -> std::optional<std::string> {
        // The first rule that applies gives the one reason shown. The later tests concern cloning
        // only, so a file going to the Trash is done after the open-file test.
        if (auto rule = DuplicateRules::modelStoreRefusal(file.path, modelStores_)) return rule->message();
        if (auto rule = DuplicateRules::actionRefusal(file.path, home_)) return rule->message();
        if (file.linkCount > 1) return "A hard link";
        if (auto process = DuplicateRules::holder(file.path, uses, ownPid_)) return "In use by " + *process;
        if (mode != DuplicateMode::clone) return std::nullopt;
        if (file.device != kept.device) return "On another volume than the kept copy";
        auto cached = volumes.find(file.device);
        // An unreadable volume is stored as an empty answer too, so it is not read again for the
        // next file and each file of that device that gets this far is refused.
        if (cached == volumes.end()) cached = volumes.emplace(file.device, readVolume_(file.path)).first;
        if (!cached->second || !cached->second->canClone) return "Not on a volume that can make clones";
        if (auto rule = DuplicateRules::cloneRefusal(file.path, home_)) return rule->message();
        return std::nullopt;
    };

    for (const auto& group : groups) {
        if (group.copies.empty()) continue;
        const auto choice = choices.find(group.id);
        const std::string keepPath =
            choice != choices.end() ? choice->second.keep : group.copies.front().id();
        // The user's mode wins over cloneEligible. A clone chosen for a group that is not eligible
        // is still tested file by file in refusal.
        const DuplicateMode mode = choice != choices.end() ? choice->second.mode
                                   : group.cloneEligible   ? DuplicateMode::clone
                                                           : DuplicateMode::trash;
        const DuplicateCopy* keptCopy = group.copy(keepPath);
        // A choice may name a path that is not the id of a copy in this group. The first copy is
        // then kept, so one copy stays in any case.
        if (keptCopy == nullptr) keptCopy = &group.copies.front();
        const DuplicateFile& kept = keptCopy->source();
        // A label is text for the plan's JSON: a name that is not UTF-8 is in
        // it with U+FFFD, and the views take the name from the kept path.
        const std::string label =
            (mode == DuplicateMode::clone ? "Clone of " : "Duplicate of ") + decodeUTF8Replacing(kept.name());

        for (const auto& copy : group.copies) {
            // Skips the kept copy as a whole: its other files share storage with the kept one and
            // get no item.
            if (copy.id() == kept.path) continue;
            // The copy's bytes are divided over all its files before any is refused, so a refused
            // file's share is left out of the plan's sizes. With shares 4, 3, 3 and the first file
            // refused, the items add up to 6.
            const auto shares = split(copy.exclusiveBytes(), static_cast<std::int64_t>(copy.files.size()));
            for (size_t i = 0; i < copy.files.size(); ++i) {
                const auto& file = copy.files[i];
                if (auto reason = refusal(file, kept, mode)) {
                    result.refused.push_back({file.path, std::move(*reason)});
                    continue;
                }
                ReclaimPlanItem item;
                item.path = ReclaimPlanItem::fileURL(file.path);
                item.sizeBytes = shares[i];
                item.safety = ReclaimSafety::confirm;
                item.cleanCommand = CleanCommand::duplicate(kept.path, mode);
                item.source = ReclaimSource::path(label);
                // The gate judges an item, so it comes after the fields are filled in. Its
                // refusals go into both lists; the sentence is copied into the first and moved
                // into the second, an order that must stay.
                if (auto sentence = gate_.refusal(item)) {
                    result.refused.push_back({file.path, *sentence});
                    leftOut.push_back({file.path, std::move(*sentence)});
                    continue;
                }
                items.push_back(std::move(item));
            }
        }
    }
    // Without an item there is no plan, and the reasons are found only in refused.
    if (!items.empty()) {
        ReclaimPlan plan;
        plan.id = newID_();
        plan.scanId = scanId;
        plan.createdAt = now_();
        plan.items = std::move(items);
        plan.neverReclaimed = std::move(leftOut);
        // The review names the copies it does not hold.
        for (const auto& refusal : result.refused) plan.leftOut.push_back({refusal.path, refusal.reason});
        result.plan = std::move(plan);
    }
    return result;
}

}  // namespace velmora

// One pass of the protection list over many paths (a plan's items, a
// catalog's entries): each protected entry's key is made once, not once per
// path, and each folder is read from disk once, so that siblings share their
// parent's answer. Every verdict is the one the list gives the path alone.
// Lives for one pass only, over a list that does not change meanwhile; a
// later pass reads the disk again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Model/CleanCommand.hpp"
#include "Protection/ProtectionList.hpp"
#include "Protection/ProtectionVerdict.hpp"
#include "Protection/ResolvedFolders.hpp"

namespace velmora {

struct ReclaimPlanItem;

class ProtectionPass {
public:
    explicit ProtectionPass(const ProtectionList& list) : list_(list) {}
    ProtectionPass(const ProtectionPass&) = delete;
    ProtectionPass& operator=(const ProtectionPass&) = delete;

    const ProtectionList& list() const { return list_; }

    // ProtectionList::verdict of each, in this pass.
    ProtectionVerdict verdict(std::string_view path);
    ProtectionVerdict verdict(std::string_view path, const CleanCommand& command);
    ProtectionVerdict verdict(const ReclaimPlanItem& item);

    // ProtectionList::key of each protected entry, in the list's order,
    // made the first time they are asked for.
    const std::vector<std::string>& entryKeys();
    ResolvedFolders& folders() { return folders_; }

private:
    const ProtectionList& list_;
    std::vector<std::string> entryKeys_;
    bool hasEntryKeys_ = false;
    ResolvedFolders folders_;
};

}  // namespace velmora

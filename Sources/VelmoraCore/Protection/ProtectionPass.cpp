/*
 * Hands each question back to the list with this pass as the extra argument, so that the answers
 * can draw on one set of entry keys and resolved folders.
 */
#include "Protection/ProtectionPass.hpp"

#include "Model/ReclaimPlanItem.hpp"

namespace velmora {

ProtectionVerdict ProtectionPass::verdict(std::string_view path) {
    return list_.verdict(path, *this);
}

ProtectionVerdict ProtectionPass::verdict(std::string_view path, const CleanCommand& command) {
    return list_.verdict(path, command, *this);
}

ProtectionVerdict ProtectionPass::verdict(const ReclaimPlanItem& item) {
    return list_.verdict(item, *this);
}

const std::vector<std::string>& ProtectionPass::entryKeys() {
    // The flag marks the keys as made, and key i belongs to protected entry i.
    if (!hasEntryKeys_) {
        entryKeys_.reserve(list_.protected_.size());
        for (const auto& entry : list_.protected_) entryKeys_.push_back(ProtectionList::key(entry.path));
        hasEntryKeys_ = true;
    }
    return entryKeys_;
}

}  // namespace velmora

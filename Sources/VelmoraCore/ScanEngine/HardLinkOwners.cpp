#include "ScanEngine/HardLinkOwners.hpp"

#include <algorithm>
#include <utility>

namespace velmora {

namespace {

std::string keyOf(const std::vector<std::uint8_t>& identifier) {
    return {reinterpret_cast<const char*>(identifier.data()), identifier.size()};
}

// Whether the name at `a` is met before the one at `b`. Two names share a
// position only when a walker visits the contents of a folder it could not
// read itself; their paths then settle it, so that timing never does.
bool before(const WalkPosition::Steps& a, const std::string& pathA, const WalkPosition::Steps& b,
            const std::string& pathB) {
    if (a != b) return a < b;
    return pathA < pathB;
}

}  // namespace

std::optional<HardLinkOwners::Settled> HardLinkOwners::add(FileEnumeratorEntry&& entry,
                                                           const WalkPosition::Steps& position) {
    auto key = keyOf(entry.fileResourceIdentifier);
    std::lock_guard guard(lock_);
    if (settled_.contains(key)) {
        Settled late;
        late.identifier = std::move(entry.fileResourceIdentifier);
        late.extraNames.push_back(std::move(entry.path));
        return late;
    }
    auto [it, first] = held_.try_emplace(key);
    Held& held = it->second;
    held.names += 1;
    held.linkCount = std::max(held.linkCount, entry.linkCount);
    Settled& file = held.file;
    if (first) {
        file.identifier = entry.fileResourceIdentifier;
        file.position = position;
        file.owner = std::move(entry);
    } else if (before(position, entry.path, file.position, file.owner->path)) {
        file.extraNames.push_back(std::move(file.owner->path));
        file.position = position;
        file.owner = std::move(entry);
    } else {
        file.extraNames.push_back(std::move(entry.path));
    }
    if (held.names < held.linkCount) return std::nullopt;
    Settled done = std::move(file);
    held_.erase(it);
    settled_.insert(std::move(key));
    return done;
}

std::vector<HardLinkOwners::Settled> HardLinkOwners::rest() {
    std::vector<Settled> files;
    {
        std::lock_guard guard(lock_);
        files.reserve(held_.size());
        for (auto& [key, held] : held_) files.push_back(std::move(held.file));
        held_.clear();
    }
    std::sort(files.begin(), files.end(), [](const Settled& a, const Settled& b) {
        return before(a.position, a.owner->path, b.position, b.owner->path);
    });
    return files;
}

}  // namespace velmora

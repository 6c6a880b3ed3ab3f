#include "Protection/ResolvedFolders.hpp"

#include "Model/ScanRootPath.hpp"

namespace velmora {

const std::string& ResolvedFolders::canonical(std::string_view folder) {
    if (last_ != nullptr && last_->first == folder) return last_->second;
    auto found = resolved_.find(folder);
    if (found == resolved_.end()) {
        std::string text(folder);
        std::string resolved = ScanRootPath::canonical(text);
        found = resolved_.emplace(std::move(text), std::move(resolved)).first;
    }
    // Nodes of the map stay where they are when it grows.
    last_ = &*found;
    return found->second;
}

}  // namespace velmora

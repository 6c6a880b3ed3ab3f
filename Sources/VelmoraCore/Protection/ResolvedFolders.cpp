#include "Protection/ResolvedFolders.hpp"

#include "Model/ScanRootPath.hpp"

namespace velmora {

const std::string& ResolvedFolders::canonical(const std::string& folder) {
    if (const auto found = resolved_.find(folder); found != resolved_.end()) return found->second;
    return resolved_.emplace(folder, ScanRootPath::canonical(folder)).first->second;
}

}  // namespace velmora

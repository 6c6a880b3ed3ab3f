// Folders resolved on disk (links and dots followed, as realpath does), each
// distinct folder text once: what one pass of the protection list over many
// paths keeps, so that siblings share their parent's answer. Lives for one
// pass only; a later pass reads the disk again.
#pragma once

#include <string>
#include <unordered_map>

namespace velmora {

class ResolvedFolders {
public:
    // ScanRootPath::canonical of the folder, read from disk the first time
    // the text is asked for.
    const std::string& canonical(const std::string& folder);

private:
    std::unordered_map<std::string, std::string> resolved_;
};

}  // namespace velmora

// Paths of files with their folders' symbolic links resolved, each folder
// once for the life of the object. By default a folder costs one lstat: its
// parent's resolved form (remembered) and its own name, checked not to be a
// link; a link, a missing folder or a name such as ".." falls back to
// ReclaimRunner::resolvedPath, so every answer is the one that gives. A
// resolver that is handed in is asked once per folder instead. A file's own
// name is never resolved. One thread at a time.
#pragma once

#include <string>
#include <unordered_map>

#include "Duplicates/DuplicateRules.hpp"

namespace velmora {

class ResolvedFolders {
public:
    explicit ResolvedFolders(DuplicateRules::Resolve resolve = {});

    // The path with its folder's links resolved and its own name kept.
    std::string path(const std::string& path);

private:
    std::string folder(const std::string& folder);
    std::string withoutLinks(const std::string& folder);

    DuplicateRules::Resolve resolve_;
    std::unordered_map<std::string, std::string> folders_;  // folder -> its links resolved
};

}  // namespace velmora

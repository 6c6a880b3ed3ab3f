/*
 * Resolves the folder part of a path and puts the last name back untouched, remembering each
 * folder's answer. Without a handed-in resolver a folder is built from its parent's answer, so the
 * calls climb towards the root until a remembered folder or a fallback ends them.
 */
#include "Duplicates/ResolvedFolders.hpp"

#include <sys/stat.h>

#include <utility>

#include "Action/ReclaimRunner.hpp"

namespace velmora {

ResolvedFolders::ResolvedFolders(DuplicateRules::Resolve resolve) : resolve_(std::move(resolve)) {}

std::string ResolvedFolders::path(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) {
        return resolve_ ? resolve_(path) : ReclaimRunner::resolvedPath(path);
    }
    const std::string real = folder(path.substr(0, slash));
    // The root is dropped because the rest begins with a slash: "/" and "/a" give "/a", not "//a".
    return (real == "/" ? std::string() : real) + path.substr(slash);
}

std::string ResolvedFolders::folder(const std::string& folder) {
    if (const auto found = folders_.find(folder); found != folders_.end()) return found->second;
    std::string real = resolve_ ? resolve_(folder) : withoutLinks(folder);
    folders_.emplace(folder, real);
    return real;
}

std::string ResolvedFolders::withoutLinks(const std::string& folder) {
    const auto slash = folder.rfind('/');
    if (slash == std::string::npos) return ReclaimRunner::resolvedPath(folder);
    const std::string name = folder.substr(slash + 1);
    // lstat would accept "." and ".." as real folders, and the joined path would then keep them
    // unresolved.
    if (name.empty() || name == "." || name == "..") return ReclaimRunner::resolvedPath(folder);
    const std::string parent = slash == 0 ? "/" : this->folder(folder.substr(0, slash));
    if (parent.empty() || parent.front() != '/') return ReclaimRunner::resolvedPath(folder);
    std::string joined = (parent == "/" ? std::string() : parent) + "/" + name;
    struct stat st {};
    if (::lstat(joined.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) return joined;
    return ReclaimRunner::resolvedPath(folder);
}

}  // namespace velmora

// The build-folder rule of the projects page.
#include "Projects/ProjectBuildFolders.hpp"

#include "Model/BuildFolderNames.hpp"

namespace velmora::ProjectBuildFolders {

// Extends a copy of the shared table, built once at the first call. An empty marker list means
// that the name alone is enough.
const std::map<std::string, std::vector<std::string>, std::less<>>& markers() {
    static const auto table = [] {
        auto value = BuildFolderNames::markers();
        value.emplace("DerivedData", std::vector<std::string>{});
        return value;
    }();
    return table;
}

const std::set<std::string, std::less<>>& names() {
    // Derived from the keys of markers(), so the two cannot disagree about which names are known.
    static const auto set = [] {
        std::set<std::string, std::less<>> keys;
        for (const auto& [name, _] : markers()) keys.insert(name);
        return keys;
    }();
    return set;
}

bool matches(const std::string& folder, const UnusedFileSystem& fs) {
    const auto slash = folder.rfind('/');
    const std::string name = slash == std::string::npos ? folder : folder.substr(slash + 1);
    const auto entry = markers().find(name);
    if (entry == markers().end()) return false;
    if (entry->second.empty()) return true;
    // The markers are looked for beside the folder, not in it: for "/p/target" each is tested as
    // "/p/" plus its name, and one hit is enough.
    const std::string parent = slash == std::string::npos ? std::string() : folder.substr(0, slash);
    for (const auto& marker : entry->second) {
        if (fs.fileExists(parent + "/" + marker)) return true;
    }
    return false;
}

}  // namespace velmora::ProjectBuildFolders

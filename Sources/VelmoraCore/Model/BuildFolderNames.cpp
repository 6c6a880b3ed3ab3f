/*
 * Keeps one table from folder name to marker files and derives the set of names from its keys, so
 * an entry added to the table shows up in both. Each is built once on first use and returned by
 * reference for the rest of the process.
 */
#include "Model/BuildFolderNames.hpp"

namespace velmora::BuildFolderNames {

// One marker of the list is enough: "target" counts beside Cargo.toml or pom.xml. A caller must
// test for the empty list of "node_modules" separately, since a plain search through its markers
// finds none. The transparent std::less<> allows lookup by string_view without building a string.
const std::map<std::string, std::vector<std::string>, std::less<>>& markers() {
    static const std::map<std::string, std::vector<std::string>, std::less<>> table{
        {"node_modules", {}},
        {".next", {"package.json"}},
        {".nuxt", {"package.json"}},
        {".turbo", {"package.json"}},
        {".parcel-cache", {"package.json"}},
        {"dist", {"package.json"}},
        {".build", {"Package.swift"}},
        {"Pods", {"Podfile"}},
        {"target", {"Cargo.toml", "pom.xml"}},
        {"build", {"build.gradle", "build.gradle.kts", "CMakeLists.txt", "package.json", "pubspec.yaml"}},
        {".gradle", {"build.gradle", "build.gradle.kts", "settings.gradle", "settings.gradle.kts"}},
        {".dart_tool", {"pubspec.yaml"}},
        {".venv", {"pyproject.toml", "requirements.txt", "setup.py", "Pipfile"}},
        {"venv", {"pyproject.toml", "requirements.txt", "setup.py", "Pipfile"}},
    };
    return table;
}

const std::set<std::string, std::less<>>& names() {
    static const auto set = [] {
        std::set<std::string, std::less<>> keys;
        for (const auto& [name, _] : markers()) keys.insert(name);
        return keys;
    }();
    return set;
}

}  // namespace velmora::BuildFolderNames

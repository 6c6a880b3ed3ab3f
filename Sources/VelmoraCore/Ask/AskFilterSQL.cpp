#include "Ask/AskFilterSQL.hpp"

#include <algorithm>

#include "LargeFiles/LargeFilesRules.hpp"

namespace velmora {

namespace {

constexpr const char* rangeExclusion = "NOT (path >= ? AND path < ?)";

// The paths strictly below `prefix`: from prefix + "/" up to prefix + "0",
// the character after "/".
void excludeRange(AskFilterSQL::Exclusions& out, std::string lower, std::string upper) {
    out.conditions.emplace_back(rangeExclusion);
    out.arguments.push_back(std::move(lower));
    out.arguments.push_back(std::move(upper));
}

bool isInside(std::string_view path, std::string_view folder) {
    return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

}  // namespace

const std::vector<std::string>& AskFilterSQL::fixedPrefixes() {
    static const std::vector<std::string> prefixes{"/System",
                                                   "/usr",
                                                   "/bin",
                                                   "/sbin",
                                                   "/private/var/db",
                                                   "/private/var/vm",
                                                   "/Library/Apple",
                                                   "/cores",
                                                   "/.Spotlight-V100",
                                                   "/.fseventsd",
                                                   "/.MobileBackups",
                                                   "/Volumes/.timemachine"};
    return prefixes;
}

AskFilterSQL::Exclusions AskFilterSQL::exclusions(std::string_view home, const PlatformPathRules& rules) {
    Exclusions out;
    out.conditions = {"instr(path, '/.Trash/') = 0", "instr(path, '/.Trashes/') = 0",
                      "instr(path, '/Backups.backupdb') = 0"};
    auto prefixes = fixedPrefixes();
    prefixes.push_back(std::string(home) + "/.velmora");
    prefixes.push_back(std::string(home) + "/Library/Keychains");
    for (const auto& prefix : prefixes) excludeRange(out, prefix + "/", prefix + "0");

    if (rules.freedesktopTrash) {
        out.conditions.emplace_back("instr(path, '/Trash/files/') = 0");
        out.conditions.emplace_back("path NOT GLOB '*/.Trash-[0-9]*/files/*'");
    }
    const auto& fixed = fixedPrefixes();
    for (const auto& folder : rules.systemFolders) {
        if (std::find(fixed.begin(), fixed.end(), folder) != fixed.end()) continue;
        // The exceptions inside this folder, in byte order, cut the range
        // below it into pieces that leave each exception's subtree out.
        std::vector<std::string> inside;
        for (const auto& exception : rules.systemFolderExceptions) {
            if (isInside(exception, folder)) inside.push_back(exception);
        }
        std::sort(inside.begin(), inside.end());
        std::string lower = folder + "/";
        for (const auto& exception : inside) {
            if (exception + "/" <= lower) continue;  // already inside an earlier exception
            excludeRange(out, lower, exception + "/");
            lower = exception + "0";
        }
        excludeRange(out, lower, folder + "0");
    }
    return out;
}

const std::vector<std::string>& AskFilterSQL::notInsidePackages() {
    static const std::vector<std::string> conditions = [] {
        std::vector<std::string> list;
        for (const auto ext : LargeFilesRules::libraryExtensions) {
            list.push_back("path NOT GLOB '*" + std::string(ext) + "/*'");
            list.push_back("path NOT GLOB '*" + std::string(ext) + "'");
        }
        list.emplace_back("path NOT GLOB '*.app/*'");
        list.emplace_back("path NOT GLOB '*.app'");
        return list;
    }();
    return conditions;
}

}  // namespace velmora

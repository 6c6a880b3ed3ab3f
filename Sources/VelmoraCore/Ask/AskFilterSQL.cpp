/*
 * Builds the fixed WHERE conditions that keep files out of a filter search. exclusions collects
 * the path rules' own conditions, then turns folders into negated path ranges through
 * excludeRange, which adds a condition and its two bounds together. Only these ranges bring
 * arguments, so the conditions taken from the rules must hold no placeholders, or the bound values
 * would shift. notInsidePackages is a separate list without arguments.
 */
#include "Ask/AskFilterSQL.hpp"

#include <algorithm>

#include "LargeFiles/LargeFilesRules.hpp"

namespace velmora {

namespace {

constexpr const char* rangeExclusion = "NOT (path >= ? AND path < ?)";

// The paths strictly below `prefix`: from prefix + "/" up to prefix + "0",
// the character after "/".
void excludeRange(AskFilterSQL::Exclusions& out, std::string lower, std::string upper) {
    // "/" is directly before "0" in byte order, so "/run/" to "/run0" holds "/run/x" but neither
    // "/run" nor "/runner".
    out.conditions.emplace_back(rangeExclusion);
    out.arguments.push_back(std::move(lower));
    out.arguments.push_back(std::move(upper));
}

bool isInside(std::string_view path, std::string_view folder) {
    return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

}  // namespace

AskFilterSQL::Exclusions AskFilterSQL::exclusions(std::string_view home, const PlatformPathRules& rules) {
    Exclusions out;
    out.conditions = rules.notInTrashSQL();
    for (auto& condition : rules.notInBackupStoreSQL()) out.conditions.push_back(std::move(condition));
    auto prefixes = rules.filterExcludedFolders;
    prefixes.push_back(std::string(home) + "/.velmora");
    for (const auto& keys : rules.homeKeyFolders) prefixes.push_back(std::string(home) + "/" + keys);
    for (const auto& prefix : prefixes) excludeRange(out, prefix + "/", prefix + "0");

    const auto& fixed = rules.filterExcludedFolders;
    for (const auto& folder : rules.systemFolders) {
        // A folder in the fixed list is already excluded whole, so its exceptions do not apply.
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
            // For /run with the exception /run/media the ranges are "/run/" to "/run/media/" and
            // "/run/media0" to "/run0". A nested /run/media/usb is skipped, since it would move
            // lower back and exclude the rest of /run/media.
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
        // The extensions are spliced into the SQL text, so they must hold no quote.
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

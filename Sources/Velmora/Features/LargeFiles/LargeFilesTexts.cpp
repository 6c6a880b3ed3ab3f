/*
 * Turns filter values, counts and refusals into the page's translated strings. Each function works
 * from its arguments alone, except homeFolders, which looks at the disk. Folder and file names go
 * through displayName, so the folder menu's label and the refusal list name a path alike.
 */
#include "Features/LargeFiles/LargeFilesTexts.hpp"

#include <filesystem>
#include <system_error>

#include "Design/Formatting/Formatting.hpp"
#include "LargeFiles/LargeFilesPaging.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"

namespace velmora::LargeFilesTexts {

std::string sizeValue(LargeFileMinSize size) {
    return L10n::tr("{}+", size.label());
}

std::string sizeItem(LargeFileMinSize size) {
    return L10n::tr("{} or more", size.label());
}

std::string ageTitle(FileDateField field) {
    return field == FileDateField::modified ? L10n::tr("Modified") : L10n::tr("Added");
}

std::string ageValue(LargeFileAge age) {
    if (age == LargeFileAge::any) return L10n::tr("Any age");
    // Both prefixes are translated before the comparison, so the swap works on the translated
    // label: "Older than 1 year" becomes "Over 1 year". A label that starts otherwise is returned
    // unchanged.
    std::string label = age.label();
    const std::string older = L10n::tr("Older than ");
    if (label.starts_with(older)) label = L10n::tr("Over ") + label.substr(older.size());
    return label;
}

std::string kindValue(const std::optional<LargeFileKind>& kind) {
    return kind ? kind->label() : L10n::tr("All types");
}

std::string displayName(const std::string& path) {
    // Trailing slashes go first, or the last component would be empty: "/a/Movies/" gives
    // "Movies". One character is always kept, so "/" survives as the root.
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    if (trimmed == "/") return trimmed;
    const auto slash = trimmed.rfind('/');
    return VisibleName::of(slash == std::string::npos ? trimmed : trimmed.substr(slash + 1));
}

std::string scopeLabel(const LargeFilesScope& scope) {
    if (const auto& folder = scope.folderPath()) return displayName(*folder);
    return L10n::tr("Everywhere");
}

std::vector<std::string> homeFolders(const std::string& home) {
    std::vector<std::string> folders;
    for (const char* name :
         {"Downloads", "Desktop", "Documents", "Movies", "Videos", "Pictures", "Music", "Developer"}) {
        const std::string path = home + "/" + name;
        std::error_code error;
        // symlink_status does not follow links, so a folder that is a link is listed even when its
        // target is absent. The error_code overload reports failure without throwing.
        if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) folders.push_back(path);
    }
    return folders;
}

std::string totalsCount(std::int64_t rows) {
    std::string text = L10n::group(L10n::plural(rows, "in {} file", "in {} files"), rows);
    // A list of `keep` rows may have been cut at the limit, so the count alone could pass for the
    // number of all matches.
    if (rows >= LargeFilesPaging::keep) text += L10n::tr(", the largest {}", LargeFilesPaging::keep);
    return text;
}

std::string showMore(std::int64_t hidden) {
    if (hidden < 1) return {};
    // Names what the next press adds: with pages of 100, 250 hidden rows give "Show 100 more" and
    // 50 give "Show 50 more".
    return L10n::tr("Show {} more", std::min(hidden, LargeFilesPaging::pageSize));
}

// The order matters: a failed load explains the empty list whatever the filter, and the Date Added
// hint must precede the general filter line, which would otherwise hide it.
std::string emptyLine(const LargeFilesFilter& filter, bool failed) {
    if (failed) return L10n::tr("Could not read the scan. Try again after the next scan.");
    if (filter.dateField == FileDateField::added && filter.age != LargeFileAge::any)
        return L10n::tr("Older scans have no Date Added. Rescan, or use Modified.");
    if (filter.isFiltered()) return L10n::tr("Nothing matches these filters.");
    return L10n::tr("No files this large.");
}

std::string selectedCount(std::int64_t count) {
    return L10n::tr("· {} selected", formatCount(count));
}

std::string skippedCount(std::int64_t count) {
    return L10n::tr("{} skipped", count);
}

std::string refusalHelp(const std::vector<LargeFilesPlan::Refusal>& refused) {
    std::string help;
    for (const auto& refusal : refused) {
        if (!help.empty()) help += '\n';
        help += displayName(refusal.path) + ": " + refusal.reason.message();
    }
    return help;
}

std::string nothingToReview(const std::vector<LargeFilesPlan::Refusal>& refused) {
    std::string text = L10n::tr("Nothing to review: every selected file was skipped.");
    // Also protects the front() call below, which needs at least one refusal.
    if (refused.empty()) return text;
    const std::string reason = refused.front().reason.message();
    // Reasons are compared by their message, so one differing text leaves only the general
    // sentence.
    for (const auto& refusal : refused)
        if (refusal.reason.message() != reason) return text;
    return text + " " + reason;
}

}  // namespace velmora::LargeFilesTexts

// The Dev Caches page's figures.
#include "Features/DevCaches/DevCachesFigures.hpp"

#include <algorithm>
#include <set>

#include "Design/Components/ConsequenceText.hpp"
#include "Model/L10n.hpp"
#include "ModelLibrary/ModelLibrary.hpp"

namespace velmora::DevCachesFigures {

namespace {

// Exact, case-sensitive match. `listRecords` and `content` both use this test, so a Docker row
// left out of the list is the same row that lets `content` return `none`.
bool isDocker(const DevCacheRecord& row) {
    return row.detectorName == "Docker";
}
bool isModel(const DevCacheRecord& row) {
    return ModelLibrary::tool(row).has_value();
}

}  // namespace

std::vector<DevCacheRecord> modelRows(const std::vector<DevCacheRecord>& rows) {
    std::vector<DevCacheRecord> models;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(models), isModel);
    return models;
}

std::vector<DevCacheRecord> listRecords(const std::vector<DevCacheRecord>& rows) {
    std::vector<DevCacheRecord> listed;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(listed),
                 [](const DevCacheRecord& row) { return !isDocker(row) && !isModel(row); });
    return listed;
}

// Works in one pass with a linear search for the row's group, then sorts twice. Rows 5 (A), 9 (B),
// 6 (A) give A with 6, 5 and total 11, then B with 9.
std::vector<Group> grouped(const std::vector<DevCacheRecord>& listed) {
    std::vector<Group> groups;
    for (const auto& row : listed) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const Group& each) { return each.detectorName == row.detectorName; });
        if (group == groups.end()) {
            groups.push_back({row.detectorName, {}, 0});
            // `push_back` may reallocate and invalidates the end iterator that `find_if` returned,
            // so the iterator is taken again before the row is added.
            group = groups.end() - 1;
        }
        group->records.push_back(row);
        group->totalBytes += row.sizeBytes;
    }
    for (auto& group : groups) {
        std::stable_sort(
            group.records.begin(), group.records.end(),
            [](const DevCacheRecord& a, const DevCacheRecord& b) { return a.sizeBytes > b.sizeBytes; });
    }
    // Equal totals keep the order of their first row.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.totalBytes > b.totalBytes; });
    return groups;
}

// The set counts distinct detectors, not rows: three rows from two detectors give 2.
std::string subtitle(const std::vector<DevCacheRecord>& rows) {
    std::set<std::string> detectors;
    for (const auto& row : rows) detectors.insert(row.detectorName);
    if (detectors.empty()) return L10n::tr("Developer tool, agent and local model leftovers.");
    return L10n::plural(static_cast<std::int64_t>(detectors.size()), "Found by {} detector.",
                        "Found by {} detectors.");
}

std::string modelSignature(const std::vector<DevCacheRecord>& rows) {
    std::vector<std::string> parts;
    for (const auto& row : modelRows(rows)) parts.push_back(row.path + ":" + std::to_string(row.sizeBytes));
    // Sorting makes the signature independent of the rows' order, so a mere reordering starts no
    // new probe, while a changed path or size does. Models /b of 5 bytes and /a of 7 give
    // "/a:7|/b:5".
    std::sort(parts.begin(), parts.end());
    std::string joined;
    for (const auto& part : parts) {
        if (!joined.empty()) joined += "|";
        joined += part;
    }
    return joined;
}

std::vector<std::string> rowInfoParagraphs(const DevCacheRecord& row) {
    std::vector<std::string> paragraphs;
    if (row.note && !row.note->empty()) paragraphs.push_back(*row.note);
    if (auto consequence = rowConsequenceText(row); consequence && !consequence->empty()) {
        paragraphs.push_back(std::move(*consequence));
    }
    return paragraphs;
}

// The order of the checks matters: a running scan wins even when rows exist, and a refresh shows
// the skeleton only while there are no rows to keep on screen.
Content content(const std::vector<DevCacheRecord>& rows, bool scanning, bool refreshing,
                bool libraryHasEntries) {
    if (scanning) return Content::scanning;
    if (rows.empty()) return refreshing ? Content::skeleton : Content::empty;
    const bool hasDocker = std::any_of(rows.begin(), rows.end(), isDocker);
    // Rows exist but none is listed by detector; the card is left out because Docker rows or
    // library entries have their own place on the page.
    if (listRecords(rows).empty() && (hasDocker || libraryHasEntries)) return Content::none;
    return Content::groups;
}

}  // namespace velmora::DevCachesFigures

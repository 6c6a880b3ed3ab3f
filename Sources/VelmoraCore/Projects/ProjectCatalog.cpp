// The projects list's search, sort and totals.
#include "Projects/ProjectCatalog.hpp"

#include <algorithm>
#include <chrono>

#include "Platform/UnicodeText.hpp"
#include "Worktrees/GitConfigGuard.hpp"

namespace velmora::ProjectCatalog {

namespace {

using UnicodeText::lowered;

// Turns project records into what the projects list shows: a filtered, ordered copy, byte totals
// and the roots of idle projects. The input records are never changed. Filtering comes before
// sorting, and equal sizes or dates fall back to the root path, so the order does not depend on
// how the records arrived.
bool before(const ProjectRecord& a, const ProjectRecord& b, ProjectSort sort) {
    switch (sort.value) {
        case ProjectSort::Case::buildOutput: {
            const auto x = a.buildBytes(), y = b.buildBytes();
            return x != y ? x > y : a.root < b.root;
        }
        case ProjectSort::Case::size: {
            // A project with no size yet counts as -1 and so sorts after one measured at 0 bytes.
            const auto x = a.totalBytes.value_or(-1), y = b.totalBytes.value_or(-1);
            return x != y ? x > y : a.root < b.root;
        }
        case ProjectSort::Case::lastCommit: {
            // Projects with a known commit come before those without; among them the oldest commit
            // is first.
            if (a.lastCommit.has_value() != b.lastCommit.has_value()) return a.lastCommit.has_value();
            if (a.lastCommit) return *a.lastCommit != *b.lastCommit ? *a.lastCommit < *b.lastCommit : a.root < b.root;
            const auto x = a.buildBytes(), y = b.buildBytes();
            return x != y ? x > y : a.root < b.root;
        }
    }
    return false;
}

}  // namespace

std::vector<ProjectRecord> rows(const std::vector<ProjectRecord>& records, const std::string& query, ProjectSort sort) {
    // Query, name and root are all lowered, so case does not matter; a blank query keeps every
    // record.
    const auto needle = lowered(GitConfigGuard::trimmedBlanks(query));
    std::vector<ProjectRecord> kept;
    for (const auto& record : records) {
        if (needle.empty() || lowered(record.name()).find(needle) != std::string::npos ||
            lowered(record.root).find(needle) != std::string::npos) {
            kept.push_back(record);
        }
    }
    std::stable_sort(kept.begin(), kept.end(), [&](const auto& a, const auto& b) { return before(a, b, sort); });
    return kept;
}

std::int64_t buildBytes(const std::vector<ProjectRecord>& records) {
    std::int64_t total = 0;
    for (const auto& record : records) total += record.buildBytes();
    return total;
}

std::int64_t freeableBytes(const std::vector<ProjectRecord>& records) {
    std::int64_t total = 0;
    for (const auto& record : records) {
        if (record.isSelectable()) total += record.freeableBytes();
    }
    return total;
}

std::vector<std::string> idleIDs(const std::vector<ProjectRecord>& records, UnusedDate now, std::int64_t days) {
    // With `days` at 90 the cut-off lies 7,776,000 seconds before `now`; a commit exactly on it
    // counts as idle.
    const auto cutOff = now - std::chrono::seconds(days * 86'400);
    std::vector<std::string> ids;
    for (const auto& record : records) {
        if (record.isSelectable() && record.lastCommit && *record.lastCommit <= cutOff) ids.push_back(record.root);
    }
    return ids;
}

}  // namespace velmora::ProjectCatalog

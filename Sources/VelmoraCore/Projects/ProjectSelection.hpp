// The projects picked on the projects page, the operations of its check
// boxes, and the build-folder requests a removal of the selection makes.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Platform/UnusedDate.hpp"
#include "Projects/ProjectBuildRecheck.hpp"
#include "Projects/ProjectRecord.hpp"

namespace velmora {

struct ProjectSelection {
    struct Summary {
        std::int64_t bytes = 0;
        std::int64_t projects = 0;
        std::int64_t folders = 0;
        bool operator==(const Summary&) const = default;
    };

    std::set<std::string> ids;  // picked project roots

    bool isEmpty() const { return ids.empty(); }
    std::size_t count() const { return ids.size(); }
    bool contains(const std::string& root) const { return ids.count(root) > 0; }

    void toggle(const ProjectRecord& record);
    void clear() { ids.clear(); }
    bool allSelected(const std::vector<ProjectRecord>& records) const;
    void toggleAll(const std::vector<ProjectRecord>& records);
    void selectIdle(const std::vector<ProjectRecord>& records, UnusedDate now, std::int64_t days);
    void prune(const std::vector<ProjectRecord>& records);

    std::vector<ProjectRecord> selected(const std::vector<ProjectRecord>& records) const;
    std::vector<ProjectBuildRecheck::Request> planRequests(const std::vector<ProjectRecord>& records) const;
    Summary summary(const std::vector<ProjectRecord>& records) const;

    bool operator==(const ProjectSelection&) const = default;
};

}  // namespace velmora

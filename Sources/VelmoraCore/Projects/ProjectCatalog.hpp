// The projects list's search, sort, byte totals and idle projects, as pure
// functions of the records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/UnusedDate.hpp"
#include "Projects/ProjectRecord.hpp"
#include "Projects/ProjectSort.hpp"

namespace velmora::ProjectCatalog {

std::vector<ProjectRecord> rows(const std::vector<ProjectRecord>& records, const std::string& query, ProjectSort sort);
// Build output of every record, selectable or not.
std::int64_t buildBytes(const std::vector<ProjectRecord>& records);
// Freeable bytes of the selectable records.
std::int64_t freeableBytes(const std::vector<ProjectRecord>& records);
// Roots of the selectable records last committed to at least `days` ago.
std::vector<std::string> idleIDs(const std::vector<ProjectRecord>& records, UnusedDate now, std::int64_t days);

}  // namespace velmora::ProjectCatalog

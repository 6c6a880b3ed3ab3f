// The code-project scanner: finds the git repositories of a scan below the
// home folder, measures their build folders and asks git about each, a few
// projects at a time, sending complete record lists as it goes. Its folder
// tests are shared with the re-check before removal.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/UnusedFileSystem.hpp"
#include "Projects/ProjectBuildFolder.hpp"
#include "Projects/ProjectLimits.hpp"
#include "Projects/ProjectRecord.hpp"
#include "Unused/UnusedIndexReading.hpp"
#include "UnusedServices/UnusedEnvironment.hpp"

namespace velmora {

struct ProjectScanner {
    struct Report {
        std::vector<ProjectRecord> records;  // ascending root order
        bool truncated = false;
        bool gitMissing = false;
        bool cancelled = false;
        bool operator==(const Report&) const = default;
    };
    struct Discovery {
        std::vector<std::string> roots;
        bool truncated = false;
    };
    struct Measurement {
        std::optional<std::int64_t> totalBytes;
        std::vector<ProjectBuildFolder> folders;  // status pending, largest first
        bool sizeIsLowerBound = false;
    };

    std::shared_ptr<const UnusedIndexReading> index;
    std::string scanId;
    UnusedEnvironment env;
    ProjectLimits limits = ProjectLimits::standard();

    Report run(const std::function<bool()>& isCancelled,
               const std::function<void(const std::vector<ProjectRecord>&)>& onUpdate) const;
    Discovery discover() const;
    Discovery discover(const std::vector<std::string>& markerDirs) const;
    Measurement measure(const std::string& root, const std::set<std::string>& repoRoots,
                        const std::vector<std::string>& markerDirs) const;

    // The folders holding a ".git" entry by the index, once each, ascending.
    static std::vector<std::string> markerDirs(const UnusedIndexReading& index, const std::string& scanId,
                                               const std::string& home);
    static bool isCandidate(const std::string& folder, const std::string& home);
    // Runs the body on every index below `count` with at most `width`
    // workers, handing indices out in ascending order until cancelled.
    static void forEach(std::int64_t count, std::int64_t width, const std::function<bool()>& isCancelled,
                        const std::function<void(std::int64_t)>& body);

    // The path begins with the root and "/", and no piece of the rest is
    // empty, ".", ".." or ".git".
    static bool isInside(const std::string& path, const std::string& root);
    // The path itself, or a folder above it and below the root, holds a
    // ".git" entry or is one of the given repository roots.
    static bool belongsToNestedRepo(const std::string& path, const std::string& root,
                                    const std::set<std::string>& repoRoots, const UnusedFileSystem& fs);
    // A folder of the ascending list equals the path or lies inside it.
    static bool holdsRepo(const std::string& path, const std::vector<std::string>& markerDirs);
};

}  // namespace velmora

// The re-check of build folders right before a plan moves them to the Trash.
#include "Projects/ProjectBuildRecheck.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <set>

#include "Platform/GitClient.hpp"
#include "Projects/ProjectBuildFolders.hpp"
#include "Projects/ProjectGitChecks.hpp"
#include "Projects/ProjectScanner.hpp"

namespace velmora {

ProjectBuildRecheck::ProjectBuildRecheck(UnusedEnvironment env, std::function<bool(const std::string&)> isSymlink)
    : env_(std::move(env)), isSymlink_(std::move(isSymlink)) {}

bool ProjectBuildRecheck::isSymbolicLink(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return false;
    return S_ISLNK(info.st_mode);
}

namespace {

struct Group {
    std::string root;
    std::vector<std::string> folders;
};

}  // namespace

// Works in stages: tests on the path and the disk, grouping by root, git and open-file checks per
// group, then removal of nested results. A folder refused at one stage never reaches the next.
ProjectBuildRecheck::Result ProjectBuildRecheck::check(const std::vector<Request>& requests,
                                                       const std::vector<std::string>& gitMarkerDirs) const {
    Result result;
    const UnusedFileSystem& fs = *env_.fileSystem;
    std::set<std::string> seen;
    std::vector<Group> groups;

    // The first failing test, or nothing when the folder passes them all.
    const auto refusal = [&](const Request& request) -> std::optional<std::string> {
        // The order matters: the inside-the-root test must pass before the substr further down may
        // cut the root off the folder's path.
        const auto& root = request.root;
        const auto& folder = request.folder;
        if (root.empty() || root.front() != '/' || root == "/" || root == env_.homeDirectory)
            return "Not a project folder";
        if (!ProjectScanner::isInside(folder, root)) return "Not inside the project";
        if (!fs.isDirectory(root + "/.git")) return "Not a git repository";
        if (!ProjectBuildFolders::matches(folder, fs)) return "Not a build folder";
        // The link test comes first, so a link is refused whatever isDirectory says about its
        // target.
        if (isSymlink_(folder) || !fs.isDirectory(folder)) {
            return fs.fileExists(folder) ? "Not a folder" : "Already gone";
        }
        const auto realRoot = fs.resolvedPath(root);
        const auto realFolder = realRoot ? fs.resolvedPath(folder) : std::nullopt;
        if (!realRoot || !realFolder) return "Already gone";
        // Allows links above the root but none that redirects the path below it. With root
        // "/w/app" resolving to "/data/app", the folder "/w/app/build" must resolve to
        // "/data/app/build"; a link on the way down gives another path and a refusal.
        if (*realFolder != *realRoot + "/" + folder.substr(root.size() + 1)) return "Outside the project on disk";
        if (ProjectScanner::belongsToNestedRepo(folder, root, {}, fs)) return "Inside another repository";
        // Relies on the caller's list of marker folders, while the other tests ask the file
        // system.
        if (ProjectScanner::holdsRepo(folder, gitMarkerDirs)) return "Holds a git repository";
        return std::nullopt;
    };

    for (const auto& request : requests) {
        // The first request for a folder decides, whatever its root.
        if (!seen.insert(request.folder).second) continue;
        if (auto reason = refusal(request)) {
            result.refused.push_back({request.folder, std::move(*reason)});
            continue;
        }
        // Groups keep the order in which their roots first appeared, and each repository is
        // classified once for all its folders.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.root == request.root; });
        if (group == groups.end()) {
            groups.push_back({request.root, {}});
            group = std::prev(groups.end());
        }
        group->folders.push_back(request.folder);
    }
    // With nothing left to check, git is not looked for and no snapshot of open files is taken.
    if (groups.empty()) return result;

    const auto gitPath = GitClient::locate(fs);
    if (!gitPath) {
        for (const auto& group : groups) {
            for (const auto& folder : group.folders) result.refused.push_back({folder, "git is not installed"});
        }
        return result;
    }
    const ProjectGitChecks checks(GitClient{env_.process, *gitPath, env_.thresholds.gitTimeoutSeconds},
                                  env_.fileSystem);
    // One snapshot serves all groups. Without an open-file source an empty list is passed on.
    const auto snapshot = env_.openFiles ? env_.openFiles->snapshot() : std::vector<OpenPathUse>{};

    std::vector<std::string> approved;
    for (const auto& group : groups) {
        // Tested before classify runs on this root; a single finding refuses the whole group.
        if (!checks.unsafeConfig(group.root).empty()) {
            for (const auto& folder : group.folders) result.refused.push_back({folder, "Repo config not safe to read"});
            continue;
        }
        std::vector<ProjectBuildFolder> folders;
        // The size is not used in this check, so 0 will do.
        for (const auto& folder : group.folders) folders.push_back({folder, 0, ProjectBuildFolder::Status::pending()});
        for (const auto& folder : checks.classify(std::move(folders), group.root, snapshot)) {
            using Kind = ProjectBuildFolder::Status::Kind;
            // Only a freeable status approves a folder; every other kind ends as a refusal with
            // its reason.
            switch (folder.status.kind) {
                case Kind::freeable: approved.push_back(folder.path); break;
                case Kind::tracked: result.refused.push_back({folder.path, "git tracks it"}); break;
                case Kind::inUse: {
                    std::string holders;
                    for (const auto& holder : folder.status.holders) {
                        if (!holders.empty()) holders += ", ";
                        holders += holder;
                    }
                    result.refused.push_back({folder.path, "In use: " + holders});
                    break;
                }
                case Kind::unchecked:
                case Kind::pending: result.refused.push_back({folder.path, "git could not check it"}); break;
            }
        }
    }

    // Only the outermost folder is removed: one whose ancestor is also
    // approved goes along with it.
    const std::set<std::string> approvedSet(approved.begin(), approved.end());
    for (const auto& path : approved) {
        bool nested = false;
        // Climbs from parent to parent: for "/p/build/x/dist" it tries "/p/build/x", then
        // "/p/build", and stops at the first approved one. The bound on slash ends the climb
        // before the file system root and keeps slash - 1 from wrapping round. A nested folder is
        // left out of both result lists.
        for (auto slash = path.rfind('/'); slash != std::string::npos && slash > 1 && !nested;
             slash = path.rfind('/', slash - 1)) {
            nested = approvedSet.count(path.substr(0, slash)) > 0;
        }
        if (!nested) result.approved.push_back(path);
    }
    return result;
}

}  // namespace velmora

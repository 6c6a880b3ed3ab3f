// The git checks of a code project. Relative folder paths reach git as "./"
// followed by the path: a name that begins with ":" would otherwise be read
// as pathspec magic (":/w/node_modules" names the top-level "w/node_modules"),
// and literal pathspecs are refused by check-ignore.
#include "Projects/ProjectGitChecks.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "Platform/TextDecoding.hpp"
#include "Worktrees/GitConfigGuard.hpp"
#include "Worktrees/GitDirResolver.hpp"
#include "Worktrees/GitPorcelain.hpp"

namespace velmora {

namespace {

// Asks git about one repository and turns the answers into a state, a commit date and a status for
// each build folder. `state` inspects the configuration first and starts git only when that yields
// no findings. The other queries do not repeat this inspection, so a caller must run them only
// after `state` came back verified. `classify` joins the ignore query, the tracked query and a
// snapshot of open files, and calls a folder freeable only when none of the three speaks against
// it.
std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += separator;
        text += parts[i];
    }
    return text;
}

std::string asPathspec(const std::string& relative) {
    return "./" + relative;
}

// Brings "./build/" to "./build", the form the path was asked in, so the lookup finds it; a lone
// "/" stays.
std::string withoutTrailingSlashes(std::string line) {
    while (line.size() > 1 && line.back() == '/') line.pop_back();
    return line;
}

}  // namespace

ProjectGitChecks::ProjectGitChecks(GitClient git, std::shared_ptr<const UnusedFileSystem> fs)
    : git_(std::move(git)), fs_(std::move(fs)) {}

std::vector<std::string> ProjectGitChecks::unsafeConfig(const std::string& root) const {
    const auto dirs = GitDirResolver::resolve(root, *fs_);
    // Without a resolved git dir there is no configuration to inspect, so this one finding ends
    // the check.
    if (!dirs) return {"unreadable git dir"};
    std::vector<std::string> gitDirs{root + "/.git", dirs->gitDir};
    // A linked worktree keeps its shared configuration in the common dir, which is therefore
    // inspected as well when it is a separate folder.
    if (dirs->commonDir != dirs->gitDir) gitDirs.push_back(dirs->commonDir);
    auto findings = GitConfigGuard::unsafeKeys(gitDirs, *fs_);
    const std::string dotGit = root + "/.git";
    // Linked worktrees and submodules have a ".git" file instead of a folder; they fail here and
    // get the finding below.
    bool ownDirectory = fs_->isDirectory(dotGit);
    if (ownDirectory) {
        const auto resolved = fs_->resolvedPath(dotGit);
        ownDirectory = resolved && *resolved == dirs->gitDir && dirs->commonDir == dirs->gitDir;
        // A ".git" that is a link to a folder elsewhere resolves to that
        // folder too: it must also be the ".git" of the root's own real path.
        const auto realRoot = fs_->resolvedPath(root);
        // For a root "/w/app" whose ".git" links to "/x/.git", the git dir is "/x/.git" and not
        // "/w/app/.git", so the root does not own it.
        ownDirectory = ownDirectory && realRoot && *realRoot + "/.git" == dirs->gitDir;
    }
    if (!ownDirectory) findings.push_back("git dir points elsewhere");
    return findings;
}

ProjectGitState ProjectGitChecks::state(const std::string& root) const {
    auto findings = unsafeConfig(root);
    if (!findings.empty()) {
        // The text is built before `findings` is moved into the state; the other way round the
        // list would already be empty.
        auto reason = "Not checked, repo config: " + joined(findings, ", ");
        return ProjectGitState::unverified(std::move(reason), std::move(findings));
    }
    // The explicit untracked mode overrides the user's own setting and reports a wholly untracked
    // folder as one entry, so it counts as one change. `--branch` adds the lines that carry
    // branch, upstream and ahead count.
    const auto status =
        git_.run({"-C", root, "status", "--porcelain=v2", "--branch", "--untracked-files=normal", "-z"});
    if (!status || status->status != 0)
        return ProjectGitState::unverified("git status failed or timed out", {});
    const auto report = GitPorcelain::status(status->stdout);

    ProjectGitState value;
    value.branch = report.branch;
    value.upstream = report.upstream;
    value.changes = static_cast<std::int64_t>(report.changes.size());
    value.ahead = report.ahead.value_or(0);
    // One non-empty line is enough to know that a remote exists. When the command fails,
    // `hasRemote` stays false, so the project is not reported as clean.
    if (const auto remotes = git_.text({"-C", root, "remote"})) {
        size_t start = 0;
        while (start <= remotes->size() && !value.hasRemote) {
            const auto end = std::min(remotes->find('\n', start), remotes->size());
            if (end > start) value.hasRemote = true;
            start = end + 1;
        }
    }
    return value;
}

std::optional<UnusedDate> ProjectGitChecks::lastCommit(const std::string& root) const {
    // `%ct` prints the committer date in Unix seconds. `--no-show-signature` overrides a
    // configured signature display, which would start a verification program and add its output.
    const auto text = git_.text({"-C", root, "log", "--no-show-signature", "-1", "--format=%ct"});
    if (!text || text->empty()) return std::nullopt;
    double seconds = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), seconds);
    // The number must fill the whole text: "1700000000" passes, "1700000000x" does not. The finite
    // test is needed because `from_chars` also accepts "inf" and "nan".
    if (error != std::errc() || end != text->data() + text->size() || !std::isfinite(seconds))
        return std::nullopt;
    return UnusedDate(
        std::chrono::duration_cast<UnusedDate::duration>(std::chrono::duration<double>(seconds)));
}

std::optional<std::set<std::string>> ProjectGitChecks::ignoredPaths(const std::vector<std::string>& relative,
                                                                    const std::string& root) const {
    std::set<std::string> ignored;
    // Batches keep the argument list of one command bounded: 250 folders take three calls, with
    // 100, 100 and 50 paths.
    for (size_t start = 0; start < relative.size(); start += batchSize) {
        const auto stop = std::min(relative.size(), start + batchSize);
        // With path quoting on, git would print non-ASCII names as octal escapes, which would not
        // match the paths asked for.
        std::vector<std::string> args{"-c", "core.quotePath=false", "-C", root, "check-ignore", "--"};
        for (size_t i = start; i < stop; ++i) args.push_back(asPathspec(relative[i]));
        const auto output = git_.run(args);
        // check-ignore exits with 0 when at least one path is ignored and with 1 when none is;
        // other codes are errors. One failed batch voids the whole result, since a partial set
        // would pass off unasked paths as not ignored.
        if (!output || (output->status != 0 && output->status != 1)) return std::nullopt;
        if (output->status == 1) continue;
        // check-ignore prints each path as given, so an answer is matched in
        // its "./" form and mapped back to the plain relative path.
        std::set<std::string> answered;
        const auto text = decodeUTF8Replacing(output->stdout);
        size_t at = 0;
        while (at < text.size()) {
            const auto end = std::min(text.find('\n', at), text.size());
            if (end > at) answered.insert(withoutTrailingSlashes(text.substr(at, end - at)));
            at = end + 1;
        }
        for (size_t i = start; i < stop; ++i) {
            if (answered.count(asPathspec(relative[i]))) ignored.insert(relative[i]);
        }
    }
    return ignored;
}

std::optional<std::set<std::string>> ProjectGitChecks::pathsHoldingTrackedFiles(
    const std::vector<std::string>& relative, const std::string& root) const {
    std::set<std::string> holding;
    for (size_t start = 0; start < relative.size(); start += batchSize) {
        const auto stop = std::min(relative.size(), start + batchSize);
        // `-z` ends each path with a NUL and leaves it unquoted. The output is relative to the
        // root and has no "./", so it is compared with the plain relative path.
        std::vector<std::string> args{"-C", root, "ls-files", "-z", "--"};
        for (size_t i = start; i < stop; ++i) args.push_back(asPathspec(relative[i]));
        const auto output = git_.run(args);
        if (!output || output->status != 0) return std::nullopt;
        std::vector<std::string> files;
        const std::string& bytes = output->stdout;
        size_t at = 0;
        while (at < bytes.size()) {
            const auto end = std::min(bytes.find('\0', at), bytes.size());
            if (end > at) files.push_back(decodeUTF8Replacing(std::string_view(bytes).substr(at, end - at)));
            at = end + 1;
        }
        // The binary search below needs sorted names.
        std::sort(files.begin(), files.end());
        for (size_t i = start; i < stop; ++i) {
            const auto& path = relative[i];
            // Files below `path` sort right after it: look from there on.
            auto it = std::lower_bound(files.begin(), files.end(), path);
            for (; it != files.end() && it->compare(0, path.size(), path) == 0; ++it) {
                // For "build", both "build" and "build/a.o" count, but "build-x/a.o" does not.
                // That one sorts before "build/a.o", as "-" comes before "/", so the loop must
                // step over it instead of stopping.
                if (it->size() == path.size() || (*it)[path.size()] == '/') {
                    holding.insert(path);
                    break;
                }
            }
        }
    }
    return holding;
}

std::vector<OpenPathUse> ProjectGitChecks::uses(const std::string& inside,
                                                const std::vector<OpenPathUse>& snapshot) {
    auto direct = velmora::uses(snapshot, inside);
    // A process may be recorded under the real path while the folder was reached through a link,
    // so both spellings are searched. A process already found by the given path is not added
    // again.
    const auto real = GitDirResolver::realPath(inside).value_or(inside);
    if (real == inside) return direct;
    auto combined = direct;
    for (const auto& use : velmora::uses(snapshot, real)) {
        const bool known =
            std::any_of(direct.begin(), direct.end(), [&](const auto& d) { return d.pid == use.pid; });
        if (!known) combined.push_back(use);
    }
    return combined;
}

std::vector<ProjectBuildFolder> ProjectGitChecks::classify(std::vector<ProjectBuildFolder> folders,
                                                           const std::string& root,
                                                           const std::vector<OpenPathUse>& openUses) const {
    if (folders.empty()) return folders;
    std::vector<std::string> relative;
    relative.reserve(folders.size());
    // `relative[i]` belongs to `folders[i]`; the loop below relies on the two lists staying in
    // step.
    for (const auto& folder : folders) relative.push_back(folder.relative(root));
    const auto ignored = ignoredPaths(relative, root);
    const auto holding = pathsHoldingTrackedFiles(relative, root);
    for (size_t i = 0; i < folders.size(); ++i) {
        auto& folder = folders[i];
        // Either query failing leaves all the folders unchecked, because neither answer alone is
        // enough to free one.
        if (!ignored || !holding) {
            folder.status = ProjectBuildFolder::Status::unchecked();
        } else if (holding->count(relative[i])) {
            folder.status = ProjectBuildFolder::Status::tracked();
        } else if (!ignored->count(relative[i])) {
            folder.status = ProjectBuildFolder::Status::notIgnored();
        } else {
            std::vector<std::string> holders;
            for (const auto& use : uses(folder.path, openUses)) {
                holders.push_back(fmt::format("{} ({})", use.processName, use.pid));
            }
            folder.status = holders.empty() ? ProjectBuildFolder::Status::freeable()
                                            : ProjectBuildFolder::Status::inUse(std::move(holders));
        }
    }
    return folders;
}

}  // namespace velmora

#include "ScanEngine/FileEnumerator.hpp"

#include <fts.h>

#include <fmt/format.h>

#include "Model/Logger.hpp"

#include "ScanEngine/EntryAttributes.hpp"

namespace velmora {

namespace {

std::error_code posixError(int code) {
    return {code, std::generic_category()};
}

// Logs the failure with the given lead text and hands it to the caller.
void report(const WalkFailureHandler& onFailure, const char* lead, const std::string& path, int code) {
    const auto error = posixError(code);
    Logger::scan().error(fmt::format("{} {}: {}", lead, path, error.message()));
    if (onFailure) onFailure(path, error);
}

}  // namespace

std::optional<FileEnumeratorEntry> FileEnumerator::readEntry(const std::string& path,
                                                             const WalkFailureHandler& onFailure) {
    int error = 0;
    auto entry = EntryAttributes::readPath(path, error);
    if (error != 0) report(onFailure, "entry read failed for", path, error);
    return entry;
}

void FileEnumerator::enumerate(const std::string& root, const WalkFailureHandler& onFailure,
                               const WalkStopTest& shouldStop, const WalkVisitor& visit) const {
    enumerateSharing(root, onFailure, shouldStop, visit, {});
}

void FileEnumerator::enumerateHandedOff(const std::string& folder, const WalkFailureHandler& onFailure,
                                        const WalkStopTest& shouldStop, const WalkVisitor& visit,
                                        const WalkHandOff& handOff) const {
    // fts reads a folder given as its root as it reads one met on the way.
    enumerateSharing(folder, onFailure, shouldStop, visit, handOff);
}

void FileEnumerator::enumerateSharing(const std::string& root, const WalkFailureHandler& onFailure,
                                      const WalkStopTest& shouldStop, const WalkVisitor& visit,
                                      const WalkHandOff& handOff) const {
    std::string rootCopy = root;
    char* roots[] = {rootCopy.data(), nullptr};
    // FTS_NOSTAT: fts still stats folders to walk them; every entry is read
    // again with statx below for the facts fts does not keep.
    FTS* fts = fts_open(roots, FTS_PHYSICAL | FTS_NOCHDIR | FTS_NOSTAT, nullptr);
    if (fts == nullptr) throw FileEnumeratorError(root);
    struct Closer {
        FTS* fts;
        ~Closer() { fts_close(fts); }
    } closer{fts};

    VolumeIdentityCache volumes;
    while (FTSENT* ent = fts_read(fts)) {
        const bool isRoot = ent->fts_level == FTS_ROOTLEVEL;
        switch (ent->fts_info) {
            case FTS_DP:
                continue;
            case FTS_DNR:
            case FTS_ERR:
            case FTS_NS:
                report(onFailure, "enumeration error at", ent->fts_path,
                       ent->fts_errno != 0 ? ent->fts_errno : EIO);
                continue;
            default:
                break;
        }
        if (isRoot) {
            // A root that is not a folder has nothing to walk.
            if (ent->fts_info != FTS_D) report(onFailure, "enumeration error at", ent->fts_path, ENOTDIR);
            continue;
        }
        if (shouldStop && shouldStop()) return;

        std::string path(ent->fts_path, ent->fts_pathlen);
        struct statx st {};
        if (const int error = EntryAttributes::read(AT_FDCWD, path.c_str(), st); error != 0) {
            if (ent->fts_info == FTS_D) fts_set(fts, ent, FTS_SKIP);
            report(onFailure, "resource read failed for", path, error);
            continue;
        }
        const bool isDirectory = S_ISDIR(st.stx_mode);
        if (isDirectory && skip_.skips(path)) {
            fts_set(fts, ent, FTS_SKIP);
            continue;
        }
        const bool isLink = S_ISLNK(st.stx_mode);
        const auto& volume = volumes.forPath(EntryAttributes::deviceOf(st), path, isLink);
        const bool shared = EntryAttributes::mayShareBlocks(AT_FDCWD, path.c_str(), st, volume);
        // A folder is offered after its own entry is visited, never before.
        std::optional<std::string> folder;
        if (handOff && isDirectory) folder = path;
        if (auto entry = EntryAttributes::make(std::move(path), st, volume, shared)) {
            visit(std::move(*entry));
        } else {
            folder.reset();
        }
        if (folder && handOff(*folder)) fts_set(fts, ent, FTS_SKIP);
    }
}

}  // namespace velmora

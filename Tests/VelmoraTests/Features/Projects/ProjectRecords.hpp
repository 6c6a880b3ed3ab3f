// Project records for the Projects tests, built in one line each: a record in
// a phase, with git facts or none, and build folders of given statuses.
#pragma once

#include <string>
#include <vector>

#include <QStringList>
#include <QVariantMap>

#include "Projects/ProjectRecord.hpp"

namespace velmora::test {

inline ProjectBuildFolder buildFolder(std::string path, std::int64_t bytes,
                                      ProjectBuildFolder::Status status = ProjectBuildFolder::Status::freeable()) {
    return {std::move(path), bytes, std::move(status)};
}

inline ProjectGitState cleanGit() {
    ProjectGitState git;
    git.branch = "main";
    git.upstream = "origin/main";
    git.hasRemote = true;
    return git;
}

// A ready, verified record; pass no folders for one without build output.
inline ProjectRecord projectRecord(std::string root, std::vector<ProjectBuildFolder> folders = {},
                                   std::optional<std::int64_t> totalBytes = std::nullopt) {
    ProjectRecord record;
    record.root = std::move(root);
    record.folders = std::move(folders);
    record.totalBytes = totalBytes;
    record.git = cleanGit();
    record.phase = ProjectRecord::Phase::ready;
    return record;
}

inline ProjectRecord inPhase(ProjectRecord record, ProjectRecord::Phase phase) {
    record.phase = phase;
    if (phase != ProjectRecord::Phase::ready) record.git.reset();
    return record;
}

inline ProjectRecord unverified(ProjectRecord record, std::string reason = "git is not installed") {
    record.git = ProjectGitState::unverified(std::move(reason), {});
    return record;
}

// Texts for Qt Test comparisons in a build without casts from char*.
inline QStringList strings(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts) list << QString::fromUtf8(text);
    return list;
}
inline QVariant at(const QVariantMap& map, const char* key) { return map.value(QString::fromLatin1(key)); }

}  // namespace velmora::test

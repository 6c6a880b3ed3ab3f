/*
 * Stores and reads back the git facts of a worktree finding, and derives a few values from them:
 * the repository's name, the bytes outside build output and the command that re-creates the
 * worktree. Each field has to be read with the counterpart of the form it was written in: WirePath
 * text for paths, its name form for branches, plain text for the head. The derived values are not
 * stored but computed from the fields on each call.
 */
#include "UnusedValues/WorktreeDetail.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Model/WirePath.hpp"
#include "Model/WorktreeRecreateCommand.hpp"
#include "UnusedValues/UnusedJSON.hpp"

namespace velmora {

namespace {

// In the order of Role, whose number is the index: buildOutput is 2 and reads the third name.
constexpr std::array<std::string_view, 5> kRoleNames{"worktree", "orphan", "buildOutput", "incrementalCache",
                                                     "pruneEntries"};

}  // namespace

std::string_view rawValue(WorktreeDetail::Role role) {
    return kRoleNames.at(static_cast<std::size_t>(role));
}

std::optional<WorktreeDetail::Role> worktreeRoleFromRaw(std::string_view text) {
    for (std::size_t i = 0; i < kRoleNames.size(); ++i) {
        if (kRoleNames[i] == text) return static_cast<WorktreeDetail::Role>(i);
    }
    return std::nullopt;
}

std::string WorktreeDetail::repoName() const {
    const auto slash = repoPath.rfind('/');
    // "/src/app" gives "app"; a path without a slash is returned whole, since npos must not enter
    // the addition.
    return slash == std::string::npos ? repoPath : repoPath.substr(slash + 1);
}

std::int64_t WorktreeDetail::sourceBytes() const {
    // With 100 total and 130 build bytes the difference is -30 and the result 0. The type is
    // spelled out because std::max needs both arguments to have one type, and the literal 0 is an
    // int.
    return std::max<std::int64_t>(0, totalBytes - buildBytes);
}

std::optional<std::string> WorktreeDetail::recreateCommand() const {
    return WorktreeRecreateCommand::line(repoPath, worktreePath, branch, head);
}

nlohmann::ordered_json WorktreeDetail::toJSON() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["role"] = std::string(rawValue(role));
    json["repoPath"] = WirePath::text(repoPath);
    if (defaultBranch) json["defaultBranch"] = WirePath::nameText(*defaultBranch);
    json["worktreePath"] = WirePath::text(worktreePath);
    if (branch) json["branch"] = WirePath::nameText(*branch);
    if (head) json["head"] = *head;
    json["agent"] = std::string(rawValue(agent));
    json["totalBytes"] = totalBytes;
    json["buildBytes"] = buildBytes;
    if (lastActivity) json["lastActivity"] = UnusedJSON::dateNumber(*lastActivity);
    // Written even when empty, because fromJSON requires the key; only the optional fields may
    // leave theirs out.
    json["worktreeStatus"] = worktreeStatus;
    json["lockPidDead"] = lockPidDead;
    json["pruneCount"] = pruneCount;
    return json;
}

WorktreeDetail WorktreeDetail::fromJSON(const nlohmann::json& json) {
    using namespace UnusedJSON;
    const auto& detail = object(json, "worktree");
    // Role and agent are resolved before the result is filled, so an unknown name throws rather
    // than falling back to the defaults worktree and manual.
    const auto role = worktreeRoleFromRaw(stringMember(detail, "role"));
    if (!role) throw std::invalid_argument("\"role\" is not a worktree role");
    const auto agent = worktreeAgentFromRaw(stringMember(detail, "agent"));
    if (!agent) throw std::invalid_argument("\"agent\" is not a worktree agent");
    WorktreeDetail result;
    result.role = *role;
    result.repoPath = pathMember(detail, "repoPath");
    result.defaultBranch = optionalNameMember(detail, "defaultBranch");
    result.worktreePath = pathMember(detail, "worktreePath");
    result.branch = optionalNameMember(detail, "branch");
    result.head = optionalStringMember(detail, "head");
    result.agent = *agent;
    result.totalBytes = integerMember(detail, "totalBytes");
    result.buildBytes = integerMember(detail, "buildBytes");
    result.lastActivity = optionalDateMember(detail, "lastActivity");
    // member() throws when the key is missing, and stringArray then checks that the value is a
    // list of strings; the key is passed twice so that both can name it in their errors.
    result.worktreeStatus = stringArray(member(detail, "worktreeStatus"), "worktreeStatus");
    result.lockPidDead = boolMember(detail, "lockPidDead");
    result.pruneCount = integerMember(detail, "pruneCount");
    return result;
}

}  // namespace velmora

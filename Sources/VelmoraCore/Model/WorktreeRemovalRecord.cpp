/*
 * Converts a record to JSON and back, with WirePath carrying paths and names that may not be
 * UTF-8, and passes the same fields to WorktreeRecreateCommand when the shell line is wanted.
 * Reading mirrors writing field by field, so a key or form changed in toJSON must change in
 * fromJSON too.
 */
#include "Model/WorktreeRemovalRecord.hpp"

#include <nlohmann/json.hpp>

#include "Model/WirePath.hpp"
#include "Model/WorktreeRecreateCommand.hpp"

namespace velmora {

namespace {

// An absent key and an explicit null both read as no value; a value that is not a string makes get
// throw.
std::optional<std::string> optionalName(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    return WirePath::name(it->get<std::string>());
}

}  // namespace

std::optional<std::string> WorktreeRemovalRecord::recreateCommand() const {
    return WorktreeRecreateCommand::line(repo, path, branch, head);
}

nlohmann::json WorktreeRemovalRecord::toJSON() const {
    nlohmann::json object = nlohmann::json::object();
    object["repo"] = WirePath::text(repo);
    object["path"] = WirePath::text(path);
    if (branch) object["branch"] = WirePath::nameText(*branch);
    if (head) object["head"] = WirePath::nameText(*head);
    object["note"] = note;
    return object;
}

WorktreeRemovalRecord WorktreeRemovalRecord::fromJSON(const nlohmann::json& object) {
    WorktreeRemovalRecord record;
    record.repo = WirePath::path(object.at("repo").get<std::string>());
    record.path = WirePath::path(object.at("path").get<std::string>());
    record.branch = optionalName(object, "branch");
    record.head = optionalName(object, "head");
    record.note = object.at("note").get<std::string>();
    return record;
}

}  // namespace velmora

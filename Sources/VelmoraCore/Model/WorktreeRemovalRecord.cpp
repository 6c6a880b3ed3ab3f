#include "Model/WorktreeRemovalRecord.hpp"

#include <nlohmann/json.hpp>

#include "Model/WirePath.hpp"

namespace velmora {

namespace {

std::optional<std::string> optionalText(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

nlohmann::json WorktreeRemovalRecord::toJSON() const {
    nlohmann::json object = nlohmann::json::object();
    object["repo"] = WirePath::text(repo);
    object["path"] = WirePath::text(path);
    if (branch) object["branch"] = *branch;
    if (head) object["head"] = *head;
    if (recreateCommand) object["recreateCommand"] = *recreateCommand;
    object["note"] = note;
    return object;
}

WorktreeRemovalRecord WorktreeRemovalRecord::fromJSON(const nlohmann::json& object) {
    WorktreeRemovalRecord record;
    record.repo = WirePath::path(object.at("repo").get<std::string>());
    record.path = WirePath::path(object.at("path").get<std::string>());
    record.branch = optionalText(object, "branch");
    record.head = optionalText(object, "head");
    record.recreateCommand = optionalText(object, "recreateCommand");
    record.note = object.at("note").get<std::string>();
    return record;
}

}  // namespace velmora

/*
 * Reads meaning out of a stored row's raw texts. The JSON columns are parsed anew on each call and
 * nothing is cached; text that does not decode turns into an unreadable grouping or no annotation,
 * not an exception. members() rests on grouping(), so both judge a row alike.
 */
#include "Model/DevCacheRecord.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace velmora {

DevCacheRecord::Grouping DevCacheRecord::grouping() const {
    using Kind = Grouping::Kind;
    // Absent or blank text means a row without members. The text "null" is not blank: it parses,
    // is no list and gives `unreadable`.
    if (!membersJSON || membersJSON->find_first_not_of(" \t\r\n") == std::string::npos)
        return {Kind::whole, {}};
    try {
        const auto value = nlohmann::json::parse(*membersJSON);
        if (!value.is_array() || value.empty()) return {Kind::unreadable, {}};
        std::vector<DevCacheMember> members;
        // One bad entry throws and discards those already read, so a partial list is not returned.
        for (const auto& entry : value) members.push_back(DevCacheMember::fromJSON(entry));
        return {Kind::members, std::move(members)};
    } catch (const nlohmann::json::exception&) {
    } catch (const std::invalid_argument&) {
    }
    return {Kind::unreadable, {}};
}

std::vector<DevCacheMember> DevCacheRecord::members() const {
    auto group = grouping();
    return group.kind == Grouping::Kind::members ? std::move(group.members) : std::vector<DevCacheMember>{};
}

std::optional<DevCacheDuplicates> DevCacheRecord::duplicates() const {
    if (!duplicatesJSON) return std::nullopt;
    try {
        // Syntax errors arrive as the JSON library's exceptions and wrong members as
        // std::invalid_argument, hence the two handlers.
        return DevCacheDuplicates::fromJSON(nlohmann::json::parse(*duplicatesJSON));
    } catch (const nlohmann::json::exception&) {
    } catch (const std::invalid_argument&) {
    }
    return std::nullopt;
}

std::string DevCacheRecord::storedPath(std::string_view path) {
    if (path.starts_with('/')) {
        while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
        return std::string(path);
    }
    const auto scheme = path.find("://");
    if (scheme == std::string_view::npos) return std::string(path);
    std::string_view rest = path.substr(scheme + 3);
    if (!rest.starts_with("local/") && rest != "local") return std::string(path);
    rest.remove_prefix(5);
    while (rest.starts_with('/')) rest.remove_prefix(1);
    return std::string(path.substr(0, scheme)) + "://" + std::string(rest);
}

const std::set<std::string, std::less<>>& DevCacheRecord::agentModelDetectorNames() {
    // Built once, on the first call, and returned by reference. Names are compared exactly,
    // including case.
    static const std::set<std::string, std::less<>> names{"ClaudeCode", "Codex",    "Cursor",    "VSCode",      "Ollama",
                                                          "HuggingFace", "LMStudio", "GeminiCLI", "DockerModels"};
    return names;
}

std::string DevCacheRecord::displayTitle() const {
    if (label && !label->empty()) return *label;
    std::string_view p = path;
    while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
    const auto slash = p.rfind('/');
    return std::string(slash == std::string_view::npos || p.size() == 1 ? p : p.substr(slash + 1));
}

}  // namespace velmora

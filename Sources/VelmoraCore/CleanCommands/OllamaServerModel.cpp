/*
 * Decodes the server's JSON model list strictly: one malformed entry empties the whole result, so
 * a caller never works from a partial list.
 */
#include "CleanCommands/OllamaServerModel.hpp"

#include <nlohmann/json.hpp>

namespace velmora {

std::vector<OllamaServerModel> OllamaServerModel::decodeList(std::string_view reply) {
    // With exceptions turned off, broken JSON comes back as a discarded value instead of a throw.
    const auto json = nlohmann::json::parse(reply, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return {};
    const auto models = json.find("models");
    if (models == json.end() || models->is_null()) return {};
    if (!models->is_array()) return {};
    std::vector<OllamaServerModel> list;
    for (const auto& entry : *models) {
        // Returning here also drops the entries already collected: two good models followed by a
        // bad third give none.
        if (!entry.is_object()) return {};
        const auto name = entry.find("name");
        const auto digest = entry.find("digest");
        if (name == entry.end() || !name->is_string() || digest == entry.end() || !digest->is_string()) return {};
        OllamaServerModel model{name->get<std::string>(), std::nullopt, digest->get<std::string>()};
        const auto tag = entry.find("model");
        // An absent or null tag is accepted and stays empty; a tag of another type spoils the
        // reply.
        if (tag != entry.end() && !tag->is_null()) {
            if (!tag->is_string()) return {};
            model.model = tag->get<std::string>();
        }
        list.push_back(std::move(model));
    }
    return list;
}

}  // namespace velmora

/*
 * Builds a prompt's list entry: the title and descriptions pass through the given word table,
 * while prompt and argument names go out unchanged, because PromptRegistry::get compares a
 * client's names with them exactly.
 */
#include "Prompts/PromptDefinition.hpp"

#include "Model/PlatformWords.hpp"

namespace velmora {

JSONValue PromptDefinition::json(const PlatformWords& words) const {
    JSONValue entry{{"name", name}, {"title", words.adapt(title)}, {"description", words.adapt(description)}};
    if (!arguments.empty()) {
        JSONValue list = JSONValue::array();
        for (const auto& argument : arguments) {
            list.push_back({{"name", argument.name},
                            {"description", words.adapt(argument.description)},
                            {"required", argument.required()}});
        }
        entry["arguments"] = std::move(list);
    }
    return entry;
}

}  // namespace velmora

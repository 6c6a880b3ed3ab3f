#include "Prompts/PromptDefinition.hpp"

namespace velmora {

JSONValue PromptDefinition::json() const {
    JSONValue entry{{"name", name}, {"title", title}, {"description", description}};
    if (!arguments.empty()) {
        JSONValue list = JSONValue::array();
        for (const auto& argument : arguments) {
            list.push_back(
                {{"name", argument.name}, {"description", argument.description}, {"required", argument.required()}});
        }
        entry["arguments"] = std::move(list);
    }
    return entry;
}

}  // namespace velmora

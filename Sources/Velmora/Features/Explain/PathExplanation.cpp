/*
 * Builds the JSON schema that tells the on-device model what to answer, and reads a complete or
 * partial answer back into a draft. Both directions use the same word lists, so the choices
 * offered and the choices accepted cannot drift apart.
 */
#include "Features/Explain/PathExplanation.hpp"

#include <algorithm>

#include "Platform/OnDeviceModelError.hpp"

namespace velmora {

namespace {

nlohmann::ordered_json text(std::string_view guide) {
    return {{"type", "string"}, {"description", guide}};
}

template <std::size_t N>
nlohmann::ordered_json choice(std::string_view guide, const std::array<std::string_view, N>& words) {
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    for (const auto word : words) values.push_back(word);
    return {{"type", "string"}, {"description", guide}, {"enum", values}};
}

std::optional<std::string> field(const nlohmann::json& partial, const char* name) {
    // A value that is not an object, a missing name and a member that is not a string all count as
    // absent, so an answer can be read before it is finished.
    if (!partial.is_object()) return std::nullopt;
    const auto found = partial.find(name);
    if (found == partial.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

template <std::size_t N>
std::optional<std::string> chosen(const nlohmann::json& partial, const char* name,
                                  const std::array<std::string_view, N>& words) {
    auto value = field(partial, name);
    // An absent choice stays unset, but a present one must equal a listed word exactly: "Yes"
    // throws where "yes" passes.
    if (value && std::find(words.begin(), words.end(), *value) == words.end())
        throw OnDeviceModelError(std::string("The model answered \"") + *value + "\" for " + name + ".",
                                 OnDeviceModelError::Kind::decodingFailure);
    return value;
}

}  // namespace

nlohmann::ordered_json PathExplanation::schema() {
    // The ordered kind keeps the order of insertion. Plain json would sort the keys by name and
    // put confidence first.
    nlohmann::ordered_json properties;
    properties["summary"] = text("Two or three plain sentences: what this path is and what uses it.");
    properties["owner"] =
        text("The app, developer tool or part of macOS that most likely created this path, as a short name.");
    properties["regenerable"] = choice("Whether the owner recreates this on its own if it is removed.", regenerableWords);
    properties["whatBreaks"] = text("One sentence: what stops working or is lost if this is removed.");
    properties["confidence"] = choice("How sure you are, given only metadata.", confidenceWords);
    // Braces become a JSON object only when each element is a pair that starts with a string; the
    // five required names are no such pairs and become an array.
    return {{"type", "object"},
            {"description", "An explanation of one path on a Mac's disk, written from metadata only."},
            {"properties", properties},
            {"required", {"summary", "owner", "regenerable", "whatBreaks", "confidence"}}};
}

ExplainDraft PathExplanation::draft(const nlohmann::json& partial) {
    ExplainDraft made;
    made.summary = field(partial, "summary");
    made.owner = field(partial, "owner");
    made.regenerable = chosen(partial, "regenerable", regenerableWords);
    made.whatBreaks = field(partial, "whatBreaks");
    made.confidence = chosen(partial, "confidence", confidenceWords);
    return made;
}

}  // namespace velmora

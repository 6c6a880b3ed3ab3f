/*
 * Describes the one-field answer to the on-device model and converts it from and to JSON, with the
 * key "summary" tying schema(), fromGenerated() and generated() together.
 */
#include "AskAnswers/FolderSizeSummary.hpp"

#include "Platform/OnDeviceModelError.hpp"

namespace velmora {

// The ordered JSON type keeps the keys in the order written here.
nlohmann::ordered_json FolderSizeSummary::schema() {
    nlohmann::ordered_json properties;
    properties["summary"] = {
        {"type", "string"},
        {"description",
         "One or two short plain sentences naming the biggest reasons with their numbers. Never "
         "says whether anything is safe to delete."}};
    return {{"type", "object"},
            {"description", "Why one folder on a Mac is the size it is, written from index facts only."},
            {"properties", properties},
            {"required", {"summary"}}};
}

// Other keys are ignored and an empty string is accepted; only a missing or non-string summary
// throws.
FolderSizeSummary FolderSizeSummary::fromGenerated(const nlohmann::json& content) {
    if (content.is_object()) {
        const auto found = content.find("summary");
        if (found != content.end() && found->is_string()) return {found->get<std::string>()};
    }
    throw OnDeviceModelError("The model's answer has no summary.", OnDeviceModelError::Kind::decodingFailure);
}

// Gives the shape that fromGenerated() reads back.
nlohmann::json FolderSizeSummary::generated() const {
    return {{"summary", summary}};
}

}  // namespace velmora

/*
 * Converts source notes to and from JSON and hashes them. Writing turns the status into a fixed
 * word through `rawValue`, and reading maps that word back, so the two tables must stay in step
 * for stored notes to remain readable. The hash covers the same three fields as the equality.
 */
#include "Unused/UnusedSourceNote.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "UnusedValues/UnusedJSON.hpp"

namespace velmora {

std::string_view rawValue(UnusedSourceNote::Status status) {
    switch (status) {
        case UnusedSourceNote::Status::permissionDenied:
            return "permissionDenied";
        case UnusedSourceNote::Status::unavailable:
            return "unavailable";
        case UnusedSourceNote::Status::failed:
            break;
    }
    return "failed";
}

// The match is exact, including letter case; other words give nothing, which `fromJSON` turns into
// an exception.
std::optional<UnusedSourceNote::Status> unusedSourceNoteStatusFromRaw(std::string_view text) {
    if (text == "permissionDenied") return UnusedSourceNote::Status::permissionDenied;
    if (text == "unavailable") return UnusedSourceNote::Status::unavailable;
    if (text == "failed") return UnusedSourceNote::Status::failed;
    return std::nullopt;
}

nlohmann::ordered_json UnusedSourceNote::toJSON() const {
    // The ordered type keeps the members as inserted, so equal notes give the same text.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["source"] = source;
    json["status"] = std::string(rawValue(status));
    json["message"] = message;
    return json;
}

UnusedSourceNote UnusedSourceNote::fromJSON(const nlohmann::json& json) {
    using namespace UnusedJSON;
    const auto& note = object(json, "note");
    const auto status = unusedSourceNoteStatusFromRaw(stringMember(note, "status"));
    if (!status) throw std::invalid_argument("\"status\" is not a note status");
    // The values are listed in the order of the struct's fields; source and message are both
    // strings, so swapping them would still compile.
    return {stringMember(note, "source"), *status, stringMember(note, "message")};
}

}  // namespace velmora

std::size_t std::hash<velmora::UnusedSourceNote>::operator()(
    const velmora::UnusedSourceNote& note) const noexcept {
    std::size_t seed = std::hash<std::string>{}(note.source);
    const auto mix = [&seed](std::size_t value) {
        // The shifted seed makes the order of mixing matter, so each value affects the result
        // according to its place and not just by a plain XOR.
        seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    };
    mix(static_cast<std::size_t>(note.status));
    mix(std::hash<std::string>{}(note.message));
    return seed;
}

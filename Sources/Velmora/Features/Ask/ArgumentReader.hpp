// Reads the JSON arguments an on-device model wrote, property by property, as
// the schema promised them. A missing or null property is absent; a value of
// the wrong type, a choice outside its names or a required property that is
// missing throws OnDeviceModelError (decodingFailure), so the arguments reach
// no tool code. Ranges are not checked here: the callers apply their rules.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velmora {

class ArgumentReader {
public:
    // Throws unless the arguments are one JSON object.
    explicit ArgumentReader(const nlohmann::json& arguments);

    std::optional<std::string> text(const char* name) const;
    std::string requiredText(const char* name) const;
    std::optional<std::int64_t> integer(const char* name) const;
    std::optional<bool> boolean(const char* name) const;
    // The position of the name among `choices`.
    std::optional<std::size_t> choice(const char* name, const std::vector<std::string>& choices) const;

private:
    const nlohmann::json* member(const char* name) const;
    [[noreturn]] static void fail(const std::string& why);

    const nlohmann::json& arguments_;
};

}  // namespace velmora

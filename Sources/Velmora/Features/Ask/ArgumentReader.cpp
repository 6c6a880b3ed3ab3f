/*
 * Turns untyped JSON into typed optionals and refuses anything of the wrong shape by throwing.
 * Each typed getter goes through member, which folds a missing and a null property into one absent
 * result; requiredText and choice build on text.
 */
#include "Features/Ask/ArgumentReader.hpp"

#include <algorithm>
#include <limits>

#include "Platform/OnDeviceModelError.hpp"

namespace velmora {

// Keeps a reference to the JSON, not a copy, so the caller's object must outlive the reader.
ArgumentReader::ArgumentReader(const nlohmann::json& arguments) : arguments_(arguments) {
    if (!arguments_.is_object()) fail("The arguments are not an object.");
}

const nlohmann::json* ArgumentReader::member(const char* name) const {
    const auto found = arguments_.find(name);
    if (found == arguments_.end() || found->is_null()) return nullptr;
    return &*found;
}

void ArgumentReader::fail(const std::string& why) {
    throw OnDeviceModelError(why, OnDeviceModelError::Kind::decodingFailure);
}

std::optional<std::string> ArgumentReader::text(const char* name) const {
    const auto* value = member(name);
    if (!value) return std::nullopt;
    if (!value->is_string()) fail(std::string("The argument ") + name + " is not a text.");
    return value->get<std::string>();
}

std::string ArgumentReader::requiredText(const char* name) const {
    // Only absence fails here: an empty text is present and is returned as it is.
    auto value = text(name);
    if (!value) fail(std::string("The argument ") + name + " is missing.");
    return std::move(*value);
}

std::optional<std::int64_t> ArgumentReader::integer(const char* name) const {
    const auto* value = member(name);
    if (!value) return std::nullopt;
    // Checked before the conversion, which would wrap: 9223372036854775808 is one above the int64
    // maximum and would come out negative.
    if (value->is_number_unsigned() &&
        value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        fail(std::string("The argument ") + name + " is too large.");
    // A number stored as floating point, such as 3.0, fails here too and is not rounded.
    if (!value->is_number_integer()) fail(std::string("The argument ") + name + " is not an integer.");
    return value->get<std::int64_t>();
}

std::optional<bool> ArgumentReader::boolean(const char* name) const {
    const auto* value = member(name);
    if (!value) return std::nullopt;
    if (!value->is_boolean()) fail(std::string("The argument ") + name + " is not true or false.");
    return value->get<bool>();
}

std::optional<std::size_t> ArgumentReader::choice(const char* name,
                                                  const std::vector<std::string>& choices) const {
    const auto chosen = text(name);
    if (!chosen) return std::nullopt;
    // The match is exact, case included: with the categories, "media" gives 3 and "Media" throws.
    const auto found = std::find(choices.begin(), choices.end(), *chosen);
    if (found == choices.end()) fail(std::string("The argument ") + name + " is not one of its choices.");
    return static_cast<std::size_t>(found - choices.begin());
}

}  // namespace velmora

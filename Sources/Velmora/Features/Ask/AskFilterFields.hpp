// The structure the on-device model generates to fill a filter question's
// gaps: twelve optional fields under a schema the model reads (five of its
// descriptions in the user's language), decoded from the model's JSON and
// handed on as the core's AskFilterGuess field by field, unchanged: no
// trimming, no unit conversion, no range check (the core's chip rules judge
// the values). A kind outside the seven names fails the decoding.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Ask/AskFileKind.hpp"
#include "Ask/AskFilterGuess.hpp"
#include "Model/Category.hpp"
#include "Model/PlatformWords.hpp"

namespace velmora {

struct AskFilterFields {
    std::optional<std::int64_t> minSizeMB;
    std::optional<std::int64_t> maxSizeMB;
    std::optional<AskFileKind> kind;
    std::optional<Category> category;
    std::optional<std::string> folder;
    std::optional<std::string> addedAfter;
    std::optional<std::string> addedBefore;
    std::optional<std::string> modifiedAfter;
    std::optional<std::string> modifiedBefore;
    std::optional<std::string> openedAfter;
    std::optional<std::string> openedBefore;
    std::optional<bool> neverOpened;

    // The schema's description, its words for the computer from `words`.
    static nlohmann::ordered_json schema(const PlatformWords& words = PlatformWords::system());
    // Throws OnDeviceModelError (decodingFailure) for content that does not fit.
    static AskFilterFields decode(const nlohmann::json& content);

    AskFilterGuess guess() const;
};

}  // namespace velmora

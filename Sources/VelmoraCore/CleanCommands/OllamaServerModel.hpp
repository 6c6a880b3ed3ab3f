// One model as the local Ollama server lists it, and the decoding of the
// server's model list.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct OllamaServerModel {
    std::string name;
    std::optional<std::string> model;
    std::string digest;  // the manifest's SHA-256, maybe "sha256:"-prefixed, any case

    bool operator==(const OllamaServerModel&) const = default;

    // The "models" list of a reply; an empty list when the key is absent or
    // the reply does not decode (an entry without its name or digest spoils
    // the whole reply). Other keys are ignored.
    static std::vector<OllamaServerModel> decodeList(std::string_view reply);
};

}  // namespace velmora

// The texts of the Docker card's engine-state row: for each state of the
// engine a symbol, a title, a guidance line and, for another engine and a
// missing breakdown, a longer explanation. Pure; the Mac's words go through
// the given word table.
#pragma once

#include <optional>
#include <string>

#include "Docker/DockerEngineState.hpp"
#include "Model/PlatformWords.hpp"

namespace velmora {

struct EngineStateRow {
    struct Copy {
        std::string icon;  // a symbol name
        std::string title;
        std::string line;
        std::optional<std::string> info;
        bool operator==(const Copy&) const = default;
    };

    static Copy copy(const DockerEngineState& state, const PlatformWords& words = PlatformWords::system());
};

}  // namespace velmora

// One MCP prompt: its name, texts, checked arguments and renderer.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "Protocol/JSONValue.hpp"

namespace velmora {

struct PlatformWords;

struct PromptValues {
    std::map<std::string, std::int64_t> integers;
    std::map<std::string, std::string> strings;
};

struct PromptArgument {
    struct Integer {
        std::int64_t lower;
        std::int64_t upper;
        std::int64_t defaultValue;
    };
    struct OptionalInteger {
        std::int64_t lower;
        std::int64_t upper;
    };
    struct Path {};
    struct Day {};
    using Kind = std::variant<Integer, OptionalInteger, Path, Day>;

    std::string name;
    std::string description;
    Kind kind;

    bool required() const { return std::holds_alternative<Path>(kind); }
};

struct PromptDefinition {
    std::string name;
    std::string title;
    std::string description;
    std::vector<PromptArgument> arguments;
    std::function<std::string(const PromptValues&)> render;

    // The "prompts/list" entry, its texts in the words of `words` (they are
    // written in their macOS form); "arguments" only when there are any.
    JSONValue json(const PlatformWords& words) const;
};

}  // namespace velmora

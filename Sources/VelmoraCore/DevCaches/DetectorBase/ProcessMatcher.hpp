// How one tool is recognised among the running processes: by its process
// name (any case) or by a piece of its executable path (exact case).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct ProcessMatcher {
    std::vector<std::string> names;
    std::vector<std::string> pathFragments;

    bool matches(std::string_view name, std::string_view path) const;

    static const ProcessMatcher& codex();
    static const ProcessMatcher& cursor();
    static const ProcessMatcher& vsCode();
    static const ProcessMatcher& ollama();

    bool operator==(const ProcessMatcher&) const = default;
};

}  // namespace velmora

// The arguments of one tool call, limited to the names the tool's input
// schema allows, with typed accessors that refuse malformed values with the
// invalid-params error (-32602).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Protocol/JSONValue.hpp"

namespace velmora {

class ToolArguments {
public:
    // Missing or null arguments give an empty bag; anything but an object, or
    // names outside `allowed`, throw RPCError -32602.
    ToolArguments(const std::optional<JSONValue>& arguments, const std::set<std::string>& allowed,
                  const std::string& tool);

    // A row limit: the default when missing (unchecked), else 1 to `max`.
    std::int64_t limit(const std::string& key, std::int64_t defaultValue, std::int64_t max) const;
    std::optional<std::string> string(const std::string& key) const;
    std::string requiredString(const std::string& key) const;
    std::optional<std::vector<std::string>> stringArray(const std::string& key) const;
    std::optional<bool> boolean(const std::string& key) const;
    // The row offset of the "cursor" argument, 0 when missing.
    std::int64_t cursorOffset() const;

    // The value under `key`, or nullptr when missing or JSON null.
    const JSONValue* value(const std::string& key) const;

    const std::map<std::string, JSONValue>& values() const { return values_; }

private:
    std::map<std::string, JSONValue> values_;
};

}  // namespace velmora

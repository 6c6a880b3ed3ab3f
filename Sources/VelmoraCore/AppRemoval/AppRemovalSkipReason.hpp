// Why a found leftover stays in place. Coded as a JSON object with exactly one
// key, the case name, whose value holds the case's payload under its field
// name ("otherApp", "path" or "program"; an empty object for the others).
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace velmora {

struct AppRemovalSkipReason {
    enum class Kind {
        sharedGroup,            // payload: otherApp, the other application using the group
        groupNotNamedAfterApp,  // no payload
        otherCopy,              // payload: path, the other copy of the application
        outsideHome,            // no payload
        notMovable,             // no payload
        programOutsideApp,      // payload: program, what the launch agent starts
    };

    Kind kind = Kind::outsideHome;
    std::string payload;  // otherApp, path or program; empty for the other cases

    static AppRemovalSkipReason sharedGroup(std::string otherApp) {
        return {Kind::sharedGroup, std::move(otherApp)};
    }
    static AppRemovalSkipReason groupNotNamedAfterApp() { return {Kind::groupNotNamedAfterApp, {}}; }
    static AppRemovalSkipReason otherCopy(std::string path) { return {Kind::otherCopy, std::move(path)}; }
    static AppRemovalSkipReason outsideHome() { return {Kind::outsideHome, {}}; }
    static AppRemovalSkipReason notMovable() { return {Kind::notMovable, {}}; }
    static AppRemovalSkipReason programOutsideApp(std::string program) {
        return {Kind::programOutsideApp, std::move(program)};
    }

    // The user-facing sentence ("Shared with Foo").
    std::string message() const;

    nlohmann::json toJSON() const;
    // Throws std::invalid_argument ("Invalid number of keys found, expected
    // one." for an object with no key or several).
    static AppRemovalSkipReason fromJSON(const nlohmann::json& json);

    bool operator==(const AppRemovalSkipReason&) const = default;
};

}  // namespace velmora

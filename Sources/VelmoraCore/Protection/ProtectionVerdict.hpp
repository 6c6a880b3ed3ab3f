// The protection list's answer for one path or plan item.
#pragma once

#include <optional>
#include <string>

namespace velmora {

class ProtectionVerdict {
public:
    enum class Kind {
        inside,  // the path is a protected entry or lies inside one
        holds,   // a protected entry lies inside the path, or its command touches one
        allowed,
        listUnreadable,  // the list could not be read, so nothing may be reclaimed
    };

    static ProtectionVerdict inside(std::string protectedPath) {
        return {Kind::inside, std::move(protectedPath)};
    }
    static ProtectionVerdict holds(std::string protectedPath) {
        return {Kind::holds, std::move(protectedPath)};
    }
    static ProtectionVerdict allowed() { return {Kind::allowed, {}}; }
    static ProtectionVerdict listUnreadable() { return {Kind::listUnreadable, {}}; }

    Kind kind() const { return kind_; }
    bool isAllowed() const { return kind_ == Kind::allowed; }
    // The entry's stored path for `inside` and `holds`.
    std::optional<std::string> protectedPath() const;
    // "Protected", "Holds a protected item", "Protected list unreadable", or "" when allowed.
    std::string reason() const;

    bool operator==(const ProtectionVerdict&) const = default;

private:
    ProtectionVerdict(Kind kind, std::string path) : kind_(kind), path_(std::move(path)) {}

    Kind kind_;
    std::string path_;
};

}  // namespace velmora

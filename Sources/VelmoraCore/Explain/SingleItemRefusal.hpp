// Why one picked path cannot be reclaimed, with the sentence shown for it.
#pragma once

#include <string>

namespace velmora {

class SingleItemRefusal {
public:
    enum class Kind {
        protectedPlace,       // a built-in place that is never reclaimed; payload: the reason
        blocked,              // an unused item with a blocker; payload: the blocker's detail
        insideAgentModelRow,  // payload: the row's detector name
        userProtected,        // payload: the protected entry's path
        holdsProtected,       // payload: the protected path held inside
        unreadable,
        missing,
        noScan,
        inTrash,
        protectionUnreadable,
        appSettingsFolder,
        toolNotFound,  // a model whose tool cannot be found; payload: the sentence
    };

    static SingleItemRefusal protectedPlace(std::string reason) { return {Kind::protectedPlace, std::move(reason)}; }
    static SingleItemRefusal blocked(std::string reason) { return {Kind::blocked, std::move(reason)}; }
    static SingleItemRefusal insideAgentModelRow(std::string detectorName) {
        return {Kind::insideAgentModelRow, std::move(detectorName)};
    }
    static SingleItemRefusal userProtected(std::string protectedPath) {
        return {Kind::userProtected, std::move(protectedPath)};
    }
    static SingleItemRefusal holdsProtected(std::string protectedPath) {
        return {Kind::holdsProtected, std::move(protectedPath)};
    }
    static SingleItemRefusal unreadable() { return {Kind::unreadable, {}}; }
    static SingleItemRefusal missing() { return {Kind::missing, {}}; }
    static SingleItemRefusal noScan() { return {Kind::noScan, {}}; }
    static SingleItemRefusal inTrash() { return {Kind::inTrash, {}}; }
    static SingleItemRefusal protectionUnreadable() { return {Kind::protectionUnreadable, {}}; }
    static SingleItemRefusal appSettingsFolder() { return {Kind::appSettingsFolder, {}}; }
    static SingleItemRefusal toolNotFound(std::string sentence) {
        return {Kind::toolNotFound, std::move(sentence)};
    }

    Kind kind() const { return kind_; }
    // The reason, detail, detector name or path the case carries; empty for the others.
    const std::string& payload() const { return payload_; }

    // The one sentence shown to the user.
    std::string message() const;

    bool operator==(const SingleItemRefusal&) const = default;

private:
    SingleItemRefusal(Kind kind, std::string payload) : kind_(kind), payload_(std::move(payload)) {}

    Kind kind_;
    std::string payload_;
};

}  // namespace velmora

// Keeps the time of the user's last dismissal of an agent's proposal in the
// user defaults, so the cool-down survives a restart of the application.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "Platform/UserDefaults.hpp"

namespace velmora {

class ReclaimHandOffCooldownStore {
public:
    using Time = std::chrono::system_clock::time_point;

    static constexpr std::string_view key = "velmora.handOff.lastDismissal";

    explicit ReclaimHandOffCooldownStore(UserDefaults defaults) : defaults_(std::move(defaults)) {}

    // The stored date; nothing when the key is absent or holds anything else.
    std::optional<Time> load() const;
    // Stores the date, or removes the key for nothing. Throws
    // std::filesystem::filesystem_error when the defaults cannot be written.
    void save(const std::optional<Time>& date) const;

private:
    UserDefaults defaults_;
};

}  // namespace velmora

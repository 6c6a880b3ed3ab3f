// The protection state of one developer-cache row as its pages show it.
#pragma once

#include <cstdint>
#include <optional>

#include "Protection/ProtectionVerdict.hpp"

namespace velmora {

class ProtectionRowState {
public:
    enum class Kind {
        locked,   // the whole row is withheld
        partial,  // some, but not all, members are withheld
        free,
    };

    static ProtectionRowState locked(ProtectionVerdict verdict) {
        return {Kind::locked, std::move(verdict), 0};
    }
    static ProtectionRowState partial(int64_t dropped) {
        return {Kind::partial, ProtectionVerdict::allowed(), dropped};
    }
    static ProtectionRowState free() { return {Kind::free, ProtectionVerdict::allowed(), 0}; }

    Kind kind() const { return kind_; }
    bool isLocked() const { return kind_ == Kind::locked; }
    std::optional<ProtectionVerdict> verdict() const {
        if (kind_ == Kind::locked) return verdict_;
        return std::nullopt;
    }
    // The number of withheld members of a `partial` row.
    int64_t dropped() const { return dropped_; }

    bool operator==(const ProtectionRowState&) const = default;

private:
    ProtectionRowState(Kind kind, ProtectionVerdict verdict, int64_t dropped)
        : kind_(kind), verdict_(std::move(verdict)), dropped_(dropped) {}

    Kind kind_;
    ProtectionVerdict verdict_;
    int64_t dropped_;
};

}  // namespace velmora

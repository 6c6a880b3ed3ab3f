// What ProtectionPill.qml draws for a row's protection state, decided here
// from the core's row state alone: a locked row shows its verdict's reason
// with "lock.fill", a partial one "<n> protected" with "lock", a free one
// nothing. Pure, GUI thread.
#pragma once

#include <string>

#include <QVariantMap>

#include "Protection/ProtectionRowState.hpp"
#include "Protection/ProtectionVerdict.hpp"

namespace velmora {

struct ProtectionPill {
    // The tooltip of a locked row, its path with "~" for `home`; empty when allowed.
    static std::string help(const ProtectionVerdict& verdict, const std::string& home);
    // "shown", "text", "symbol" and "help" of the pill.
    static QVariantMap content(const ProtectionRowState& state, const std::string& home);
};

}  // namespace velmora

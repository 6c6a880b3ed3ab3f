/*
 * Turns sizes, clean commands and plan tiers into the text that the tool payloads carry. The three
 * functions keep no state and do not depend on one another, so they can be called in any order.
 * Where an enum value matches no case, a fixed text after the switch is returned instead of an
 * error.
 */
#include "Tools/Format.hpp"

#include <cmath>

#include <fmt/format.h>

namespace velmora::Format {

std::string bytes(std::int64_t n) {
    double value = static_cast<double>(n);
    if (std::fabs(value) < 1000) return std::to_string(n) + " B";
    static const char* const units[] = {"KB", "MB", "GB", "TB", "PB"};
    std::size_t unit = 0;
    value /= 1000;
    // The unit is settled before rounding, so 999999 stays at 999.999 and prints as "1000.00 KB",
    // while 1536000 divides twice and prints as "1.54 MB". Absolute values let negative amounts
    // scale too, and the unit bound stops at PB.
    while (std::fabs(value) >= 1000 && unit + 1 < std::size(units)) {
        value /= 1000;
        ++unit;
    }
    return fmt::format("{:.2f} {}", value, units[unit]);
}

std::string cleanCommand(const CleanCommand& command, const PlatformWords& words) {
    switch (command.kind) {
        case CleanCommand::Kind::shellCommand: {
            std::string text = "Run `" + command.executable;
            for (const auto& argument : command.args) text += " " + argument;
            return text + "`";
        }
        case CleanCommand::Kind::duplicate:
            switch (command.mode) {
                case DuplicateMode::trash:
                    return "Move this duplicate to the Trash after checking it still matches the kept copy byte for "
                           "byte";
                case DuplicateMode::clone:
                    return words.adapt(
                        "Replace this duplicate with an APFS clone of the kept copy; the duplicate itself "
                        "moves to the Trash");
                case DuplicateMode::restore:
                    return "Put a file left by an unfinished clone swap back at its real path";
            }
            break;
        case CleanCommand::Kind::removeDirectory:
            break;
    }
    return "Move the directory to the Trash (or delete it permanently if the user opts in)";
}

std::string tier(PlanTier tier) {
    switch (tier) {
        case PlanTier::auto_:
            return "auto";
        case PlanTier::requiresConfirmation:
            return "requires_confirmation";
        case PlanTier::requiresConsequenceWarning:
            return "requires_consequence_warning";
    }
    // A value outside the enum is sent as needing confirmation, never as auto.
    return "requires_confirmation";
}

}  // namespace velmora::Format

// The words a user-facing text uses for the computer and its system services.
// Texts are written in their macOS form ("Scan a folder on this Mac"); the
// table of the running system rewrites those words where the system lacks the
// thing they name, so Linux reads "Scan a folder on this computer". Tests pass
// the macOS table to check texts against their source form.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

struct PlatformWords {
    // Each macOS word or phrase with the word this system uses in its place,
    // tried in this order at word boundaries (longer phrases first).
    std::vector<std::pair<std::string, std::string>> replacements;

    // The text with this table's words in place of the macOS ones.
    std::string adapt(std::string_view text) const;
    // Whether the table keeps the Mac's own words (the macOS table), for
    // texts whose sentences only the Mac has.
    bool namesTheMac() const { return adapt("macOS") == "macOS"; }

    // The table of the running system (Linux).
    static const PlatformWords& system();
    // The identity table: texts keep their macOS words.
    static const PlatformWords& macOS();
};

}  // namespace velmora

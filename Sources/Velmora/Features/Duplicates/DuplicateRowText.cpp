/*
 * Turns byte figures and plan refusals into the wording of a duplicate row. Its two functions
 * share no state, and both work from their arguments alone.
 */
#include "Features/Duplicates/DuplicateRowText.hpp"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include "Model/ByteUnits.hpp"

namespace velmora::DuplicateRowText {

std::string freesHelp(std::int64_t now, std::int64_t later, const PlatformWords& words) {
    if (later <= 0) {
        return now <= 0 ? "The copies share their blocks with other files, so nothing frees"
                        : "Held only by the copies that go";
    }
    // The wording is adapted at run time, hence fmt::runtime. An adapted text may use no
    // placeholder beyond the two values given, or fmt throws.
    return fmt::format(
        fmt::runtime(words.adapt("Frees {} now. Time Machine local snapshots hold {} more until "
                                 "macOS thins them, usually within a day.")),
        ByteUnits::format(now, " "), ByteUnits::format(later, " "));
}

std::vector<std::string> holders(const std::vector<DuplicatePlan::Refusal>& refusals) {
    constexpr std::string_view prefix = "In use by ";
    std::vector<std::string> names;
    for (const auto& refusal : refusals) {
        if (!refusal.reason.starts_with(prefix)) continue;
        auto name = refusal.reason.substr(prefix.size());
        // Reasons "In use by A", "In use by B", "In use by A" give A, B.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    return names;
}

}  // namespace velmora::DuplicateRowText

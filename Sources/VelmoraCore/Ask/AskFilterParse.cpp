/*
 * Derives new chip lists and parses from a finished parse without changing it, and hashes the same
 * three members that equality compares.
 */
#include "Ask/AskFilterParse.hpp"

#include <algorithm>
#include <functional>

#include "Ask/AskFilterDefaults.hpp"

namespace velmora {

std::vector<AskFilterChip> AskFilterParse::chipsRemoving(const std::set<std::string>& slots) const {
    std::vector<AskFilterChip> kept;
    for (const auto& chip : chips) {
        if (!slots.contains(chip.clause.slot())) kept.push_back(chip);
    }
    return kept;
}

// A chip for either size limit, whatever its origin, suppresses the floor, so calling this on its
// own result adds no second one.
AskFilterParse AskFilterParse::addingSizeFloor() const {
    const bool hasSize = std::any_of(chips.begin(), chips.end(), [](const AskFilterChip& chip) {
        return std::holds_alternative<AskFilterClause::MinSize>(chip.clause.value) ||
               std::holds_alternative<AskFilterClause::MaxSize>(chip.clause.value);
    });
    if (hasSize) return *this;
    AskFilterParse result = *this;
    result.chips.insert(result.chips.begin(), AskFilterChip{AskFilterClause::minSize(AskFilterDefaults::sizeFloor),
                                                            AskFilterOrigin::implicit, ""});
    return result;
}

// Multiplying by 31 before each addition makes the order of chips and runs count, as it does in
// the comparison.
std::size_t AskFilterParse::hashValue() const {
    std::size_t hash = std::hash<std::string>{}(text);
    for (const auto& chip : chips) hash = hash * 31 + chip.hashValue();
    for (const auto& run : unparsed) hash = hash * 31 + std::hash<std::string>{}(run);
    return hash;
}

}  // namespace velmora

// The one line that says what makes an investigated folder big, and the
// whole-percent rule every reader of an investigation uses.
#pragma once

#include <cstdint>
#include <string>

#include "Query/FolderInvestigation.hpp"

namespace velmora {

class InvestigationHeadline {
public:
    // The first rule that matches: not indexed, empty, the system's own
    // files, mostly reclaimable, build output of several projects, a
    // dominant file family, one dominant child, recent growth, a reclaimable
    // quarter, an age, an owner, a spread.
    static std::string text(const FolderInvestigation& investigation);

    // part / total as a whole percentage, halves away from zero; 0 for a
    // total that is not positive.
    static std::int64_t percent(std::int64_t part, std::int64_t total);

private:
    static std::string ageClause(const FolderInvestigation& investigation);
};

}  // namespace velmora

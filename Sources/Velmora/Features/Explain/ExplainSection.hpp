// The sections of the explain panel of a path, in order: what the path is,
// what is inside it, whether and how it can be reclaimed, and the
// model-written explanation. A panel that starts expanded opens the first
// three; otherwise none.
#pragma once

#include <set>

namespace velmora {

enum class ExplainSection { what, inside, safe, ai };

namespace ExplainSections {

inline std::set<ExplainSection> initiallyOpen(bool expanded) {
    if (!expanded) return {};
    return {ExplainSection::what, ExplainSection::inside, ExplainSection::safe};
}

}  // namespace ExplainSections

}  // namespace velmora

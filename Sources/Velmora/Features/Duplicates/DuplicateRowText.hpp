// The texts of a duplicate group row that are not its own fields: the
// tooltip of its bytes column, and the applications named as holding the
// files a plan left out (for the left-out sheet).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Duplicates/DuplicatePlan.hpp"
#include "Model/PlatformWords.hpp"

namespace velmora::DuplicateRowText {

// What the bytes column frees: nothing, everything now, or part only once
// local snapshots thin (`later` above 0).
std::string freesHelp(std::int64_t now, std::int64_t later,
                      const PlatformWords& words = PlatformWords::system());

// The holders named by refusals whose reason begins with "In use by ", each
// once, in the order first met.
std::vector<std::string> holders(const std::vector<DuplicatePlan::Refusal>& refusals);

}  // namespace velmora::DuplicateRowText

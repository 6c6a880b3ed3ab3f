// How long ago something was last used, as one short text ("today", "1 day",
// "3 months", "2 years"), wherever a last-used date is shown: the Unused
// section, the Ask results, the large-files, duplicates and projects pages.
#pragma once

#include <string>

#include "Platform/UnusedDate.hpp"

namespace velmora::UnusedAge {

// Whole days from `since` to `now` (a later `since` counts as today): days up
// to 59, months of 30.44 days (at least 2) up to 364 days, then years of 365
// days. In the user's language.
std::string text(UnusedDate since, UnusedDate now);

}  // namespace velmora::UnusedAge

// The welcome guide's texts that depend on this computer: the close button's
// tooltip and the first-scan page's info, in the words of a table (the
// macOS table keeps the source texts). Paragraphs mark paths with backquotes,
// which the info popover sets in the code face.
#pragma once

#include <string>
#include <vector>

#include "Model/PlatformWords.hpp"

namespace velmora::OnboardingTexts {

std::string closeHelp(const PlatformWords& words);
// What a Quick Scan of these roots reads (the home folder first): a second
// root is named after the home folder, none leaves that part out.
std::string firstScanInfo(const std::vector<std::string>& roots, const PlatformWords& words);

}  // namespace velmora::OnboardingTexts

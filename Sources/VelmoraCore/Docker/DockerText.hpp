// Small text rules shared by the docker answer readers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::DockerText {

// Splits at LF, VT, FF, CR (CR LF counts once), NEL, LS and PS; empty lines dropped.
std::vector<std::string_view> splitLines(std::string_view text);
// Removes leading and trailing Unicode space separators and tabs.
std::string_view trim(std::string_view text);
// Removes leading and trailing spaces and tabs only.
std::string_view trimSpacesAndTabs(std::string_view text);
bool isDigit(char c);
// Whether `text` contains `needle`, ignoring ASCII letter case.
bool containsCaseless(std::string_view text, std::string_view needle);

}  // namespace velmora::DockerText

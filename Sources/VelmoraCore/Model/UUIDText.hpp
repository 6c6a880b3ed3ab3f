// The text form of a UUID: hexadecimal digits grouped 8-4-4-4-12 by dashes.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// True for that form, with digits of either case.
bool isUUIDText(std::string_view text);

// The text with its ASCII letters upper-cased: the case ids are kept and shown in.
std::string upperCaseUUIDText(std::string text);

}  // namespace velmora

// The format mark of the running build, stored with each scan's change-history
// mark: an earlier scan whose mark differs is never patched.
#pragma once

#include <string>

namespace velmora::ScanFormat {

inline constexpr int version = 2;

// "2/" followed by the build's version, e.g. "2/0.1.0".
std::string current();

// The mark for a given build version text; "2/dev" when it is empty.
std::string mark(const std::string& buildVersion);

}  // namespace velmora::ScanFormat

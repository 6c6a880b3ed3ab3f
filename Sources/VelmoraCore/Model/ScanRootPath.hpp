// The one canonical form of a scan root: trailing slashes dropped, then the
// real path when it exists. Used wherever roots are compared with each other,
// with stored roots or with skipped folders.
#pragma once

#include <string>

namespace velmora::ScanRootPath {

std::string canonical(const std::string& path);

// The same for a folder location marked with a trailing "/": the result keeps
// the mark exactly when the given location has one.
std::string canonicalLocation(const std::string& location);

}  // namespace velmora::ScanRootPath

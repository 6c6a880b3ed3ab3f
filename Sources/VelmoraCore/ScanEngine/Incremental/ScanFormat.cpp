/*
 * A change in either the format number or the build's version text gives a different mark.
 */
#include "ScanEngine/Incremental/ScanFormat.hpp"

#include "BuildVersion.hpp"

namespace velmora::ScanFormat {

std::string mark(const std::string& buildVersion) {
    return std::to_string(version) + "/" + (buildVersion.empty() ? std::string("dev") : buildVersion);
}

std::string current() {
    return mark(std::string(BuildVersion::text));
}

}  // namespace velmora::ScanFormat

#include "ScanEngine/Incremental/ScanFormat.hpp"

namespace velmora::ScanFormat {

std::string mark(const std::string& buildVersion) {
    return std::to_string(version) + "/" + (buildVersion.empty() ? std::string("dev") : buildVersion);
}

std::string current() {
#ifdef VELMORA_VERSION
    return mark(VELMORA_VERSION);
#else
    return mark("");
#endif
}

}  // namespace velmora::ScanFormat

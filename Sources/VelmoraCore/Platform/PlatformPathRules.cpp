#include "Platform/PlatformPathRules.hpp"

namespace velmora {

const PlatformPathRules& PlatformPathRules::system() {
    static const PlatformPathRules rules{
        {},
        {"/Users", "/home"},
        {{"/Volumes", false}, {"/media", true}, {"/run/media", true}, {"/mnt", false}}};
    return rules;
}

const PlatformPathRules& PlatformPathRules::macOS() {
    static const PlatformPathRules rules{{"/var", "/tmp", "/etc"}};
    return rules;
}

}  // namespace velmora

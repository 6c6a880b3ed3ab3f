#include "Platform/PlatformPathRules.hpp"

namespace velmora {

const PlatformPathRules& PlatformPathRules::system() {
    static const PlatformPathRules rules{};
    return rules;
}

const PlatformPathRules& PlatformPathRules::macOS() {
    static const PlatformPathRules rules{{"/var", "/tmp", "/etc"}};
    return rules;
}

}  // namespace velmora

// What the shortcut runner needs of the index boot: starting it, the state
// once the index is open, and the phase while it is not.
#pragma once

#include <memory>

#include "State/Boot/IndexBootPhase.hpp"

namespace velmora {

class IndexBoot;
class VelmoraAppState;

class ShortcutBoot {
public:
    virtual ~ShortcutBoot() = default;
    // Opens the index once; nothing while it opens or after it opened.
    virtual void start() = 0;
    virtual VelmoraAppState* state() const = 0;
    virtual IndexBootPhase::Kind phase() const = 0;

    // The application's boot.
    static std::unique_ptr<ShortcutBoot> of(IndexBoot& boot);
};

}  // namespace velmora

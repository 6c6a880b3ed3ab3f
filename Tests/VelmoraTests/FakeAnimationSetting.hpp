// The desktop's animation setting as a test sets it: unknown until `set`.
#pragma once

#include <optional>

#include "Platform/AnimationSetting.hpp"

namespace velmora::test {

class FakeAnimationSetting : public AnimationSetting {
public:
    std::optional<bool> value;
    std::optional<bool> animationsEnabled() const override { return value; }
    void set(std::optional<bool> v) {
        value = v;
        Q_EMIT changed();
    }
};

}  // namespace velmora::test

// The result an App Shortcuts intent hands back: one or a few short English
// sentences.
#pragma once

#include <string>

namespace velmora {

struct ShortcutAnswer {
    std::string text;

    bool operator==(const ShortcutAnswer&) const = default;
};

}  // namespace velmora

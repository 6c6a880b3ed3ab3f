// What the explain panel's footer offers for its path: the reveal button's
// help, the protect control (unprotect the path itself, the enclosing
// protected folder, nothing for a path the list refuses, or protect) and the
// trailing control chosen by the facts (the review button for a plan, "Open
// Trash" for a path in the Trash unless the Trash page shows, else the
// refusal's sentence). Plain values; the panel's controller acts on them.
#pragma once

#include <optional>
#include <string>

#include "Features/Explain/ExplainFacts.hpp"
#include "Model/PlatformWords.hpp"
#include "Protection/ProtectionList.hpp"

namespace velmora {

struct ExplainFooter {
    enum class Protect { none, protect, unprotect, protectedInside };
    enum class Trailing { none, review, openTrash, message };

    std::string revealTitle;
    Protect protect = Protect::none;
    std::string protectHelp;
    Trailing trailing = Trailing::none;
    // The review button's help, or the refusal's sentence (also "Open Trash"'s help).
    std::string trailingText;
    bool danger = false;

    static ExplainFooter describe(const std::string& path, const std::optional<ExplainFacts>& facts,
                                  const ProtectionList& list, const std::string& home, bool trashSelected,
                                  const PlatformWords& words);
};

}  // namespace velmora

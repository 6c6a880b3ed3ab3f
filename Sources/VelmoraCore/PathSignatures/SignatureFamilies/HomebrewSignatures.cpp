// Path signatures: Homebrew caches, logs and installation.

#include "PathSignatures/PathSignatureTable.hpp"

namespace velmora {

using enum Regenerable;
using enum SignatureHint;

// The rows are created once, on first use, and stay unchanged afterwards, so a call costs next to
// nothing and may come from several threads.
const std::vector<PathSignature>& PathSignatureTable::homebrew() {
    // homebrew.prefix contains the /opt/homebrew patterns of homebrew.cellar and
    // homebrew.caskroom: /opt/homebrew/Cellar/wget fits both the cellar row and the prefix row.
    // The three agree on partial and keep, and differ in the text they show. The /usr/local
    // patterns have no such enclosing row, because that folder is not a pattern here. The cache
    // and the logs lie outside the prefix, which lets them be lowRisk.
    static const std::vector<PathSignature> rows{
        {.id = "homebrew.cache",
         .patterns = {"~/Library/Caches/Homebrew"},
         .owner = "Homebrew",
         .purpose = "Downloaded bottles and source archives.",
         .regenerable = yes,
         .whatBreaks = "Nothing installed breaks; brew cleanup trims it the supported way.",
         .hint = lowRisk},
        {.id = "homebrew.logs",
         .patterns = {"~/Library/Logs/Homebrew"},
         .owner = "Homebrew",
         .purpose = "Build logs.",
         .regenerable = yes,
         .whatBreaks = "Nothing.",
         .hint = lowRisk},
        {.id = "homebrew.cellar",
         .patterns = {"/opt/homebrew/Cellar", "/usr/local/Cellar"},
         .owner = "Homebrew",
         .purpose = "Every installed formula.",
         .regenerable = partial,
         .whatBreaks = "Tools installed with Homebrew stop working. Use brew uninstall instead.",
         .hint = keep},
        {.id = "homebrew.caskroom",
         .patterns = {"/opt/homebrew/Caskroom", "/usr/local/Caskroom"},
         .owner = "Homebrew",
         .purpose = "Metadata and installers for apps installed with brew install --cask.",
         .regenerable = partial,
         .whatBreaks = "Homebrew loses track of those apps. Use brew uninstall --cask.",
         .hint = keep},
        {.id = "homebrew.prefix",
         .patterns = {"/opt/homebrew"},
         .owner = "Homebrew",
         .purpose = "Homebrew's installation on Apple Silicon.",
         .regenerable = partial,
         .whatBreaks = "Homebrew and everything installed with it.",
         .hint = keep},
    };
    return rows;
}

}  // namespace velmora

// Path signatures: Code editors: JetBrains IDEs, VS Code and Cursor.

#include "PathSignatures/PathSignatureTable.hpp"

namespace velmora {

using enum Regenerable;
using enum SignatureHint;

// Shares one constant vector among all callers, filled when the function is first reached. An id
// is plain text that the compiler does not check, so a duplicate or misspelt one would still
// build. The bare words yes, partial, lowRisk and so on come from the two using enum lines; an
// enumerator of the same name in both enums would clash there.
const std::vector<PathSignature>& PathSignatureTable::editors() {
    // No pattern here lies inside another, so a path falls under at most one of these rows.
    // Code/Cache is the beginning of the text Code/CachedData but a different folder, which
    // matters to code that compares paths by prefix. The yes rows are all lowRisk and the others
    // review, even jetbrains.support, which is no. Rows that cover both VS Code and Cursor name
    // both as owner, so the owner text alone does not tell which editor a matched folder belongs
    // to.
    static const std::vector<PathSignature> rows{
        {.id = "jetbrains.caches",
         .patterns = {"~/Library/Caches/JetBrains"},
         .owner = "JetBrains IDEs",
         .purpose = "Caches and indexes, one folder per IDE version.",
         .regenerable = yes,
         .whatBreaks = "The IDE reindexes projects on next launch. Folders for IDE versions you no longer use are dead weight.",
         .hint = lowRisk},
        {.id = "jetbrains.support",
         .patterns = {"~/Library/Application Support/JetBrains"},
         .owner = "JetBrains IDEs",
         .purpose = "Settings and installed plugins, per IDE version.",
         .regenerable = no,
         .whatBreaks = "Settings and plugins for that IDE version are lost.",
         .hint = review},
        {.id = "jetbrains.logs",
         .patterns = {"~/Library/Logs/JetBrains"},
         .owner = "JetBrains IDEs",
         .purpose = "Logs of the JetBrains IDEs.",
         .regenerable = yes,
         .whatBreaks = "Nothing, apart from losing old logs for troubleshooting.",
         .hint = lowRisk},
        {.id = "vscode.caches",
         .patterns = {"~/Library/Application Support/Code/Cache", "~/Library/Application Support/Code/CachedData", "~/Library/Application Support/Code/CachedExtensionVSIXs", "~/Library/Application Support/Code/Code Cache", "~/Library/Application Support/Cursor/Cache", "~/Library/Application Support/Cursor/CachedData"},
         .owner = "VS Code or Cursor",
         .purpose = "Editor caches: compiled code, web caches, downloaded extension packages.",
         .regenerable = yes,
         .whatBreaks = "Nothing permanent; the editor rebuilds them.",
         .hint = lowRisk},
        {.id = "vscode.workspaceStorage",
         .patterns = {"~/Library/Application Support/Code/User/workspaceStorage", "~/Library/Application Support/Cursor/User/workspaceStorage"},
         .owner = "VS Code or Cursor",
         .purpose = "Per-workspace state saved by the editor and extensions (open files, local history, indexes).",
         .regenerable = partial,
         .whatBreaks = "Workspace state and some extension data are reset.",
         .hint = review},
        {.id = "vscode.logs",
         .patterns = {"~/Library/Application Support/Code/logs"},
         .owner = "VS Code",
         .purpose = "VS Code's logs.",
         .regenerable = yes,
         .whatBreaks = "Nothing, apart from losing old logs for troubleshooting.",
         .hint = lowRisk},
        {.id = "vscode.extensions",
         .patterns = {"~/.vscode/extensions", "~/.cursor/extensions"},
         .owner = "VS Code or Cursor",
         .purpose = "Installed editor extensions.",
         .regenerable = partial,
         .whatBreaks = "Extensions must be installed again; settings sync can restore them.",
         .hint = review},
    };
    // Returned by reference to const: callers read the shared rows in place and cannot change them
    // for each other.
    return rows;
}

}  // namespace velmora

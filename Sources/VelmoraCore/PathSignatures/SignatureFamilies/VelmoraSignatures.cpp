// Path signatures: Velmora's own folder and files.

#include "PathSignatures/PathSignatureTable.hpp"

namespace velmora {

using enum Regenerable;
using enum SignatureHint;

// The program's own data is described in the same form as that of other tools, in a vector built
// on the first call and shared from then on.
const std::vector<PathSignature>& PathSignatureTable::velmora() {
    // The hint is keep in every row, even where regenerable is yes: velmora.run and velmora.bin
    // come back, but a running app or connected clients may be using them. velmora.root encloses
    // the patterns of the other three, so ~/.velmora/run fits two rows that differ in regenerable
    // (partial and yes) but not in hint. The index row lists the -wal file beside the database
    // because SQLite may hold committed data there that is not yet in the main file.
    static const std::vector<PathSignature> rows{
        {.id = "velmora.root",
         .patterns = {"~/.velmora"},
         .owner = "Velmora",
         .purpose = "Velmora's own index: scan results, the undo log and disk watch samples. Also run/ (the MCP socket) and bin/ (the velmora-mcp command link).",
         .regenerable = partial,
         .whatBreaks = "Loses every scan and the reclaim history. To shrink it, use Settings, Index, Compact index in the app.",
         .hint = keep},
        {.id = "velmora.index",
         .patterns = {"~/.velmora/index.sqlite", "~/.velmora/index.sqlite-wal", "~/.velmora/index.sqlite-shm"},
         .owner = "Velmora",
         .purpose = "Velmora's own index: the results of every scan (each file's path, size and dates), the undo log and disk watch samples. The -wal and -shm files are SQLite's write log and shared memory.",
         .regenerable = partial,
         .whatBreaks = "Loses every scan and the reclaim history. To shrink it, use Settings, Index, Compact index in the app.",
         .hint = keep},
        {.id = "velmora.run",
         .patterns = {"~/.velmora/run"},
         .owner = "Velmora",
         .purpose = "Velmora's own socket that lets AI clients reach the running app over MCP.",
         .regenerable = yes,
         .whatBreaks = "Nothing; the app creates it again on launch.",
         .hint = keep},
        {.id = "velmora.bin",
         .patterns = {"~/.velmora/bin"},
         .owner = "Velmora",
         .purpose = "Velmora's own link to the velmora-mcp command that AI client configs point to.",
         .regenerable = yes,
         .whatBreaks = "Connected AI clients cannot start Velmora's MCP server until the app recreates the link.",
         .hint = keep},
    };
    return rows;
}

}  // namespace velmora

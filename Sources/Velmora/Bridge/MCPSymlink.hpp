// The command link ~/.velmora/bin/velmora-mcp. Pointing it at the server that
// ships beside the application comes with the bridge; until then refresh()
// leaves everything as it is.
#pragma once

namespace velmora {

struct MCPSymlink {
    static void refresh() {}
};

}  // namespace velmora

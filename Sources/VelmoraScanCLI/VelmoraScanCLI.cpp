#include "VelmoraScanCLI.hpp"

#include <iostream>

namespace velmora {

std::string VelmoraScanCLI::usageText() {
    return "Usage:\n"
           "  velmora-scan scan <path> [--parallel|--sequential] [--db <path>] [--scan-id <id>]\n"
           "  velmora-scan classify --scan-id <id> [--db <path>]\n"
           "  velmora-scan rollup --scan-id <id> [--db <path>]\n"
           "  velmora-scan dev-caches --scan-id <id> [--db <path>]\n"
           "  velmora-scan preview --scan-id <id> --include <selector> [--include <selector>]... [--db <path>]\n"
           "  velmora-scan reclaim --scan-id <id> --include <selector> [--include <selector>]... [--permanent] "
           "[--yes] [--yes-destructive] [--db <path>]\n"
           "  velmora-scan history [--limit <n>] [--db <path>]\n"
           "\n"
           "Selector forms:\n"
           "  all-dev-caches\n"
           "  dev-cache:<DetectorName>     (e.g., dev-cache:Docker)\n"
           "  app:<bundleId>                (e.g., app:org.mozilla.firefox)\n"
           "  path:<absolute-path>";
}

int VelmoraScanCLI::run(const std::vector<std::string>& /*arguments*/) {
    std::cout << usageText() << "\n";
    return exitUsageError;
}

}  // namespace velmora

#include "VelmoraScanCLI.hpp"

#include "CommandOptions.hpp"

#include <iostream>

#include <fmt/format.h>

#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanReadiness.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Platform/TerminationSignals.hpp"
#include "Platform/VelmoraPaths.hpp"

namespace velmora {

namespace {

int printUsage(int status) {
    std::cout << VelmoraScanCLI::usageText() << "\n" << std::flush;
    return status;
}

}  // namespace

std::string VelmoraScanCLI::usageText(const PlatformWords& words) {
    // The selector forms in the running system's words, their examples in one column.
    const auto form = [&](std::string_view selector, std::string_view example) {
        return fmt::format("  {:<29}{}", words.adapt(selector), example);
    };
    return "Usage:\n"
           "  velmora-scan scan <path> [--parallel|--sequential] [--db <path>] [--scan-id <id>]\n"
           "  velmora-scan classify --scan-id <id> [--db <path>]\n"
           "  velmora-scan rollup --scan-id <id> [--db <path>]\n"
           "  velmora-scan dev-caches --scan-id <id> [--db <path>]\n"
           "  velmora-scan preview --scan-id <id> --include <selector> [--include <selector>]... [--db "
           "<path>]\n"
           "  velmora-scan reclaim --scan-id <id> --include <selector> [--include <selector>]... "
           "[--permanent] "
           "[--yes] [--yes-destructive] [--db <path>]\n"
           "  velmora-scan history [--limit <n>] [--db <path>]\n"
           "\n"
           "Selector forms:\n"
           "  all-dev-caches\n" +
           form("dev-cache:<DetectorName>", "(e.g., dev-cache:Docker)") + "\n" +
           form("app:<bundleId>", "(e.g., app:org.mozilla.firefox)") + "\n" + "  path:<absolute-path>";
}

std::filesystem::path VelmoraScanCLI::parseDb(const CommandOptions& options) {
    if (const auto db = options.first("--db")) return std::filesystem::absolute(*db);
    return VelmoraPaths::defaultDatabaseURL();
}

std::string VelmoraScanCLI::requireScanId(const std::string& command, const CommandOptions& options,
                                          const std::string& usage) {
    const auto scanId = options.first("--scan-id");
    if (!scanId) throw UsageError(usage);
    CommandOptions::checkScanId(command, *scanId);
    return *scanId;
}

bool VelmoraScanCLI::requireScan(IndexStore& store, const std::string& scanId) {
    if (!ScanSummaryStore::scanExists(store, scanId)) {
        throw std::runtime_error(fmt::format("The index holds no scan with the id {}.", scanId));
    }
    if (ScanReadiness::isComplete(store, scanId)) return true;
    std::cerr << ScanReadiness::incompleteMessage(scanId) << "\n";
    return false;
}

int VelmoraScanCLI::run(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return printUsage(exitUsageError);
    const std::string& first = arguments.front();
    if (first == "--help" || first == "-h" || first == "help") return printUsage(exitOK);
    std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    try {
        if (first == "scan") {
            runScan(rest);
        } else if (first == "classify") {
            runClassify(rest);
        } else if (first == "rollup") {
            runRollup(rest);
        } else if (first == "dev-caches") {
            runDevCaches(rest);
        } else if (first == "preview") {
            runPreview(rest);
        } else if (first == "reclaim") {
            runReclaim(rest);
        } else if (first == "history") {
            runHistory(rest);
        } else if (first.starts_with('/') || first.starts_with('.') || first.starts_with('~')) {
            runScan(arguments);
        } else {
            return printUsage(exitUsageError);
        }
    } catch (const CommandOptions::HelpRequested&) {
        return printUsage(exitOK);
    } catch (const Declined& declined) {
        std::cout << declined.what() << "\n" << std::flush;
        return exitFailure;
    } catch (const Interrupted& interrupted) {
        std::cout << std::flush;
        std::cerr << "velmora-scan: " << interrupted.what() << "\n";
        return TerminationSignals::exitStatus(interrupted.signal);
    } catch (const UsageError& error) {
        std::cout << std::flush;
        std::cerr << "velmora-scan: " << error.what() << "\n";
        return exitUsageError;
    } catch (const std::exception& error) {
        std::cout << std::flush;
        std::cerr << "error: " << error.what() << "\n";
        return exitFailure;
    }
    std::cout << std::flush;
    return exitOK;
}

}  // namespace velmora

// velmora-scan: picks the subcommand from the first argument, offers the
// option readers every subcommand uses, prints the usage text and turns
// failures into messages and exit statuses: usage errors "velmora-scan: …"
// on standard error with 64, failures of the core "error: …" with 1.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmora {

class VelmoraScanCLI {
public:
    static constexpr int exitOK = 0;
    static constexpr int exitFailure = 1;
    static constexpr int exitUsageError = 64;

    // A subcommand's usage error; its message follows "velmora-scan: ".
    struct UsageError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Runs one invocation; `arguments` excludes the program name. Returns the exit status.
    static int run(const std::vector<std::string>& arguments);

    // The usage text, without its final line feed.
    static std::string usageText();

    // `scan <path> [--parallel|--sequential] [--db <path>] [--scan-id <id>]`;
    // the first argument is the path.
    static void runScan(const std::vector<std::string>& args);

    // `classify --scan-id <id> [--db <path>]`: categories, then bundle ids.
    static void runClassify(const std::vector<std::string>& args);

    // `rollup --scan-id <id> [--db <path>]`: the space per application.
    static void runRollup(const std::vector<std::string>& args);

    // `dev-caches --scan-id <id> [--db <path>]`: runs the detectors for the scan
    // and lists the stored locations.
    static void runDevCaches(const std::vector<std::string>& args);

    // The value after the first "--db", else the default index location.
    static std::filesystem::path parseDb(const std::vector<std::string>& args);
    // The value after the first "--scan-id", if any.
    static std::optional<std::string> parseScanId(const std::vector<std::string>& args);
};

}  // namespace velmora

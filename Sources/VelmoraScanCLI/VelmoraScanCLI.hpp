// velmora-scan: picks the subcommand from the first argument, offers the
// option readers every subcommand uses, prints the usage text and turns
// failures into messages and exit statuses: usage errors "velmora-scan: …"
// on standard error with 64, failures of the core "error: …" with 1.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmora {

class IndexStore;
struct LeftOutPath;
struct ReclaimPlan;
struct ReclaimSelector;
struct UndoLogEntry;

class VelmoraScanCLI {
public:
    static constexpr int exitOK = 0;
    static constexpr int exitFailure = 1;
    static constexpr int exitUsageError = 64;

    // A subcommand's usage error; its message follows "velmora-scan: ".
    struct UsageError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // A command stopped by SIGINT or SIGTERM after undoing its work; the
    // message goes to standard error and the exit status is 128 + signal.
    struct Interrupted : std::runtime_error {
        Interrupted(int number, const std::string& message) : std::runtime_error(message), signal(number) {}
        int signal;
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

    // `preview --scan-id <id> --include <selector>... [--db <path>]`: the plan,
    // its withheld items and its consequence warnings; changes nothing.
    static void runPreview(const std::vector<std::string>& args);

    // `reclaim --scan-id <id> --include <selector>... [--permanent] [--yes]
    // [--yes-destructive] [--db <path>]`: confirms by tier, checks the
    // protection list again and runs the plan, recording it in the undo log.
    static void runReclaim(const std::vector<std::string>& args);

    // `history [--limit <n>] [--db <path>]`: the newest reclaim runs first.
    static void runHistory(const std::vector<std::string>& args);

    // The selectors of every "--include <text>" pair; unknown forms are
    // skipped, an empty "path:" with a line on standard error.
    static std::vector<ReclaimSelector> parseIncludes(const std::vector<std::string>& args);

    // Prints the question and " [y/N]: ", reads one line from standard input;
    // yes for "y" or "yes" in any case with blanks around. End of input is no.
    static bool askConfirmation(const std::string& question);

    // The four header lines of a plan (Plan id, Items, Total, Tier).
    static std::string planHeader(const ReclaimPlan& plan);
    // The plan of the selectors for the scan, protection applied, without the
    // chosen paths that are never reclaimed (returned in `leftOut`).
    static ReclaimPlan buildPlan(IndexStore& store, const std::string& scanId,
                                 const std::vector<ReclaimSelector>& selectors, std::vector<LeftOutPath>& leftOut);
    // "Never reclaimed, left out: <n>" and "  <path>: <sentence>" for each.
    static std::vector<std::string> leftOutLines(const std::vector<LeftOutPath>& leftOut);
    // "  - <name>: <warning>" for each destructive item with a warning.
    static std::vector<std::string> destructiveWarningLines(const ReclaimPlan& plan);
    // The lines history prints for one undo-log entry.
    static std::vector<std::string> historyLines(const UndoLogEntry& entry);
    // The limit text of history: an optional sign and digits, else 10.
    static int64_t parseLimit(const std::vector<std::string>& args);

    // Refuses, with one sentence, a scan id under which the index holds no
    // records: a phase or a plan for it would work on nothing, or store rows
    // that belong to no scan.
    static void requireScan(IndexStore& store, const std::string& scanId);

    // The value after the first "--db", else the default index location.
    static std::filesystem::path parseDb(const std::vector<std::string>& args);
    // The value after the first "--scan-id", if any.
    static std::optional<std::string> parseScanId(const std::vector<std::string>& args);
};

}  // namespace velmora

// velmora-scan: picks the subcommand from the first argument, offers the
// option readers every subcommand uses, prints the usage text and turns
// failures into messages and exit statuses: usage errors "velmora-scan: …"
// on standard error with 64, failures of the core "error: …" with 1, and
// "--help" the usage text with 0. Every subcommand reads its arguments
// strictly (CommandOptions): an argument it does not know is refused, never
// passed over.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Action/LeftOutPath.hpp"
#include "Action/NestedPlanItems.hpp"
#include "Action/ReclaimPlan.hpp"
#include "Model/PlatformWords.hpp"

namespace velmora {

class CommandOptions;
class IndexStore;
class NeverReclaimedPaths;
struct ReclaimLedgerEntry;
struct ReclaimOutcome;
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

    // A command stopped by SIGINT, SIGTERM or SIGHUP after undoing or
    // recording its work; the message goes to standard error and the exit
    // status is 128 + signal.
    struct Interrupted : std::runtime_error {
        Interrupted(int number, const std::string& message) : std::runtime_error(message), signal(number) {}
        int signal;
    };

    // The user declined the question: the message, which says why nothing
    // ran, goes to standard output and the exit status is 1, as for any run
    // that reclaimed nothing.
    struct Declined : std::runtime_error {
        explicit Declined(const std::string& reason)
            : std::runtime_error("Nothing was reclaimed: " + reason) {}
    };

    // How a question was answered.
    enum class Answer { yes, no, none };

    // Runs one invocation; `arguments` excludes the program name. Returns the exit status.
    static int run(const std::vector<std::string>& arguments);

    // The usage text, without its final line feed, in the words of `words`.
    static std::string usageText(const PlatformWords& words = PlatformWords::system());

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

    // `history [--limit <n>] [--all] [--db <path>]`: the newest reclaim runs
    // first; "--all" names every item each run moved, deleted or failed.
    static void runHistory(const std::vector<std::string>& args);

    // The selectors of every "--include" value, in order. Throws UsageError
    // "<command>: Invalid selector …" for a value of no known form.
    static std::vector<ReclaimSelector> parseIncludes(const std::string& command,
                                                      const std::vector<std::string>& texts);

    // Throws UsageError "<command>: <refusal>" for the first selector that
    // names no detector or no application of the scan.
    static void checkSelectors(const std::string& command, IndexStore& store, const std::string& scanId,
                               const std::vector<ReclaimSelector>& selectors);

    // Prints the question and " [y/N]: ", reads one line from standard input;
    // yes for "y" or "yes" in any case with blanks around. End of input is no.
    static bool askConfirmation(const std::string& question);
    // The same, telling a no apart from no answer at all (end of input).
    static Answer answerTo(const std::string& question);

    // "  [<safety>] <size>  <path>": one item of a plan as preview and the
    // reclaim question list it.
    static std::string planItemLine(const ReclaimPlanItem& item);
    // The four header lines of a plan (Plan id, Items, Total, Tier).
    static std::string planHeader(const ReclaimPlan& plan);
    // What preview and reclaim show and run: the plan of the selectors for the
    // scan, protection applied, without the chosen paths that are never
    // reclaimed, with the items that others take along folded in and
    // without the items whose tool is missing, by the command's gate. Throws
    // when a path selector names a path the scan does not hold.
    struct CheckedPlan;
    static CheckedPlan buildPlan(IndexStore& store, const std::string& scanId,
                                 const std::vector<ReclaimSelector>& selectors,
                                 const NeverReclaimedPaths& gate);
    // Moves the items whose own tool is missing out of the plan.
    static void withoutUnavailable(CheckedPlan& checked);
    // "Taken along by another item, counted once: <n>" and "  <path> (inside
    // <path>)" for each.
    static std::vector<std::string> coveredLines(const std::vector<CoveredPlanItem>& covered);
    // "Chosen more than once, planned once: <path>" for each.
    static std::vector<std::string> repeatedLines(const CheckedPlan& checked);
    // "Unavailable, not counted: <n>" and "  [unavailable] <size>  <path>:
    // <reason>" for each.
    static std::vector<std::string> unavailableLines(const CheckedPlan& checked);
    // "Never reclaimed, left out: <n>" and "  <path>: <sentence>" for each.
    static std::vector<std::string> leftOutLines(const std::vector<LeftOutPath>& leftOut);
    // "  - <name>: <warning>" for each destructive item with a warning.
    static std::vector<std::string> destructiveWarningLines(const ReclaimPlan& plan);
    // What reclaim says after its run: the items the runner found protected
    // right before the run (the command shows those its own check found
    // before it), what was freed and by how many items, the items already
    // gone, the failures, and an index that could not be updated.
    static std::vector<std::string> reclaimOutcomeLines(const ReclaimOutcome& outcome);
    // Ends a reclaim whose outcome is printed: Interrupted when the run
    // stopped for the caught `signal`, an error when items were not run or
    // failed (of `planned`), nothing when the run finished.
    static void endReclaim(const ReclaimOutcome& outcome, std::optional<int> signal, std::size_t planned);
    // The lines history prints for one undo-log entry, told by the ledger's
    // rule with the run's ledger entry (none: the undo log alone): up to
    // three failures with why each failed, three items cleaned by their
    // tools, three items a permanent run deleted and three Trash locations
    // (or put back), or with `everyItem` every one.
    static std::vector<std::string> historyLines(const UndoLogEntry& entry, bool everyItem = false,
                                                 const ReclaimLedgerEntry* ledger = nullptr);
    // The limit text of history: an optional "+" and digits. Throws
    // UsageError for anything else, a negative number included.
    static int64_t parseLimit(const std::string& text);

    // Refuses, with one sentence, a scan id the index does not hold (no
    // scan row, no records): a phase or a plan for it would store rows that
    // belong to no scan. A scan that a reclaim emptied is still held. A
    // scan that did not finish is used, with its one line on standard
    // error; false then.
    static bool requireScan(IndexStore& store, const std::string& scanId);

    // The value of "--db", else the default index location. Throws (exit 1)
    // "<path> is not an index." when something other than an SQLite
    // database file is there (a device, a folder, a text): SQLite would
    // take it for a database and make its journal beside it.
    static std::filesystem::path parseDb(const CommandOptions& options);
    // The same for every command but scan, which alone makes a new index:
    // a "--db" that names nothing is refused with "There is no index at
    // <path>.", an empty file as no index, and nothing is created.
    static std::filesystem::path existingDb(const CommandOptions& options);
    // existingDb(), with what reclaims killed before their end left settled
    // against the disk first (KilledRuns), when the index may be written:
    // the next program that opens it sets their records right.
    static std::filesystem::path settledDb(const CommandOptions& options);
    // The value of the first "--scan-id", checked; a usage error `usage`
    // when there is none.
    static std::string requireScanId(const std::string& command, const CommandOptions& options,
                                     const std::string& usage);
};

struct VelmoraScanCLI::CheckedPlan {
    // An item whose own tool is missing: shown, neither counted nor run.
    struct Unavailable {
        ReclaimPlanItem item;
        std::string reason;  // "go is not installed."
    };
    ReclaimPlan plan;  // what runs
    std::vector<LeftOutPath> leftOut;
    std::vector<CoveredPlanItem> covered;
    std::vector<Unavailable> unavailable;
    std::vector<std::string> repeated;  // paths chosen more than once, each once
};

}  // namespace velmora

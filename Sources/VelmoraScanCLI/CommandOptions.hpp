// The options of one subcommand, read strictly: every argument must be a
// known flag or a known option with its value, so that a mistyped option
// (say "--dry-run") can never be ignored while the command goes on. Each is
// given once (a repeatable option aside), and flags that contradict each
// other are refused together. A value
// is the next argument and may not itself look like an option ("--…"), so
// "--db --yes" is refused instead of naming a file "--yes". "--help" (or
// "-h") where an option may stand asks for the usage text.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmora {

class CommandOptions {
public:
    struct Valued {
        std::string name;         // "--db"
        std::string what;         // the noun of "requires a path"
        bool repeatable = false;  // "--include": every value counts; others are given once
    };
    struct Spec {
        std::vector<std::string> flags;
        std::vector<Valued> valued;
        // Groups of flags that contradict each other: one of each at most.
        std::vector<std::vector<std::string>> exclusive{};
    };

    // Thrown for "--help" or "-h"; the program prints the usage text and exits 0.
    struct HelpRequested : std::runtime_error {
        HelpRequested() : std::runtime_error("help") {}
    };

    // The options of classify, rollup and dev-caches: --scan-id and --db.
    static Spec phaseSpec();
    // The options of preview and reclaim: --scan-id, --db, --include and the flags.
    static Spec planSpec(std::vector<std::string> flags);

    // Reads `args` (the subcommand word not included) against the option list `spec`. Throws
    // VelmoraScanCLI::UsageError "<command>: unknown argument <x>",
    // "<command>: <option> requires <what>" (also for an empty path),
    // "<command>: <option> is given twice" for a flag given again or a
    // second value of an option that takes one, "<command>: <flag> and
    // <flag> cannot be given together", or HelpRequested.
    static CommandOptions parse(const std::string& command, const std::vector<std::string>& args,
                                const Spec& spec);

    bool has(const std::string& flag) const;
    // The value given for the option.
    std::optional<std::string> first(const std::string& option) const;
    // Every value of the option, in order.
    std::vector<std::string> all(const std::string& option) const;

    // Refuses, as a usage error, a scan id that is empty, holds a line break
    // or a "/" (ids are stored as given and shown one a line).
    static void checkScanId(const std::string& command, const std::string& scanId);

private:
    std::vector<std::string> flags_;  // in the order given
    std::map<std::string, std::vector<std::string>> values_;
};

}  // namespace velmora

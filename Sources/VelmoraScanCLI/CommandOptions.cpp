/*
 * Turns a subcommand's argument list into flags and option values, checked against a table that
 * names what the subcommand accepts. parse() walks the arguments once from left to right and
 * throws at the first one that does not fit, so a caller gets either a complete set of options or
 * none. The lookups then read that result and never throw for an option that was not given.
 */
#include "CommandOptions.hpp"

#include <algorithm>

#include "Model/VisibleName.hpp"
#include "VelmoraScanCLI.hpp"

namespace velmora {

namespace {

bool isHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h";
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Two names "--a" and "--b" become "--a and --b"; the separator is left out while the text is
// still empty.
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : " and ") + name;
    return text;
}

}  // namespace

CommandOptions::Spec CommandOptions::phaseSpec() {
    return {{}, {{"--scan-id", "a value"}, {"--db", "a path"}}};
}

CommandOptions::Spec CommandOptions::planSpec(std::vector<std::string> flags) {
    // The third value of "--include" marks it repeatable; the other two options may be given once.
    return {std::move(flags),
            {{"--scan-id", "a value"}, {"--db", "a path"}, {"--include", "a selector", true}}};
}

CommandOptions CommandOptions::parse(const std::string& command, const std::vector<std::string>& args,
                                     const Spec& spec) {
    CommandOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Arguments are judged in order, so help wins only over mistakes that stand after it.
        if (isHelp(arg)) throw HelpRequested();
        if (contains(spec.flags, arg)) {
            if (options.has(arg)) throw VelmoraScanCLI::UsageError(command + ": " + arg + " is given twice");
            // The group contains arg itself, but that cannot match: a repeated flag was refused
            // above, and this one is stored only after the loop.
            for (const auto& group : spec.exclusive) {
                if (!contains(group, arg)) continue;
                for (const auto& other : group) {
                    if (options.has(other)) {
                        throw VelmoraScanCLI::UsageError(command + ": " + joined(group) +
                                                         " cannot be given together");
                    }
                }
            }
            options.flags_.push_back(arg);
            continue;
        }
        const auto valued = std::find_if(spec.valued.begin(), spec.valued.end(),
                                         [&](const Valued& option) { return option.name == arg; });
        if (valued == spec.valued.end()) {
            throw VelmoraScanCLI::UsageError(command + ": unknown argument " + VisibleName::of(arg));
        }
        // An empty path would name the folder the command runs in.
        const bool emptyPath = i + 1 < args.size() && args[i + 1].empty() && valued->what == "a path";
        // An empty value is refused here only for a path; an empty scan id passes, and
        // checkScanId() is the one that refuses it.
        if (i + 1 >= args.size() || args[i + 1].starts_with("--") || emptyPath) {
            throw VelmoraScanCLI::UsageError(command + ": " + arg + " requires " + valued->what);
        }
        // Creates an empty list on first use, so a list that already holds something means the
        // option was given before.
        auto& values = options.values_[arg];
        if (!values.empty() && !valued->repeatable) {
            throw VelmoraScanCLI::UsageError(command + ": " + arg + " is given twice");
        }
        // Steps on to the value, and the loop's own increment then passes it: with "--db" at 0 and
        // its path at 1, the next argument read is 2.
        values.push_back(args[++i]);
    }
    return options;
}

bool CommandOptions::has(const std::string& flag) const {
    return contains(flags_, flag);
}

std::optional<std::string> CommandOptions::first(const std::string& option) const {
    // For a repeatable option this gives the earliest value only; all() gives the rest too.
    const auto found = values_.find(option);
    if (found == values_.end() || found->second.empty()) return std::nullopt;
    return found->second.front();
}

std::vector<std::string> CommandOptions::all(const std::string& option) const {
    const auto found = values_.find(option);
    return found == values_.end() ? std::vector<std::string>{} : found->second;
}

void CommandOptions::checkScanId(const std::string& command, const std::string& scanId) {
    if (scanId.empty() || scanId.find_first_of("\n\r/") != std::string::npos) {
        throw VelmoraScanCLI::UsageError(
            command + ": a scan id must not be empty and holds no line break and no \"/\"");
    }
}

}  // namespace velmora

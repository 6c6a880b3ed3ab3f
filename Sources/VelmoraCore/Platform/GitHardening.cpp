/*
 * Supplies what keeps a git run from starting helper programs, prompting or using the network:
 * settings for its command line and changes to its environment. The two belong together, since
 * some variables outrank settings given with -c. Both lists are built at first use and then shared
 * unchanged.
 */
#include "Platform/GitHardening.hpp"

namespace velmora::GitHardening {

bool isGit(const std::string& executable) {
    const auto slash = executable.rfind('/');
    // The whole last component must match: "/usr/bin/git" is compared from index 9, while
    // "git-lfs" fails.
    return executable.compare(slash == std::string::npos ? 0 : slash + 1, std::string::npos, "git") == 0;
}

const std::vector<std::string>& arguments() {
    static const std::vector<std::string> list = [] {
        const char* settings[] = {
            "core.fsmonitor=false",
            "core.hooksPath=/dev/null",
            "core.pager=cat",
            "protocol.allow=never",
            "credential.helper=",
            "log.showSignature=false",
            "commit.gpgSign=false",
            "tag.gpgSign=false",
            "gpg.program=/usr/bin/false",
            "gpg.ssh.program=/usr/bin/false",
            "gpg.x509.program=/usr/bin/false",
            "core.sshCommand=/usr/bin/false",
            "diff.external=",
            "core.editor=/usr/bin/false",
            "sequence.editor=/usr/bin/false",
            "core.attributesFile=/dev/null",
            "diff.ignoreSubmodules=all",
            "status.submoduleSummary=false",
        };
        std::vector<std::string> args;
        for (const char* setting : settings) {
            // Each setting takes two arguments, so the 18 give 36. They must stand before the
            // subcommand, where git reads -c as configuration that outranks the repository's own
            // files.
            args.emplace_back("-c");
            args.emplace_back(setting);
        }
        return args;
    }();
    return list;
}

const std::vector<std::string>& scrubbedKeys() {
    static const std::vector<std::string> keys = {
        "GIT_EXTERNAL_DIFF",
        "GIT_SSH",
        "GIT_SSH_COMMAND",
        "GIT_ASKPASS",
        "SSH_ASKPASS",
        "GIT_PROXY_COMMAND",
        "GIT_DIR",
        "GIT_WORK_TREE",
        "GIT_INDEX_FILE",
        "GIT_COMMON_DIR",
        "GIT_OBJECT_DIRECTORY",
        "GIT_ALTERNATE_OBJECT_DIRECTORIES",
        "GIT_CEILING_DIRECTORIES",
        "GIT_NAMESPACE",
        "GIT_EXEC_PATH",
        "GIT_CONFIG",
        "GIT_CONFIG_GLOBAL",
        "GIT_CONFIG_SYSTEM",
        "GIT_CONFIG_COUNT",
        "GIT_CONFIG_PARAMETERS",
    };
    return keys;
}

void apply(ProcessEnvironment& environment) {
    // Removal comes before the assignments below, so an inherited value cannot survive. Dropping
    // GIT_DIR and its kin lets the repository follow from the working folder or arguments.
    for (const auto& key : scrubbedKeys()) environment.erase(key);
    for (auto it = environment.begin(); it != environment.end();) {
        // These names end in a number and cannot be listed, so they are found by prefix.
        if (it->first.rfind("GIT_CONFIG_KEY_", 0) == 0 || it->first.rfind("GIT_CONFIG_VALUE_", 0) == 0) {
            // erase() returns the next entry, as the erased iterator is no longer valid.
            it = environment.erase(it);
        } else {
            ++it;
        }
    }
    environment["GIT_CONFIG_NOSYSTEM"] = "1";
    environment["GIT_ATTR_NOSYSTEM"] = "1";
    // In a partial clone, a missing object becomes an error instead of a download.
    environment["GIT_NO_LAZY_FETCH"] = "1";
    // Keeps commands such as status from taking the index lock just to refresh it, which could
    // block a git the user is running.
    environment["GIT_OPTIONAL_LOCKS"] = "0";
    environment["GIT_TERMINAL_PROMPT"] = "0";
    environment["GIT_PAGER"] = "cat";
    environment["PAGER"] = "cat";
}

}  // namespace velmora::GitHardening

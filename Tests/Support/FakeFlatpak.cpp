/*
 * Writes a shell script named flatpak and steers it through files alone: the C++ methods and the
 * script share the state folder and the installation's app folder, nothing in memory. What
 * install(), setRunning() or failing() writes therefore counts from the script's next run on, and
 * calls() reads back what the script has appended so far.
 */
#include "FakeFlatpak.hpp"

#include <sys/stat.h>

#include <filesystem>

#include "BinFolderLocator.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

FakeFlatpak::FakeFlatpak(std::string binFolder, std::string stateFolder, std::string user, std::string home)
    : bin(std::move(binFolder)),
      state(std::move(stateFolder)),
      userInstallation(std::move(user)),
      home_(std::move(home)) {
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(state);
    // The call is logged before the fail file is looked for, so a failing call is recorded too.
    // With "info --user --show-location ID" the id is $4. The paths stand in single quotes, so
    // they must not hold one themselves.
    const std::string script =
        "#!/bin/sh\n"
        "state='" +
        state +
        "'\n"
        "apps='" +
        userInstallation +
        "/app'\n"
        "echo \"$*\" >> \"$state/calls\"\n"
        "if [ -e \"$state/fail-$1\" ]; then echo \"error: $1 failed\" >&2; exit 1; fi\n"
        "case \"$1\" in\n"
        "ps) [ -f \"$state/running\" ] && cat \"$state/running\"; exit 0 ;;\n"
        "info) id=\"$4\"; if [ -d \"$apps/$id/x86_64/stable/active\" ]; then echo "
        "\"$apps/$id/x86_64/stable/active\";"
        " exit 0; fi; echo \"error: $id/*unspecified*/*unspecified* not installed\" >&2; exit 1 ;;\n"
        "uninstall) id=\"$4\"; if [ ! -d \"$apps/$id\" ]; then echo \"error: No installed refs found for "
        "$id\" >&2;"
        " exit 1; fi; rm -rf \"$apps/$id\"; exit 0 ;;\n"
        "esac\n"
        "exit 2\n";
    writeFile(bin + "/flatpak", script);
    ::chmod((bin + "/flatpak").c_str(), 0755);
}

std::string FakeFlatpak::install(const std::string& id) const {
    const std::string deployment = userInstallation + "/app/" + id + "/x86_64/stable/active";
    writeFile(deployment + "/files/bin/app", std::string(5000, 'a'));
    return deployment;
}

void FakeFlatpak::setRunning(const std::vector<std::string>& ids) const {
    std::string text;
    for (const auto& id : ids) text += id + "\n";
    writeFile(state + "/running", text);
}

// The script tests only that the file exists, so it can be empty. It stays in place, so every
// later call of that command fails as well.
void FakeFlatpak::failing(const std::string& command) const {
    writeFile(state + "/fail-" + command, "");
}

std::vector<std::string> FakeFlatpak::calls() const {
    std::error_code error;
    // The script creates this file on its first run; before that there are no calls to read.
    if (!std::filesystem::exists(state + "/calls", error)) return {};
    return lines(readFile(state + "/calls"));
}

ToolLocator FakeFlatpak::locator() const {
    return binFolderLocator(home_, bin);
}

}  // namespace velmora::test

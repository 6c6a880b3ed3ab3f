// A stand-in for the flatpak command, found by a tool locator that searches
// one bin folder only: `ps` prints the ids listed in its state folder's
// "running" file, `info --user --show-location <id>` the deployment of an
// application folder of the user's installation, `uninstall --user
// --noninteractive <id>` removes that folder. Every call is recorded in
// "calls"; a file "fail-<command>" in the state folder makes that command
// fail with an error line.
#pragma once

#include <string>
#include <vector>

#include "Platform/ToolLocator.hpp"

namespace velmora::test {

struct FakeFlatpak {
    std::string bin;  // holds the script
    std::string state;
    std::string userInstallation;

    // Writes the script into `bin` (created); `state` is created too.
    FakeFlatpak(std::string bin, std::string state, std::string userInstallation, std::string home);

    // The folder of a deployment of the application in the user's installation.
    std::string install(const std::string& id) const;
    void setRunning(const std::vector<std::string>& ids) const;
    void failing(const std::string& command) const;
    // The recorded calls, one line of arguments each.
    std::vector<std::string> calls() const;

    ToolLocator locator() const;

private:
    std::string home_;
};

}  // namespace velmora::test

// Asking the flatpak command about this user's Flatpak applications: which
// of them run in a sandbox now (`flatpak ps`) and where the user's own
// installation deploys one (`flatpak info --user --show-location`). flatpak
// is found by the tool locator and runs through the given runner, with a
// time limit and no shell. Nothing here throws: an answer flatpak cannot
// give is absent.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "Platform/ToolLocator.hpp"
#include "Platform/UnusedProcessRunning.hpp"

namespace velmora {

class FlatpakCommand {
public:
    static constexpr std::string_view toolName = "flatpak";
    static constexpr double timeout = 30;

    FlatpakCommand(ToolLocator locator, std::shared_ptr<const UnusedProcessRunning> runner);
    // The locator of this process and the live child-process runner.
    static FlatpakCommand system();

    // Where flatpak is; nothing when it is not installed.
    std::optional<std::string> executable() const;
    // The application ids of the running sandboxes; nothing when flatpak is
    // missing or does not answer.
    std::optional<std::set<std::string>> runningApps() const;
    // The folder of the deployment the user's installation runs for the
    // application; nothing when the user's installation does not hold it (or
    // flatpak is missing or does not answer, or the id is not safe to pass).
    std::optional<std::string> userDeployment(const std::string& id) const;

    // An id that can be passed to flatpak as it is: 1 to 255 ASCII letters,
    // digits, "_" and "-" in at least two non-empty elements joined by ".",
    // not beginning with "-".
    static bool isSafeId(std::string_view id);

private:
    std::optional<ProcessOutput> run(const std::vector<std::string>& args) const;

    ToolLocator locator_;
    std::shared_ptr<const UnusedProcessRunning> runner_;
};

}  // namespace velmora

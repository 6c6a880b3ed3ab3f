/*
 * Builds the uninstall command and recognises it again from one shared option list, so the two
 * directions can't drift apart when an option changes.
 */
#include "Model/FlatpakUninstall.hpp"

#include <algorithm>

#include "Platform/FlatpakCommand.hpp"

namespace velmora::FlatpakUninstall {

namespace {

const std::vector<std::string>& options() {
    static const std::vector<std::string> fixed{"uninstall", "--user", "--noninteractive"};
    return fixed;
}

// Gives the part after the last "/": "/usr/bin/flatpak" becomes "flatpak", and a bare name stays
// whole.
std::string_view toolNameOf(std::string_view executable) {
    const auto slash = executable.rfind('/');
    return slash == std::string_view::npos ? executable : executable.substr(slash + 1);
}

}  // namespace

CleanCommand command(const std::string& id) {
    auto args = options();
    args.push_back(id);
    return CleanCommand::shellCommand(std::string(FlatpakCommand::toolName), std::move(args));
}

std::optional<std::string> appId(const std::vector<std::string>& args) {
    const auto& fixed = options();
    // The size is compared first because std::equal reads as many elements from args as fixed
    // holds. Three options plus one id makes exactly four arguments.
    if (args.size() != fixed.size() + 1 || !std::equal(fixed.begin(), fixed.end(), args.begin())) {
        return std::nullopt;
    }
    if (!FlatpakCommand::isSafeId(args.back())) return std::nullopt;
    return args.back();
}

std::optional<std::string> appId(const CleanCommand& command) {
    if (command.kind != CleanCommand::Kind::shellCommand) return std::nullopt;
    if (toolNameOf(command.executable) != FlatpakCommand::toolName) return std::nullopt;
    return appId(command.args);
}

}  // namespace velmora::FlatpakUninstall

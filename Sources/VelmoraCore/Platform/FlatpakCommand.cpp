/*
 * Turns questions about Flatpak applications into runs of its command-line tool and parses what it
 * prints. Both queries go through run(), which locates the tool anew each time, and both treat a
 * missing tool, a failed start and a non-zero exit alike, as no answer. An id is checked before it
 * becomes an argument.
 */
#include "Platform/FlatpakCommand.hpp"

#include "Platform/SpaceTrimming.hpp"
#include "Platform/SplitNonEmpty.hpp"
#include "Platform/SystemProcessRunner.hpp"

namespace velmora {

FlatpakCommand::FlatpakCommand(ToolLocator locator, std::shared_ptr<const UnusedProcessRunning> runner)
    : locator_(std::move(locator)), runner_(std::move(runner)) {}

FlatpakCommand FlatpakCommand::system() {
    return FlatpakCommand(ToolLocator::system(), std::make_shared<const SystemProcessRunner>());
}

bool FlatpakCommand::isSafeId(std::string_view id) {
    // A leading "-" would let the id be read as an option.
    if (id.empty() || id.size() > 255 || id.front() == '-') return false;
    std::size_t elements = 1;
    // Starting as if after a dot lets the test for doubled dots reject a leading one too.
    char previous = '.';
    for (const char c : id) {
        const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '_' || c == '-';
        if (c == '.') {
            if (previous == '.') return false;
            ++elements;
        } else if (!word) {
            return false;
        }
        previous = c;
    }
    // A trailing dot leaves an empty last element: "org.app." counts three elements yet fails
    // here, and "app" fails with one.
    return previous != '.' && elements >= 2;
}

std::optional<std::string> FlatpakCommand::executable() const {
    return locator_.resolve(toolName);
}

std::optional<ProcessOutput> FlatpakCommand::run(const std::vector<std::string>& args) const {
    const auto found = executable();
    if (!found || !runner_) return std::nullopt;
    return runner_->run(*found, args, timeout);
}

std::optional<std::set<std::string>> FlatpakCommand::runningApps() const {
    const auto output = run({"ps", "--columns=application"});
    if (!output || output->status != 0) return std::nullopt;
    const std::string text = output->stdoutText();
    std::set<std::string> ids;
    for (const auto& line : splitNonEmpty(text, '\n')) {
        std::string id(trimmingSpaces(line));
        // The set keeps one entry for an application with several running sandboxes. Empty output
        // yields an empty set, which differs from no answer.
        if (!id.empty()) ids.insert(std::move(id));
    }
    return ids;
}

std::optional<std::string> FlatpakCommand::userDeployment(const std::string& id) const {
    if (!isSafeId(id)) return std::nullopt;
    const auto output = run({"info", "--user", "--show-location", id});
    if (!output || output->status != 0) return std::nullopt;
    std::string location(trimmingSpaces(output->stdoutText()));
    // Only a single absolute path is accepted; a line break left after trimming means the output
    // was something else.
    if (!location.starts_with('/') || location.find('\n') != std::string::npos) return std::nullopt;
    return location;
}

}  // namespace velmora

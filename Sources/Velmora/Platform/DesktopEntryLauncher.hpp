// Starts another program from its desktop entry (an AI client's .desktop
// file): the Exec value of the [Desktop Entry] group, split into words as
// freedesktop.org's desktop-entry format quotes them, field codes dropped, then
// started detached in the home folder with that argument list. No shell
// ever reads the words, and no zombie is left (the child is not ours to
// reap). Tests record the words instead.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class DesktopEntryLauncher {
public:
    virtual ~DesktopEntryLauncher() = default;

    // Starts the program named by the first word with the others as its
    // arguments; false when it could not be started.
    virtual bool start(const std::vector<std::string>& words) const = 0;

    // Reads the entry and starts its program; false without a usable Exec.
    bool launch(const std::filesystem::path& desktopFile) const;

    // The Exec value of a desktop file's text, with the key file's escapes
    // (\s \n \t \r \\) undone; none without one.
    static std::optional<std::string> execValue(std::string_view keyFileText);
    // The words of an Exec value: blanks separate words, double quotes keep
    // them together (inside them \" \` \$ \\ stand for the character), field
    // codes (%f %U ...) go, and %% is %. None for an unclosed quote or no word.
    static std::optional<std::vector<std::string>> words(std::string_view exec);

    // Starts detached in `workingDirectory`.
    static std::shared_ptr<const DesktopEntryLauncher> system(std::string workingDirectory);
};

}  // namespace velmora

// The facts about the application and the computer that travel with every
// problem report.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct SupportAppInfo {
    std::string version;  // as shown to the user
    std::string build;
    std::string macos;    // the operating system text (the wire keeps the key "macos")
    std::string arch;     // the chip text

    bool operator==(const SupportAppInfo&) const = default;

    // "14.0" for 14.0.0, "14.5.1" for 14.5.1: the patch only when it is 1 or more.
    static std::string macOSVersion(int major, int minor, int patch);

    // The system's name from os-release contents (its PRETTY_NAME, "Linux"
    // without one or without the file) and the kernel release:
    // "Debian GNU/Linux 12 (bookworm) (kernel 6.1.0-18-amd64)".
    static std::string osVersion(const std::optional<std::string>& osRelease, std::string_view kernelRelease);
    // osVersion of /etc/os-release (else /usr/lib/os-release) and uname's release.
    static std::string currentOSVersion();

    // "arm64" for aarch64, "x86_64" for x86_64 or an unknown machine (a failed
    // uname), any other machine name as it is.
    static std::string chip(const std::optional<std::string>& machine);
    // chip of uname's machine.
    static std::string currentChip();
};

}  // namespace velmora

// Keeping the command link.
#include "Services/Bridge/MCPSymlink.hpp"

#include <unistd.h>

#include "Bridge/AppLauncher.hpp"
#include "Bridge/VelmoraBridgePaths.hpp"
#include "Platform/VelmoraPaths.hpp"
#include "Transport/Log.hpp"

namespace velmora::MCPSymlink {

namespace fs = std::filesystem;

namespace {

// Each failure of refresh() that has a cause to name ends here as one log line with the link's
// path; the callers then return none, so nothing is thrown to them.
void couldNotRefresh(const fs::path& link, const std::string& why) {
    Log::error("symlink: could not refresh " + link.string() + ": " + why);
}

}  // namespace

std::optional<fs::path> bundledBinary(const std::optional<std::string>& executablePath) {
    if (!executablePath || executablePath->empty()) return std::nullopt;
    if (AppLauncher::isInBuildFolder(*executablePath)) return std::nullopt;
    const fs::path candidate = fs::path(*executablePath).parent_path() / "velmora-mcp";
    std::error_code error;
    // The error_code overload makes a missing or unreadable candidate answer false instead of
    // throwing. It follows links, so a link to a regular file passes too.
    if (!fs::is_regular_file(candidate, error)) return std::nullopt;
    if (::access(candidate.c_str(), X_OK) != 0) return std::nullopt;
    return candidate;
}

std::optional<fs::path> bundledBinary() { return bundledBinary(AppLauncher::ownExecutable()); }

std::optional<fs::path> refresh() { return refresh(bundledBinary(), VelmoraBridgePaths::mcpCommandURL()); }

std::optional<fs::path> refresh(const std::optional<fs::path>& target, const fs::path& link) {
    if (!target) return std::nullopt;
    // Goes two levels up: for ~/.velmora/bin/velmora-mcp this is ~/.velmora, which has to be
    // prepared before bin is created inside it.
    VelmoraPaths::preparePrivateDirectory(link.parent_path().parent_path());
    std::error_code error;
    fs::create_directories(link.parent_path(), error);
    // Only the error tells of a failure, because create_directories also returns false when the
    // folder is already there.
    if (error) {
        couldNotRefresh(link, error.message());
        return std::nullopt;
    }
    // Looks at the link itself, not at what it points to. A link whose target is gone must still
    // count as a link here, or it would never be replaced.
    const auto status = fs::symlink_status(link, error);
    if (fs::is_symlink(status)) {
        const auto destination = fs::read_symlink(link, error);
        // Compares the stored text of the link, so a relative link to the same file counts as
        // different and is made anew.
        if (!error && destination == *target) return link;
        // Removes the link and never its target. False without an error means the link had already
        // vanished, which is reported with the fixed words.
        if (!fs::remove(link, error) || error) {
            couldNotRefresh(link, error ? error.message() : "it could not be removed");
            return std::nullopt;
        }
    } else if (fs::exists(status)) {
        Log::error("symlink: " + link.string() + " exists and is not a symlink; leaving it alone");
        return std::nullopt;
    }
    // Reached with nothing at the path. If something appears there in the meantime, the call fails
    // and does not overwrite it.
    fs::create_symlink(*target, link, error);
    if (error) {
        couldNotRefresh(link, error.message());
        return std::nullopt;
    }
    Log::info("symlink: " + link.string() + " -> " + target->string());
    return link;
}

}  // namespace velmora::MCPSymlink

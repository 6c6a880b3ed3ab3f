// The AI clients' locations on Linux and in the macOS layout.
#include "Agents/AgentEnvironment.hpp"

#include <cstdlib>
#include <string_view>

#include "Platform/ConfigFileSystem.hpp"
#include "Platform/HomeFolder.hpp"
#include "Query/PromptFormat.hpp"

namespace velmora {

namespace {

// Works on the text alone, without touching the disk, so symbolic links are not resolved.
// lexically_normal keeps a final slash, which is cut here: "/home/a/x/../" becomes "/home/a/" and
// then "/home/a". The root "/" stays as it is. Comparisons by string, as in isRealHome, rely on
// this form.
std::filesystem::path normal(const std::filesystem::path& path) {
    auto result = path.lexically_normal();
    std::string text = result.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// Unset, empty and relative values all count as absent, as the XDG rules ask; an empty string
// fails the test because its first character is the terminator.
std::optional<std::filesystem::path> absoluteVariable(const char* value) {
    if (value == nullptr || value[0] != '/') return std::nullopt;
    return normal(value);
}

// The Flatpak id of a desktop file exported by Flatpak, else absent.
std::optional<std::string> flatpakID(const std::filesystem::path& desktopFile) {
    const std::string text = desktopFile.string();
    // The folder tells a Flatpak export from an ordinary desktop file, and the file name carries
    // the id: "/var/lib/flatpak/exports/share/applications/org.example.Editor.desktop" gives
    // "org.example.Editor". A file named just ".desktop" has no id.
    if (text.find("/flatpak/exports/") == std::string::npos) return std::nullopt;
    const std::string name = desktopFile.filename().string();
    constexpr std::string_view suffix = ".desktop";
    if (name.size() <= suffix.size() || !name.ends_with(suffix)) return std::nullopt;
    return name.substr(0, name.size() - suffix.size());
}

}  // namespace

// The order of the result matters, since appURL takes the first match: the user's own folder, then
// the system folders, then the exports not yet listed.
std::vector<std::filesystem::path> AgentEnvironment::xdgApplicationDirectories(const std::filesystem::path& home,
                                                                               const char* dataHome,
                                                                               const char* dataDirs) {
    std::vector<std::filesystem::path> shares;
    shares.push_back(absoluteVariable(dataHome).value_or(home / ".local/share"));
    std::vector<std::filesystem::path> systemShares;
    if (dataDirs != nullptr && dataDirs[0] != '\0') {
        std::string_view rest(dataDirs);
        // Splits at colons and drops entries that are empty or relative:
        // "/opt/share::data:/usr/share" gives "/opt/share" and "/usr/share". Without a further
        // colon the last entry takes the whole rest and the loop ends.
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string entry(rest.substr(0, colon));
            if (const auto path = absoluteVariable(entry.c_str())) systemShares.push_back(*path);
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    // The defaults also apply when the variable is set but holds no absolute path.
    if (systemShares.empty()) systemShares = {"/usr/local/share", "/usr/share"};
    shares.insert(shares.end(), systemShares.begin(), systemShares.end());

    std::vector<std::filesystem::path> folders;
    for (const auto& share : shares) folders.push_back(share / "applications");
    const std::filesystem::path exports[] = {home / ".local/share/flatpak/exports/share/applications",
                                             "/var/lib/flatpak/exports/share/applications",
                                             "/var/lib/snapd/desktop/applications"};
    // The data variables may already name an export's share folder. Comparing normal forms keeps
    // such a folder at its earlier place instead of listing it twice.
    for (const auto& folder : exports) {
        const auto normalFolder = normal(folder);
        bool present = false;
        for (const auto& known : folders) present = present || normal(known) == normalFolder;
        if (!present) folders.push_back(normalFolder);
    }
    return folders;
}

// The home is made normal first because the default folders are built from it. Application folders
// passed in are taken as they are, in the caller's order.
AgentEnvironment AgentEnvironment::make(const std::filesystem::path& home,
                                        std::optional<std::vector<std::filesystem::path>> applicationDirectories,
                                        std::optional<std::filesystem::path> configHome, Layout layout) {
    AgentEnvironment environment;
    environment.home = normal(home);
    environment.layout = layout;
    environment.configHome = normal(configHome.value_or(environment.home / ".config"));
    if (applicationDirectories) {
        environment.applicationDirectories = std::move(*applicationDirectories);
    } else if (layout == Layout::macOS) {
        environment.applicationDirectories = {"/Applications", environment.home / "Applications"};
    } else {
        // Null variables give the fixed defaults, so the result depends on the arguments and not
        // on the process's environment; current() is the one that reads the variables.
        environment.applicationDirectories = xdgApplicationDirectories(environment.home, nullptr, nullptr);
    }
    return environment;
}

AgentEnvironment AgentEnvironment::current() {
    const std::filesystem::path home = normal(HomeFolder::path());
    return make(home, xdgApplicationDirectories(home, std::getenv("XDG_DATA_HOME"), std::getenv("XDG_DATA_DIRS")),
                absoluteVariable(std::getenv("XDG_CONFIG_HOME")), Layout::linuxDesktop);
}

bool AgentEnvironment::isRealHome() const { return home.string() == normal(HomeFolder::path()).string(); }

// Filtering allCases keeps the display order. On Linux a client needs a desktop-file id or a
// command name; whether it is installed is not asked here.
std::vector<AgentClientID> AgentEnvironment::clients() const {
    std::vector<AgentClientID> found;
    for (const AgentClientID client : AgentClients::allCases) {
        if (layout == Layout::macOS || !AgentClients::desktopFileIDs(client).empty() ||
            AgentClients::commandName(client)) {
            found.push_back(client);
        }
    }
    return found;
}

std::filesystem::path AgentEnvironment::claudeDesktopExtensions() const {
    return home / "Library/Application Support/Claude/Claude Extensions";
}

// Among these paths configHome matters just for VS Code and Zed on Linux; the others hang off the
// home folder in both layouts.
std::optional<std::filesystem::path> AgentEnvironment::configFile(AgentClientID client) const {
    const bool mac = layout == Layout::macOS;
    switch (client) {
    case AgentClientID::claudeDesktop: return home / "Library/Application Support/Claude/claude_desktop_config.json";
    case AgentClientID::claudeCode: return home / ".claude.json";
    case AgentClientID::cursor: return home / ".cursor/mcp.json";
    case AgentClientID::vscode:
        return mac ? home / "Library/Application Support/Code/User/mcp.json" : configHome / "Code/User/mcp.json";
    case AgentClientID::codex: return home / ".codex/config.toml";
    case AgentClientID::raycast: return std::nullopt;
    case AgentClientID::windsurf: return home / ".codeium/windsurf/mcp_config.json";
    case AgentClientID::zed: return mac ? home / ".config/zed/settings.json" : configHome / "zed/settings.json";
    }
    return std::nullopt;
}

// The first desktop file found decides. If it is a Flatpak export with the id
// "org.example.Editor", VS Code's file becomes
// ~/.var/app/org.example.Editor/config/Code/User/mcp.json. In other cases the plain location is
// used.
std::optional<std::filesystem::path> AgentEnvironment::configFile(AgentClientID client,
                                                                  const ConfigFileSystem& fileSystem) const {
    if (layout == Layout::linuxDesktop && (client == AgentClientID::vscode || client == AgentClientID::zed)) {
        if (const auto app = appURL(client, fileSystem)) {
            if (const auto id = flatpakID(*app)) {
                // Changing configHome in a copy lets the plain overload build the path, so the
                // file names stay in one place and this environment is not altered.
                AgentEnvironment sandboxed = *this;
                sandboxed.configHome = home / ".var/app" / *id / "config";
                return sandboxed.configFile(client);
            }
        }
    }
    return configFile(client);
}

std::optional<std::filesystem::path> AgentEnvironment::appURL(AgentClientID client,
                                                              const ConfigFileSystem& fileSystem) const {
    const auto names =
        layout == Layout::macOS ? AgentClients::appBundleNames(client) : AgentClients::desktopFileIDs(client);
    // Names form the outer loop, so an earlier name in the last folder wins over a later name in
    // the first folder.
    for (const auto& name : names) {
        for (const auto& folder : applicationDirectories) {
            const auto candidate = folder / name;
            if (fileSystem.fileExists(candidate)) return candidate;
        }
    }
    return std::nullopt;
}

// The path is made normal before the home is shortened, because home is normal too and the two are
// matched as text.
std::string AgentEnvironment::display(const std::filesystem::path& url) const {
    return PromptFormat::path(normal(url).string(), home.string());
}

}  // namespace velmora

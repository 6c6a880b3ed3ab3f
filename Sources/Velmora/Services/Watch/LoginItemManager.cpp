// The autostart entry: its text, its status and its writing.
#include "Services/Watch/LoginItemManager.hpp"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include "Bridge/AppLauncher.hpp"
#include "Model/DesktopEntryText.hpp"
#include "Model/L10n.hpp"
#include "Model/ProductConfig.hpp"
#include "Platform/AppLog.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/VelmoraPaths.hpp"
#include "Platform/XDGFolders.hpp"

namespace velmora {

namespace fs = std::filesystem;

namespace {

// Characters that make an Exec argument need quotes.
constexpr std::string_view reservedCharacters = " \t\n\"'\\><~|&;$*?#()`";

// One argument quoted: inside the quotes '"', '`', '$' and '\' take a
// backslash; then the value's own escaping doubles every backslash; '%'
// becomes "%%" so that it is no field code.
std::string quotedArgument(const std::string& argument) {
    // The percent signs are doubled first, on the plain text. They do not call for quotes by
    // themselves: /opt/50% becomes /opt/50%% and stays bare.
    std::string text;
    for (const char c : argument) {
        if (c == '%') {
            text += "%%";
        } else {
            text += c;
        }
    }
    // An empty argument is quoted too, or it would vanish from the command line.
    if (text.find_first_of(reservedCharacters) == std::string::npos && !text.empty()) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        // Two backslashes are written for the one that the quoting needs. A dollar sign thus gets
        // two in front of it, and a backslash ends up as four.
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += "\\\\";
        quoted += c == '\\' ? std::string("\\\\") : std::string(1, c);
    }
    return quoted + "\"";
}

// Whether the folder could be made and written: the nearest existing folder
// on its way is a folder this user may write.
bool writableFolder(const fs::path& folder) {
    std::error_code error;
    fs::path probe = folder;
    // Looks at the link itself, so a dangling link stops the climb and then fails the folder test
    // below, instead of being passed over as missing.
    while (!probe.empty() && !fs::exists(fs::symlink_status(probe, error))) {
        // The parent of the root is the root itself, so the climb would not end without this.
        if (probe == probe.root_path()) break;
        probe = probe.parent_path();
    }
    if (!fs::is_directory(probe, error)) return false;
    // Creating an entry in a folder takes both write and search permission.
    return ::access(probe.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::string LoginItemManager::label(Status status) {
    switch (status) {
        case Status::enabled:
            return L10n::tr("On at login");
        case Status::requiresApproval:
            return L10n::tr("Needs approval");
        case Status::notRegistered:
            return L10n::tr("Off");
        case Status::notFound:
            return L10n::tr("Unavailable");
    }
    // Reached only by a value outside the enumeration.
    return L10n::tr("Unavailable");
}

LoginItemManager::Place LoginItemManager::Place::system() {
    Place place;
    place.autostartFolder = fs::path(XDGFolders::ofProcess(HomeFolder::path()).config) / "autostart";
    place.executable = AppLauncher::ownExecutable();
    // The folder test runs only when the executable is known.
    place.inBuildFolder = place.executable && AppLauncher::isInBuildFolder(*place.executable);
    place.appId = ProductConfig::bundleIdentifier();
    place.log = [](const std::string& line) { AppLog::error(line); };
    return place;
}

LoginItemManager::LoginItemManager(Place place, QObject* parent) : QObject(parent), place_(std::move(place)) {
    // Calling an empty function throws, which would happen inside the error handlers of
    // registerItem and skip its refresh. A log that does nothing spares each caller the check.
    if (!place_.log) place_.log = [](const std::string&) {};
}

fs::path LoginItemManager::entryPath() const {
    return place_.autostartFolder / (place_.appId + ".desktop");
}

std::string LoginItemManager::entryText(const std::string& executable) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Velmora\n"
           "Exec=" +
           quotedArgument(executable) +
           " --watch\n"
           "X-GNOME-Autostart-enabled=true\n";
}

// The reverse of the quoting: returns the first argument of an Exec value, or nothing when the
// value is empty or its quote is not closed. "/opt/my app" --watch, with its quotes, gives /opt/my
// app.
std::optional<std::string> LoginItemManager::execProgram(const std::string& value) {
    const std::optional<std::string> text = value;
    if (text->empty()) return std::nullopt;
    std::string program;
    std::size_t i = 0;
    if ((*text)[0] == '"') {
        for (i = 1; i < text->size() && (*text)[i] != '"'; ++i) {
            // A backslash is dropped and the character after it is taken as it is, so an escaped
            // quote does not end the argument. A backslash at the very end leaves the argument
            // unfinished.
            if ((*text)[i] == '\\') {
                if (++i == text->size()) return std::nullopt;
            }
            program += (*text)[i];
        }
        if (i == text->size()) return std::nullopt;
    } else {
        program = text->substr(0, text->find(' '));
    }
    std::string unpercented;
    for (std::size_t at = 0; at < program.size(); ++at) {
        unpercented += program[at];
        // Skips the second sign of a pair, so %% becomes one percent sign and a single one is
        // kept.
        if (program[at] == '%' && at + 1 < program.size() && program[at + 1] == '%') ++at;
    }
    return unpercented;
}

LoginItemManager::Status LoginItemManager::readStatus() const {
    // Tested before the file is read: where this copy could not register itself, the status is
    // unavailable even if an entry exists.
    if (!place_.executable || place_.inBuildFolder || !writableFolder(place_.autostartFolder))
        return Status::notFound;
    std::ifstream in(entryPath());
    if (!in) return Status::notRegistered;
    std::stringstream text;
    text << in.rdbuf();
    const std::string entry = text.str();
    const auto value = [&](const std::string& key) {
        return DesktopEntryText::value(entry, key).value_or("");
    };
    // An entry can be present and still be switched off by either of these keys; a missing key
    // reads as empty and switches nothing off.
    if (value("Hidden") == "true" || value("X-GNOME-Autostart-enabled") == "false")
        return Status::notRegistered;
    // An entry that starts another copy of the program counts as off for this one. So does an Exec
    // value that cannot be parsed.
    if (execProgram(value("Exec")) != place_.executable) return Status::notRegistered;
    return Status::enabled;
}

void LoginItemManager::refresh() {
    setStatus(readStatus());
}

bool LoginItemManager::registerItem() {
    bool written = false;
    try {
        if (!place_.executable || place_.inBuildFolder) {
            // Thrown inside the try so that a refusal takes the same path as a failed write: the
            // error is set, logged and followed by the refresh.
            throw std::runtime_error(L10n::tr("This copy of Velmora cannot start at login."));
        }
        fs::create_directories(place_.autostartFolder);
        VelmoraPaths::writePrivate(entryText(*place_.executable), entryPath());
        written = true;
        setLastError(std::nullopt);
    } catch (const fs::filesystem_error& error) {
        // The short text of the error code is kept for display, while the log gets the full
        // message with the paths. This handler must stand before the general one, which would
        // catch the same error.
        setLastError(error.code().message());
        place_.log(std::string("Velmora watch: login item register failed: ") + error.what());
    } catch (const std::exception& error) {
        setLastError(std::string(error.what()));
        place_.log(std::string("Velmora watch: login item register failed: ") + error.what());
    }
    // The status is read back from disk after success and failure alike, not assumed from the
    // write.
    refresh();
    return written;
}

bool LoginItemManager::unregisterItem() {
    std::error_code error;
    // Asks about the link itself, so a dangling link counts as present and is removed. With no
    // entry there is nothing to do, and the call succeeds without touching the last error.
    const bool present = fs::exists(fs::symlink_status(entryPath(), error));
    bool removed = true;
    if (present) {
        fs::remove(entryPath(), error);
        if (error) {
            removed = false;
            setLastError(error.message());
            place_.log("Velmora watch: login item unregister failed: " + error.message() + " (" +
                       entryPath().string() + ")");
        } else {
            setLastError(std::nullopt);
        }
    }
    refresh();
    return removed;
}

void LoginItemManager::setStatus(Status status) {
    if (status == status_) return;
    // Stored before the signal, so a receiver that asks for the status gets the new one. An
    // unchanged value sends no signal.
    status_ = status;
    Q_EMIT statusChanged();
}

void LoginItemManager::setLastError(std::optional<std::string> error) {
    if (error == lastError_) return;
    lastError_ = std::move(error);
    Q_EMIT lastErrorChanged();
}

}  // namespace velmora

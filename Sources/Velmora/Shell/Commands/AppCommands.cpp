// The command list, its placements and the tray menu made from it.
#include "Shell/Commands/AppCommands.hpp"

#include <QVariantMap>

#include "BuildVersion.hpp"
#include "Shell/Commands/QuitKey.hpp"

namespace velmora {

namespace {

// Entries of one section sit together; a line separates sections. The
// Welcome Guide and the update commands follow the About entry in its
// section, as they follow the About item on the Mac.
int sectionOf(AppCommands::Group group) {
    switch (group) {
    case AppCommands::Group::panel: return 0;
    case AppCommands::Group::about:
    case AppCommands::Group::welcomeGuide:
    case AppCommands::Group::updates: return 1;
    case AppCommands::Group::settings: return 2;
    case AppCommands::Group::support: return 3;
    case AppCommands::Group::quit: return 4;
    }
    // Only a value outside the enumeration gets here; it joins the last section.
    return 4;
}

// QML gets a name rather than the enum's number, so reordering Group does not change what it
// reads.
QString groupName(AppCommands::Group group) {
    switch (group) {
    case AppCommands::Group::panel: return QStringLiteral("panel");
    case AppCommands::Group::about: return QStringLiteral("about");
    case AppCommands::Group::welcomeGuide: return QStringLiteral("welcomeGuide");
    case AppCommands::Group::updates: return QStringLiteral("updates");
    case AppCommands::Group::settings: return QStringLiteral("settings");
    case AppCommands::Group::support: return QStringLiteral("support");
    case AppCommands::Group::quit: return QStringLiteral("quit");
    }
    return {};
}

}  // namespace

// Builds the whole list in menu order; entries() relies on the commands of one section being
// neighbours. A command with an empty action stays hidden until setAction wires it. The quit key
// comes last because it looks up its key in the finished list, and as a child of this object it is
// deleted with it.
AppCommands::AppCommands(bool trayAvailable, const PlatformWords& words, QObject* parent)
    : QObject(parent), trayAvailable_(trayAvailable) {
    using Ids = AppCommands::Ids;
    // Holds `words` by reference, so it must not be kept beyond the constructor.
    const auto adapted = [&words](const QString& text) {
        return QString::fromStdString(words.adapt(text.toStdString()));
    };
    // Titles end in the single ellipsis character where they open a window.
    commands_ = {
        {Ids::openPanel, Group::panel, tr("Open Velmora"), {}, true, {}},
        {Ids::about, Group::about, tr("About Velmora"), {}, true, [this] { Q_EMIT aboutRequested(); }},
        {Ids::welcomeGuide, Group::welcomeGuide, tr("Welcome Guide…"), {}, true, {}},
        {Ids::checkForUpdates, Group::updates, tr("Check for Updates…"), {}, true, {}},
        {Ids::whatsNew, Group::updates, tr("What’s New"), {}, true, {}},
        {Ids::settings, Group::settings, tr("Settings…"), QStringLiteral("Ctrl+,"), true, {}},
        {Ids::reportProblem, Group::support, tr("Report a Problem…"), {}, true, {}},
        {Ids::sendFeedback, Group::support, tr("Send Feedback…"), {}, true, {}},
        // The Mac hides to its menu bar on Command-Q; here closing the window
        // is the habit, so the hide takes Ctrl+W and Ctrl+Q quits.
        {Ids::hideToTray, Group::quit, adapted(tr("Hide to Menu Bar")), QStringLiteral("Ctrl+W"), true, {}},
        {Ids::closeWindow, Group::quit, tr("Close Window"), QStringLiteral("Ctrl+W"), true, {}},
        {Ids::quit, Group::quit, tr("Quit Velmora"), QStringLiteral("Ctrl+Q"), true, {}},
    };
    // Quitting is one key of the whole application, not a shortcut per window.
    new QuitKey(QKeySequence(find(Ids::quit)->key), [this] { return trigger(QString::fromLatin1(Ids::quit)); },
                this);
}

AppCommands::~AppCommands() = default;

// The pointer goes into commands_, which keeps its size after construction; adding or removing
// commands later would make a held pointer invalid.
AppCommands::Command* AppCommands::find(const std::string& id) {
    for (auto& command : commands_) {
        if (command.id == id) return &command;
    }
    return nullptr;
}

// Emits on every known identifier, since two std::function values cannot be compared to see
// whether anything changed.
void AppCommands::setAction(const std::string& id, std::function<void()> action) {
    if (auto* command = find(id)) {
        command->action = std::move(action);
        Q_EMIT entriesChanged();
    }
}

// An unchanged value emits nothing, so callers may repeat the current state without making the
// menus rebuild.
void AppCommands::setEnabled(const std::string& id, bool enabled) {
    auto* command = find(id);
    if (command == nullptr || command->enabled == enabled) return;
    command->enabled = enabled;
    Q_EMIT entriesChanged();
}

void AppCommands::setTitle(const std::string& id, const QString& title) {
    auto* command = find(id);
    if (command == nullptr || command->title == title) return;
    command->title = title;
    Q_EMIT entriesChanged();
}

// One flag swaps two entries, so a single signal covers both the one that goes and the one that
// comes.
void AppCommands::setTrayAvailable(bool available) {
    if (trayAvailable_ == available) return;
    trayAvailable_ = available;
    Q_EMIT entriesChanged();
}

// The missing action is tested first and outranks the placement rules. Hide and close test the
// same flag in opposite senses, so the two holders of Ctrl+W are never visible together.
bool AppCommands::visible(const Command& command, Placement placement) const {
    if (!command.action) return false;
    if (command.id == Ids::openPanel) return placement == Placement::tray;
    if (command.id == Ids::hideToTray) return trayAvailable_;
    if (command.id == Ids::closeWindow) return !trayAvailable_;
    return true;
}

// Separators are worked out after filtering, so hidden entries leave no stray line. In the tray, a
// wired openPanel (section 0) followed by about (section 1) puts a line before about. In the
// window openPanel is skipped, lastSection is still -1 and about gets none. With settings and
// support hidden, going from section 1 to 4 still gives one line.
std::vector<AppCommands::Entry> AppCommands::entries(Placement placement) const {
    std::vector<Entry> out;
    int lastSection = -1;
    for (const auto& command : commands_) {
        if (!visible(command, placement)) continue;
        const int section = sectionOf(command.group);
        out.push_back({command.id, command.group, command.title, command.key, command.enabled,
                       lastSection != -1 && section != lastSection});
        lastSection = section;
    }
    return out;
}

QVariantList AppCommands::entriesForQml() const {
    QVariantList list;
    for (const auto& entry : entries(Placement::window)) {
        QVariantMap map;
        map[QStringLiteral("id")] = QString::fromStdString(entry.id);
        map[QStringLiteral("group")] = groupName(entry.group);
        map[QStringLiteral("title")] = entry.title;
        map[QStringLiteral("key")] = entry.key;
        map[QStringLiteral("enabled")] = entry.enabled;
        map[QStringLiteral("separatorBefore")] = entry.separatorBefore;
        list.append(map);
    }
    return list;
}

// The result matters to QuitKey: false lets the key press go on to the window, true consumes it.
bool AppCommands::trigger(const QString& id) {
    const std::string wanted = id.toStdString();
    for (const auto& command : commands_) {
        if (command.id != wanted) continue;
        // The tray's own entry counts as shown wherever it is asked for.
        const bool shown = visible(command, Placement::window) || visible(command, Placement::tray);
        // Tested again at the moment of the call, because a key or a menu built earlier may still
        // ask for an entry that has since been hidden or disabled.
        if (!shown || !command.enabled) return false;
        // A copy: the action may rewire the list while it runs.
        const auto action = command.action;
        action();
        return true;
    }
    return false;
}

// Each tray entry carries the identifier, not the action, so a click goes through trigger and
// meets the state of that moment. The identifier is captured by value because `entry` ends with
// the loop.
std::vector<TrayIcon::Entry> AppCommands::trayEntries() {
    std::vector<TrayIcon::Entry> out;
    for (const auto& entry : entries(Placement::tray)) {
        out.push_back({entry.title, entry.key, entry.enabled, entry.separatorBefore,
                       [this, id = QString::fromStdString(entry.id)] { trigger(id); }});
    }
    return out;
}

// Fills the menu once by hand, since the signal reports only later changes. The tray is the
// connection's context, so the connection ends when either object is destroyed. The click handler
// refers to this object, which must therefore outlive the clicks.
void AppCommands::bindTray(TrayIcon& tray) {
    tray.setEntries(trayEntries());
    tray.setOnClick([this] { trigger(QString::fromLatin1(Ids::openPanel)); });
    connect(this, &AppCommands::entriesChanged, &tray, [this, &tray] { tray.setEntries(trayEntries()); });
}

// Passes the size along with the data, so the text needs no terminating null.
QString AppCommands::version() const {
    return QString::fromUtf8(BuildVersion::text.data(), static_cast<qsizetype>(BuildVersion::text.size()));
}

}  // namespace velmora

// The leftover searches of AppRemovalPlanner: the user's Library folders,
// group containers, launch agents, crash reports and the system Library.
// Each lists fixed folders and tests each name with the plan's NameOwner;
// everything unreadable counts as nothing found.
#include <sys/stat.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "AppRemoval/AppRemovalPlanner.hpp"
#include "AppRemoval/AppRemovalSystem.hpp"
#include "AppRemoval/AppRemovalText.hpp"
#include "Platform/PropertyList.hpp"
#include "Platform/TextDecoding.hpp"

namespace velmora {

namespace {

using namespace app_removal_text;
using Kind = AppRemovalItemKind;

// How a Library folder's entry names are tested.
enum class NameRule {
    whole,        // the name itself
    httpStorage,  // without a trailing ".binarycookies" when it has one
    cookies,      // only ".binarycookies" names, without that ending
    plist,        // only ".plist" names, without that ending
    hostPlist,    // only ".plist" names, without that ending and the host identifier
    savedState,   // only ".savedState" names, without that ending
};

// One searched place: `folder` is relative to the home Library and may span two levels, `rule`
// turns an entry's name into the text that is matched, and `kind` is what a match is reported as.
struct HomeRow {
    const char* folder;
    NameRule rule;
    Kind kind;
};

// Row order is result order. Preferences needs two rows of the same kind because per-host files
// carry an extra identifier in their names and sit one folder deeper.
constexpr HomeRow kHomeRows[] = {
    {"Containers", NameRule::whole, Kind::container},
    {"Application Support", NameRule::whole, Kind::applicationSupport},
    {"Application Scripts", NameRule::whole, Kind::applicationScripts},
    {"Caches", NameRule::whole, Kind::caches},
    {"HTTPStorages", NameRule::httpStorage, Kind::httpStorage},
    {"WebKit", NameRule::whole, Kind::webKit},
    {"Cookies", NameRule::cookies, Kind::cookies},
    {"Logs", NameRule::whole, Kind::logs},
    {"Preferences", NameRule::plist, Kind::preferences},
    {"Preferences/ByHost", NameRule::hostPlist, Kind::preferences},
    {"Saved Application State", NameRule::savedState, Kind::savedState},
};

// The name a row tests, or nothing when the row does not consider the entry.
std::optional<std::string> testedName(const std::string& name, NameRule rule) {
    switch (rule) {
        case NameRule::whole:
            return name;
        // Both forms occur side by side here: a folder "com.acme.app" is tested as it is, while
        // "com.acme.app.binarycookies" is tested as "com.acme.app".
        case NameRule::httpStorage:
            return name.ends_with(".binarycookies") ? droppingSuffix(name, ".binarycookies") : name;
        case NameRule::cookies:
            if (!name.ends_with(".binarycookies")) return std::nullopt;
            return droppingSuffix(name, ".binarycookies");
        case NameRule::plist:
            if (!name.ends_with(".plist")) return std::nullopt;
            return droppingSuffix(name, ".plist");
        // Two endings come off in turn: "com.acme.app.0123456789AB.plist" becomes
        // "com.acme.app.0123456789AB", then "com.acme.app". A name without a host identifier gives
        // nothing, so such a file is passed over.
        case NameRule::hostPlist:
            if (!name.ends_with(".plist")) return std::nullopt;
            return AppRemovalPlanner::droppingHostId(droppingSuffix(name, ".plist"));
        // Handled after the switch, so that every path through the function ends in a return.
        case NameRule::savedState:
            break;
    }
    if (!name.ends_with(".savedState")) return std::nullopt;
    return droppingSuffix(name, ".savedState");
}

// Some program of the agent is the application or lies inside it.
bool runsFrom(const AppRemovalPlanner::Agent& agent, const std::optional<std::string>& appPath) {
    // With only leftovers to remove there is no bundle, so no agent can match by its program and
    // the identifiers alone decide.
    if (!appPath) return false;
    return std::any_of(agent.programs.begin(), agent.programs.end(),
                       [&](const std::string& program) { return isAtOrInside(program, *appPath); });
}

// One owned identifier is enough, be it the agent's label or one of its associated bundle
// identifiers.
bool namedBy(const AppRemovalPlanner::Agent& agent, const AppRemovalPlanner::NameOwner& owner) {
    return std::any_of(agent.identifiers.begin(), agent.identifiers.end(),
                       [&](const std::string& id) { return owner.owns(id); });
}

// The error_code overload does not throw: a path whose state cannot be read counts as missing
// instead of ending the search.
bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// The folder and every folder between it and the root above it are real
// folders, no links; false for a folder outside the root.
bool isRealFolderBelow(const std::string& root, const std::string& folder) {
    // This must come first: the loop below shortens the path until it is as long as the root,
    // which only makes sense when the root is a leading part of it.
    if (!isInside(folder, root)) return false;
    // Walks upwards one component at a time. For the root /home/u and the folder /home/u/.var/app
    // it checks /home/u/.var/app, then /home/u/.var, and stops at /home/u, which is not checked
    // itself. lstat reports a link as a link, so a linked component fails the folder test, as does
    // a missing one.
    for (std::string path = folder; path.size() > root.size(); path.resize(path.rfind('/'))) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    }
    return true;
}

// Strips spaces and tabs at both ends; text made of nothing else becomes empty.
std::string trimmedBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

// Results follow the table's rows, and within a row the sorted order that `children` gives. A
// missing folder lists no names and so adds nothing.
std::vector<AppRemovalPlanner::Found> AppRemovalPlanner::homeLeftovers(const NameOwner& owner) const {
    std::vector<Found> found;
    const std::string library = env.home + "/Library";
    for (const auto& row : kHomeRows) {
        const std::string dir = library + "/" + row.folder;
        for (const auto& name : children(dir)) {
            const auto tested = testedName(name, row.rule);
            // The shortened name only decides ownership; the path keeps the entry's full name,
            // since that is what exists on disk.
            if (tested && owner.owns(*tested)) found.push_back({dir + "/" + name, row.kind});
        }
    }
    // Flatpak applications keep their data in one folder each, as sandboxed
    // ones do in Containers. Never through a link, which could lead the move
    // out of the home folder.
    const std::string& data = env.flatpak.appDataFolder;
    // An empty setting means there is no such folder to search. The names in it are tested whole,
    // as in the Containers row.
    if (!data.empty() && isRealFolderBelow(env.home, data)) {
        for (const auto& name : children(data)) {
            if (owner.owns(name)) found.push_back({data + "/" + name, Kind::container});
        }
    }
    return found;
}

// Works in two passes. The first picks candidates: groups the application is signed for, its
// identifier behind a team prefix, or "group." plus its identifier. The second settles each
// candidate: a group another application declares is skipped, one whose name shows it belongs to
// this application is offered, and the remaining ones are skipped with a reason.
AppRemovalPlanner::Searched AppRemovalPlanner::groupContainers(
    const NameOwner& owner, const std::optional<std::string>& appPath,
    const std::vector<InstalledApp>& others) const {
    Searched result;
    const std::string dir = env.home + "/Library/Group Containers";
    const auto names = children(dir);
    // Leaves before any signing information is requested when there is nothing to judge.
    if (names.empty()) return result;
    std::vector<std::string> groups;
    std::optional<std::string> team;
    // Without a bundle or a signing lookup, `groups` stays empty and `team` unset. Candidates then
    // come from their names alone, and `isTeamGroup` falls back to the shape of the prefix.
    if (appPath && env.signingInfo) {
        if (const auto signing = env.signingInfo(*appPath)) {
            for (const auto& group : signing->appGroups) groups.push_back(lower(group));
            if (signing->teamId) team = lower(*signing->teamId);
        }
    }
    // `owner.bundleId` is already lower case, so it can be compared with the lowered folder names
    // and signed groups.
    const std::string ownGroup = "group." + owner.bundleId;
    std::vector<std::string> candidates;
    for (const auto& name : names) {
        const std::string n = lower(name);
        if (std::find(groups.begin(), groups.end(), n) != groups.end() ||
            isTeamGroup(n, owner.bundleId, team) || n == ownGroup)
            candidates.push_back(name);
    }
    if (candidates.empty()) return result;
    // Signing facts of the other applications, asked only now that a group is in question.
    std::vector<std::optional<AppSigningInfo>> otherSigning;
    // Holds one entry per application, empty ones included, because the loops below use the same
    // index for `others` and `otherSigning`.
    for (const auto& other : others)
        otherSigning.push_back(env.signingInfo ? env.signingInfo(other.path) : std::nullopt);
    for (const auto& name : candidates) {
        const std::string n = lower(name);
        const std::string path = dir + "/" + name;
        // Sharing is checked before the name: even a group named after this application stays when
        // another one is signed for it, as that application would lose its data. The first sharer
        // found is the one named in the reason.
        std::optional<std::string> sharer;
        for (std::size_t i = 0; i < others.size() && !sharer; ++i) {
            if (!otherSigning[i]) continue;
            for (const auto& group : otherSigning[i]->appGroups) {
                if (lower(group) == n) sharer = others[i].name;
            }
        }
        if (sharer) {
            result.skipped.push_back(
                {path, Kind::groupContainer, AppRemovalSkipReason::sharedGroup(*sharer)});
            continue;
        }
        // Wider than the candidate test, as it also takes names that go on after the identifier.
        // "group.com.acme.app.shared" gets this far only when the signature lists it, and its
        // start then shows whose it is. With the team "ab12cd34ef",
        // "ab12cd34ef.com.acme.app.shared" is accepted the same way.
        if (n == ownGroup || n.starts_with(ownGroup + ".") || isTeamGroup(n, owner.bundleId, team) ||
            (team && n.starts_with(*team + "." + owner.bundleId + "."))) {
            result.offered.push_back({path, Kind::groupContainer});
            continue;
        }
        // What is left is a signed group whose name does not show the identifier, such as
        // "group.com.acme.suite" for "com.acme.app". It is skipped in either case; an installed
        // application of the same team only changes the reason given. Without a known team the
        // loop does not run.
        std::optional<std::string> sameTeam;
        for (std::size_t i = 0; team && i < others.size() && !sameTeam; ++i) {
            if (otherSigning[i] && otherSigning[i]->teamId && lower(*otherSigning[i]->teamId) == *team)
                sameTeam = others[i].name;
        }
        result.skipped.push_back({path, Kind::groupContainer,
                                  sameTeam ? AppRemovalSkipReason::sharedGroup(*sameTeam)
                                           : AppRemovalSkipReason::groupNotNamedAfterApp()});
    }
    return result;
}

// `planned` holds paths already due for removal. It matters for agents that are tied to the
// application by identifier only, whose programs may lie elsewhere.
AppRemovalPlanner::Searched AppRemovalPlanner::launchAgents(const NameOwner& owner,
                                                            const std::optional<std::string>& appPath,
                                                            const std::vector<std::string>& planned) const {
    Searched result;
    const std::string dir = env.home + "/Library/LaunchAgents";
    for (const auto& name : children(dir)) {
        if (!name.ends_with(".plist")) continue;
        const std::string path = dir + "/" + name;
        const auto agent = readAgent(path);
        if (!agent) continue;
        // Decided before the identifiers are looked at, so an agent that starts something in the
        // bundle is offered whatever its label says.
        if (runsFrom(*agent, appPath)) {
            result.offered.push_back({path, Kind::launchAgent});
            continue;
        }
        if (!namedBy(*agent, owner)) continue;  // another application's agent
        std::optional<std::string> outside;
        // Looks for a program that would still be there after the removal. One inside a planned
        // path goes with it, and one missing from disk has nothing left to start, so neither holds
        // the agent back. An agent labelled "com.acme.app.sync" that runs an existing
        // /opt/acme/syncd is skipped, and the reason names that path.
        for (const auto& program : agent->programs) {
            const bool inPlanned = std::any_of(planned.begin(), planned.end(), [&](const std::string& root) {
                return isAtOrInside(program, root);
            });
            if (inPlanned || !exists(program)) continue;
            outside = program;
            break;
        }
        if (outside) {
            result.skipped.push_back(
                {path, Kind::launchAgent, AppRemovalSkipReason::programOutsideApp(*outside)});
        } else {
            result.offered.push_back({path, Kind::launchAgent});
        }
    }
    return result;
}

// Gives nothing for a file that cannot be read, does not parse or has no dictionary at its root. A
// readable agent may still come back with empty lists, which match neither by program nor by
// identifier.
std::optional<AppRemovalPlanner::Agent> AppRemovalPlanner::readAgent(const std::string& path) {
    const auto bytes = AppRemovalSystem::readFile(path, PropertyList::standardLimit);
    if (!bytes) return std::nullopt;
    std::optional<PropertyList> plist;
    try {
        plist = PropertyList::parse(*bytes);
    } catch (const PropertyListError&) {
        return std::nullopt;
    }
    const PropertyListNode root = plist->root();
    if (!root.isDictionary()) return std::nullopt;
    Agent agent;
    if (auto program = root["Program"].text()) agent.programs.push_back(std::move(*program));
    // Only the first argument names a program; the others are its parameters. It is added unless
    // Program already gave the same text: Program "/a/x" with the arguments "/a/x", "--quiet"
    // yields one program.
    if (auto arguments = root["ProgramArguments"].texts(); arguments && !arguments->empty()) {
        if (std::find(agent.programs.begin(), agent.programs.end(), arguments->front()) ==
            agent.programs.end())
            agent.programs.push_back(std::move(arguments->front()));
    }
    if (auto label = root["Label"].text()) agent.identifiers.push_back(std::move(*label));
    // The key may hold a list or a single string, so both forms are tried.
    const PropertyListNode associated = root["AssociatedBundleIdentifiers"];
    if (auto list = associated.texts()) {
        agent.identifiers.insert(agent.identifiers.end(), list->begin(), list->end());
    } else if (auto single = associated.text()) {
        agent.identifiers.push_back(std::move(*single));
    }
    return agent;
}

// The owner comes from the identifier written in the report, not from the file name. The extension
// is checked first, so other files in these folders are not opened.
std::vector<AppRemovalPlanner::Found> AppRemovalPlanner::crashReports(const NameOwner& owner) const {
    static const std::vector<std::string> extensions{"ips", "crash", "hang", "spin", "diag"};
    std::vector<Found> found;
    const std::string reports = env.home + "/Library/Logs/DiagnosticReports";
    // Retired is a subfolder of the first folder and needs its own listing, since `children` does
    // not descend.
    for (const std::string& dir : {reports, reports + "/Retired"}) {
        for (const auto& name : children(dir)) {
            const std::string extension = lower(pathExtension(name));
            if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end()) continue;
            const std::string path = dir + "/" + name;
            if (const auto id = reportBundleId(path); id && owner.owns(*id))
                found.push_back({path, Kind::crashReport});
        }
    }
    return found;
}

// Understands two layouts: a first line that is a JSON object with "bundleID", and plain text with
// an "Identifier:" line.
std::optional<std::string> AppRemovalPlanner::reportBundleId(const std::string& path) {
    // Reads only the start of the file, so large reports stay cheap; an identifier after the first
    // 16384 bytes is not found.
    const auto bytes = AppRemovalSystem::readPrefix(path, 16384);
    if (!bytes || bytes->empty()) return std::nullopt;
    // The cut can fall inside a multi-byte character. Replacing bad bytes keeps the rest of the
    // text usable.
    const std::string text = decodeUTF8Replacing(*bytes);
    const std::string firstLine = text.substr(0, text.find('\n'));
    // With exceptions turned off, a line that is not JSON gives a discarded value. That is no
    // object, so control falls through to the plain text search.
    const auto header = nlohmann::json::parse(firstLine, nullptr, false);
    if (header.is_object()) {
        const auto id = header.find("bundleID");
        // A JSON header settles the matter: without a string "bundleID" the later lines are not
        // searched.
        if (id == header.end() || !id->is_string()) return std::nullopt;
        return id->get<std::string>();
    }
    std::size_t start = 0;
    // The last line may lack a line break, so its end is capped at the text's size. `start` then
    // becomes size + 1 and ends the loop.
    while (start <= text.size()) {
        const auto end = std::min(text.find('\n', start), text.size());
        const std::string line = trimmedBlanks(text.substr(start, end - start));
        if (line.starts_with("Identifier:")) {
            std::string rest = trimmedBlanks(line.substr(std::string_view("Identifier:").size()));
            // The first "Identifier:" line decides, even when nothing follows the colon.
            if (rest.empty()) return std::nullopt;
            return rest;
        }
        start = end + 1;
    }
    return std::nullopt;
}

// Whatever is found here is only reported, each with the reason that it lies outside the home
// folder; nothing is offered for removal.
std::vector<AppRemovalSkip> AppRemovalPlanner::systemLeftovers(
    const NameOwner& owner, const std::optional<std::string>& appPath) const {
    std::vector<AppRemovalSkip> skipped;
    // The kind is optional because privileged helper tools have no matching item kind.
    const auto skip = [&](const std::string& path, std::optional<Kind> kind) {
        skipped.push_back({path, kind, AppRemovalSkipReason::outsideHome()});
    };
    const std::pair<const char*, Kind> rows[] = {
        {"Application Support", Kind::applicationSupport}, {"Caches", Kind::caches}, {"Logs", Kind::logs}};
    for (const auto& [folder, kind] : rows) {
        const std::string dir = systemLibrary + "/" + folder;
        for (const auto& name : children(dir)) {
            if (owner.owns(name)) skip(dir + "/" + name, kind);
        }
    }
    const std::string preferences = systemLibrary + "/Preferences";
    for (const auto& name : children(preferences)) {
        if (name.ends_with(".plist") && owner.owns(droppingSuffix(name, ".plist")))
            skip(preferences + "/" + name, Kind::preferences);
    }
    const std::string helpers = systemLibrary + "/PrivilegedHelperTools";
    for (const auto& name : children(helpers)) {
        if (owner.owns(name)) skip(helpers + "/" + name, std::nullopt);
    }
    for (const char* folder : {"LaunchAgents", "LaunchDaemons"}) {
        const std::string dir = systemLibrary + "/" + folder;
        for (const auto& name : children(dir)) {
            if (!name.ends_with(".plist")) continue;
            const std::string path = dir + "/" + name;
            const auto agent = readAgent(path);
            // One test covers both ties to the application. Unlike `launchAgents`, it need not ask
            // where the programs lie, as the outcome is a skip either way.
            if (agent && (runsFrom(*agent, appPath) || namedBy(*agent, owner))) skip(path, Kind::launchAgent);
        }
    }
    return skipped;
}

}  // namespace velmora

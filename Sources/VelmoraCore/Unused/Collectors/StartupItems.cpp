/*
 * Builds a list of things that start by themselves and answers whether a given application is
 * among them. Reading goes through the launchd folders in a fixed order and then the login-items
 * store, and each source fails on its own, so a broken file costs only its own entry. The order
 * matters later, because the lookup returns the first entry that matches.
 */
#include "Unused/Collectors/StartupItems.hpp"

namespace velmora {

namespace {

// A path without a slash is returned whole, while one that ends in a slash gives an empty name.
std::string itemFileName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The added slash makes the match end at a folder border: "/Applications/A.app/Contents/x" is
// inside "/Applications/A.app", but "/Applications/A.app2/x" is not.
bool startsInside(const std::string& program, const std::string& bundlePath) {
    return program == bundlePath || program.starts_with(bundlePath + "/");
}

}  // namespace

std::optional<StartupItems::Entry> StartupItems::launchdEntry(const PropertyListNode& job, bool isDaemon,
                                                              const std::string& folder) {
    Entry entry;
    // Both the program key and the first argument are kept when a job has both, since either one
    // may point into the application's bundle.
    if (auto program = job["Program"].text()) entry.programPaths.push_back(std::move(*program));
    if (auto arguments = job["ProgramArguments"].texts(); arguments && !arguments->empty())
        entry.programPaths.push_back(std::move(arguments->front()));
    // The label goes in with the bundle ids, so a job whose label equals an application's bundle
    // id is matched without any path.
    if (auto label = job["Label"].text()) entry.bundleIds.insert(std::move(*label));
    const auto associated = job["AssociatedBundleIdentifiers"];
    // The key may hold a list or a single string, so both forms are tried.
    if (auto list = associated.texts()) {
        entry.bundleIds.insert(list->begin(), list->end());
    } else if (auto single = associated.text()) {
        entry.bundleIds.insert(std::move(*single));
    }
    if (entry.programPaths.empty() && entry.bundleIds.empty()) return std::nullopt;
    entry.detail = isDaemon ? "Runs a background service" : "Starts at login";
    entry.source = itemFileName(folder);
    return entry;
}

std::vector<std::string> StartupItems::loginItemPaths(std::string_view bytes,
                                                      const BookmarkReading& bookmarks) {
    std::vector<std::string> paths;
    std::optional<PropertyList> store;
    try {
        // Only a parse error is turned into an empty list here; other exceptions pass on to the
        // caller.
        store = PropertyList::parse(bytes);
    } catch (const PropertyListError&) {
        return paths;
    }
    const auto objects = store->root()["$objects"];
    if (!objects.isArray()) return paths;
    for (const auto& object : objects.elements()) {
        auto candidate = object.data();
        // The nested data is looked up only when the object itself is not raw data.
        if (!candidate) candidate = object["NS.data"].data();
        if (!candidate || !candidate->starts_with("book")) continue;
        if (auto path = bookmarks.storedPath(*candidate)) paths.push_back(std::move(*path));
    }
    return paths;
}

StartupItems StartupItems::read(const std::string& home, const UnusedFileSystem& fs,
                                const BookmarkReading& bookmarks) {
    StartupItems items;
    for (const std::string& folder : {home + "/Library/LaunchAgents", std::string("/Library/LaunchAgents"),
                                      std::string("/Library/LaunchDaemons")}) {
        std::vector<std::string> names;
        // A folder that cannot be listed is skipped, and the remaining ones are still read.
        try {
            names = fs.contentsOfDirectory(folder);
        } catch (...) {
            continue;
        }
        const bool daemons = folder.ends_with("LaunchDaemons");
        for (const auto& name : names) {
            if (!name.ends_with(".plist")) continue;
            try {
                const auto job =
                    PropertyList::parse(fs.readData(folder + "/" + name, PropertyList::standardLimit));
                if (!job.root().isDictionary()) continue;
                if (auto entry = launchdEntry(job.root(), daemons, folder))
                    items.entries.push_back(std::move(*entry));
            } catch (...) {
                // An unreadable or undecodable job file is passed over.
            }
        }
    }
    try {
        // The store's path begins with a slash, so home must come without one at its end.
        const auto bytes = fs.readData(home + std::string(loginItemsStore), PropertyList::storeLimit);
        // All login items share one entry without bundle ids, so they can be matched by path only.
        auto paths = loginItemPaths(bytes, bookmarks);
        if (!paths.empty())
            items.entries.push_back(Entry{std::move(paths), {}, "Opens at login", "Login Items"});
    } catch (...) {
        // No readable store: no login items.
    }
    return items;
}

std::optional<StartupItems::Entry> StartupItems::reference(const std::string& bundleId,
                                                           const std::string& bundlePath) const {
    for (const auto& entry : entries) {
        // The bundle id is tested before the paths within each entry, but an earlier entry that
        // matches by path still wins over a later one that matches by id.
        if (entry.bundleIds.contains(bundleId)) return entry;
        for (const auto& program : entry.programPaths) {
            if (startsInside(program, bundlePath)) return entry;
        }
    }
    return std::nullopt;
}

}  // namespace velmora

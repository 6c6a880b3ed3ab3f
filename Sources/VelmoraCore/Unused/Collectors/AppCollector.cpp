/*
 * Gathers installed application bundles and the evidence for or against their recent use. The
 * bundle list comes from the index or the disk, then the shared sources (Spotlight, running
 * applications, startup items, launch log, Screen Time) are read once before the loop that looks
 * at each bundle. A source that fails weakens the evidence but does not end the collection. Each
 * bundle that passes the identifier and size filters becomes one candidate carrying its signals,
 * and problems with sources travel beside the candidates as notes.
 */
#include "Unused/Collectors/AppCollector.hpp"

#include <algorithm>
#include <exception>
#include <map>

#include "Model/ProductConfig.hpp"
#include "Platform/PropertyList.hpp"
#include "Platform/SystemProcessRunner.hpp"
#include "Unused/Collectors/StartupItems.hpp"
#include "Unused/SpotlightGate.hpp"
#include "Unused/SpotlightSignal.hpp"
#include "Unused/UnusedFormat.hpp"

namespace velmora {

namespace {

constexpr std::string_view bundleSuffix = ".app";

// The last two fields get the same values for every signal built here; a signal that needs others
// has to be built elsewhere, as the Spotlight one is.
UnusedSignal signal(UnusedSignalKind kind, UnusedVerdict verdict, std::optional<UnusedDate> date,
                    std::string detail, std::string source) {
    return UnusedSignal{kind, verdict, date, std::move(detail), std::move(source), false, std::nullopt};
}

// The path must end in the bundle suffix, which installedBundles() ensures:
// "/Applications/Foo.app" gives "Foo.app", and cutting four characters leaves "Foo". A shorter
// name would make the length wrap around.
std::string bundleTitle(const std::string& path) {
    const auto slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.size() - bundleSuffix.size());
}

// The bundles of the two Applications folders with their indexed sizes; a
// folder the index knows no bundle of is listed on disk (size 0).
std::map<std::string, std::int64_t> installedBundles(const UnusedContext& context) {
    std::map<std::string, std::int64_t> bundles;
    for (const std::string& root : {std::string("/Applications"), context.home() + "/Applications"}) {
        bool found = false;
        try {
            for (const auto& child : context.index->unusedChildren(context.scanId, root)) {
                if (!child.path.ends_with(bundleSuffix)) continue;
                bundles[child.path] = child.allocSize;
                found = true;
            }
        } catch (...) {
            // An unreadable index counts as no children: the folder is listed.
        }
        if (found) continue;
        try {
            for (const auto& name : context.env.fileSystem->contentsOfDirectory(root)) {
                // Size 0 means unknown here; collect() can still replace it with the size
                // Spotlight reports.
                if (name.ends_with(bundleSuffix)) bundles.emplace(root + "/" + name, 0);
            }
        } catch (...) {
            // A folder that cannot be listed contributes nothing.
        }
    }
    return bundles;
}

// A missing, unreadable or malformed property list all end as no identifier, and collect() then
// skips the bundle, since most sources are looked up by identifier.
std::optional<std::string> infoPlistIdentifier(const std::string& bundle, const UnusedFileSystem& fs) {
    try {
        const auto plist =
            PropertyList::parse(fs.readData(bundle + "/Contents/Info.plist", PropertyList::standardLimit));
        return plist.root()["CFBundleIdentifier"].text();
    } catch (...) {
        return std::nullopt;
    }
}

// The newest write of the application's settings file or saved state.
std::optional<UnusedDate> settingsWritten(const std::string& home, const std::string& bundleId,
                                          const UnusedFileSystem& fs) {
    std::optional<UnusedDate> newest;
    for (const auto& place : {home + "/Library/Preferences/" + bundleId + ".plist",
                              home + "/Library/Saved Application State/" + bundleId + ".savedState"}) {
        auto date = fs.newestModification(place);
        // Asked only when the first query has no date for the place, so a place counts as absent
        // only when both come back empty.
        if (!date) date = fs.modificationDate(place);
        if (date && (!newest || *date > *newest)) newest = date;
    }
    return newest;
}

// Whether any installation holds a Flatpak application.
bool hasFlatpakApps(const FlatpakInstallations& flatpak, const UnusedFileSystem& fs) {
    // Stops at the first name with the shape of an application ID, because the caller needs only a
    // yes or no for its note.
    for (const auto& installation : flatpak.installations) {
        try {
            const auto names = fs.contentsOfDirectory(installation.appsFolder());
            if (std::any_of(names.begin(), names.end(), FlatpakInstallations::hasIdShape)) return true;
        } catch (...) {
            // An installation that cannot be listed holds nothing here.
        }
    }
    return false;
}

}  // namespace

// Flatpak applications do not become candidates in this collector; this note tells the user why
// they are absent from the results.
UnusedSourceNote AppCollector::flatpakNote() {
    return UnusedSourceNote{"Apps", UnusedSourceNote::Status::unavailable,
                            "Linux keeps no record of when a Flatpak app was last opened, so none of them is "
                            "marked as unused."};
}

UnusedCollection AppCollector::collect(const UnusedContext& context) const {
    // Installations handed to the collector win over those derived from the home folder.
    const FlatpakInstallations flatpak = flatpak_ ? *flatpak_ : FlatpakInstallations::forHome(context.home());
    const bool flatpakApps = hasFlatpakApps(flatpak, *context.env.fileSystem);
    const auto bundles = installedBundles(context);
    // With no bundles there is nothing to ask Spotlight or the other sources about, but the
    // Flatpak note must still go out, as such applications live outside the folders listed here.
    if (bundles.empty()) {
        UnusedCollection collection;
        if (flatpakApps) collection.notes.push_back(flatpakNote());
        return collection;
    }

    std::vector<std::string> paths;
    for (const auto& [path, size] : bundles) paths.push_back(path);
    auto gate = SpotlightGate::read(paths, "/Applications", "apps", context, *words_);
    UnusedCollection collection;
    if (gate.note) collection.notes.push_back(*gate.note);

    const auto& env = context.env;
    const auto& limits = context.thresholds();
    // Taken once before the loop, so that all bundles are judged against the same picture of what
    // is running.
    const auto runningIds = env.runningBundleIds();
    const auto runningPaths = env.runningBundlePaths();
    const auto startup = StartupItems::read(context.home(), *env.fileSystem, *bookmarks_);
    AppLaunchLog launches = AppLaunchLog::empty();
    try {
        launches = context.index->appLaunchLog();
    } catch (...) {
        // An empty log has neither records nor a start of tracking, so it yields no signal at all.
        // A failed read therefore cannot make an application look unused.
        launches = AppLaunchLog::empty();
    }
    // Stays empty when there is no Screen Time reader or when reading fails, and the loop then
    // adds no Screen Time signal. That keeps "no history" apart from "history without this
    // application".
    std::optional<ScreenTimeUsage> usage;
    if (env.screenTime) {
        try {
            usage = env.screenTime->appUsage();
        } catch (...) {
            // A refusal is told apart from other failures because the user can lift it by granting
            // access, so it gets its own status and wording.
            if (isPermissionError(std::current_exception())) {
                collection.notes.push_back(UnusedSourceNote{
                    "Screen Time", UnusedSourceNote::Status::permissionDenied,
                    words_->adapt(
                        "Screen Time history needs Full Disk Access, so app usage relies on Spotlight "
                        "and the Velmora launch log.")});
            } else {
                collection.notes.push_back(UnusedSourceNote{
                    "Screen Time", UnusedSourceNote::Status::failed,
                    words_->adapt(
                        "Screen Time history (knowledgeC.db) could not be read on this macOS version.")});
            }
        }
    }

    const UnusedDate now = context.now();
    const std::string ownId = ProductConfig::bundleIdentifier();
    for (const auto& [path, recordedSize] : bundles) {
        // Stopping keeps the candidates finished so far; the result is then partial, not empty.
        if (context.stopRequested()) break;
        std::optional<SpotlightInfo> info;
        if (const auto found = gate.info.find(path); found != gate.info.end()) info = found->second;
        // Spotlight's identifier is preferred, and the bundle's own property list is read only
        // when Spotlight has none, which saves a file read per bundle.
        const auto bundleId =
            info && info->bundleId ? info->bundleId : infoPlistIdentifier(path, *env.fileSystem);
        // Leaves out bundles that cannot be identified, those with Apple's identifier prefix, and
        // this application itself, so it does not propose its own removal.
        if (!bundleId || bundleId->starts_with("com.apple.") || *bundleId == ownId) continue;
        // The larger figure wins: a bundle listed from disk has 0 recorded, so with 300 MB from
        // Spotlight it counts as 300 MB. If neither source knows a size, 0 remains and meets the
        // minimum only if that is 0 too.
        const std::int64_t size =
            std::max(recordedSize, info && info->physicalSize ? *info->physicalSize : 0);
        if (size < limits.appMinBytes) continue;

        UnusedCandidate candidate;
        auto& signals = candidate.signals;
        const bool running =
            runningIds.contains(*bundleId) ||
            // The bundle path by name: clang 14 cannot capture a structured binding.
            std::any_of(runningPaths.begin(), runningPaths.end(), [&bundle = path](const std::string& running) {
                // The added slash lets a program inside the bundle count, such as
                // "/Applications/Foo.app/Contents/Helper", without matching a neighbour like
                // "/Applications/Foo.app2".
                return running == bundle || running.starts_with(bundle + "/");
            });
        if (running)
            signals.push_back(signal(UnusedSignalKind::appRunning, UnusedVerdict::active, now, "Running now",
                                     "NSWorkspace"));
        // The verdict is active without a date: a startup entry shows that the application is
        // meant to start, not when it last did.
        if (const auto entry = startup.reference(*bundleId, path))
            signals.push_back(signal(UnusedSignalKind::appStartsAtLogin, UnusedVerdict::active, std::nullopt,
                                     entry->detail, entry->source));
        if (auto spotlight = SpotlightSignal::usage(info, limits.appNotLaunchedDays, context, *words_))
            signals.push_back(std::move(*spotlight));

        const std::string launchLog = "Velmora launch log";
        // A record is judged by its last launch. Without one, silence counts as disuse only if
        // tracking has run longer than the limit: with a limit of 180 days, a log begun 30 days
        // ago says nothing, while one begun 200 days ago gives an unused signal dated to its
        // start.
        if (const auto record = launches.records.find(*bundleId); record != launches.records.end()) {
            const auto last = record->second.lastLaunchedAt;
            if (context.isOlder(last, limits.appNotLaunchedDays)) {
                signals.push_back(signal(UnusedSignalKind::appLaunchLog, UnusedVerdict::unused, last,
                                         "Last launched " + UnusedFormat::monthYear(last), launchLog));
            } else {
                signals.push_back(signal(UnusedSignalKind::appLaunchLog, UnusedVerdict::active, last,
                                         "Launched " + UnusedFormat::ago(last, now), launchLog));
            }
        } else if (launches.trackingSince &&
                   context.isOlder(*launches.trackingSince, limits.appNotLaunchedDays)) {
            signals.push_back(signal(
                UnusedSignalKind::appLaunchLog, UnusedVerdict::unused, launches.trackingSince,
                "Not launched since tracking began " + UnusedFormat::monthYear(*launches.trackingSince),
                launchLog));
        }

        if (usage) {
            const std::string history = "knowledgeC.db";
            if (const auto last = usage->lastUse.find(*bundleId); last != usage->lastUse.end()) {
                if (context.isOlder(last->second, limits.appNotLaunchedDays)) {
                    signals.push_back(
                        signal(UnusedSignalKind::screenTimeUsage, UnusedVerdict::unused, last->second,
                               "Screen Time: last used " + UnusedFormat::monthYear(last->second), history));
                } else {
                    signals.push_back(
                        signal(UnusedSignalKind::screenTimeUsage, UnusedVerdict::active, last->second,
                               "Screen Time: used " + UnusedFormat::ago(last->second, now), history));
                }
            } else if (usage->coverageStart) {
                // No use was found, so the date given is where the history begins, not a moment of
                // use; without a known beginning no signal is added.
                signals.push_back(signal(
                    UnusedSignalKind::screenTimeUsage, UnusedVerdict::unused, usage->coverageStart,
                    "Screen Time: no use since " + UnusedFormat::day(*usage->coverageStart, now), history));
            }
        }

        // Indirect evidence, kept as a signal of its own beside the launch sources. Having no
        // settings file or saved state adds nothing, rather than counting as disuse.
        if (const auto written = settingsWritten(context.home(), *bundleId, *env.fileSystem)) {
            if (context.isOlder(*written, limits.appNotLaunchedDays)) {
                signals.push_back(signal(UnusedSignalKind::appStateWritten, UnusedVerdict::unused, written,
                                         "Settings untouched since " + UnusedFormat::monthYear(*written),
                                         "Preferences"));
            } else {
                signals.push_back(signal(UnusedSignalKind::appStateWritten, UnusedVerdict::active, written,
                                         "Settings saved " + UnusedFormat::ago(*written, now),
                                         "Preferences"));
            }
        }

        if (info && info->dateAdded) {
            const auto added = *info->dateAdded;
            // An old installation date says nothing about use, so it is only context. Within the
            // grace period it counts as active, because a newly added application has had little
            // time to be launched.
            if (context.isOlder(added, limits.appInstallGraceDays)) {
                signals.push_back(signal(UnusedSignalKind::appInstallDate, UnusedVerdict::context, added,
                                         "Installed " + UnusedFormat::monthYear(added), "Date Added"));
            } else {
                signals.push_back(signal(UnusedSignalKind::appInstallDate, UnusedVerdict::active, added,
                                         "Installed " + UnusedFormat::ago(added, now), "Date Added"));
            }
        }

        // The candidate is handed over whatever its signals say, even when one of them is active
        // or there are none; no overall verdict is formed here. The move comes last because
        // `signals` refers into the candidate.
        candidate.path = path;
        candidate.title = bundleTitle(path);
        candidate.allocSize = size;
        candidate.kind = UnusedKind::unlaunchedApp;
        candidate.action = UnusedAction::trash(path);
        candidate.safety = ReclaimSafety::confirm;
        collection.candidates.push_back(std::move(candidate));
    }
    // Also reached when the loop was stopped early, so the note does not depend on how many
    // bundles were looked at.
    if (flatpakApps) collection.notes.push_back(flatpakNote());
    return collection;
}

}  // namespace velmora

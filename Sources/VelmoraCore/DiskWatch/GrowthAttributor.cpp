// The growth attributor: replay, buckets, fallback places, measuring, cut and
// grading.
#include "DiskWatch/GrowthAttributor.hpp"

#include <fnmatch.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>

#include "DiskWatch/BoundedSizer.hpp"
#include "DiskWatch/DiskWatchStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Unused/UnusedIndex.hpp"

namespace velmora {

namespace {

// Candidates, exclusions, scan roots and cache keys are compared as plain strings, so they all
// need the one spelling the sizer uses.
std::string normalized(const std::string& path) {
    return BoundedSizer::normalize(path);
}

// The normalised form as a view into `path`: what `normalize` gives,
// without a copy (bucketing runs once per replayed event).
std::string_view trimmed(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    // An empty path is read as "/", and the loop above stops at one character, so "//" also ends
    // as "/" and callers can rely on a non-empty view.
    return path.empty() ? std::string_view("/") : path;
}

// Equal to the folder or below it.
bool within(std::string_view path, std::string_view folder) {
    // The root needs its own case: the test below would look for a slash at index 1, and "/usr"
    // has a "u" there.
    if (folder == "/") return !path.empty() && path.front() == '/';
    // The slash after the prefix keeps "/home/ann2" out of "/home/ann". Both arguments must come
    // without a trailing slash: the folder "/a/" would not match "/a/b".
    return path == folder ||
           (path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/');
}

// Strictly below the folder.
bool strictlyInside(std::string_view path, std::string_view folder) {
    return path != folder && within(path, folder);
}

// The first few non-empty pieces between "/" (views into the text), and how
// many there are, counted up to one more than kept.
struct LeadingPieces {
    // Must be at least the number bucket() asks for, because leadingPieces() quietly lowers a
    // larger request to this value.
    static constexpr std::size_t capacity = 5;
    std::array<std::string_view, capacity> parts;
    std::size_t count = 0;
};

// The result holds views, so the text must outlive it. Asking for fewer pieces than exist stops
// the scan early, which keeps long event paths cheap.
LeadingPieces leadingPieces(std::string_view text, std::size_t wanted) {
    LeadingPieces result;
    const std::size_t limit = std::min(wanted, LeadingPieces::capacity);
    std::size_t start = 0;
    // After the last piece start becomes size + 1 and ends the loop. The equal case, a text ending
    // in "/", runs once more and adds nothing.
    while (start <= text.size() && result.count < limit) {
        const auto end = std::min(text.find('/', start), text.size());
        // Leading and doubled slashes give an empty span and are skipped: "/var//log" yields "var"
        // and "log".
        if (end > start) result.parts[result.count++] = text.substr(start, end - start);
        start = end + 1;
    }
    return result;
}

// `prefix` + "/" + the first `count` pieces joined by "/".
std::string joined(std::string_view prefix, const LeadingPieces& pieces, std::size_t count) {
    // The length is added up first so that the string is allocated once; this runs for replayed
    // events. The count must not exceed pieces.count, or empty pieces would add bare slashes.
    std::size_t size = prefix.size();
    for (std::size_t i = 0; i < count; ++i) size += 1 + pieces.parts[i].size();
    std::string result;
    result.reserve(size);
    result.append(prefix);
    for (std::size_t i = 0; i < count; ++i) result.append("/").append(pieces.parts[i]);
    return result;
}

// The candidate paths strictly inside `path` that no other of them holds.
std::vector<std::string> outermostDescendants(const std::string& path, const std::vector<std::string>& all) {
    // For "/a" among "/a/b", "/a/b/c" and "/a/d" the answer is "/a/b" and "/a/d". measure()
    // subtracts the size of each result, so listing "/a/b/c" as well would subtract its bytes
    // twice.
    std::vector<std::string> inside;
    for (const auto& other : all) {
        if (strictlyInside(other, path)) inside.push_back(other);
    }
    std::vector<std::string> outermost;
    for (const auto& candidate : inside) {
        const bool nested = std::any_of(inside.begin(), inside.end(), [&](const std::string& other) {
            return strictlyInside(candidate, other);
        });
        // Equal paths are not strictly inside each other, so a repeated candidate passes the
        // nesting test and has to be caught by the search.
        if (!nested && std::find(outermost.begin(), outermost.end(), candidate) == outermost.end()) {
            outermost.push_back(candidate);
        }
    }
    return outermost;
}

Date plusSeconds(Date date, double seconds) {
    // The budget may be fractional; the cast drops what is below a microsecond.
    return date +
           std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double>(seconds));
}

}  // namespace

GrowthAttributor::Places GrowthAttributor::Places::system(const std::string& home) {
    const std::string h = normalized(home);
    Places places;
    // The order matters: measure() works from the front and stops at the deadline, so late entries
    // are the first to go unmeasured. Entries may nest, as ".cache" and ".cache/huggingface" do,
    // because measure() separates them.
    places.hotFolderRelativePaths = {
        "Library/Developer/Xcode/DerivedData", "Library/Developer/CoreSimulator",
        "Library/Containers/com.docker.docker", "Downloads", "Library/Caches", "Library/Application Support",
        ".ollama", ".cache/huggingface", ".lmstudio", "Pictures/*.photoslibrary", "Library/Mobile Documents",
        "Library/Mail", "Movies", "Library/Application Support/MobileSync/Backup",
        // Where growth lands on Linux.
        ".cache", ".local/share", ".local/share/containers", ".var/app", "snap", "Videos", ".docker/desktop"};
    places.excluded = {h + "/.velmora", h + "/.Trash"};
    // The home Trash, also where the data folder lies outside home.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An absolute XDG_DATA_HOME is used; an unset, empty or relative one gives way to
    // ".local/share" below home. With "/data" the excluded Trash is "/data/Trash".
    const std::string data =
        dataHome != nullptr && dataHome[0] == '/' ? normalized(dataHome) : h + "/.local/share";
    places.excluded.push_back(normalized(data + "/Trash"));
    return places;
}

GrowthAttributor::Places GrowthAttributor::Places::macOS(const std::string& home) {
    const std::string h = normalized(home);
    Places places;
    places.hotFolderRelativePaths = {"Library/Developer/Xcode/DerivedData",
                                     "Library/Developer/CoreSimulator",
                                     "Library/Containers/com.docker.docker",
                                     "Downloads",
                                     "Library/Caches",
                                     "Library/Application Support",
                                     ".ollama",
                                     ".cache/huggingface",
                                     ".lmstudio",
                                     "Pictures/*.photoslibrary",
                                     "Library/Mobile Documents",
                                     "Library/Mail",
                                     "Movies",
                                     "Library/Application Support/MobileSync/Backup"};
    // Setting this has two effects: attribute() adds the folder to its default replay roots, and
    // hotFolders() adds it as a candidate.
    places.applicationsPath = "/Applications";
    places.excluded = {h + "/.velmora", h + "/.Trash"};
    return places;
}

// The default places are built from home_, which works because home_ is declared before places_ in
// the class and is therefore initialised first. Keep that order when moving members.
GrowthAttributor::GrowthAttributor(std::shared_ptr<FSEventsJournalReading> journal,
                                   std::shared_ptr<const BoundedSizing> sizer, IndexedSize indexedSize,
                                   const std::string& home, Budgets budgets, Clock clock,
                                   std::optional<std::string> indexScanId, std::optional<Date> indexedAt,
                                   std::optional<Places> places)
    : journal_(std::move(journal)),
      sizer_(std::move(sizer)),
      indexedSize_(std::move(indexedSize)),
      home_(normalized(home)),
      budgets_(budgets),
      clock_(std::move(clock)),
      indexScanId_(std::move(indexScanId)),
      indexedAt_(indexedAt),
      places_(places ? std::move(*places) : Places::system(home_)) {}

// attribute() computes a deadline from its clock and hands it to the sizer, so both must measure
// time on the same scale.
GrowthAttributor::Clock GrowthAttributor::systemClock() {
    return BoundedSizer::systemClock();
}

GrowthAttributor GrowthAttributor::fromScan(IndexStore& store, const std::string& scanId,
                                            std::shared_ptr<FSEventsJournalReading> journal,
                                            std::shared_ptr<const BoundedSizing> sizer,
                                            const std::string& home, Budgets budgets, Clock clock,
                                            std::optional<Places> places) {
    // An unknown scan id is not an error here: the attributor is still built, but its results
    // carry no scan id and no index date.
    const auto scans = ScanSummaryStore::allScans(store);
    const auto found =
        std::find_if(scans.begin(), scans.end(), [&](const auto& s) { return s.scanId == scanId; });
    auto lookup = indexedSizeLookup(store, scanId);
    std::optional<std::string> id;
    std::optional<Date> at;
    if (found != scans.end()) {
        id = scanId;
        // A scan without a completion time is dated by its creation.
        at = found->completedAt ? found->completedAt : found->createdAt;
    }
    return GrowthAttributor(std::move(journal), std::move(sizer), std::move(lookup), home, budgets,
                            std::move(clock), id, at, std::move(places));
}

GrowthAttributor::IndexedSize GrowthAttributor::indexedSizeLookup(IndexStore& store,
                                                                  const std::string& scanId) {
    // The roots are read once and copied into the lookup, so later changes to the scan's roots do
    // not reach it. They stay empty when the scan is unknown.
    std::vector<std::string> roots;
    for (const auto& scan : ScanSummaryStore::allScans(store)) {
        if (scan.scanId != scanId) continue;
        for (const auto& root : scan.rootPaths) roots.push_back(normalized(root));
        break;
    }
    // The returned function keeps this bare pointer, so the store must outlive the lookup and
    // every attributor that holds it.
    IndexStore* index = &store;
    return [index, scanId, roots](const std::string& given) -> std::optional<std::int64_t> {
        const std::string path = normalized(given);
        // A path outside the roots was not scanned, so its old size is unknown rather than zero;
        // zero would turn its whole content into growth.
        if (!roots.empty() &&
            std::none_of(roots.begin(), roots.end(), [&](const std::string& r) { return within(path, r); })) {
            return std::nullopt;
        }
        try {
            const auto [current, entry] = UnusedIndex(*index).unusedEntryIfRollupsCurrent(scanId, path);
            // Sizes from outdated rollups would give a wrong difference, so they count as unknown.
            if (!current) return std::nullopt;
            if (entry) return entry->allocSize;
            if (!roots.empty()) return 0;  // not there at scan time: all of it is growth
            // Without known roots, a missing entry cannot be told apart from a path the scan did
            // not cover.
            return std::nullopt;
        } catch (...) {
            // A read error while looking up one path becomes "unknown", which costs that candidate
            // and not the whole attribution.
            return std::nullopt;
        }
    };
}

// Below home a bucket has up to four pieces, elsewhere up to three. With home "/home/ann", the
// file "/home/ann/a/b/c/d/e.txt" counts for "/home/ann/a/b/c/d", and the folder "/var/lib/x/y"
// counts for "/var/lib/x".
std::optional<std::string> GrowthAttributor::bucket(const std::string& eventPath, bool isFile,
                                                    const std::string& homeFolder,
                                                    const std::vector<std::string>& excluded) {
    const std::string_view home = trimmed(homeFolder);
    const std::string_view path = trimmed(eventPath);
    for (const auto& folder : excluded) {
        if (within(path, trimmed(folder))) return std::nullopt;
    }
    // Without this check home would be handled as a path outside itself and become one bucket that
    // holds everything below it.
    if (path == home) return std::nullopt;
    const bool belowHome = strictlyInside(path, home);
    // For home "/" one character is cut, since the root has no separate slash after it. A path
    // outside home stays whole, and its leading slash is skipped later.
    const std::string_view rest = belowHome ? path.substr(home == "/" ? 1 : home.size() + 1) : path;
    // One piece more than the deepest bucket tells whether a file's name is
    // among the kept pieces.
    const auto parts = leadingPieces(rest, 5);
    // A file counts for its folder, so its name is dropped, unless the name is the sole piece:
    // "/home/ann/big.iso" becomes its own bucket. With five pieces the last may not be the name,
    // but dropping it still leaves the full depth of four.
    const std::size_t usable = isFile && parts.count > 1 ? parts.count - 1 : parts.count;
    // Reached with no pieces for "/" when home lies elsewhere. Past this point parts[0] is set.
    if (usable == 0) return std::nullopt;
    if (belowHome)
        return joined(home == "/" ? std::string_view() : home, parts, std::min<std::size_t>(usable, 4));
    // Two pieces keep one bucket per application: "/Applications/X.app/Contents/MacOS" counts for
    // "/Applications/X.app".
    const std::size_t depth = parts.parts[0] == "Applications" ? 2 : 3;
    return joined({}, parts, std::min(usable, depth));
}

std::vector<GrowthAttributor::Candidate> GrowthAttributor::hotFolders(
    const std::string& homeFolder, const std::vector<std::string>& devCachePaths, const Places& places) {
    const std::string home = normalized(homeFolder);
    std::vector<Candidate> result;
    std::set<std::string> added;
    const auto add = [&](const std::string& path, AttributionSource source) {
        const std::string p = normalized(path);
        const bool excluded = std::any_of(places.excluded.begin(), places.excluded.end(),
                                          [&](const std::string& e) { return within(p, normalized(e)); });
        // The first addition wins, so a developer cache that is also a usual place keeps the
        // source hotFolder.
        if (excluded || !added.insert(p).second) return;
        result.push_back(Candidate{p, source, std::nullopt});
    };
    for (const auto& entry : places.hotFolderRelativePaths) {
        // Plain entries are added without looking at the disk; measure() drops those the sizer
        // reports as missing.
        if (entry.find('*') == std::string::npos) {
            add(home + "/" + entry, AttributionSource::hotFolder);
            continue;
        }
        const auto slash = entry.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : entry.substr(0, slash);
        const std::string pattern = slash == std::string::npos ? entry : entry.substr(slash + 1);
        const std::string listed = folder.empty() ? home : home + "/" + folder;
        std::vector<std::string> names;
        std::error_code error;
        // A missing or unreadable folder sets the error and yields no names; an error midway keeps
        // the names read so far.
        for (std::filesystem::directory_iterator it(listed, error), end; !error && it != end;
             it.increment(error)) {
            names.push_back(it->path().filename().string());
        }
        // Directory order is unspecified, so sorting makes the candidate order repeatable.
        std::sort(names.begin(), names.end());
        for (const auto& name : names) {
            if (::fnmatch(pattern.c_str(), name.c_str(), 0) == 0)
                add(listed + "/" + name, AttributionSource::hotFolder);
        }
    }
    if (places.applicationsPath) add(*places.applicationsPath, AttributionSource::hotFolder);
    for (const auto& path : devCachePaths) add(path, AttributionSource::devCache);
    return result;
}

std::optional<GrowthAttributor::JournalStart> GrowthAttributor::journalStart(
    const std::optional<VolumeSample>& baseline, const std::optional<WatchCursor>& cursor,
    const std::string& volumeUUID) {
    // The baseline sample is preferred. One from another volume, or without an event id, falls
    // through to the cursor instead of ending the search.
    if (baseline && baseline->volumeUUID == volumeUUID && baseline->fsEventId) {
        return JournalStart{*baseline->fsEventId, volumeUUID};
    }
    if (cursor && cursor->volumeUUID == volumeUUID) return JournalStart{cursor->lastEventId, volumeUUID};
    return std::nullopt;
}

bool GrowthAttributor::applyAttributionCursorPolicy(IndexStore& store, const GrowthAttribution& attribution,
                                                    const std::string& volumeUUID) {
    // Other attributions leave the cursor alone. If clearing throws, the caller gets the exception
    // and not true.
    if (!attribution.discardCursor()) return false;
    DiskWatchStore::clearWatchCursor(store, volumeUUID);
    return true;
}

bool GrowthAttributor::isExcluded(const std::string& path) const {
    // Just the exclusions are normalised here; the path must already be in normal form.
    return std::any_of(places_.excluded.begin(), places_.excluded.end(),
                       [&](const std::string& e) { return within(path, normalized(e)); });
}

// Makes the rows disjoint by taking nested candidates out of both sides. If the index holds 100
// for "/h/.cache" and 60 for its nested candidate "/h/.cache/huggingface", the outer baseline is
// 40; with 70 live bytes outside the nested folder, the outer row shows a growth of 30.
GrowthAttributor::Measured GrowthAttributor::measure(const std::vector<Candidate>& candidates,
                                                     Date deadline) const {
    Measured measured;
    // Built from the full list before the loop, so a nested candidate is taken out of its parent
    // even if it yields no row of its own.
    std::vector<std::string> all;
    for (const auto& c : candidates) all.push_back(c.path);
    // A nested path is looked up for its parent and again for itself. Unknown results are stored
    // too, so failed lookups are not repeated.
    std::map<std::string, std::optional<std::int64_t>> cache;
    const auto indexed = [&](const std::string& path) {
        const auto found = cache.find(path);
        if (found != cache.end()) return found->second;
        std::optional<std::int64_t> size;
        try {
            size = indexedSize_ ? indexedSize_(path) : std::nullopt;
        } catch (...) {
            size = std::nullopt;
        }
        cache.emplace(path, size);
        return size;
    };
    for (const auto& candidate : candidates) {
        // Candidates not reached in time leave no row, so the flag is what tells attribute() that
        // the list may have gaps.
        if (clock_() >= deadline) {
            measured.truncated = true;
            break;
        }
        if (isExcluded(candidate.path)) continue;
        const auto nested = outermostDescendants(candidate.path, all);
        std::set<std::string> excluding(nested.begin(), nested.end());
        for (const auto& e : places_.excluded) {
            if (strictlyInside(normalized(e), candidate.path)) excluding.insert(normalized(e));
        }
        auto compared = indexed(candidate.path);
        if (!compared) continue;
        bool known = true;
        for (const auto& inner : nested) {
            const auto size = indexed(inner);
            if (!size) {
                known = false;
                break;
            }
            *compared -= *size;
        }
        // The sizer leaves every nested folder out, so a baseline that still contained one of
        // unknown size would hide real growth. The candidate is dropped instead.
        if (!known) continue;
        const auto result = sizer_->size(candidate.path, deadline, excluding);
        if (!result.exists) continue;
        // Nested sizes may add up to more than the parent's. With a baseline of -5 and 20 live
        // bytes the growth would read 25; clamped to zero it is 20.
        const std::int64_t indexedBytes = std::max<std::int64_t>(*compared, 0);
        const std::int64_t growth = result.bytes - indexedBytes;
        // Set before the growth test, because a measurement that was cut short may show no growth
        // merely for lack of time.
        if (result.truncated) measured.truncated = true;
        if (growth <= 0) continue;
        GrowthAttributionRow row;
        row.path = candidate.path;
        row.deltaBytes = growth;
        row.liveBytes = result.bytes;
        row.indexedBytes = indexedBytes;
        row.source = candidate.source;
        row.events = candidate.events;
        row.truncated = result.truncated;
        measured.rows.push_back(std::move(row));
    }
    return measured;
}

std::vector<GrowthAttributionRow> GrowthAttributor::cut(std::vector<GrowthAttributionRow> rows,
                                                        std::int64_t eventDelta) const {
    // Ties are broken by path, so equal growth gives the same list on each run.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        if (a.deltaBytes != b.deltaBytes) return a.deltaBytes > b.deltaBytes;
        return a.path < b.path;
    });
    // Without a positive event size there is no target to reach, so the sorted rows are returned
    // uncut.
    if (eventDelta <= 0) return rows;
    const double target = static_cast<double>(eventDelta) * budgets_.coverage;
    double total = 0;
    std::vector<GrowthAttributionRow> kept;
    // The row that crosses the target is kept. For an event of 100 and a coverage of 0.9, rows of
    // 60, 35 and 20 are cut after 35, at 95. If the target is not reached, every row stays.
    for (auto& row : rows) {
        total += static_cast<double>(row.deltaBytes);
        kept.push_back(std::move(row));
        if (total >= target) break;
    }
    return kept;
}

// Runs in up to two passes: replayed folders first, then the usual places if the history was
// unusable or showed no growth. The reason variable steers this: while it is empty, the history
// may be used.
GrowthAttribution GrowthAttributor::attribute(std::int64_t eventDeltaBytes,
                                              const std::optional<JournalStart>& start,
                                              const std::string& volumeUUID,
                                              const std::vector<std::string>& givenRoots,
                                              const std::vector<std::string>& devCachePaths,
                                              std::optional<std::int64_t> localSnapshotCount) const {
    std::vector<std::string> roots;
    for (const auto& root : givenRoots) roots.push_back(normalized(root));
    // The roots limit the replay alone; the fallback pass works from home and the places whatever
    // is given here.
    if (roots.empty()) {
        roots.push_back(home_);
        if (places_.applicationsPath) roots.push_back(normalized(*places_.applicationsPath));
    }
    std::map<std::string, std::int64_t> buckets;
    std::optional<JournalReplayReport> report;
    std::optional<AttributionFallbackReason> reason;
    if (!start) {
        reason = AttributionFallbackReason::noCursor;
    } else if (start->volumeUUID != volumeUUID) {
        // An event id has meaning on its own volume only, so a start point from another one is not
        // replayed.
        reason = AttributionFallbackReason::volumeChanged;
    } else if (!journal_) {
        // A missing journal is reported like a failed replay, so the result carries a report as
        // well as the reason.
        JournalReplayReport failed;
        failed.failed = true;
        report = failed;
        reason = AttributionFallbackReason::journalFailed;
    } else {
        try {
            report = journal_->replay(roots, start->eventId, budgets_.journal, [&](const FSEvent& event) {
                // The flag tells bucket() whether the last piece is a file name. The counts rank
                // folders for measuring; they say nothing about bytes.
                const bool isFile = event.flags.contains(FSEventFlags::itemIsFile);
                if (auto folder = bucket(event.path, isFile, home_, places_.excluded)) buckets[*folder] += 1;
            });
        } catch (...) {
            // Events counted before the exception stay in the buckets, but the failed report sets
            // a reason below and the buckets are then ignored.
            JournalReplayReport failed;
            failed.failed = true;
            report = failed;
        }
        // The first match gives the reason, so a report with several flags set is explained by the
        // earliest test in this chain.
        if (report->failed) {
            reason = AttributionFallbackReason::journalFailed;
        } else if (report->idsWrapped) {
            reason = AttributionFallbackReason::idsWrapped;
        } else if (report->mustScanSubDirs) {
            reason = AttributionFallbackReason::mustScanSubDirs;
        } else if (report->rootChanged) {
            reason = AttributionFallbackReason::rootChanged;
        } else if (!report->historyDone && !report->budgetExhausted) {
            // A replay stopped by its budget is not a reason to fall back: the events counted up
            // to then are still used.
            reason = AttributionFallbackReason::noHistoryDone;
        }
    }
    // Taken after the replay, so replay time does not shorten measuring. Both passes share it, and
    // a fallback after an empty first pass gets just the time that is left.
    const Date deadline = plusSeconds(clock_(), budgets_.sizingSeconds);
    if (!reason) {
        std::vector<std::pair<std::string, std::int64_t>> ordered(buckets.begin(), buckets.end());
        std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
            if (a.second != b.second) return a.second > b.second;
            return a.first < b.first;
        });
        // A negative limit becomes zero; cast directly, it would turn into a huge size. Zero
        // leaves no candidates and leads to the fallback.
        if (ordered.size() > static_cast<std::size_t>(std::max(budgets_.topFolders, 0))) {
            ordered.resize(static_cast<std::size_t>(std::max(budgets_.topFolders, 0)));
        }
        std::vector<Candidate> candidates;
        for (const auto& [path, count] : ordered)
            candidates.push_back(Candidate{path, AttributionSource::journal, count});
        const auto measured = measure(candidates, deadline);
        auto rows = cut(measured.rows, eventDeltaBytes);
        if (!rows.empty()) {
            std::int64_t total = 0;
            // Added as unsigned because signed overflow is undefined, while unsigned addition
            // wraps.
            for (const auto& row : rows)
                total = static_cast<std::int64_t>(static_cast<std::uint64_t>(total) +
                                                  static_cast<std::uint64_t>(row.deltaBytes));
            // Rows of 60 and 20 for an event of 100 give 80, below the target of 90, so the result
            // is partial. An event size of zero or less counts as covered.
            const bool covered =
                eventDeltaBytes <= 0 ||
                static_cast<double>(total) >= static_cast<double>(eventDeltaBytes) * budgets_.coverage;
            // The report is set here, since a run without one has a reason and does not enter this
            // branch.
            const bool complete = report->isComplete() && !measured.truncated && covered;
            return GrowthAttribution(complete ? AttributionState::complete : AttributionState::partial,
                                     std::move(rows), eventDeltaBytes, clock_(), report, std::nullopt,
                                     localSnapshotCount, indexScanId_, indexedAt_);
        }
        // The replay was usable but no measured folder grew. The report is kept, and the usual
        // places are tried next.
        reason = AttributionFallbackReason::journalEmpty;
    }
    const auto measured = measure(hotFolders(home_, devCachePaths, places_), deadline);
    auto rows = cut(measured.rows, eventDeltaBytes);
    // The fallback is not graded complete. Empty rows still count as partial after a usable
    // replay, because the history was read; after the other reasons they mean unavailable.
    const bool partial = !rows.empty() || reason == AttributionFallbackReason::journalEmpty;
    return GrowthAttribution(partial ? AttributionState::partial : AttributionState::unavailable,
                             std::move(rows), eventDeltaBytes, clock_(), report, reason, localSnapshotCount,
                             indexScanId_, indexedAt_);
}

}  // namespace velmora

#include "Action/NeverReclaimedPaths.hpp"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "Action/NeverReclaimedPlaces.hpp"
#include "Docker/VMDiskImages.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/L10n.hpp"
#include "Model/ScanRootPath.hpp"
#include "Platform/EntryStatus.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/PathWithin.hpp"
#include "Platform/RealPath.hpp"
#include "Platform/UserFolders.hpp"
#include "Trash/TrashLocation.hpp"

namespace velmora {

namespace {

std::string_view withoutTrailingSlash(std::string_view path) {
    while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
    return path;
}

// "/" followed by one name.
bool isRootChild(std::string_view path) {
    return path.size() > 1 && path.starts_with('/') && path.find('/', 1) == std::string_view::npos;
}

// The files SQLite keeps beside the index and the lock of its reclaims
// (ReclaimRunLock), which both sit beside the file the index really is.
const std::vector<std::string> indexCompanions{"-wal", "-shm", "-journal", ".reclaim.lock"};

// Whether one of the paths lies below the folder.
bool holdsOneOf(const std::set<std::string, std::less<>>& paths, std::string_view folder) {
    const std::string below = std::string(folder) + "/";
    const auto next = paths.lower_bound(below);
    return next != paths.end() && next->starts_with(below);
}

// Whether the entry at the path is a folder (a link is not followed), or
// cannot be told from one.
bool mayBeFolder(std::string_view path) {
    const auto status = EntryStatus::of(std::string(path));
    if (status) return S_ISDIR(status->st_mode);
    return errno != ENOENT && errno != ENOTDIR;
}

}  // namespace

NeverReclaimedPaths::NeverReclaimedPaths(std::string home, const std::string& databasePath,
                                         const PlatformPathRules& rules,
                                         std::shared_ptr<const MountTable> mounts,
                                         const std::vector<std::string>& userFolders)
    : NeverReclaimedPaths(std::move(home), databasePath, rules, std::move(mounts), [userFolders] {
          return UserPlaces{userFolders, {}};
      }) {}

NeverReclaimedPaths::NeverReclaimedPaths(std::string home, const std::string& databasePath,
                                         const PlatformPathRules& rules,
                                         std::shared_ptr<const MountTable> mounts, ReadUserPlaces read)
    : home_(std::move(home)),
      canonicalHome_(ScanRootPath::canonical(home_)),
      readUserPlaces_(std::move(read)),
      mounts_(std::move(mounts)),
      rules_(&rules) {
    if (!databasePath.empty()) {
        std::error_code error;
        std::filesystem::path database = std::filesystem::absolute(databasePath, error);
        if (error) database = databasePath;
        const std::string name = database.filename().string();
        std::vector<std::string> folders{std::string(withoutTrailingSlash(database.parent_path().string()))};
        const std::string canonicalFolder = ScanRootPath::canonical(folders.front());
        if (canonicalFolder != folders.front()) folders.push_back(canonicalFolder);
        for (const auto& folder : folders) {
            if (folder.empty() || name.empty()) continue;
            indexFiles_.push_back((folder == "/" ? folder : folder + "/") + name);
        }
    }
    locate(readUserPlaces_ ? readUserPlaces_() : UserPlaces{});
}

void NeverReclaimedPaths::locate(const UserPlaces& user) {
    using Kind = NeverReclaimedLocations::Kind;
    std::vector<NeverReclaimedLocations::Place> places;
    for (const auto& file : indexFiles_) places.push_back({file, Kind::index, indexCompanions});
    for (const auto& folder : user.userFolders) {
        const std::string_view given = withoutTrailingSlash(folder);
        // The home folder itself is refused as such, never as one of its folders.
        if (given.empty() || given == "/" || given == home_ || given == canonicalHome_) continue;
        places.push_back({std::string(given), Kind::userFolder});
    }
    // The keys first: a folder that holds them and other places is named for them.
    const std::string home(withoutTrailingSlash(home_));
    if (home.size() > 1) {
        for (const auto& keys : rules_->homeKeyFolders) places.push_back({home + "/" + keys, Kind::keys});
        for (const auto& folder : NeverReclaimedPlaces::homeTopLevelFolders(*rules_)) {
            const Kind kind = folder == NeverReclaimedPlaces::ownFolder ? Kind::ownFolder : Kind::homeFolder;
            places.push_back({home + "/" + folder, kind});
        }
    }
    for (const auto& trash : user.trashFolders) {
        for (const char* part : {"", "/files", "/info"})
            places.push_back({std::string(withoutTrailingSlash(trash)) + part, Kind::trash});
    }
    places_ = NeverReclaimedLocations(places, {home_, canonicalHome_}, *rules_);
}

NeverReclaimedPaths NeverReclaimedPaths::fresh() const {
    NeverReclaimedPaths again = *this;
    if (readUserPlaces_) again.locate(readUserPlaces_());
    return again;
}

NeverReclaimedPaths NeverReclaimedPaths::forStore(const IndexStore& store) {
    return forStore(store, HomeFolder::path());
}

NeverReclaimedPaths NeverReclaimedPaths::forStore(const IndexStore& store, const std::string& home,
                                                  const PlatformPathRules& rules) {
    return NeverReclaimedPaths(home, store.databasePath(), rules, MountTable::system(), [home] {
        return UserPlaces{UserFolders::system(home), {TrashLocation::homeTrash(home)}};
    });
}

std::string NeverReclaimedPaths::notAFileSentence() {
    return L10n::tr("Not a file or folder.");
}

std::string NeverReclaimedPaths::holdsMountSentence() {
    return NeverReclaimedPlaces::sentence(L10n::tr("A folder that holds a mounted drive"));
}

NeverReclaimedPaths::MountPoints NeverReclaimedPaths::mountPoints() const {
    MountPoints points{std::in_place};
    if (mounts_) {
        auto entries = mounts_->entries();
        // A mount table always holds the root file system: nothing means it could not be read.
        if (entries.empty()) return std::nullopt;
        for (auto& entry : entries) points->insert(std::move(entry.mountPoint));
    }
    return points;
}

std::optional<std::string> NeverReclaimedPaths::homeReason(std::string_view path) const {
    // A path in the home folder is judged against the spelling it starts with:
    // judged against the other one it would lie outside the home folder, where
    // the system-wide rules refuse it.
    for (const std::string* home : {&home_, &canonicalHome_}) {
        if (PathWithin::atOrInside(path, *home)) return NeverReclaimedPlaces::reason(path, *home, *rules_);
    }
    auto reason = NeverReclaimedPlaces::reason(path, canonicalHome_, *rules_);
    if (!reason && canonicalHome_ != home_) reason = NeverReclaimedPlaces::reason(path, home_, *rules_);
    return reason;
}

NeverReclaimedPaths::Moment NeverReclaimedPaths::moment() const {
    return {mountPoints(), places_.now()};
}

std::optional<std::string> NeverReclaimedPaths::placeReason(std::string_view path, const Moment& now) const {
    const MountPoints& mounts = now.mounts;
    auto reason = homeReason(path);
    // Whatever lies directly below "/", by rule, whatever its name.
    if (!reason && rules_->rootChildrenAreTopLevel && isRootChild(path))
        reason = L10n::tr("A top-level folder");
    // A mounted file system's root is a drive, wherever it is mounted.
    if (!reason && mounts && mounts->contains(path)) reason = std::string("A whole volume");
    // The index in use wherever --db put it, the user's folders, the
    // Trash, and the home's own folders where their links lead.
    if (!reason) reason = now.places.reason(path);
    // A rename would carry a drive mounted inside into the Trash, where
    // emptying it deletes the other volume's files.
    if (!reason && mounts && holdsOneOf(*mounts, path))
        reason = L10n::tr("A folder that holds a mounted drive");
    return reason;
}

std::optional<std::string> NeverReclaimedPaths::reason(std::string_view rawPath, const Moment& now) const {
    const std::string_view path = withoutTrailingSlash(rawPath);
    if (auto reason = placeReason(path, now)) return reason;
    // Where a move or a deletion would really act: the folder with its links resolved.
    const auto real = RealPath::ofItem(path);
    if (real && *real != path) {
        if (auto reason = placeReason(*real, now)) return reason;
    }
    // Without the mount table no folder can be told free of a drive; only a
    // folder can carry one along, so files and links still pass.
    if (!now.mounts && mayBeFolder(path)) return L10n::tr("A folder while the mount table cannot be read");
    return std::nullopt;
}

std::optional<std::string> NeverReclaimedPaths::reason(std::string_view path) const {
    return reason(path, moment());
}

std::optional<std::string> NeverReclaimedPaths::refusal(std::string_view path) const {
    const auto why = reason(path);
    if (!why) return std::nullopt;
    return NeverReclaimedPlaces::sentence(*why);
}

std::optional<std::string> NeverReclaimedPaths::refusal(const ReclaimPlanItem& item) const {
    return refusal(item, moment());
}

std::optional<std::string> NeverReclaimedPaths::refusal(const ReclaimPlanItem& item,
                                                        const Moment& now) const {
    const auto path = item.filePath();
    if (!path) {
        // A tool's own command names what it cleans itself; nothing else may
        // take a location that is no path for one.
        if (item.cleanCommand.kind == CleanCommand::Kind::shellCommand) return std::nullopt;
        return notAFileSentence();
    }
    if (item.cleanCommand.kind == CleanCommand::Kind::shellCommand &&
        (VMDiskImages::isDiskImage(*path, canonicalHome_, *rules_) ||
         VMDiskImages::isDiskImage(*path, home_, *rules_))) {
        return std::nullopt;
    }
    const auto why = reason(*path, now);
    if (!why) return std::nullopt;
    return NeverReclaimedPlaces::sentence(*why);
}

ReclaimPlan NeverReclaimedPaths::apply(ReclaimPlan plan) const {
    const Moment now = moment();
    // The kept items close up in place: a plan with nothing refused moves none.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < plan.items.size(); ++i) {
        auto& item = plan.items[i];
        if (auto message = refusal(item, now)) {
            plan.neverReclaimed.push_back({item.storedLocation(), std::move(*message)});
            continue;
        }
        if (kept != i) plan.items[kept] = std::move(item);
        ++kept;
    }
    plan.items.erase(plan.items.begin() + static_cast<std::ptrdiff_t>(kept), plan.items.end());
    return plan;
}

}  // namespace velmora

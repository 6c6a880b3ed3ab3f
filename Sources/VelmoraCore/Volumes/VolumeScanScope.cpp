/*
 * Checks the roots of a scan before it starts and records what the scan must skip and which drive
 * it depends on. prepare() throws a ScanRootRefusal at the first root that may not be read;
 * otherwise it gathers other users' homes, backup stores and device numbers into the scope. During
 * the scan, checkMounted() compares those records with the system's present state and throws once
 * the drive is gone. Paths on the startup disk are compared without the data-volume prefix, which
 * is put back for the folders to skip.
 */
#include "Volumes/VolumeScanScope.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "Model/ScanRootPath.hpp"
#include "Volumes/FixedMountedVolumes.hpp"
#include "Volumes/FolderListing.hpp"
#include "Volumes/ScanRootRefusal.hpp"
#include "Volumes/ScanVolumeError.hpp"
#include "Volumes/TimeMachineDetection.hpp"

namespace velmora {

namespace {

const std::string dataVolume = "/System/Volumes/Data";

bool beginsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The path as the walk of a root on the startup disk meets it, without the
// data-volume prefix of the other platform.
struct KeyedPath {
    std::string key;
    std::string prefix;
};

// Lets both spellings of a startup path compare equal: "/System/Volumes/Data/Users/anna" becomes
// key "/Users/anna" plus the prefix, and the data volume itself becomes "/". The slash in the
// second test keeps "/System/Volumes/Database" unchanged.
KeyedPath stripDataVolume(const std::string& path) {
    if (path == dataVolume) return {"/", dataVolume};
    if (beginsWith(path, dataVolume + "/")) return {path.substr(dataVolume.size()), dataVolume};
    return {path, ""};
}

// The caller owns the buffer because the returned entry's name and home pointers point into it;
// they are valid only while it lives and is not refilled.
std::optional<passwd> accountEntry(std::vector<char>& buffer) {
    long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may return -1 when it has no suggested size, hence the fallback.
    buffer.assign(hint > 0 ? static_cast<size_t>(hint) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 with a null result means that the uid has no account entry, so both must be
    // tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
        return std::nullopt;
    }
    return entry;
}

std::optional<std::string> nonEmpty(const char* text) {
    if (text == nullptr || text[0] == '\0') return std::nullopt;
    return std::string(text);
}

// Skips leading and repeated slashes: "//anna/x" gives "anna", and a text of slashes alone gives
// an empty string.
std::string firstComponent(const std::string& rest) {
    size_t pos = 0;
    while (pos < rest.size()) {
        size_t end = rest.find('/', pos);
        if (end == std::string::npos) end = rest.size();
        if (end > pos) return rest.substr(pos, end - pos);
        pos = end + 1;
    }
    return {};
}

// Non-hidden folders in a folder (links are not followed), sorted.
std::vector<std::string> subfolders(const std::string& folder) {
    std::vector<std::string> result;
    for (const auto& name : FolderListing::names(folder).value_or(std::vector<std::string>{})) {
        if (name.empty() || name[0] == '.') continue;
        struct stat st {};
        if (lstat(FolderListing::child(folder, name).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            result.push_back(name);
        }
    }
    std::sort(result.begin(), result.end());
    return result;
}

// Holds who the user is, so that the same ownership test serves each root and users folder. The
// homes must already be canonical and free of the data-volume prefix, since they are compared as
// plain text with keyed paths.
class Preparation {
public:
    Preparation(const std::string& user, uid_t uid, std::vector<std::string> homes)
        : user_(user), uid_(uid), homes_(std::move(homes)) {}

    bool isHome(const std::string& path) const {
        return std::find(homes_.begin(), homes_.end(), path) != homes_.end();
    }

    // A folder of the users folder that belongs to this user: owned by the
    // uid, and either holding one of the homes or named after the account.
    bool isOwn(const std::string& folder, const std::string& name) const {
        struct stat st {};
        // Ownership is required first: a folder that merely bears the account's name but belongs
        // to another uid is not the user's own.
        if (lstat(folder.c_str(), &st) != 0 || st.st_uid != uid_) return false;
        bool holdsHome = std::any_of(homes_.begin(), homes_.end(),
                                     [&](const std::string& h) { return beginsWith(h, folder + "/"); });
        return holdsHome || name == user_;
    }

    // Refuses a root inside another user's home; collects other users' homes
    // inside the root.
    void checkUsersFolder(const std::string& root, const KeyedPath& keyed, const std::string& usersFolder,
                          std::set<std::string>& otherHomes) const {
        const std::string& key = keyed.key;
        // The root lies below the users folder, so its first component there names the home it
        // belongs to. For "/Users/ben/Documents" that is "ben", refused unless it is "Shared" or
        // the user's own.
        if (beginsWith(key, usersFolder + "/")) {
            std::string name = firstComponent(key.substr(usersFolder.size() + 1));
            if (name.empty()) return;
            std::string folder = usersFolder + "/" + name;
            if (name != "Shared" && !isHome(folder) && !isOwn(folder, name)) {
                throw ScanRootRefusal::otherUsersHome(root);
            }
            return;
        }
        // The root is the users folder or one of its parents. "/" needs its own test because key +
        // "/" would be "//", which no ordinary users folder begins with.
        bool inside =
            key == usersFolder || (key == "/" && usersFolder != "/") || beginsWith(usersFolder, key + "/");
        if (!inside) return;
        for (const auto& name : subfolders(keyed.prefix + usersFolder)) {
            if (name == "Shared") continue;
            std::string folder = usersFolder + "/" + name;
            if (isHome(folder) || isOwn(folder, name)) continue;
            // The prefix goes back on, so a scan started at the data volume gets skip paths in the
            // spelling of its own root.
            otherHomes.insert(keyed.prefix + folder);
        }
    }

private:
    std::string user_;
    uid_t uid_;
    std::vector<std::string> homes_;
};

}  // namespace

std::vector<std::string> VolumeScanScope::skips() const {
    std::vector<std::string> all = otherUserHomes;
    all.insert(all.end(), backupStores.begin(), backupStores.end());
    std::sort(all.begin(), all.end());
    return all;
}

// A scope without a drive or skips. Its mount check passes, and volumes is still set, so it can be
// queried without a null test.
VolumeScanScope VolumeScanScope::none() {
    VolumeScanScope scope;
    scope.volumes = std::make_shared<FixedMountedVolumes>();
    return scope;
}

VolumeScanScope VolumeScanScope::prepare(const std::vector<std::string>& roots,
                                         std::shared_ptr<const MountedVolumeReading> volumes,
                                         const std::string& user, uid_t uid, const std::string& home,
                                         const std::optional<std::string>& accountHome,
                                         const PlatformPathRules& rules) {
    std::vector<std::string> homes{stripDataVolume(ScanRootPath::canonical(home)).key};
    if (accountHome) homes.push_back(stripDataVolume(ScanRootPath::canonical(*accountHome)).key);
    // A home may live on its own volume. Remembering that volume lets the loop treat it like the
    // startup disk instead of as an external drive.
    std::optional<std::string> homeVolumePath;
    if (auto v = volumes->volume(homes.front())) homeVolumePath = v->path;

    Preparation preparation(user, uid, homes);
    std::set<std::string> otherHomes, stores;
    std::map<std::string, dev_t> devices;
    std::vector<std::optional<MountedVolume>> candidates;

    for (const auto& root : roots) {
        // Comes before the volume lookup, since the path alone can settle it even when no volume
        // is reported for the root.
        if (TimeMachineDetection::isInsideBackup(root)) throw ScanRootRefusal::backupStore(root);
        std::optional<MountedVolume> volume = volumes->volume(root);
        bool onDrive = false;
        if (volume) {
            if (TimeMachineDetection::signal(volume->apfsRoles, volume->rootMarkers, volume->path)) {
                throw ScanRootRefusal::timeMachine(root, volume->name);
            }
            // isBootOrSystem carries the Linux facts: the startup disk's other
            // partitions, system mounts and container mounts are no drives.
            if (!volume->isBootOrSystem()) {
                if (volume->timeMachineCheckFailed)
                    throw ScanRootRefusal::uncheckedVolume(root, volume->name);
                onDrive = !homeVolumePath || volume->path != *homeVolumePath;
            }
        }
        // Roots off a drive add an empty entry on purpose: one such entry is enough to stop the
        // whole scan from being tied to a drive.
        candidates.push_back(onDrive ? volume : std::nullopt);

        for (const auto& usersFolder : rules.usersFolders) {
            if (onDrive) {
                // On a drive the users folder is sought below the mount point, so "/Volumes/Old"
                // with "/Users" protects the homes in "/Volumes/Old/Users".
                preparation.checkUsersFolder(root, KeyedPath{root, ""}, volume->path + usersFolder,
                                             otherHomes);
            } else {
                preparation.checkUsersFolder(root, stripDataVolume(root), usersFolder, otherHomes);
            }
        }

        if (onDrive) {
            // The search is bounded to 3 levels and 20000 entries per root; the set merges stores
            // found twice through overlapping roots.
            for (auto& store : TimeMachineDetection::backupStores(root, 3, 20000))
                stores.insert(std::move(store));
            struct stat st {};
            if (stat(root.c_str(), &st) == 0) devices[root] = st.st_dev;
        }
    }

    VolumeScanScope scope;
    // An empty first candidate fails the test on itself, so all_of stops before front() is
    // dereferenced for a later one. Two roots on the same drive set the drive; roots on two
    // different drives leave it unset.
    bool oneDrive = !candidates.empty() &&
                    std::all_of(candidates.begin(), candidates.end(),
                                [&](const auto& c) { return c && c->path == candidates.front()->path; });
    if (oneDrive) scope.drive = candidates.front();
    scope.otherUserHomes.assign(otherHomes.begin(), otherHomes.end());
    scope.backupStores.assign(stores.begin(), stores.end());
    scope.rootDevices = std::move(devices);
    scope.volumes = std::move(volumes);
    return scope;
}

// The name is copied into a string before the local buffer it points into goes away; accountHome()
// works the same way.
std::optional<std::string> VolumeScanScope::accountName() {
    std::vector<char> buffer;
    auto entry = accountEntry(buffer);
    return entry ? nonEmpty(entry->pw_name) : std::nullopt;
}

std::optional<std::string> VolumeScanScope::accountHome() {
    std::vector<char> buffer;
    auto entry = accountEntry(buffer);
    return entry ? nonEmpty(entry->pw_dir) : std::nullopt;
}

// Without a single drive there is nothing to lose, so the answer is true.
bool VolumeScanScope::isStillMounted() const {
    if (!drive) return true;
    auto now = volumes ? volumes->volume(drive->path) : std::nullopt;
    // Once a drive is gone, the lookup may answer with the volume holding its old mount point, so
    // the paths must match too.
    if (!now || now->path != drive->path) return false;
    for (const auto& [root, device] : rootDevices) {
        struct stat st {};
        // Catches a different disk mounted at the same path: the path matches, but the device
        // number recorded by prepare() does not.
        if (stat(root.c_str(), &st) != 0 || st.st_dev != device) return false;
    }
    return true;
}

// Meant to be called repeatedly while scanning; it asks the system anew each time when a drive is
// set. The drive test also guards the use of its name in the error.
void VolumeScanScope::checkMounted() const {
    if (drive && !isStillMounted()) throw ScanVolumeError::ejected(drive->name);
}

}  // namespace velmora

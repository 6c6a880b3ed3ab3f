/*
 * Judges whether a path is a kept place, lies in one or holds one, and words the reason. The
 * constructor trims the homes and then spells each place under all of them; now() adds the places'
 * real paths and side files, and Now::reason() goes through that list in order. A Now points back
 * to the object that made it for its texts, so that object has to outlive it and stay where it is.
 */
#include "Action/NeverReclaimedLocations.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "Model/L10n.hpp"
#include "Platform/PathWithin.hpp"

namespace velmora {

namespace {

std::string_view placePathTrimmed(std::string_view path) {
    while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
    return path;
}

std::string_view placeFolderOf(std::string_view path) {
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    return slash == 0 ? std::string_view("/") : path.substr(0, slash);
}

std::string placeJoined(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (path != "/") path += '/';
    path += name;
    return path;
}

std::optional<std::string> placeRealPath(const std::string& path) {
    // Given a null buffer, realpath allocates the result itself, so it is released with free.
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real) return std::nullopt;
    return std::string(real.get());
}

// Where paths really are, each folder on the way looked at once for all
// the places of one judgment: a link is followed to its end, anything else
// is its folder's real path joined with its name, and nothing is there when
// the folder is not (nor then is anything inside it).
class PlaceResolver {
public:
    std::optional<std::string> real(const std::string& path) {
        if (path == "/") return path;
        if (const auto known = resolved_.find(path); known != resolved_.end()) return known->second;
        auto result = look(path);
        // A path that leads nowhere is remembered too, so a missing folder is not looked at again
        // for the next place below it.
        resolved_.emplace(path, result);
        return result;
    }

private:
    std::optional<std::string> look(const std::string& path) {
        const auto parent = placeFolderOf(path);
        // For "/home/u" the name starts after "/home" and its slash, at 6; for "/home" the parent
        // is the slash itself, so it starts at 1.
        const auto name = std::string_view(path).substr(parent == "/" ? 1 : parent.size() + 1);
        // Joining "." or ".." to the folder would leave it in the result, so realpath resolves
        // such a path whole.
        if (parent.empty() || name.empty() || name == "." || name == "..") return placeRealPath(path);
        const auto folder = real(std::string(parent));
        if (!folder) return std::nullopt;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
        // lstat does not follow the link, which is how a link is told from a plain entry here.
        if (S_ISLNK(info.st_mode)) return placeRealPath(path);
        return placeJoined(*folder, name);
    }

    std::unordered_map<std::string, std::optional<std::string>> resolved_;
};

}  // namespace

NeverReclaimedLocations::NeverReclaimedLocations(const std::vector<Place>& places,
                                                 std::vector<std::string> homes,
                                                 const PlatformPathRules& rules)
    : homes_(std::move(homes)),
      keysReason_(rules.homeKeyFoldersReason),
      keysHolderReason_(rules.homeKeyFoldersHolderReason) {
    for (auto& home : homes_) home = std::string(placePathTrimmed(home));
    // An empty home or "/" is dropped; with "/" as a home, every absolute path would count as one
    // in the home folder.
    std::erase_if(homes_, [](const std::string& home) { return home.size() <= 1; });
    const auto add = [this](std::string path, const Place& place) {
        // Only the same path with the same kind is a duplicate: under another kind it has other
        // rules and stays as a further place.
        const bool known = std::ranges::any_of(
            places_, [&](const Place& added) { return added.path == path && added.kind == place.kind; });
        if (!known) places_.push_back({std::move(path), place.kind, place.sideFiles});
    };
    for (const auto& place : places) {
        const std::string path(placePathTrimmed(place.path));
        if (!path.starts_with('/') || path == "/") continue;
        add(path, place);
        // Named in the home folder's other spellings too.
        for (const auto& home : homes_) {
            if (!PathWithin::inside(path, home)) continue;
            // With homes /home/u and /data/u, the place /home/u/.ssh leaves "/.ssh" and is added
            // as /data/u/.ssh too; its own spelling comes up again and is skipped as known.
            const std::string rest = path.substr(home.size());
            for (const auto& other : homes_) add(other + rest, place);
        }
    }
}

NeverReclaimedLocations::Now NeverReclaimedLocations::now() const {
    Now now(*this);
    PlaceResolver resolver;
    const auto spell = [&now](const std::string& path, Kind kind) {
        const bool known = std::ranges::any_of(now.spellings_, [&](const Place& spelled) {
            return spelled.path == path && spelled.kind == kind;
        });
        if (!known) now.spellings_.push_back({path, kind});
    };
    for (const auto& place : places_) {
        const auto real = resolver.real(place.path);
        // A place that cannot be resolved, such as one that does not exist yet, is still kept at
        // its named path.
        for (const auto* path : {&place.path, real ? &*real : nullptr}) {
            if (!path) continue;
            spell(*path, place.kind);
            // The side name is appended without a slash: "/d/index" with "-wal" gives
            // "/d/index-wal".
            for (const auto& side : place.sideFiles) spell(*path + side, place.kind);
        }
    }
    return now;
}

std::optional<std::string> NeverReclaimedLocations::Now::reason(std::string_view path) const {
    for (const auto& spelled : spellings_) {
        if (path == spelled.path) return owner_->itselfReason(spelled.kind, spelled.path);
        if (!PathWithin::inside(path, spelled.path)) continue;
        // A kind that keeps only itself gives no reason here, and the search goes on, since a
        // later place may still refuse the path.
        if (auto inside = owner_->insideReason(spelled.kind)) return inside;
    }
    // A move or a deletion of the folder would take the place along.
    for (const auto& spelled : spellings_) {
        // The arguments are swapped against the loop above: with /home/u/.ssh kept, /home/u is
        // refused. This runs as a second loop so that a place the path is or lies in wins over one
        // it holds.
        if (PathWithin::inside(spelled.path, path)) return owner_->holderReason(spelled.kind);
    }
    return std::nullopt;
}

std::string NeverReclaimedLocations::itselfReason(Kind kind, std::string_view spelling) const {
    switch (kind) {
        case Kind::index:
            return L10n::tr("Velmora's own index");
        case Kind::userFolder:
            // With the home /home/u, a user folder /home/u/Music falls through to the text for
            // top-level folders, while /data/Music is named as a user folder.
            if (std::ranges::find(homes_, placeFolderOf(spelling)) == homes_.end())
                return L10n::tr("One of your user folders");
            [[fallthrough]];
        case Kind::homeFolder:
        case Kind::ownFolder:
            return L10n::tr("A top-level folder of your home");
        case Kind::keys:
            return L10n::tr(keysReason_);
        case Kind::trash:
            break;
    }
    return L10n::tr("What is in the Trash");
}

// Nothing means that the place keeps only itself, so what lies inside it is not refused on its
// account.
std::optional<std::string> NeverReclaimedLocations::insideReason(Kind kind) const {
    switch (kind) {
        case Kind::ownFolder:
            return L10n::tr("Velmora's own index");
        case Kind::keys:
            return L10n::tr(keysReason_);
        case Kind::trash:
            return L10n::tr("What is in the Trash");
        case Kind::index:
        case Kind::userFolder:
        case Kind::homeFolder:
            break;
    }
    return std::nullopt;
}

// A folder that holds several places gets the text of the first one in the list, as reason() stops
// there.
std::string NeverReclaimedLocations::holderReason(Kind kind) const {
    switch (kind) {
        case Kind::index:
        case Kind::ownFolder:
            return L10n::tr("Velmora's own index");
        case Kind::userFolder:
            return L10n::tr("A folder that holds one of your user folders");
        case Kind::homeFolder:
            return L10n::tr("A folder that holds a top-level folder of your home");
        case Kind::keys:
            return L10n::tr(keysHolderReason_);
        case Kind::trash:
            break;
    }
    return L10n::tr("A folder that holds the Trash");
}

}  // namespace velmora

// The one gate that keeps the places that are never reclaimed out of every
// plan, whoever built it, and out of every run: each item whose file path
// names such a place is left out with its sentence. The places are those of
// the built-in table (NeverReclaimedPlaces: system and top-level folders,
// whole drives, the home folder and its top-level folders, Velmora's own
// folder ~/.velmora and what is inside it, the Trash and what is in it, the
// user's keys), the user's own folders whatever the desktop named them
// (UserFolders: ~/Dokumente as ~/Documents), the Trash folder in use
// ($XDG_DATA_HOME/Trash), whatever lies directly below "/" (a top-level
// folder, by rule, whatever its name), the root of every mounted file
// system (a drive, wherever it is mounted), every folder that holds one (a
// move would carry the drive along), and the index in use wherever it
// lives: its file with the "-wal", "-shm" and "-journal" companions and its
// reclaim lock (the rest of the folder the index lives in is not refused
// for it).
//
// Each place is kept where it really is as well as at its path: the home
// folder's top-level and key folders, the user's folders, ~/.velmora, the
// Trash and the index are also kept at their paths with every link
// resolved (NeverReclaimedLocations), with every folder that holds one of
// them, so ~/.ssh -> ~/dotfiles/ssh keeps ~/dotfiles/ssh and ~/dotfiles.
// A path is judged as written and where it really is: its folder with the
// links resolved, joined with its name, which is what a move or a deletion
// acts on. The mount table and the places' links are read at the moment of
// each judgment (once for a whole plan in apply()), never kept from an
// earlier one; while the mount table cannot be read (it is empty), every
// folder is refused, since none can be told free of a mount, and files and
// links pass. The user's folders and the Trash in use are read when the
// gate is made, and again by fresh(), which every run takes when it starts.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Action/LeftOutPath.hpp"
#include "Action/NeverReclaimedLocations.hpp"
#include "Action/ReclaimPlan.hpp"
#include "Platform/MountTable.hpp"
#include "Platform/PlatformPathRules.hpp"

namespace velmora {

class IndexStore;

class NeverReclaimedPaths {
public:
    // The places of the user's own that are read from the system: the
    // user's folders (UserFolders::of), refused as the home's top-level
    // folders, and the Trash folders in use (TrashLocation::homeTrash).
    struct UserPlaces {
        std::vector<std::string> userFolders;
        std::vector<std::string> trashFolders;
    };
    using ReadUserPlaces = std::function<UserPlaces()>;

    // `home` as the platform gives it (its canonical form is checked too);
    // `databasePath` the index file the plan was built from (empty when the
    // caller has none: ~/.velmora is refused all the same); `mounts` the
    // mount table whose mount points are drives; `userFolders` the user's
    // folders. Programs build theirs with forStore(), which fills every input.
    NeverReclaimedPaths(std::string home, const std::string& databasePath,
                        const PlatformPathRules& rules = PlatformPathRules::system(),
                        std::shared_ptr<const MountTable> mounts = MountTable::system(),
                        const std::vector<std::string>& userFolders = {});
    // The same with the user's places read by `read`, now and by fresh().
    NeverReclaimedPaths(std::string home, const std::string& databasePath, const PlatformPathRules& rules,
                        std::shared_ptr<const MountTable> mounts, ReadUserPlaces read);

    // The gate of a program over the store's index: the platform's home
    // folder (or the one given), the store's database file, the user's
    // folders of that home folder and the live mount table. Every planner,
    // the runner and the mover take the one their program built here.
    static NeverReclaimedPaths forStore(const IndexStore& store);
    static NeverReclaimedPaths forStore(const IndexStore& store, const std::string& home,
                                        const PlatformPathRules& rules = PlatformPathRules::system());

    // This gate with the user's places read again (user-dirs.dirs as it is
    // now): what a run takes when it starts, so a change made while its
    // question waited counts.
    NeverReclaimedPaths fresh() const;

    // The short reason a path is never reclaimed ("Velmora's own index"), or nothing.
    std::optional<std::string> reason(std::string_view path) const;
    // The sentence for a path that is never reclaimed, or nothing.
    std::optional<std::string> refusal(std::string_view path) const;
    // The sentence for an item that must not run, or nothing. An item whose
    // location is no file URL passes only when a tool's own command cleans
    // it (a prune names no path); any other such item is refused. A
    // container engine's disk image passes for its engine's own clean
    // command, which cleans inside it and leaves the file in place.
    std::optional<std::string> refusal(const ReclaimPlanItem& item) const;

    // The plan without the items `refusal` answers for, the rest in order;
    // each left-out item is added to neverReclaimed after the earlier ones.
    ReclaimPlan apply(ReclaimPlan plan) const;

    // The sentence for an item whose location is no file or folder.
    static std::string notAFileSentence();
    // The sentence for a folder that holds a mounted drive.
    static std::string holdsMountSentence();

private:
    // The mount points, or nothing when the mount table cannot be read.
    using MountPoints = std::optional<std::set<std::string, std::less<>>>;
    // What one judgment reads from the system: the mount table and where
    // the places are.
    struct Moment {
        MountPoints mounts;
        NeverReclaimedLocations::Now places;
    };

    Moment moment() const;
    MountPoints mountPoints() const;
    // The places named by their paths, from the user's places.
    void locate(const UserPlaces& user);
    std::optional<std::string> reason(std::string_view path, const Moment& now) const;
    std::optional<std::string> refusal(const ReclaimPlanItem& item, const Moment& now) const;
    // The rules for one spelling of a path.
    std::optional<std::string> placeReason(std::string_view path, const Moment& now) const;
    // The built-in table's reason, against the home folder the path lies in,
    // or against both spellings for a path outside it.
    std::optional<std::string> homeReason(std::string_view path) const;

    std::string home_;
    std::string canonicalHome_;
    // The index file as given and with its folder in its canonical form;
    // its companions are kept beside each and beside the file it really is.
    std::vector<std::string> indexFiles_;
    NeverReclaimedLocations places_;
    ReadUserPlaces readUserPlaces_;
    std::shared_ptr<const MountTable> mounts_;
    const PlatformPathRules* rules_;
};

}  // namespace velmora

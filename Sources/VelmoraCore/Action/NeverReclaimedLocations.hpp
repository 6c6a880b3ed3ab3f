// The never-reclaimed places that are named by a path of their own: the
// index in use with its companions, the user's folders, the home folder's
// top-level and key folders, Velmora's own folder and the Trash in use. Each
// is kept at its path as the rules name it (in both spellings of the home
// folder) and where it really is, its path with every symbolic link
// resolved, read from the disk at each judgment (now()), so that a link
// made or changed since counts at once: ~/.ssh -> ~/dotfiles/ssh keeps
// ~/dotfiles/ssh as ~/.ssh. A place refuses itself, what lies inside it
// when its kind keeps that too, and every folder that holds it, whose move
// or deletion would take the place along.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/PlatformPathRules.hpp"

namespace velmora {

class NeverReclaimedLocations {
public:
    enum class Kind {
        index,       // the index file or one of its companions
        userFolder,  // a folder user-dirs.dirs names (or a standard one)
        homeFolder,  // a top-level folder of the home folder
        ownFolder,   // ~/.velmora: what lies inside is Velmora's own index
        keys,        // a folder of the user's keys, with what lies inside
        trash,       // a Trash folder in use, with what lies inside
    };
    struct Place {
        std::string path;  // absolute
        Kind kind;
        // Files kept beside the place, named by its name with these added,
        // both at its path and where it really is (the index's "-wal" and
        // its reclaim lock sit beside the file a link to the index leads to).
        std::vector<std::string> sideFiles{};
    };

    NeverReclaimedLocations() = default;
    // `homes`: the home folder's spellings (as given, canonical); a place in
    // one of them is named in the others too. The rules give the texts of
    // the key folders.
    NeverReclaimedLocations(const std::vector<Place>& places, std::vector<std::string> homes,
                            const PlatformPathRules& rules);

    // The places where they are at one moment.
    class Now {
    public:
        // The short reason the path (one spelling of an item, without a
        // trailing "/") is refused, or nothing: a place it is or lies in
        // comes before a place it holds, and places in the order given.
        std::optional<std::string> reason(std::string_view path) const;

    private:
        friend class NeverReclaimedLocations;
        explicit Now(const NeverReclaimedLocations& owner) : owner_(&owner) {}

        const NeverReclaimedLocations* owner_;
        // Each place as named, then where it really is when that differs.
        std::vector<Place> spellings_;
    };
    // The places as the disk has them now: their paths resolved.
    Now now() const;

private:
    // The reason of the place itself at `spelling`, of what lies inside it
    // (nothing when only the place itself is kept), and of a folder that
    // holds it.
    std::string itselfReason(Kind kind, std::string_view spelling) const;
    std::optional<std::string> insideReason(Kind kind) const;
    std::string holderReason(Kind kind) const;

    // The places in both spellings of the home folder.
    std::vector<Place> places_;
    std::vector<std::string> homes_;
    std::string keysReason_;
    std::string keysHolderReason_;
};

}  // namespace velmora

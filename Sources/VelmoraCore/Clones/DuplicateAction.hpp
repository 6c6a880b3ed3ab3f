// Carries out one reviewed choice for a duplicate copy on disk: move it to
// the Trash, replace it by a clone of the kept file (a reflink sharing the
// kept file's blocks, with the copy's name, permissions, attributes, ACL and
// times), or put back a copy that an interrupted swap left at a hidden name.
// A clone swap can be undone from the Trash. Every step re-checks the files
// right before it acts, works through a descriptor of the copy's folder,
// compares inode numbers between steps, and never deletes: what is replaced
// goes to the Trash. Everything runs synchronously on the calling thread;
// failures throw DuplicateActionError (a refusal is final, the rest may be
// retried) or TrashError::fileMissing for a copy that is already gone.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "Clones/DuplicateActionEnvironment.hpp"
#include "Model/DuplicateMode.hpp"
#include "ScanEngine/FileCloneFacts.hpp"
#include "Trash/TrashClient.hpp"

namespace velmora {

class DuplicateAction {
public:
    // The facts the checks read: the copy's, then the kept file's.
    struct Checked {
        FileCloneFacts copy;
        FileCloneFacts kept;
    };

    DuplicateAction(TrashClient& trashClient, DuplicateActionEnvironment environment);

    // `copy` and `kept` are absolute paths.
    // trash and clone return where the copy went in the Trash; restore
    // returns what went to the Trash, or the leftover's own path when
    // nothing did.
    std::string run(const std::string& copy, const std::string& kept, DuplicateMode mode);

    // The checks every mode runs first, in order, stopping at the first
    // that fails; the clone mode adds its own after the shared ones.
    Checked preflight(const std::string& copy, const std::string& kept, DuplicateMode mode) const;

    // Puts back the copy an unfinished swap left at the hidden name
    // `leftover`, beside `realPath` where it belongs. Returns the Trash
    // location of the clone it replaced, or none when the place was free.
    std::optional<std::string> restore(const std::string& leftover, const std::string& realPath);

    // Reverses a clone replacement: the copy at `trashURL` (a path or file
    // URL in the Trash) comes back to `path` and the clone there goes to the
    // Trash, unless the clone was changed since. Every mismatch is `changed`.
    static void undoClone(const std::string& path, const std::string& trashURL, TrashClient& trashClient);

    // Why a folder is not safe to rename in: another user may rename or
    // remove the user's files in it. None for a sticky folder.
    static std::optional<std::string> unsafeFolder(const struct stat& folder);
    // Whether this process may give a file the group.
    static bool canSetGroup(gid_t group);
    // Gives a copy that went to the Trash under a hidden name its plain name
    // there ("name", then "name 2.ext" … up to 50), moving its .trashinfo
    // along and naming the plain name in it, so other Trash tools list it by
    // name. Returns the new path, or the given one when it did not rename.
    static std::string giveRealName(const std::string& trashURL, const std::string& name);

private:
    std::string trash(const std::string& copy, const std::string& kept);
    std::string replaceWithClone(const std::string& copy, const std::string& kept);

    TrashClient& trashClient_;
    DuplicateActionEnvironment environment_;
};

}  // namespace velmora

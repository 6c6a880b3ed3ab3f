/*
 * Picks the sentence by kind: fixed text, except that system returns its stored reason and
 * modelStore builds the tool's name into the sentence.
 */
#include "Duplicates/DuplicateRefusal.hpp"

namespace velmora {

std::string DuplicateRefusal::message() const {
    switch (kind_) {
        case Kind::system:
            return reason_;
        case Kind::inTrash:
            return "In the Trash";
        case Kind::bundle:
            return "Inside an app or bundle";
        case Kind::library:
            return "Inside a Photos, Music or media library";
        case Kind::gitStore:
            return "Inside git's object store";
        case Kind::synced:
            return "In a synced folder";
        case Kind::velmoraTemp:
            return "A Velmora temp file";
        case Kind::modelStore:
            return "In " + reason_ + "'s model store, left to the model library";
    }
    // Each kind returns above, so only a value outside the enum gets here.
    return reason_;
}

}  // namespace velmora

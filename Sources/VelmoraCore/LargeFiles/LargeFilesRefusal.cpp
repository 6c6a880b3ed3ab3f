/*
 * Words a refusal: an item refusal hands on the message of the one it wraps, apps and libraries
 * have fixed sentences.
 */
#include "LargeFiles/LargeFilesRefusal.hpp"

namespace velmora {

std::string LargeFilesRefusal::message() const {
    switch (kind_) {
        case Kind::item:
            return item_.message();
        case Kind::app:
            return "An app: remove it from Apps.";
        case Kind::library:
            return "A library: manage it in its own app.";
    }
    return {};
}

}  // namespace velmora

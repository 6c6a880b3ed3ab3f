// Why no removal plan is made for an application; a refusal is a value that
// the applications page and the agent hand-off show as one sentence.
#pragma once

#include <string>

#include "Model/PlatformWords.hpp"

namespace velmora {

struct AppRemovalRefusal {
    enum class Kind {
        running,              // text: the running application's or process's name
        outsideApplications,  // text: the application path
        needsAdmin,           // appStore: an App Store receipt exists
        partOfApp,            // text: the enclosing or owning application's name
        otherCopy,            // text: the path of the other installed copy
        apple,
        velmora,
        unsafeBundleId,
        symlink,
        sharedGroupData,
        protectedApp,
        nothingFound,
    };

    Kind kind = Kind::nothingFound;
    std::string text;       // process (running), path (outsideApplications, otherCopy), name (partOfApp)
    bool appStore = false;  // needsAdmin only

    static AppRemovalRefusal running(std::string process) {
        return {Kind::running, std::move(process), false};
    }
    static AppRemovalRefusal outsideApplications(std::string path) {
        return {Kind::outsideApplications, std::move(path), false};
    }
    static AppRemovalRefusal needsAdmin(bool appStore) { return {Kind::needsAdmin, {}, appStore}; }
    static AppRemovalRefusal partOfApp(std::string name) { return {Kind::partOfApp, std::move(name), false}; }
    static AppRemovalRefusal otherCopy(std::string path) { return {Kind::otherCopy, std::move(path), false}; }
    static AppRemovalRefusal of(Kind kind) { return {kind, {}, false}; }

    // The user-facing sentence for the application of that display name,
    // which quotes the names in their visible form; the words of `words`
    // stand in for the Mac's (tests pass the macOS table).
    std::string message(const std::string& appName,
                        const PlatformWords& words = PlatformWords::system()) const;

    bool operator==(const AppRemovalRefusal&) const = default;
};

}  // namespace velmora

// What a plain-language question asks for when it is one of the fourteen
// questions answered from the index alone. Paths stay as the user typed them
// ("~/Downloads", "/Volumes/Work"); nothing is expanded or looked up here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Model/Category.hpp"
#include "Model/FileDateField.hpp"

namespace velmora {

struct AskIntent {
    // In declaration order.
    enum class Kind {
        largestFiles,
        largestFolders,
        app,
        devCaches,
        changes,
        pathCheck,
        oldFiles,
        overview,
        categories,
        biggestApps,
        safelyReclaimable,
        downloadsNeverOpened,
        unusedApps,
        unusedOverview,
        // The question names a folder this system has none of ("library",
        // "icloud drive" on Linux): its answer says so.
        folderNotHere,
    };

    Kind kind = Kind::overview;
    // Each case sets only its own values; the others keep their defaults, so
    // two intents are equal exactly when their cases and values are.
    std::optional<Category> category;     // largestFiles
    std::optional<std::string> folder;    // largestFiles; folderNotHere: the folder's name ("icloud drive")
    std::optional<std::string> path;      // largestFolders (optional), pathCheck
    std::string appName;                  // app
    std::optional<std::string> detector;  // devCaches
    std::int64_t days = 0;                // changes
    FileDateField field = FileDateField::added;  // changes
    std::int64_t years = 0;                      // oldFiles

    bool operator==(const AskIntent&) const = default;

    static AskIntent largestFiles(std::optional<Category> category, std::optional<std::string> folder);
    static AskIntent largestFolders(std::optional<std::string> path);
    static AskIntent app(std::string name);
    static AskIntent devCaches(std::optional<std::string> detector);
    static AskIntent changes(std::int64_t days, FileDateField field);
    static AskIntent pathCheck(std::string path);
    static AskIntent oldFiles(std::int64_t years);
    static AskIntent folderNotHere(std::string name);
    static AskIntent overview() { return of(Kind::overview); }
    static AskIntent categories() { return of(Kind::categories); }
    static AskIntent biggestApps() { return of(Kind::biggestApps); }
    static AskIntent safelyReclaimable() { return of(Kind::safelyReclaimable); }
    static AskIntent downloadsNeverOpened() { return of(Kind::downloadsNeverOpened); }
    static AskIntent unusedApps() { return of(Kind::unusedApps); }
    static AskIntent unusedOverview() { return of(Kind::unusedOverview); }

    // The case name without its values: "largestFiles", "pathCheck", ...
    std::string_view name() const;

private:
    static AskIntent of(Kind kind) {
        AskIntent intent;
        intent.kind = kind;
        return intent;
    }
};

// For test failure messages: the case name and its values.
std::string describe(const AskIntent& intent);

}  // namespace velmora

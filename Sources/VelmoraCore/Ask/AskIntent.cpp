/*
 * Builds the intents of a question and writes them out as text. The factories start from of(kind)
 * and fill only the fields that their kind uses; describe reads the same fields back, so a new
 * field has to be added in both places. Which fields mean something depends on the kind, so check
 * it before reading them.
 */
#include "Ask/AskIntent.hpp"

#include <utility>

#include <fmt/format.h>

namespace velmora {

AskIntent AskIntent::largestFiles(std::optional<Category> category, std::optional<std::string> folder) {
    AskIntent intent = of(Kind::largestFiles);
    intent.category = category;
    intent.folder = std::move(folder);
    return intent;
}

// The path field is shared with pathCheck; here it may be empty, there it is set.
AskIntent AskIntent::largestFolders(std::optional<std::string> path) {
    AskIntent intent = of(Kind::largestFolders);
    intent.path = std::move(path);
    return intent;
}

AskIntent AskIntent::app(std::string name) {
    AskIntent intent = of(Kind::app);
    intent.appName = std::move(name);
    return intent;
}

AskIntent AskIntent::devCaches(std::optional<std::string> detector) {
    AskIntent intent = of(Kind::devCaches);
    intent.detector = std::move(detector);
    return intent;
}

// The number of days is stored as given, without a range check.
AskIntent AskIntent::changes(std::int64_t days, FileDateField field) {
    AskIntent intent = of(Kind::changes);
    intent.days = days;
    intent.field = field;
    return intent;
}

AskIntent AskIntent::pathCheck(std::string path) {
    AskIntent intent = of(Kind::pathCheck);
    intent.path = std::move(path);
    return intent;
}

AskIntent AskIntent::oldFiles(std::int64_t years) {
    AskIntent intent = of(Kind::oldFiles);
    intent.years = years;
    return intent;
}

AskIntent AskIntent::folderNotHere(std::string name) {
    AskIntent intent = of(Kind::folderNotHere);
    // The folder field holds the name of the folder here, where largestFiles keeps the folder to
    // search in.
    intent.folder = std::move(name);
    return intent;
}

std::string_view AskIntent::name() const {
    // Without a default case, compilers can warn when a new kind has no name here. The return
    // after the switch serves only a value outside the listed kinds.
    switch (kind) {
        case Kind::largestFiles: return "largestFiles";
        case Kind::largestFolders: return "largestFolders";
        case Kind::app: return "app";
        case Kind::devCaches: return "devCaches";
        case Kind::changes: return "changes";
        case Kind::pathCheck: return "pathCheck";
        case Kind::oldFiles: return "oldFiles";
        case Kind::overview: return "overview";
        case Kind::categories: return "categories";
        case Kind::biggestApps: return "biggestApps";
        case Kind::safelyReclaimable: return "safelyReclaimable";
        case Kind::downloadsNeverOpened: return "downloadsNeverOpened";
        case Kind::unusedApps: return "unusedApps";
        case Kind::unusedOverview: return "unusedOverview";
        case Kind::folderNotHere: return "folderNotHere";
    }
    return "overview";
}

std::string describe(const AskIntent& intent) {
    // A missing value is written as a bare dash and an empty string as two quotes, so they stay
    // distinct. largestFiles without a category in ~/Movies reads: largestFiles(-, "~/Movies").
    auto text = [](const std::optional<std::string>& value) { return value ? "\"" + *value + "\"" : "-"; };
    switch (intent.kind) {
        case AskIntent::Kind::largestFiles:
            return fmt::format("largestFiles({}, {})",
                               intent.category ? std::string(Categories::rawValue(*intent.category)) : "-",
                               text(intent.folder));
        case AskIntent::Kind::largestFolders:
        case AskIntent::Kind::pathCheck:
            return fmt::format("{}({})", intent.name(), text(intent.path));
        case AskIntent::Kind::app: return fmt::format("app(\"{}\")", intent.appName);
        case AskIntent::Kind::devCaches: return fmt::format("devCaches({})", text(intent.detector));
        case AskIntent::Kind::changes: return fmt::format("changes({}, {})", intent.days, toText(intent.field));
        case AskIntent::Kind::oldFiles: return fmt::format("oldFiles({})", intent.years);
        case AskIntent::Kind::folderNotHere: return fmt::format("folderNotHere({})", text(intent.folder));
        // Kinds without arguments end here with their bare name. A new kind that carries fields
        // needs its own case, or its values would silently be missing from the text.
        default: return std::string(intent.name());
    }
}

}  // namespace velmora

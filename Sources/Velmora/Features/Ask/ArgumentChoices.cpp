/*
 * Builds each list of names on first call and hands out the same vector by reference afterwards.
 * ArgumentReader::choice answers with a position in such a list, so a changed order changes what
 * that number means.
 */
#include "Features/Ask/ArgumentChoices.hpp"

#include "Ask/AskFileKind.hpp"
#include "Query/FileSort.hpp"

namespace velmora {

const std::vector<std::string>& ArgumentChoices::categories() {
    // Written out by hand, so a new category has to be added here in its place.
    static const std::vector<std::string> names{"apps",  "systemData", "devCache",
                                                "media", "documents",  "other"};
    return names;
}

const std::vector<std::string>& ArgumentChoices::sorts() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        // Taken from the enum's own cases, so a new sort appears here without an edit.
        for (const auto sort : FileSorts::allCases) list.emplace_back(FileSorts::rawValue(sort));
        return list;
    }();
    return names;
}

const std::vector<std::string>& ArgumentChoices::dateFields() {
    static const std::vector<std::string> names{"added", "modified"};
    return names;
}

const std::vector<std::string>& ArgumentChoices::kinds() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto kind : AskFileKind::allCases) list.emplace_back(AskFileKind(kind).rawValue());
        return list;
    }();
    return names;
}

}  // namespace velmora

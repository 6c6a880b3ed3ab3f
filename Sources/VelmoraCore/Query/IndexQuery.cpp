/*
 * Puts paths into the form the index is searched by and sets up the query object. Typed text loses
 * its outer blanks and then takes the same route as an exact path: resolved against the home
 * folder, passed through the platform's path rules, normalized last.
 */
#include "Query/IndexQuery.hpp"

#include "PathSignatures/PathSignatures.hpp"
#include "StorageMap/DirectoryTreeBuilder.hpp"

namespace velmora {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

// Rules and files are kept as pointers, so both objects must outlive this query and its copies.
// The home folder is normalized here because later prefix tests compare against it as text.
IndexQuery::IndexQuery(std::shared_ptr<IndexStore> store, std::string scanId, std::string homeDirectory,
                       const PlatformPathRules& rules, const FileExistence& files)
    : store_(std::move(store)),
      scanId_(std::move(scanId)),
      homeDirectory_(DirectoryTreeBuilder::normalize(homeDirectory)),
      rules_(&rules),
      files_(&files) {}

std::string IndexQuery::expand(std::string_view typed, std::string_view home,
                               const PlatformPathRules& rules) {
    return indexPath(trimmed(typed), home, rules);
}

std::string IndexQuery::indexPath(std::string_view text, std::string_view home,
                                  const PlatformPathRules& rules) {
    std::string path;
    if (text == "~") {
        path = home;
    } else if (text.starts_with("~/")) {
        path = std::string(home) + "/" + std::string(text.substr(2));
    } else if (!text.starts_with("/")) {
        path = std::string(home) + "/" + std::string(text);
    } else {
        path = text;
    }
    return DirectoryTreeBuilder::normalize(PathSignatures::canonical(path, rules));
}

}  // namespace velmora

/*
 * Finds the places where QML files, C++ strings, build files and generated qmldir files use a
 * module or file of the application, and reports those that reach a higher layer. The readers at
 * the top turn text into URIs or resource URLs, folderOf turns a URI into a folder path, and
 * ImportCheck compares the ranks and gathers the violations. Each of the two public functions
 * builds its own ImportCheck, feeds it file by file and returns what it gathered. Uses that lead
 * outside the application or to no listed layer are passed over without a report.
 */
#include "QmlImportLayers.hpp"

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "LayerRanks.hpp"

namespace velmora::test {

namespace fs = std::filesystem;

namespace {

// Serves both as the first part of the module URIs and as the name of the top folder in resource
// URLs, so the two must be spelled alike.
const std::string applicationURI = "Velmora";

// The URI of an `import` line ("import Velmora.Design 1.0 as D" gives
// Velmora.Design), if the line is one.
std::optional<std::string> importedURI(const std::string& line) {
    std::istringstream words(LayerRanks::trimmed(line));
    std::string keyword;
    std::string uri;
    // A quoted word after `import` is a path to a folder or script, not a module URI, so it is
    // left out.
    if (!(words >> keyword >> uri) || keyword != "import" || uri.starts_with('"')) return std::nullopt;
    // QML allows a semicolon after an import; in `import Velmora.Design;` it sticks to the URI and
    // would spoil the folder name.
    if (uri.ends_with(';')) uri.pop_back();
    return uri;
}

// The folder a URI of the application names, relative to the sources.
std::optional<std::string> folderOf(std::string uri) {
    // Build files may attach a version with a slash: `Velmora.Design/1.0` is cut to
    // `Velmora.Design` and ends as Velmora/Design. Without a slash, find gives npos and the whole
    // URI is kept.
    uri = uri.substr(0, uri.find('/'));
    // The added dot keeps out URIs that merely start with the same letters, such as
    // `VelmoraCore.Apps`.
    if (uri != applicationURI && !uri.starts_with(applicationURI + ".")) return std::nullopt;
    std::replace(uri.begin(), uri.end(), '.', '/');
    return uri;
}

// The URI a qmldir line imports or depends on ("depends Velmora.Design 1.0",
// "optional import Velmora.State"), if the line is one.
std::optional<std::string> qmldirImport(const std::string& line) {
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) return std::nullopt;
    // These two words count only when `import` follows, so a line such as `optional plugin ...`
    // gives nothing.
    if (word == "optional" || word == "default") {
        if (!(words >> word) || word != "import") return std::nullopt;
    } else if (word != "import" && word != "depends") {
        return std::nullopt;
    }
    std::string uri;
    if (!(words >> uri)) return std::nullopt;
    return uri;
}

// A module of a build file: its URI and the modules it declares it imports.
struct DeclaredModule {
    std::string uri;
    std::vector<std::string> imports;
};

// Capitals and underscores alone make a keyword. `OPTIONAL_IMPORTS` is one; `Velmora.Design` is
// not, because of its small letters and its dot.
bool isModuleKeyword(const std::string& word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return (c >= 'A' && c <= 'Z') || c == '_'; });
}

// Every `qt_add_qml_module(...)` call of a build file, read word by word: the
// words after IMPORTS, OPTIONAL_IMPORTS, DEFAULT_IMPORTS and DEPENDENCIES up
// to the next keyword are imports.
std::vector<DeclaredModule> declaredModules(const fs::path& buildFile) {
    std::ifstream in(buildFile);
    std::stringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    std::vector<DeclaredModule> modules;
    const std::string call = "qt_add_qml_module(";
    for (auto at = all.find(call); at != std::string::npos; at = all.find(call, at + call.size())) {
        const auto end = all.find(')', at);
        std::istringstream words(all.substr(at + call.size(), end - at - call.size()));
        DeclaredModule module;
        std::string word;
        std::string section;
        while (words >> word) {
            // A `#` starts a comment, so the rest of that line is read into `word` and dropped.
            // Otherwise a capitalised word in a comment could pass for a keyword and end the
            // section.
            if (word.starts_with('#')) {
                std::getline(words, word);
                continue;
            }
            if (isModuleKeyword(word)) {
                // The section holds until the next keyword, which is how one IMPORTS can take
                // several modules.
                section = word;
            } else if (section == "URI") {
                module.uri = word;
            } else if (section == "IMPORTS" || section == "OPTIONAL_IMPORTS" ||
                       section == "DEFAULT_IMPORTS" || section == "DEPENDENCIES") {
                module.imports.push_back(word);
            }
        }
        // Without a URI there is no folder, and so no layer to compare the imports with.
        if (!module.uri.empty()) modules.push_back(module);
    }
    return modules;
}

// A C++ file reaches a view of the application by its resource URL.
const std::string resourcePrefix = "qrc:/";

// Every string of a C++ file that names a file of the application by its
// resource URL ("qrc:/Velmora/Design/Components/Card.qml"), up to its closing quote.
std::vector<std::string> resourceURLs(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    // Opening quote and closing slash are part of the search text, so the URL must stand at the
    // start of a string and lie under the application's folder.
    const std::string opening = "\"" + resourcePrefix + applicationURI + "/";
    std::vector<std::string> urls;
    for (auto at = all.find(opening); at != std::string::npos; at = all.find(opening, at + 1)) {
        const auto end = all.find('"', at + 1);
        if (end == std::string::npos) break;
        urls.push_back(all.substr(at + 1, end - at - 1));
    }
    return urls;
}

// Holds the ranks and collects violations in the order the checks are made. A `layer` passed to
// its checks must come from layerOf, because the rank lookup throws for a name that is not in the
// list.
class ImportCheck {
public:
    explicit ImportCheck(const std::vector<std::string>& order) : layers_(order) {}

    // A violation when `uri`, imported by `who` of the layer `layer`, lies higher.
    void check(const std::string& who, const std::string& layer, const std::string& uri) {
        if (const auto folder = folderOf(uri)) climb(who, layer, *folder, uri, "imports");
    }

    // A violation when the file at `url` (qrc:/Velmora/...), loaded by `who`
    // of the layer `layer`, lies higher.
    void checkLoad(const std::string& who, const std::string& layer, const std::string& url) {
        // Cutting off `qrc:/` leaves a path relative to the sources:
        // `qrc:/Velmora/Design/Components/Card.qml` becomes Velmora/Design/Components/Card.qml,
        // which layerOf can place. The URL must start with that prefix, as those from resourceURLs
        // do.
        climb(who, layer, url.substr(resourcePrefix.size()), url, "loads");
    }

    std::optional<std::string> layerOf(const std::string& path) const { return layers_.layerOf(path); }
    void add(LayerViolation violation) { violations_.push_back(std::move(violation)); }
    std::vector<LayerViolation> violations() const { return violations_; }

private:
    void climb(const std::string& who, const std::string& layer, const std::string& path, const std::string& used,
               const std::string& verb) {
        const auto target = layers_.layerOf(path);
        // A target of the same rank passes, and one in no listed layer is ignored.
        if (!target || layers_.rank(*target) <= layers_.rank(layer)) return;
        violations_.push_back({who, used, who + " " + verb + " " + used + ": " + *target + " is above " + layer});
    }

    LayerRanks layers_;
    std::vector<LayerViolation> violations_;
};

}  // namespace

std::vector<LayerViolation> checkQmlImportLayers(const fs::path& sources,
                                                 const std::vector<std::string>& order) {
    ImportCheck check(order);
    // The sets sort the paths, so the violations keep the same order on each run whatever order
    // the directory walk gives: QML files first, then C++ files, then build files.
    std::set<std::string> qmlFiles;
    std::set<std::string> buildFiles;
    std::set<std::string> codeFiles;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        if (!entry.is_regular_file()) continue;
        const auto relative = entry.path().lexically_relative(sources).generic_string();
        const auto extension = entry.path().extension();
        if (extension == ".qml") qmlFiles.insert(relative);
        if (extension == ".cpp" || extension == ".hpp") codeFiles.insert(relative);
        if (entry.path().filename() == "CMakeLists.txt") buildFiles.insert(relative);
    }
    for (const auto& file : qmlFiles) {
        const auto layer = check.layerOf(file);
        if (!layer) continue;
        std::ifstream in(sources / file);
        std::string line;
        while (std::getline(in, line)) {
            if (const auto uri = importedURI(line)) check.check(file, *layer, *uri);
        }
    }
    for (const auto& file : codeFiles) {
        const auto layer = check.layerOf(file);
        if (!layer) continue;
        for (const auto& url : resourceURLs(sources / file)) check.checkLoad(file, *layer, url);
    }
    for (const auto& file : buildFiles) {
        for (const auto& module : declaredModules(sources / file)) {
            // The layer comes from the module's URI, not from the folder of the build file, since
            // one build file may declare several modules.
            const auto folder = folderOf(module.uri);
            const auto layer = folder ? check.layerOf(*folder) : std::nullopt;
            if (!layer) continue;
            for (const auto& uri : module.imports) check.check("module " + module.uri, *layer, uri);
        }
    }
    return check.violations();
}

std::vector<LayerViolation> checkQmldirLayers(const fs::path& qmlRoot, const std::vector<std::string>& order) {
    ImportCheck check(order);
    std::set<fs::path> qmldirs;
    for (const auto& entry : fs::recursive_directory_iterator(qmlRoot)) {
        if (entry.is_regular_file() && entry.path().filename() == "qmldir") qmldirs.insert(entry.path());
    }
    for (const auto& qmldir : qmldirs) {
        const auto file = qmldir.lexically_relative(qmlRoot).generic_string();
        // For Velmora/Design/qmldir under the root this gives Velmora/Design, the same form
        // folderOf makes from the URI.
        const auto folder = qmldir.parent_path().lexically_relative(qmlRoot).generic_string();
        std::ifstream in(qmldir);
        std::string line;
        std::string uri;
        // Imports are held back until the whole file is read, because they can be judged only once
        // the module's own URI is known.
        std::vector<std::string> imports;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string keyword;
            if (words >> keyword && keyword == "module") words >> uri;
            if (const auto imported = qmldirImport(line)) imports.push_back(*imported);
        }
        const auto named = folderOf(uri);
        // Passes over modules of others, such as QtQuick, and files without a `module` line.
        if (!named) continue;
        // A module in the wrong folder gives this one violation; its imports are then not checked.
        if (*named != folder) {
            check.add({file, uri, file + " declares the module " + uri + ", not that of its folder " + folder});
            continue;
        }
        const auto layer = check.layerOf(*named);
        if (!layer) continue;
        for (const auto& imported : imports) check.check(file, *layer, imported);
    }
    return check.violations();
}

}  // namespace velmora::test

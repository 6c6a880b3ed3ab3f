/*
 * Turns the manifests and blobs of an Ollama store into cleanup rows. detect() scans the manifests
 * once, counts how many models name each digest, and builds a row per model from its unshared
 * bytes, then one row for the blobs that nothing names. The model list and the set of referenced
 * digests come from the same scan but can differ, because a manifest at an unexpected depth still
 * protects its blobs without being listed as a model.
 */
#include "DevCaches/Detectors/OllamaDetector.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "DevCaches/DetectorBase/DetectorUtil.hpp"
#include "DevCaches/Detectors/ModelStoreFiles.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/Logger.hpp"
#include "Platform/PathComponents.hpp"

namespace velmora {

namespace {

using ModelStoreFiles::joined;

// Blob size for a model: allocated bytes, else the length, else what the
// manifest declares; 0 when the blob is missing or no plain file.
int64_t layerSize(const std::string& blob, int64_t declared) {
    // lstat doesn't follow links, so a blob that is a symbolic link counts as 0 and not as the
    // size of its target.
    struct stat st {};
    if (lstat(blob.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    const int64_t measured = DetectorUtil::fileSize(blob);
    return measured > 0 ? measured : declared;
}

// The size a manifest declares for a layer. A number outside the signed
// 64-bit range (a float too large to convert, a whole number above the
// largest count) declares nothing, as a missing size does.
int64_t declaredSize(const nlohmann::json& size) {
    // The unsigned case has to come first, because is_number_integer() is true for unsigned
    // numbers too. A declared 9223372036854775808 is one above the largest int64_t and gives 0
    // here; below it would be converted to a signed value.
    if (size.is_number_unsigned()) {
        const auto value = size.get<uint64_t>();
        return value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                   ? static_cast<int64_t>(value)
                   : 0;
    }
    if (size.is_number_integer()) return size.get<int64_t>();
    // 2^63 is exact as a double while the largest int64_t is not, so the strict comparison keeps
    // the cast in range. 1500.7 gives 1500 and 1e19 gives 0; a NaN fails both comparisons and
    // gives 0 as well.
    constexpr double limit = 9223372036854775808.0;  // 2^63
    const double value = size.get<double>();
    return value > -limit && value < limit ? static_cast<int64_t>(value) : 0;
}

}  // namespace

// The places shared by all users, used both for the lookup and for the log text in detect(). The
// copy in the home folder is added by resolveExecutable() alone.
const std::vector<std::string>& OllamaDetector::executableCandidates() {
    static const std::vector<std::string> candidates{"/opt/homebrew/bin/ollama", "/usr/local/bin/ollama",
                                                     "/Applications/Ollama.app/Contents/Resources/ollama"};
    return candidates;
}

OllamaDetector::OllamaDetector(DetectorEnvironment environment) : env_(std::move(environment)) {}

std::string OllamaDetector::modelsFolder() const {
    if (auto folder = env_.variable("OLLAMA_MODELS")) return *folder;
    return joined(env_.home, ".ollama/models");
}

// The first executable wins: the shared places, then the app in the home folder, then the
// environment's own tool lookup. The list is copied first, since the shared static one must not
// gain an entry that depends on a home folder.
std::optional<std::string> OllamaDetector::resolveExecutable() const {
    auto candidates = executableCandidates();
    candidates.push_back(joined(env_.home, "Applications/Ollama.app/Contents/Resources/ollama"));
    for (const auto& candidate : candidates) {
        if (env_.isExecutable(candidate)) return candidate;
    }
    return env_.resolveTool("ollama");
}

// Leaves out the parts that are implied. With the default registry, "library", "llama3" and "8b"
// give "llama3:8b", and "team" in place of "library" gives "team/llama3:8b"; with another registry
// all four parts stay. modelRecord() passes this text to ollama rm, so a change here changes which
// model the command names.
std::string OllamaDetector::modelName(const std::string& registry, const std::string& ns,
                                      const std::string& model, const std::string& tag) {
    if (registry == defaultRegistry) {
        if (ns == "library") return model + ":" + tag;
        return ns + "/" + model + ":" + tag;
    }
    return registry + "/" + ns + "/" + model + ":" + tag;
}

// "sha256:ab12" becomes "sha256-ab12". Sizing, the search for leftovers and the re-check before a
// move all find blobs through this one mapping.
std::string OllamaDetector::blobName(const std::string& digest) {
    std::string name = digest;
    std::replace(name.begin(), name.end(), ':', '-');
    return name;
}

// Gathers the sha256 digests of the layers and the config with their declared sizes. A file that
// is no JSON object, or that yields no such digest, gives nothing, which readManifests() records
// as an unreadable manifest.
std::optional<OllamaDetector::ParsedManifest> OllamaDetector::parseManifest(const std::string& path) {
    const auto json = ModelStoreFiles::readJSON(path);
    if (!json || !json->is_object()) return std::nullopt;
    // These point into `json`, which stays unchanged and alive until the function returns.
    std::vector<const nlohmann::json*> entries;
    if (const auto layers = json->find("layers"); layers != json->end() && layers->is_array()) {
        const bool allObjects =
            std::all_of(layers->begin(), layers->end(), [](const auto& e) { return e.is_object(); });
        if (allObjects) {
            for (const auto& entry : *layers) entries.push_back(&entry);
        }
    }
    // The config is a blob of its own; without this entry its file would look unreferenced.
    if (const auto config = json->find("config"); config != json->end() && config->is_object()) {
        entries.push_back(&*config);
    }
    ParsedManifest parsed;
    for (const auto* entry : entries) {
        const auto digest = entry->find("digest");
        if (digest == entry->end() || !digest->is_string()) continue;
        const std::string text = digest->get<std::string>();
        if (!text.starts_with("sha256:")) continue;
        int64_t size = 0;
        if (const auto s = entry->find("size"); s != entry->end() && s->is_number()) size = declaredSize(*s);
        // A digest that appears twice in one manifest keeps a single entry with the last size, so
        // its bytes count once for the model.
        parsed.layers[text] = size;
        if (const auto media = entry->find("mediaType");
            media != entry->end() && media->is_string() && media->get<std::string>() == weightMediaType) {
            parsed.weights.push_back(text);
        }
    }
    if (parsed.layers.empty()) return std::nullopt;
    return parsed;
}

OllamaDetector::ManifestScan OllamaDetector::readManifests(const std::string& modelsFolder) {
    ManifestScan scan;
    const std::string root = joined(modelsFolder, "manifests");
    ModelStoreFiles::walk(root, [&](const ModelStoreFiles::WalkEntry& entry) {
        if (!entry.isRegularFile) return;
        // Finder's own file is no manifest. Parsed as one it would fail and set
        // hadUnreadableManifest, which makes detect() hold back the leftover row.
        if (ModelStoreFiles::lastComponent(entry.path) == ".DS_Store") return;
        auto parsed = parseManifest(entry.path);
        if (!parsed) {
            scan.hadUnreadableManifest = true;
            return;
        }
        // This comes before the depth test, so a manifest at any other depth still keeps its blobs
        // out of the leftovers.
        for (const auto& [digest, size] : parsed->layers) scan.referenced.insert(digest);
        // Depth 4 is registry, namespace, model and tag below "manifests", which also ensures that
        // the four parts taken from the end of the path lie below that folder.
        if (entry.depth != 4) return;
        const auto parts = pathComponents(entry.path);
        const auto n = parts.size();
        // The layers are moved out of `parsed` here, so their digests must already have been
        // copied to `referenced`.
        scan.manifests.push_back({entry.path,
                                  modelName(parts[n - 4], parts[n - 3], parts[n - 2], parts[n - 1]),
                                  std::move(parsed->layers), std::move(parsed->weights)});
    });
    std::stable_sort(scan.manifests.begin(), scan.manifests.end(),
                     [](const Manifest& a, const Manifest& b) { return a.modelName < b.modelName; });
    return scan;
}

// Splits the model's bytes by how many models name each digest: a count of 2 or more is shared,
// anything else is its own. With a 4 GB layer used by two models and a 1 GB layer used by this one
// alone, sizeBytes is 1 GB and the note mentions the 4 GB that stay.
DevCacheLocation OllamaDetector::modelRecord(const Manifest& manifest,
                                             const std::map<std::string, int>& refCount,
                                             const std::string& blobs,
                                             const std::optional<std::string>& executable) const {
    int64_t own = 0;
    int64_t shared = 0;
    for (const auto& [digest, declared] : manifest.layers) {
        const int64_t size = layerSize(joined(blobs, blobName(digest)), declared);
        const auto count = refCount.find(digest);
        if (count != refCount.end() && count->second >= 2) {
            shared += size;
        } else {
            own += size;
        }
    }
    DevCacheLocation row;
    row.path = manifest.path;
    row.sizeBytes = own;
    row.detectorName = name();
    row.safety = ReclaimSafety::confirm;
    // The "--" ends the options, so what follows is read as a model name.
    row.cleanCommand =
        CleanCommand::shellCommand(executable.value_or("ollama"), {"rm", "--", manifest.modelName});
    row.label = manifest.modelName;
    std::string note = executable
                           ? "Removed with ollama rm " + manifest.modelName + "."
                           : std::string("ollama is not installed, so Velmora cannot remove this model.");
    if (shared > 0) note += " " + ByteUnits::format(shared, " ") + " is shared with other models and stays.";
    row.note = std::move(note);
    for (const auto& digest : manifest.weightDigests)
        row.weightFiles.push_back(joined(blobs, blobName(digest)));
    return row;
}

// Lists the regular files in the blobs folder whose names match no referenced digest. It relies on
// a complete `referenced` set, which is why detect() calls it only when each manifest it tried
// could be read.
std::optional<DevCacheLocation> OllamaDetector::orphanBlobs(const std::string& blobs,
                                                            const std::set<std::string>& referenced) const {
    std::set<std::string> names;
    for (const auto& digest : referenced) names.insert(blobName(digest));
    std::vector<std::string> orphans;
    for (const auto& path : DetectorUtil::children(blobs)) {
        if (!DetectorUtil::isRegularFile(path)) continue;
        if (names.contains(ModelStoreFiles::lastComponent(path))) continue;
        orphans.push_back(path);
    }
    if (orphans.empty()) return std::nullopt;
    // Asked only once leftovers are known, so a store without them logs nothing. While Ollama
    // runs, a download may be writing blobs that no manifest names yet.
    if (env_.isRunning(ProcessMatcher::ollama())) {
        Logger::scan().info("Ollama is running; skipping unreferenced blobs");
        return std::nullopt;
    }
    DevCacheLocation row;
    for (const auto& path : orphans) {
        const int64_t size = DetectorUtil::fileSize(path);
        row.members.push_back({path, size});
        row.sizeBytes += size;
    }
    // Leftover files that add up to no bytes give no row.
    if (row.sizeBytes <= 0) return std::nullopt;
    // The path is the whole blobs folder, which can also hold blobs in use; `members` lists the
    // leftovers alone.
    row.path = blobs;
    row.detectorName = name();
    row.safety = ReclaimSafety::confirm;
    row.cleanCommand = CleanCommand::removeDirectory();
    row.label = "Unreferenced blobs";
    row.note =
        fmt::format("{} blob{} no installed model uses (leftovers from removed models or stopped downloads).",
                    orphans.size(), orphans.size() == 1 ? "" : "s");
    return row;
}

std::vector<DevCacheLocation> OllamaDetector::detect() const {
    const std::string models = modelsFolder();
    const std::string blobs = joined(models, "blobs");
    if (!DetectorUtil::isDirectory(models)) return {};
    const auto scan = readManifests(models);
    std::vector<DevCacheLocation> rows;
    if (!scan.manifests.empty()) {
        std::map<std::string, int> refCount;
        for (const auto& manifest : scan.manifests) {
            // `layers` is a map, so each manifest adds at most 1 per digest and a count of 2 means
            // two manifests.
            for (const auto& [digest, size] : manifest.layers) ++refCount[digest];
        }
        // Without the program the models are still listed (their bytes and
        // their copies in other stores are real); their command then names
        // it by its plain name, and nothing removes them until it is found.
        const auto executable = resolveExecutable();
        if (!executable) {
            std::string candidates;
            for (const auto& candidate : executableCandidates())
                candidates += (candidates.empty() ? "" : ", ") + candidate;
            Logger::scan().info(fmt::format(
                "ollama command not found in {}; models are listed but cannot be removed", candidates));
        }
        for (const auto& manifest : scan.manifests) {
            // Skipped only after the counting, so the layers of a model with such a name still
            // count as shared for the others.
            if (!isRemovableName(manifest.modelName)) continue;
            rows.push_back(modelRecord(manifest, refCount, blobs, executable));
        }
    }
    // An unreadable manifest could name any of the blobs, so none is offered as a leftover.
    if (!scan.hadUnreadableManifest) {
        if (auto orphans = orphanBlobs(blobs, scan.referenced)) rows.push_back(std::move(*orphans));
    }
    return rows;
}

// Guards the rows of detect() only; modelName() and model() return their names without this test.
bool OllamaDetector::isRemovableName(const std::string& name) {
    return !name.empty() && !name.starts_with('-') && !ModelStoreFiles::hasControlCharacter(name, true);
}

// Works on the text of the path alone, so the file need not exist.
// "/h/models/manifests/registry.ollama.ai/library/llama3/8b" gives the name "llama3:8b" and the
// root "/h/models".
std::optional<OllamaDetector::ModelAtManifest> OllamaDetector::model(const std::string& manifestPath) {
    if (!manifestPath.starts_with('/')) return std::nullopt;
    // Standardised: "." dropped, ".." taking the component before it away.
    std::vector<std::string> parts;
    for (auto& part : pathComponents(manifestPath)) {
        if (part == ".") continue;
        if (part == "..") {
            // A ".." with nothing before it is dropped, as the parent of "/" is "/" itself.
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(std::move(part));
    }
    // With the leading "/" counted as a component, at least seven.
    if (parts.size() + 1 < 7) return std::nullopt;
    // At least six parts remain: one folder, "manifests" and the four of the name, so n - 5 can't
    // wrap below zero.
    const auto n = parts.size();
    if (parts[n - 5] != "manifests") return std::nullopt;
    for (size_t i = n - 4; i < n; ++i) {
        if (parts[i].empty() || parts[i] == "." || parts[i] == "..") return std::nullopt;
    }
    std::string root;
    for (size_t i = 0; i + 5 < n; ++i) root += "/" + parts[i];
    if (root.empty()) root = "/";
    return ModelAtManifest{modelName(parts[n - 4], parts[n - 3], parts[n - 2], parts[n - 1]), root};
}

}  // namespace velmora

/*
 * Offers the models in Docker Model Runner's store for removal through the docker command. The
 * index is read first, then the number of models using each file is counted, and last a row is
 * built for each model that has a usable name, a manifest on disk and bytes of its own. A missing
 * layout file, index or docker command gives an empty result, not an error.
 */
#include "DevCaches/Detectors/DockerModelRunnerDetector.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "DevCaches/DetectorBase/DetectorUtil.hpp"
#include "DevCaches/Detectors/ModelStoreFiles.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/Logger.hpp"

namespace velmora {

namespace {

using ModelStoreFiles::joined;

// One value that is not a string discards the whole list, so a malformed entry counts as having no
// tags or files instead of some of them.
std::vector<std::string> strings(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array()) return {};
    std::vector<std::string> out;
    for (const auto& value : *it) {
        if (!value.is_string()) return {};
        out.push_back(value.get<std::string>());
    }
    return out;
}

// The name ends up as a command argument, so one that starts with a dash and could be read as an
// option is refused.
bool usableName(const std::string& name) {
    return !name.empty() && !name.starts_with('-') && !ModelStoreFiles::hasControlCharacter(name, false);
}

}  // namespace

const std::vector<std::string>& DockerModelRunnerDetector::executableCandidates() {
    static const std::vector<std::string> candidates{
        "/usr/local/bin/docker", "/opt/homebrew/bin/docker",
        "/Applications/Docker.app/Contents/Resources/bin/docker"};
    return candidates;
}

DockerModelRunnerDetector::DockerModelRunnerDetector(DetectorEnvironment environment)
    : env_(std::move(environment)) {}

std::string DockerModelRunnerDetector::storeFolder() const {
    // The environment variable replaces the default folder entirely; nothing is appended to it.
    if (auto folder = env_.variable("MODELS_PATH")) return *folder;
    return joined(env_.home, ".docker/models");
}

// Turns a reference into a path below the folder: "sha256:ab12" in "/m/blobs" gives
// "/m/blobs/sha256/ab12". "ab12", "sha256:" and ":ab12" leave fewer than two pieces and give
// nothing.
std::optional<std::string> DockerModelRunnerDetector::objectURL(const std::string& reference,
                                                                const std::string& folder) {
    std::vector<std::string> pieces;
    const auto colon = reference.find(':');
    for (const auto& piece : {reference.substr(0, colon),
                              colon == std::string::npos ? std::string() : reference.substr(colon + 1)}) {
        if (!piece.empty()) pieces.push_back(piece);
    }
    if (pieces.size() != 2) return std::nullopt;
    // The pieces come from a file and become path components, so separators and dots must not get
    // through and lead out of the folder.
    if (!ModelStoreFiles::lettersAndDigitsOnly(pieces[0]) ||
        !ModelStoreFiles::lettersAndDigitsOnly(pieces[1]))
        return std::nullopt;
    return joined(joined(folder, pieces[0]), pieces[1]);
}

// Nothing means the index could not be read or has the wrong shape; an empty list means it was
// read but holds no usable entry. Entries without a string id are skipped one by one, the rest are
// kept.
std::optional<std::vector<DockerModelRunnerDetector::Model>> DockerModelRunnerDetector::readIndex() const {
    const auto json = ModelStoreFiles::readJSON(joined(storeFolder(), "models.json"));
    if (!json || !json->is_object()) return std::nullopt;
    const auto models = json->find("models");
    if (models == json->end() || !models->is_array()) return std::nullopt;
    std::vector<Model> index;
    for (const auto& entry : *models) {
        if (!entry.is_object()) continue;
        const auto id = entry.find("id");
        if (id == entry.end() || !id->is_string()) continue;
        index.push_back({id->get<std::string>(), strings(entry, "tags"), strings(entry, "files")});
    }
    return index;
}

std::optional<std::string> DockerModelRunnerDetector::resolveExecutable() const {
    for (const auto& candidate : executableCandidates()) {
        // The fixed places win over the environment's own tool search, which is asked last.
        if (env_.isExecutable(candidate)) return candidate;
    }
    return env_.resolveTool("docker");
}

std::vector<DevCacheLocation> DockerModelRunnerDetector::detect() const {
    const std::string store = storeFolder();
    // The layout file serves as the sign that the folder is a model store; without it the index
    // isn't read.
    if (!DetectorUtil::isRegularFile(joined(store, "layout.json"))) return {};
    const auto index = readIndex();
    if (!index || index->empty()) return {};
    const auto executable = resolveExecutable();
    // The rows can be cleaned only by the docker command, so without it there is nothing to offer.
    if (!executable) {
        Logger::scan().info("docker command not found; skipping Docker Model Runner models");
        return {};
    }
    std::map<std::string, int> counts;
    for (const auto& model : *index) {
        // The set makes a file that one model lists twice count once; otherwise it would look
        // shared. Models skipped further down are counted too, so a file they use still counts as
        // shared.
        for (const auto& file : std::set<std::string>(model.files.begin(), model.files.end())) ++counts[file];
    }

    std::vector<DevCacheLocation> rows;
    for (const auto& model : *index) {
        std::optional<std::string> removeName;
        for (const auto& tag : model.tags) {
            if (usableName(tag)) {
                removeName = tag;
                break;
            }
        }
        // The first usable tag is preferred, and the id stands in when there is none.
        if (!removeName && usableName(model.id)) removeName = model.id;
        if (!removeName) continue;
        const auto manifest = objectURL(model.id, joined(store, "manifests"));
        if (!manifest || !DetectorUtil::isRegularFile(*manifest)) continue;

        // Splits the model's bytes into those that removal frees and those other models still
        // need. If A lists x (4 GB) and y (1 GB) and B lists x, A gets a row of 1 GB with 4 GB
        // noted as shared, while B has 0 of its own and gets no row.
        int64_t own = 0;
        int64_t shared = 0;
        std::vector<std::string> weights;
        for (const auto& file : std::set<std::string>(model.files.begin(), model.files.end())) {
            const auto blob = objectURL(file, joined(store, "blobs"));
            // A listed file that is not on disk adds nothing to either sum.
            if (!blob || !DetectorUtil::isRegularFile(*blob)) continue;
            const int64_t size = DetectorUtil::fileSize(*blob);
            if (counts[file] >= 2) {
                shared += size;
            } else {
                own += size;
            }
            // Shared files are included here, so the weight files can add up to more than the
            // row's size.
            if (size > weightThreshold) weights.push_back(*blob);
        }
        if (own <= 0) continue;
        std::sort(weights.begin(), weights.end());

        DevCacheLocation row;
        // The path names the model's manifest, while the size is that of its blobs; measuring the
        // path would give a different number.
        row.path = *manifest;
        row.sizeBytes = own;
        row.detectorName = name();
        row.safety = ReclaimSafety::confirm;
        // The "--" ends the options, so the name after it is read as a model and not as a flag.
        row.cleanCommand = CleanCommand::shellCommand(*executable, {"model", "rm", "--", *removeName});
        row.label = *removeName;
        std::string note =
            "Removed with docker model rm " + *removeName + " (Docker Desktop must be running).";
        if (shared > 0)
            note += " " + ByteUnits::format(shared, " ") + " is shared with other models and stays.";
        row.note = std::move(note);
        row.weightFiles = std::move(weights);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace velmora

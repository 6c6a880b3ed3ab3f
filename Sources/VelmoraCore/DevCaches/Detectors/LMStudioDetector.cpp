/*
 * Finds LM Studio's model folders and app caches and turns those with a size into rows. detect()
 * asks modelsRoot(), which reads the settings in the folder lmHome() picks, and drops the answer
 * if isTooBroad() rejects it. It then goes two levels down, publisher and model, and lets
 * modelRecord() measure each entry. App caches come from the path table and are looked at even
 * when no models folder is usable.
 */
#include "DevCaches/Detectors/LMStudioDetector.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "DevCaches/DetectorBase/DetectorUtil.hpp"
#include "DevCaches/Detectors/ModelStoreFiles.hpp"
#include "Model/Logger.hpp"

namespace velmora {

namespace {

using ModelStoreFiles::joined;
using ModelStoreFiles::lastComponent;

// The pointer file may hold a trailing newline, which would make its path name no folder. Blank
// text becomes empty and so fails the absolute path test in lmHome().
std::string trimmedText(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

// A folder by its own flags: a folder and no link; false when unreadable.
bool plainFolder(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether the entry is a symbolic link; nothing when that can't be read.
std::optional<bool> isLink(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return std::nullopt;
    return S_ISLNK(st.st_mode);
}

// Falls back to the path as given when it can't be resolved, for instance because it does not
// exist.
std::string resolvedPath(const std::string& path) {
    char buffer[PATH_MAX];
    if (realpath(path.c_str(), buffer) != nullptr) return buffer;
    return path;
}

DevCacheLocation row(std::string path, int64_t size, ReclaimSafety safety, std::string label) {
    DevCacheLocation location;
    location.path = std::move(path);
    location.sizeBytes = size;
    // Written out because this free function has no detector to ask; it has to stay equal to
    // name().
    location.detectorName = "LMStudio";
    location.safety = safety;
    location.cleanCommand = CleanCommand::removeDirectory();
    location.label = std::move(label);
    return location;
}

}  // namespace

LMStudioDetector::LMStudioDetector(DetectorEnvironment environment) : env_(std::move(environment)) {}

// Takes the text after the last dot, so "model.Q4.GGUF" counts as "gguf". A name whose one dot
// comes first, such as ".gguf", has no extension.
bool LMStudioDetector::isWeightFile(const std::string& path) {
    static const std::set<std::string> extensions{"gguf", "safetensors", "bin", "mlx", "npz"};
    const std::string name = lastComponent(path);
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return false;
    std::string extension = name.substr(dot + 1);
    // The unsigned char parameter matters: tolower is undefined for the negative values that bytes
    // of non-ASCII names can have as plain char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extensions.contains(extension);
}

// A pointer that is unreadable, relative or names no folder is passed over, and the two default
// places are tried in order. Nothing is returned when none of them is a real folder.
std::optional<std::string> LMStudioDetector::lmHome() const {
    if (const auto pointer = ModelStoreFiles::readText(joined(env_.home, ".lmstudio-home-pointer"))) {
        const std::string target = trimmedText(*pointer);
        if (target.starts_with('/') && DetectorUtil::isDirectory(target)) return target;
    }
    for (const char* candidate : {".lmstudio", ".cache/lm-studio"}) {
        const std::string path = joined(env_.home, candidate);
        if (plainFolder(path)) return path;
    }
    return std::nullopt;
}

// Unreadable settings, a missing key or a relative path all lead to the default folder, which is
// returned without checking that it exists. Nothing comes back just when there is no LM Studio
// home.
std::optional<std::string> LMStudioDetector::modelsRoot() const {
    const auto home = lmHome();
    if (!home) return std::nullopt;
    if (const auto settings = ModelStoreFiles::readJSON(joined(*home, "settings.json"));
        settings && settings->is_object()) {
        const auto folder = settings->find("downloadsFolder");
        if (folder != settings->end() && folder->is_string()) {
            const std::string path = folder->get<std::string>();
            if (path.starts_with('/') && DetectorUtil::isDirectory(path)) return path;
        }
    }
    return joined(*home, "models");
}

// The settings may point the models folder anywhere. Pointed at "/", the home
// folder or a folder above it, every folder two levels down would become a
// model row to be moved to the Trash.
bool LMStudioDetector::isTooBroad(const std::string& folder) const {
    // Both sides are resolved so that a link to the home folder can't hide what it points at.
    const std::string p = resolvedPath(folder);
    const std::string h = resolvedPath(env_.home);
    // The closing slash makes the prefix test stop at whole names: "/home" is above "/home/alex",
    // but "/home/al" is not. The root already ends in one and gets no second.
    const std::string base = p.ends_with('/') ? p : p + "/";
    return p == "/" || p == h || h.starts_with(base);
}

// Collects weight files at any depth from 50,000,000 bytes up; smaller ones still count in the
// row's size. Links are left out.
std::vector<std::string> LMStudioDetector::weightFiles(const std::string& folder) const {
    std::vector<std::string> weights;
    ModelStoreFiles::walk(folder, [&](const ModelStoreFiles::WalkEntry& entry) {
        if (!isWeightFile(entry.path) || !entry.isRegularFile || entry.isSymlink) return;
        if (DetectorUtil::fileSize(entry.path) >= weightThreshold) weights.push_back(entry.path);
    });
    return weights;
}

// A folder becomes a row whatever files it holds, as long as it has a size, while a loose file
// must have a weight extension. A loose file under the threshold still gets a row, with no weight
// file listed.
std::optional<DevCacheLocation> LMStudioDetector::modelRecord(const std::string& entry,
                                                              const std::string& label) const {
    int64_t size = 0;
    std::vector<std::string> weights;
    if (DetectorUtil::isDirectory(entry)) {
        size = env_.directorySize(entry);
        if (size < 1) return std::nullopt;
        weights = weightFiles(entry);
    } else {
        if (!isWeightFile(entry)) return std::nullopt;
        size = DetectorUtil::fileSize(entry);
        if (size < 1) return std::nullopt;
        if (size >= weightThreshold) weights.push_back(entry);
    }
    auto location = row(entry, size, ReclaimSafety::confirm, label);
    location.weightFiles = std::move(weights);
    return location;
}

std::vector<DevCacheLocation> LMStudioDetector::detect() const {
    std::vector<DevCacheLocation> rows;
    auto skipped = [](const std::string& path) {
        const std::string name = lastComponent(path);
        // Links are passed over so that a model stored elsewhere is not reported here. An entry
        // whose type can't be read is not treated as a link and goes on to the later checks.
        return isLink(path).value_or(false) || name.starts_with('.');
    };
    auto models = modelsRoot();
    if (models && isTooBroad(*models)) {
        Logger::scan().info(
            fmt::format("LM Studio models folder at {} is too broad; skipping its models", *models));
        // Clears just the models folder, so the app caches below are still reported.
        models.reset();
    }
    if (models) {
        for (const auto& publisher : DetectorUtil::children(*models)) {
            if (skipped(publisher)) continue;
            const std::string publisherName = lastComponent(publisher);
            // A file lying directly in the models folder has no publisher, so its own name is the
            // label.
            if (!DetectorUtil::isDirectory(publisher)) {
                if (auto location = modelRecord(publisher, publisherName))
                    rows.push_back(std::move(*location));
                continue;
            }
            for (const auto& model : DetectorUtil::children(publisher)) {
                if (skipped(model)) continue;
                if (auto location = modelRecord(model, publisherName + "/" + lastComponent(model)))
                    rows.push_back(std::move(*location));
            }
        }
    }
    // Its app caches, at the environment table's places (none on Linux).
    const auto folders = env_.xdgFolders();
    // A place can be absent from the table; a link at a given place is not followed.
    for (const auto& place : env_.pathRules->tools.lmStudioAppCaches) {
        if (!place) continue;
        const std::string path = place->in(folders);
        if (!plainFolder(path)) continue;
        const int64_t size = env_.directorySize(path);
        if (size > 0) rows.push_back(row(path, size, ReclaimSafety::auto_, "App cache"));
    }
    return rows;
}

}  // namespace velmora

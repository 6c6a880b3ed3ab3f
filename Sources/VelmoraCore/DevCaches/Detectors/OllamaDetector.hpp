// Ollama's local model store: one row per installed model, sized by the
// layers no other model uses and removed with `ollama rm` (listed without the
// program too, with its plain name in the command), and one row of blobs
// that no manifest names, offered only while Ollama is not running.
// Reads the store's files only; never talks to the Ollama server.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DevCaches/DetectorBase/DetectorEnvironment.hpp"
#include "DevCaches/DetectorBase/DevCacheDetector.hpp"

namespace velmora {

class OllamaDetector : public DevCacheDetector {
public:
    // The folder Ollama names after its public registry's host.
    static constexpr const char* defaultRegistry = "registry.ollama.ai";
    static constexpr const char* weightMediaType = "application/vnd.ollama.image.model";
    static const std::vector<std::string>& executableCandidates();

    struct Manifest {
        std::string path;
        std::string modelName;
        std::map<std::string, int64_t> layers;  // digest -> declared size
        std::vector<std::string> weightDigests;
    };

    struct ManifestScan {
        std::vector<Manifest> manifests;   // four levels down, sorted by model name
        std::set<std::string> referenced;  // every digest any readable manifest names
        bool hadUnreadableManifest = false;
    };

    struct ParsedManifest {
        std::map<std::string, int64_t> layers;
        std::vector<std::string> weights;
    };

    struct ModelAtManifest {
        std::string name;
        std::string modelsRoot;
    };

    explicit OllamaDetector(DetectorEnvironment environment);

    std::string name() const override { return "Ollama"; }
    ReclaimSafety defaultSafety() const override { return ReclaimSafety::confirm; }
    std::vector<DevCacheLocation> detect() const override;

    // "OLLAMA_MODELS" when set, else .ollama/models in the home folder.
    std::string modelsFolder() const;
    std::optional<std::string> resolveExecutable() const;
    ManifestScan readManifests() const { return readManifests(modelsFolder()); }
    static ManifestScan readManifests(const std::string& modelsFolder);
    static std::optional<ParsedManifest> parseManifest(const std::string& path);

    // Without an executable the command names `ollama` by its plain name and
    // the note says that the model cannot be removed.
    DevCacheLocation modelRecord(const Manifest& manifest, const std::map<std::string, int>& refCount,
                                 const std::string& blobs,
                                 const std::optional<std::string>& executable) const;
    std::optional<DevCacheLocation> orphanBlobs(const std::string& blobs,
                                                const std::set<std::string>& referenced) const;

    // Not empty, no leading "-", no control or format character.
    static bool isRemovableName(const std::string& name);
    // The model a manifest path stands for, and the models folder it lies in.
    static std::optional<ModelAtManifest> model(const std::string& manifestPath);
    // The model name of the four path components below "manifests".
    static std::string modelName(const std::string& registry, const std::string& ns, const std::string& model,
                                 const std::string& tag);
    // A blob's file name: the digest with every ":" written as "-".
    static std::string blobName(const std::string& digest);

private:
    DetectorEnvironment env_;
};

}  // namespace velmora

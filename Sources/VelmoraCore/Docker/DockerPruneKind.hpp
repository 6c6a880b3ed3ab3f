// The four prunable parts of Docker's disk use, with their labels, safety
// tiers, consequence texts and prune arguments.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Model/ReclaimSafety.hpp"

namespace velmora {

struct DockerUsageEntry;

class DockerPruneKind {
public:
    enum Value { images, containers, volumes, buildCache };

    constexpr DockerPruneKind(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static const std::array<DockerPruneKind, 4>& allCases();
    static std::optional<DockerPruneKind> fromRawValue(std::string_view raw);
    // "docker://" followed by a raw value, exactly.
    static std::optional<DockerPruneKind> fromStoredPath(std::string_view storedPath);
    // A URL of scheme "docker" whose stored form is a stored path of a kind
    // ("docker://local/volumes").
    static std::optional<DockerPruneKind> fromURL(std::string_view url);

    std::string rawValue() const;
    std::string storedPath() const { return "docker://" + rawValue(); }
    // The row path: scheme docker, host local, path "/" + raw value.
    std::string url() const { return "docker://local/" + rawValue(); }
    std::string label() const;
    ReclaimSafety safety() const;
    std::string consequence() const;
    std::string detail(const DockerUsageEntry& entry) const;
    // The prune arguments for an engine API version, nothing when the engine
    // is too old for this prune.
    std::optional<std::vector<std::string>> args(std::string_view apiVersion, bool buildx) const;

private:
    Value value_;
};

// The forms the reclaim plans use.
inline std::string_view textForm(DockerPruneKind kind) {
    switch (kind) {
        case DockerPruneKind::images: return "images";
        case DockerPruneKind::containers: return "containers";
        case DockerPruneKind::volumes: return "volumes";
        case DockerPruneKind::buildCache: break;
    }
    return "build-cache";
}
inline std::optional<DockerPruneKind> dockerPruneKind(std::string_view url) { return DockerPruneKind::fromURL(url); }
inline std::string consequence(DockerPruneKind kind) { return kind.consequence(); }

}  // namespace velmora

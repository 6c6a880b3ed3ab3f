// The four parts of Docker's disk use that a prune command cleans; a part's
// row is stored under "docker://" followed by its text form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

enum class DockerPruneKind { images, containers, volumes, buildCache };

// "images", "containers", "volumes", "build-cache".
std::string_view textForm(DockerPruneKind kind);

// The part of a location URL with the scheme "docker" whose stored text is
// "docker://<text form>" (docker://local/images, as plan items carry it,
// included); nothing for every other URL.
std::optional<DockerPruneKind> dockerPruneKind(std::string_view url);

// What cleaning the part loses, in the current language.
std::string consequence(DockerPruneKind kind);

}  // namespace velmora

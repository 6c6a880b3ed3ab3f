/*
 * Maps Docker's parts to their stored names and back, and to the text that says what cleaning each
 * one loses. The way back compares with textForm, so both directions share one spelling.
 */
#include "Intelligence/Docker/DockerPruneKind.hpp"

#include "L10n.hpp"

namespace velmora {

namespace {

// dockerPruneKind searches this list, so a new part must be added here too or its URL will not be
// recognised.
constexpr DockerPruneKind kAll[] = {DockerPruneKind::images, DockerPruneKind::containers,
                                    DockerPruneKind::volumes, DockerPruneKind::buildCache};

}  // namespace

std::string_view textForm(DockerPruneKind kind) {
    switch (kind) {
        case DockerPruneKind::images:
            return "images";
        case DockerPruneKind::containers:
            return "containers";
        case DockerPruneKind::volumes:
            return "volumes";
        case DockerPruneKind::buildCache:
            // The build cache leaves the switch for the return after it, which gives the function
            // a value on every path.
            break;
    }
    return "build-cache";
}

std::optional<DockerPruneKind> dockerPruneKind(std::string_view url) {
    constexpr std::string_view scheme = "docker://";
    if (!url.starts_with(scheme)) return std::nullopt;
    std::string_view rest = url.substr(scheme.size());
    // The stored text drops the host "local" and the slashes before the path.
    if (rest.starts_with("local/")) rest.remove_prefix(6);
    while (rest.starts_with('/')) rest.remove_prefix(1);
    for (const auto kind : kAll) {
        // The match is exact, so "images/" or an empty rest gives nothing.
        if (rest == textForm(kind)) return kind;
    }
    return std::nullopt;
}

std::string consequence(DockerPruneKind kind) {
    switch (kind) {
        case DockerPruneKind::images:
            return L10n::tr(
                "Every image no container uses is removed. Pulled images download again; images you built here "
                "are gone until you build them again.");
        case DockerPruneKind::containers:
            return L10n::tr(
                "Stopped containers are removed with any files they changed. Running containers are not touched.");
        case DockerPruneKind::volumes:
            return L10n::tr(
                "Data in those volumes is lost. Databases and files that containers saved there are deleted, and "
                "there is no Undo.");
        case DockerPruneKind::buildCache:
            break;
    }
    return L10n::tr("The next build runs every step again and downloads what its cache mounts held.");
}

}  // namespace velmora

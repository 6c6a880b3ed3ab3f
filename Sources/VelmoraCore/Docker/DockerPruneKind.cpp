/*
 * Maps the four kinds of prunable Docker data to their names, texts, safety tiers and docker
 * arguments. The raw value ties the paths together: storedPath() and url() are built from it, and
 * the from... functions read it back through fromRawValue. DockerRows::split turns the kinds into
 * rows, and DockerHostGuard builds its list of allowed prunes from args, so a change to args
 * affects both.
 */
#include "Docker/DockerPruneKind.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "Docker/DockerAPIVersion.hpp"
#include "Docker/DockerUsage.hpp"
#include "Model/DevCacheRecord.hpp"
#include "Model/L10n.hpp"

namespace velmora {

// DockerRows::split walks this array, so its order is the order of the rows. fromRawValue finds a
// kind only if it is listed here.
const std::array<DockerPruneKind, 4>& DockerPruneKind::allCases() {
    static const std::array<DockerPruneKind, 4> kinds = {images, containers, volumes, buildCache};
    return kinds;
}

// These strings are part of the paths, so changing one leaves earlier paths unreadable. As in the
// other switches here, build cache is handled after the switch, where an enumerator added without
// its own case would also end up if it breaks out.
std::string DockerPruneKind::rawValue() const {
    switch (value_) {
        case images: return "images";
        case containers: return "containers";
        case volumes: return "volumes";
        case buildCache: break;
    }
    return "build-cache";
}

std::optional<DockerPruneKind> DockerPruneKind::fromRawValue(std::string_view raw) {
    for (auto kind : allCases()) {
        if (kind.rawValue() == raw) return kind;
    }
    return std::nullopt;
}

std::optional<DockerPruneKind> DockerPruneKind::fromStoredPath(std::string_view storedPath) {
    constexpr std::string_view prefix = "docker://";
    if (!storedPath.starts_with(prefix)) return std::nullopt;
    return fromRawValue(storedPath.substr(prefix.size()));
}

std::optional<DockerPruneKind> DockerPruneKind::fromURL(std::string_view url) {
    // Comparing the whole text before the first colon keeps "docker-image:" URLs out, which a
    // plain prefix test for "docker" would let through.
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || url.substr(0, colon) != "docker") return std::nullopt;
    if (!url.substr(colon).starts_with("://")) return std::nullopt;
    return fromStoredPath(DevCacheRecord::storedPath(url));
}

std::string DockerPruneKind::label() const {
    switch (value_) {
        case images: return L10n::tr("Unused images");
        case containers: return L10n::tr("Stopped containers");
        case volumes: return L10n::tr("Unused volumes");
        case buildCache: break;
    }
    return L10n::tr("Build cache");
}

ReclaimSafety DockerPruneKind::safety() const {
    switch (value_) {
        case images:
        case containers: return ReclaimSafety::confirm;
        case volumes: return ReclaimSafety::destructive;
        case buildCache: break;
    }
    return ReclaimSafety::auto_;
}

std::string DockerPruneKind::consequence() const {
    switch (value_) {
        case images:
            return L10n::tr(
                "Every image no container uses is removed. Pulled images download again; images you built here are "
                "gone until you build them again.");
        case containers:
            return L10n::tr("Stopped containers are removed with any files they changed. Running containers are not touched.");
        case volumes:
            return L10n::tr(
                "Data in those volumes is lost. Databases and files that containers saved there are deleted, and "
                "there is no Undo.");
        case buildCache: break;
    }
    return L10n::tr("The next build runs every step again and downloads what its cache mounts held.");
}

std::string DockerPruneKind::detail(const DockerUsageEntry& entry) const {
    // Clamped at zero in case more entries are active than counted. With 5 images and 2 active the
    // text reads "3 of 5 not used by a container"; with 1 and 2 it reads "0 of 1".
    const int64_t unused = std::max<int64_t>(0, entry.totalCount - entry.active);
    switch (value_) {
        case images:
        case volumes: return fmt::format("{} of {} not used by a container", unused, entry.totalCount);
        case containers: return fmt::format("{} of {} stopped", unused, entry.totalCount);
        case buildCache: break;
    }
    if (entry.active < 1) return L10n::tr("Rebuilt on the next build");
    return fmt::format("{} in use, kept", entry.active);
}

std::optional<std::vector<std::string>> DockerPruneKind::args(std::string_view apiVersion, bool buildx) const {
    using DockerAPIVersion::isAtLeast;
    switch (value_) {
        case images:
            if (!isAtLeast(apiVersion, "1.25")) return std::nullopt;
            return std::vector<std::string>{"image", "prune", "-a", "-f"};
        case containers:
            if (!isAtLeast(apiVersion, "1.25")) return std::nullopt;
            return std::vector<std::string>{"container", "prune", "-f"};
        case volumes:
            // From API 1.42 a volume prune without "-a" removes anonymous volumes only, so named
            // ones need the flag; older engines get the form without it. The newer version has to
            // be tested first, because it also satisfies the 1.25 test.
            if (isAtLeast(apiVersion, "1.42")) return std::vector<std::string>{"volume", "prune", "-a", "-f"};
            if (!isAtLeast(apiVersion, "1.25")) return std::nullopt;
            return std::vector<std::string>{"volume", "prune", "-f"};
        case buildCache: break;
    }
    if (!isAtLeast(apiVersion, "1.39")) return std::nullopt;
    // Naming the default builder keeps buildx from pruning whichever other builder is currently
    // selected.
    if (buildx) return std::vector<std::string>{"buildx", "prune", "--builder=default", "-a", "-f"};
    return std::vector<std::string>{"builder", "prune", "-a", "-f"};
}

}  // namespace velmora

/*
 * Builds the rows that offer a Docker cleanup, each with a command pinned to a host by "-H". A
 * running Docker Desktop goes through split, which makes a row for each part with something to
 * reclaim. Other states fall back to one row for the disk image, whose note says why there is no
 * breakdown. DockerHostGuard compares the arguments after the host with its own list, so they must
 * come from fallbackArgs or DockerPruneKind::args unchanged.
 */
#include "Docker/DockerRows.hpp"

#include "Model/L10n.hpp"

namespace velmora::DockerRows {

const std::vector<std::string>& fallbackArgs() {
    static const std::vector<std::string> args = {"system", "prune", "-a", "--volumes", "-f"};
    return args;
}

std::vector<DevCacheLocation> locations(const VMDiskImage& image, const DockerEngineState& state,
                                        const std::optional<std::string>& defaultHost) {
    using Kind = DockerEngineState::Kind;
    if (state.kind == Kind::running) {
        // A running engine that is not Docker Desktop gets no rows, because its data does not live
        // in this disk image.
        if (state.engine() && state.engine()->version.isDockerDesktop()) return split(*state.engine());
        return {};
    }
    std::string executable = state.executable;
    std::optional<std::string> host = defaultHost;
    std::string note;
    switch (state.kind) {
        case Kind::daemonDown:
            note = L10n::tr("Docker is not running. Start Docker to see what is inside and clean it in parts.");
            break;
        case Kind::cannotStart: note = "docker could not start, so Velmora cannot look inside."; break;
        case Kind::otherEngine:
            note = L10n::tr("The docker command answers for {}, not Docker Desktop. Start Docker Desktop to see inside.",
                            state.name);
            break;
        case Kind::noBreakdown:
            // The host that answered is used only if Docker Desktop answered there; otherwise the
            // default host stays, so the command does not go to another engine.
            if (state.version.isDockerDesktop()) host = state.host;
            note = state.reason;
            break;
        case Kind::notInstalled:
        // A running state has already returned above and is listed to complete the switch.
        case Kind::running:
            executable = "docker";
            note = "docker is not installed, so Velmora cannot look inside or clean it.";
            break;
    }
    // Without a host the command could not be pinned, so no row is offered.
    if (!host) return {};
    std::vector<std::string> args = {"-H", *host};
    args.insert(args.end(), fallbackArgs().begin(), fallbackArgs().end());
    DevCacheLocation row;
    row.path = image.path;
    row.sizeBytes = image.allocatedBytes;
    row.detectorName = "Docker";
    row.safety = ReclaimSafety::confirm;
    row.cleanCommand = CleanCommand::shellCommand(executable, std::move(args));
    row.label = "Docker.raw";
    row.note = note;
    return {row};
}

// The API version and the buildx flag select the prune form, so the same kind can carry different
// arguments on another engine.
std::vector<DevCacheLocation> split(const DockerEngine& engine) {
    const std::string api = engine.version.effectiveAPIVersion();
    std::vector<DevCacheLocation> rows;
    for (auto kind : DockerPruneKind::allCases()) {
        const auto& entry = engine.usage.entry(kind);
        // A part missing from the usage report, or with nothing to reclaim, gets no row.
        if (!entry || entry->reclaimableBytes <= 0) continue;
        auto prune = kind.args(api, engine.buildx);
        // The engine is too old for this prune, so the part is left out instead of being shown
        // without a command.
        if (!prune) continue;
        std::vector<std::string> args = {"-H", engine.host};
        args.insert(args.end(), prune->begin(), prune->end());
        DevCacheLocation row;
        row.path = kind.url();
        row.sizeBytes = entry->reclaimableBytes;
        row.detectorName = "Docker";
        row.safety = kind.safety();
        row.cleanCommand = CleanCommand::shellCommand(engine.executable, std::move(args));
        row.label = kind.label();
        row.note = kind.detail(*entry);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace velmora::DockerRows

// The engine-state row's texts.
#include "Features/DevCaches/EngineStateRow.hpp"

#include "Model/L10n.hpp"

namespace velmora {

// Maps the engine's state to one fixed set of texts, using the state's name or reason where the
// kind calls for it. The word table matters only when no docker command was found. Nothing is
// looked up or stored, so equal inputs give equal copies in the same language.
EngineStateRow::Copy EngineStateRow::copy(const DockerEngineState& state, const PlatformWords& words) {
    using Kind = DockerEngineState::Kind;
    switch (state.kind) {
        case Kind::daemonDown:
            return {"power", L10n::tr("Start Docker to see inside"),
                    L10n::tr("Then check again to clean it in parts."), std::nullopt};
        case Kind::cannotStart:
            return {"exclamationmark.triangle", L10n::tr("docker could not start"),
                    L10n::tr("Check that Docker Desktop is installed correctly."), std::nullopt};
        case Kind::otherEngine:
            return {
                "arrow.triangle.branch", L10n::tr("Docker Desktop is not answering"),
                L10n::tr("The docker command answers for {}.", state.name),
                L10n::tr(
                    "Velmora only cleans Docker Desktop's engine, so a prune never reaches another engine. "
                    "Start Docker Desktop and check again.")};
        // The reason is passed on as it stands, without translation, and becomes the longer
        // explanation.
        case Kind::noBreakdown:
            return {"questionmark.circle", L10n::tr("Docker did not report its disk usage"),
                    L10n::tr("Check again in a moment."), state.reason};
        case Kind::running:
            return {"checkmark.circle", L10n::tr("Docker is running"), "", std::nullopt};
        // Leaves the switch for the return below, which also serves any kind without a case.
        case Kind::notInstalled:
            break;
    }
    // The words are adapted before translation, so the lookup sees the adapted sentence.
    return {"terminal", L10n::tr("No docker command found"),
            L10n::tr(words.adapt("Velmora looks on your shell PATH and in Docker.app.")), std::nullopt};
}

}  // namespace velmora

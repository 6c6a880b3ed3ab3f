/*
 * Turns an engine into its fixed text and back, with engineText as the only table.
 */
#include "Docker/VMDiskImage.hpp"

namespace velmora {

std::string VMDiskImage::engineText(Engine engine) {
    switch (engine) {
        case Engine::dockerDesktop: return "dockerDesktop";
        case Engine::orbStack: return "orbStack";
        case Engine::colima: break;
    }
    return "colima";
}

std::optional<VMDiskImage::Engine> VMDiskImage::engineFromText(std::string_view text) {
    // An engine missing from this list would have a text that reads back as nothing.
    for (auto engine : {Engine::dockerDesktop, Engine::orbStack, Engine::colima}) {
        if (engineText(engine) == text) return engine;
    }
    return std::nullopt;
}

}  // namespace velmora

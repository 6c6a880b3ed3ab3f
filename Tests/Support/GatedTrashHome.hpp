// A temporary home for Trash moves: HOME and its data folder set to it while
// it lives, and batches of moves into its Trash judged by the gate of that
// home, as the production runner judges them.
#pragma once

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "Action/NeverReclaimedPaths.hpp"
#include "Platform/MountPoint.hpp"
#include "TestSupport.hpp"
#include "Trash/FreedesktopTrashBatch.hpp"

namespace velmora::test {

struct GatedTrashHome {
    TempDir root;
    std::filesystem::path home = std::filesystem::canonical(root.path()) / "home";
    ScopedEnv homeEnv{"HOME", home.string()};
    ScopedEnv dataEnv{"XDG_DATA_HOME", (home / ".local/share").string()};

    // A batch over these calls into the home's Trash.
    FreedesktopTrashBatch batch(std::shared_ptr<FileSystemCalls> calls = FileSystemCalls::system()) const {
        auto gate = std::make_shared<const NeverReclaimedPaths>(home.string(), "");
        FreedesktopTrash::Services services{
            FreedesktopTrash::homeTrashPath(),
            ::getuid(),
            [] { return std::chrono::system_clock::now(); },
            [](const std::string& path) { return mountPointContaining(path); },
            [gate](const std::string& realPath) { return gate->refusal(std::string_view(realPath)); },
            std::move(calls)};
        services.holdsMountSentence = NeverReclaimedPaths::holdsMountSentence();
        return FreedesktopTrashBatch(FreedesktopTrash(std::move(services)));
    }
    std::filesystem::path trash() const { return home / ".local/share/Trash"; }
};

}  // namespace velmora::test

// A scratch user for runs of velmora-scan: HOME and the data folder (and so
// the Trash) are temporary folders of their own, spelled canonically; `db`,
// when set, is passed to every run as --db.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TestSupport.hpp"
#include "TestBuildPaths.hpp"

namespace velmora::test {

struct ScratchUser : ::testing::Test {
    TempDir homeDir;
    TempDir dataDir;
    std::string home = std::filesystem::canonical(homeDir.path()).string();
    std::string data = std::filesystem::canonical(dataDir.path()).string();
    std::string db;

    std::vector<std::string> environment() const { return {"HOME=" + home, "XDG_DATA_HOME=" + data}; }

    ProgramResult velmora(std::vector<std::string> args,
                          const std::optional<std::string>& input = std::nullopt) const {
        if (!db.empty()) args.insert(args.end(), {"--db", db});
        return runProgram(VELMORA_SCAN_BINARY, args, environment(), input);
    }
};

}  // namespace velmora::test

// A small XFS or btrfs file system in a sparse image, loop-mounted in a mount
// namespace private to the test process (so tests reading the mount table at
// the same time never see it), for tests that need real reflinks. Needs root;
// on any failure `skipReason()` says why. Unmounted when the object goes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TestSupport.hpp"

namespace velmora::test {

class CloneVolume {
public:
    // `mkfsOptions` go to mkfs before the image (XFS without reflinks:
    // {"-m", "reflink=0"}), `mountOptions` after "loop," ("compress=zstd").
    explicit CloneVolume(const std::string& fileSystem, const std::vector<std::string>& mkfsOptions = {},
                         const std::string& mountOptions = {});
    ~CloneVolume();
    CloneVolume(const CloneVolume&) = delete;
    CloneVolume& operator=(const CloneVolume&) = delete;

    const std::optional<std::string>& skipReason() const { return skipReason_; }
    // The mount point, with links resolved.
    const std::filesystem::path& root() const { return root_; }

    // The first executable of that name in the usual system folders; empty
    // when there is none.
    static std::string tool(const std::string& name);
    // Runs a tool by name; the result of runProgram, or exit code 127 when
    // the tool is missing.
    static ProgramResult run(const std::string& name, const std::vector<std::string>& args);

private:
    TempDir dir_;
    std::filesystem::path root_;
    bool mounted_ = false;
    std::optional<std::string> skipReason_;
};

}  // namespace velmora::test

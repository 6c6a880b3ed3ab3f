// Small helpers of the clone tests: random file contents, running the
// system's file tools, and reading identities and Trash folders.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CloneVolume.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

inline std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string data(size, '\0');
    for (auto& c : data) c = static_cast<char>(random());
    return data;
}

// Runs a tool and fails the test when it does not succeed.
inline ProgramResult tool(const std::string& name, const std::vector<std::string>& args) {
    auto result = CloneVolume::run(name, args);
    EXPECT_EQ(result.exitCode, 0) << name << ": " << result.err;
    return result;
}

// rmlint's verdict on two files (0: they share their data), asked so that it
// writes none of its report files into the working folder.
inline int reflinkVerdict(const std::string& first, const std::string& second) {
    return CloneVolume::run("rmlint", {"-o", "summary:stdout", "--is-reflink", first, second}).exitCode;
}

inline ino_t inodeOf(const std::filesystem::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The names in a Trash's files folder.
inline std::vector<std::string> trashed(const std::filesystem::path& trash) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(trash / "files", error)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The names in a folder that begin with a hidden clone or restore prefix.
inline std::vector<std::string> hiddenNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto name = entry.path().filename().string();
        if (name.starts_with(".velmora-")) names.push_back(name);
    }
    return names;
}

}  // namespace velmora::test

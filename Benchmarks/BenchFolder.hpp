// A private folder for one benchmark run: "velmora-<name>-bench-<pid>" in the
// temporary folder, made on first use and removed when the program exits.
// Statics built after the first call (an index inside it) go before it.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include <fmt/format.h>

namespace velmora::bench {

// `name` counts on the first call only: a program has one such folder.
inline const std::filesystem::path& benchFolder(std::string_view name) {
    static const std::filesystem::path folder = [name] {
        auto path =
            std::filesystem::temp_directory_path() / fmt::format("velmora-{}-bench-{}", name, ::getpid());
        std::filesystem::create_directories(path);
        return path;
    }();
    static const struct Cleanup {
        ~Cleanup() {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    } cleanup;
    return folder;
}

}  // namespace velmora::bench

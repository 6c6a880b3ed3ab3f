// An executor over fake tools: a bin folder of shell scripts that the
// locator finds (and nothing else), a home folder, and a Trash folder.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BinFolderLocator.hpp"
#include "CleanCommands/CleanCommandExecutor.hpp"
#include "DevCaches/Detectors/AgentLeftoverRecheck.hpp"
#include "Platform/ToolLocator.hpp"
#include "TestSupport.hpp"
#include "Trash/FolderTrashClient.hpp"

namespace velmora::test {

class NoAgentRecheck : public AgentLeftoverRecheck {
public:
    std::vector<std::string> blockers(const std::string&) override { return {}; }
};

struct ExecutorFixture {
    TempDir root;
    std::string base = std::filesystem::canonical(root.path()).string();
    std::string bin = base + "/bin";
    std::string home = base + "/home";
    std::string trashFolder = base + "/trash";
    std::shared_ptr<FolderTrashClient> trash = std::make_shared<FolderTrashClient>(trashFolder);

    ExecutorFixture() {
        std::filesystem::create_directories(bin);
        std::filesystem::create_directories(home);
    }

    // A /bin/sh script named `name` in the bin folder.
    std::string tool(const std::string& name, const std::string& body) const {
        const std::string path = bin + "/" + name;
        writeFile(path, "#!/bin/sh\n" + body + "\n");
        ::chmod(path.c_str(), 0755);
        return path;
    }

    // Finds tools in the bin folder only, so the machine's own tools never count.
    ToolLocator locator() const { return binFolderLocator(home, bin); }

    std::unique_ptr<CleanCommandExecutor> executor(double shellTimeout = 30,
                                                   OllamaRemoval ollama = OllamaRemoval([] { return std::nullopt; },
                                                                                        30)) const {
        return std::make_unique<CleanCommandExecutor>(
            trash, [] { return UnusedEnvironment::system(UnusedThresholds::standard()); }, std::move(ollama),
            locator(), shellTimeout, std::make_shared<NoAgentRecheck>());
    }
};

}  // namespace velmora::test

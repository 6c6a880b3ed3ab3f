/*
 * Compares the reader's snapshot of open files with lsof's answer for the same folder, using two
 * child processes whose use of that folder is known. Both answers are reduced to sets of process
 * id and path, so order and repeats don't matter. A second test checks what holds for each entry
 * of a whole snapshot.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <utility>

#include "Platform/ChildProcess.hpp"
#include "Platform/OpenFileReading.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using Use = std::pair<int32_t, std::string>;

// The processes and paths lsof reports at or below the folder (its +D walk).
std::set<Use> lsofUses(const std::string& folder) {
    // With -F, lsof prints one field per line, tagged by its first letter. A p line gives the
    // process id for the n lines after it, so the id is carried from line to line.
    auto result = test::runProgram("lsof", {"-n", "-P", "-w", "-F", "pn", "+D", folder});
    std::set<Use> found;
    int32_t pid = 0;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        if (line[0] == 'p') pid = std::stoi(line.substr(1));
        if (line[0] == 'n') found.emplace(pid, line.substr(1));
    }
    return found;
}

std::set<Use> snapshotUses(const std::string& folder) {
    std::set<Use> found;
    for (const auto& use : uses(SystemOpenFileReader().snapshot(), folder)) found.emplace(use.pid, use.path);
    return found;
}

TEST(SystemOpenFileReader, AgreesWithLsofOnAnOpenFileAndAWorkingFolder) {
    test::TempDir dir;
    // Links in the temporary path are resolved first, since open files are reported by their real
    // paths.
    const std::string folder = test::realPath(dir.path());
    test::writeFile(dir / "held.txt", "x");
    const std::string held = folder + "/held.txt";

    // The script's $0 is the held file. The shell opens it as descriptor 3, then becomes sleep,
    // which keeps both the descriptor and the process id, so holder.pid() names the process that
    // has it open.
    ChildProcess::Request holding{"/bin/sh",
                                  {"-c", "exec 3<\"$0\"; exec sleep 300", held},
                                  ChildProcess::currentEnvironment(),
                                  std::nullopt,
                                  ChildProcess::Output::discard,
                                  ChildProcess::Output::discard};
    ChildProcess::Request working{"/bin/sleep",
                                  {"300"},
                                  ChildProcess::currentEnvironment(),
                                  folder,
                                  ChildProcess::Output::discard,
                                  ChildProcess::Output::discard};
    ChildProcess holder(holding), worker(working);
    const std::set<Use> expected = {{holder.pid(), held}, {worker.pid(), folder}};

    // The children reach their final state in their own time.
    EXPECT_TRUE(test::eventually([&] { return snapshotUses(folder) == expected; })) << "snapshot";
    EXPECT_EQ(lsofUses(folder), expected);

    ChildProcess::stop(holder, std::chrono::seconds(2));
    ChildProcess::stop(worker, std::chrono::seconds(2));
    holder.reap();
    worker.reap();
    EXPECT_TRUE(snapshotUses(folder).empty());
}

TEST(SystemOpenFileReader, NamesEveryProcessAndListsItsWorkingFolderFirst) {
    const auto all = SystemOpenFileReader().snapshot();
    ASSERT_FALSE(all.empty());
    bool sawSelf = false;
    for (const auto& use : all) {
        EXPECT_GT(use.pid, 0);
        EXPECT_FALSE(use.processName.empty());
        EXPECT_EQ(use.path.front(), '/');
        // Only the first entry of this process is compared, which is what pins the working folder
        // to the front.
        if (use.pid == getpid() && !sawSelf) {
            sawSelf = true;
            EXPECT_EQ(use.path, std::filesystem::current_path().string());
        }
    }
    EXPECT_TRUE(sawSelf);
}

}  // namespace
}  // namespace velmora

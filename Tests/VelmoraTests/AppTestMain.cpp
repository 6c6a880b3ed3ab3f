// Runs the one suite its first argument names; the rest go to Qt Test. An
// index read of the application state's store on the GUI thread fails the
// test that made it (and the run).
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "State/GuiThreadReadCheck.hpp"

namespace velmora::test {

std::map<std::string, SuiteFactory>& appTestSuites() {
    static std::map<std::string, SuiteFactory> suites;
    return suites;
}

}  // namespace velmora::test

namespace {

std::atomic<int> refusedReads{0};

void failRunningTest() {
    ++refusedReads;
    if (QTest::currentTestFunction() != nullptr)
        QTest::qFail("An index read ran on the GUI thread (its stack is above)", __FILE__, __LINE__);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: AppTests <suite> [Qt Test arguments]\n");
        return 64;
    }
    const std::string name = argv[1];
    const auto& suites = velmora::test::appTestSuites();
    const auto found = suites.find(name);
    if (found == suites.end()) {
        std::fprintf(stderr, "AppTests: no suite named %s\n", name.c_str());
        return 64;
    }
    std::vector<char*> rest{argv[0]};
    for (int i = 2; i < argc; ++i) rest.push_back(argv[i]);
    int restCount = static_cast<int>(rest.size());
    velmora::GuiThreadReadCheck::install(&failRunningTest);
    QApplication application(restCount, rest.data());
    auto suite = found->second();
    const int failed = QTest::qExec(suite.get(), restCount, rest.data());
    if (refusedReads > 0) {
        std::fprintf(stderr, "AppTests: %d index reads ran on the GUI thread\n", refusedReads.load());
        return failed != 0 ? failed : 1;
    }
    return failed;
}

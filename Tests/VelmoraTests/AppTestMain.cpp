// Runs the one suite its first argument names; the rest go to Qt Test.
#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>
#include <QTest>

#include "AppTestRegistry.hpp"

namespace velmora::test {

std::map<std::string, SuiteFactory>& appTestSuites() {
    static std::map<std::string, SuiteFactory> suites;
    return suites;
}

}  // namespace velmora::test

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
    QApplication application(restCount, rest.data());
    auto suite = found->second();
    return QTest::qExec(suite.get(), restCount, rest.data());
}

// The suites of the application's test executable: each registers a factory
// under its name, and the executable runs the suite its first argument names.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <QObject>

namespace velmora::test {

using SuiteFactory = std::function<std::unique_ptr<QObject>()>;

std::map<std::string, SuiteFactory>& appTestSuites();

struct AppTestRegistration {
    AppTestRegistration(const std::string& name, SuiteFactory factory) {
        appTestSuites().emplace(name, std::move(factory));
    }
};

}  // namespace velmora::test

// One suite per source file. The registration's name is one of its own in
// each use (__COUNTER__): a batch compiles several sources in one unit.
#define VELMORA_APP_TEST_JOIN_(a, b) a##b
#define VELMORA_APP_TEST_JOIN(a, b) VELMORA_APP_TEST_JOIN_(a, b)
#define VELMORA_APP_TEST(Name, Class)                                                        \
    namespace {                                                                              \
    const ::velmora::test::AppTestRegistration VELMORA_APP_TEST_JOIN(appTestRegistration,    \
                                                                     __COUNTER__)(Name, [] { \
        return std::unique_ptr<QObject>(new Class());                                        \
    });                                                                                      \
    }

// Registration of the views' stand-ins.
#include "QuickFakes.hpp"

#include <QQmlEngine>

namespace velmora::test {

void registerQuickFakes(QQmlEngine& /*engine*/) {
    static const bool registered = [] {
        qmlRegisterType<FakeBoot>("VelmoraFakes", 1, 0, "FakeBoot");
        qmlRegisterType<FakeAppState>("VelmoraFakes", 1, 0, "FakeAppState");
        return true;
    }();
    (void)registered;
}

}  // namespace velmora::test

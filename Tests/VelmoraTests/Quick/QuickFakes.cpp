// Registration of the views' stand-ins.
#include "QuickFakes.hpp"

#include <QQmlEngine>

#include "ToolbarWorld.hpp"

namespace velmora::test {

void registerQuickFakes(QQmlEngine& /*engine*/) {
    static const bool registered = [] {
        qmlRegisterType<FakeBoot>("VelmoraFakes", 1, 0, "FakeBoot");
        qmlRegisterType<FakeAppState>("VelmoraFakes", 1, 0, "FakeAppState");
        qmlRegisterType<ToolbarWorld>("VelmoraFakes", 1, 0, "ToolbarWorld");
        return true;
    }();
    (void)registered;
}

}  // namespace velmora::test

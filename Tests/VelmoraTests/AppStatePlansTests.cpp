// placeholder until the plan tests land
#include <QObject>
#include "AppTestRegistry.hpp"
namespace velmora::test {
class AppStatePlansTests : public QObject {
    Q_OBJECT
};
}  // namespace velmora::test
VELMORA_APP_TEST("AppStatePlans", velmora::test::AppStatePlansTests)
#include "AppStatePlansTests.moc"

#include "IncubationProbe.hpp"

#include <QQmlEngine>
#include <QQmlIncubationController>

namespace velmora::test {

int IncubationProbe::incubating(QObject* ofEngine) const {
    const QQmlEngine* engine = ofEngine ? qmlEngine(ofEngine) : nullptr;
    const QQmlIncubationController* controller = engine ? engine->incubationController() : nullptr;
    return controller ? controller->incubatingObjectCount() : 0;
}

}  // namespace velmora::test

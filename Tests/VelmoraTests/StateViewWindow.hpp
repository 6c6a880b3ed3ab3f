// A window made from QML text whose `content` property names one view, with
// the view's `appState` set to the state; shown at once. `findItem` looks
// through the item tree, where the items a Loader makes are (they are not in
// the object tree).
#pragma once

#include <memory>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Design/DesignRuntime.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora::test {

inline QQuickItem* findItem(QQuickItem* item, const QString& name) {
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, name)) return found;
    }
    return nullptr;
}

struct StateViewWindow {
    QQmlEngine engine;
    std::unique_ptr<QObject> object;
    QQuickWindow* window = nullptr;
    QQuickItem* content = nullptr;

    StateViewWindow(VelmoraAppState& state, const char* source, const QUrl& url) {
        DesignRuntime::prepare(engine);
        QQmlComponent component(&engine);
        component.setData(source, url);
        object.reset(component.create());
        if (!object) {
            qWarning("%s", qPrintable(component.errorString()));
            return;
        }
        window = qobject_cast<QQuickWindow*>(object.get());
        content = qvariant_cast<QQuickItem*>(window->property("content"));
        content->setProperty("appState", QVariant::fromValue(static_cast<QObject*>(&state)));
        window->show();
    }

    bool shown() const { return window != nullptr && QTest::qWaitForWindowExposed(window); }
};

}  // namespace velmora::test

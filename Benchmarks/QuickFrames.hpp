// Frames of the application's QML views timed on the offscreen software
// renderer at a pixel ratio of 1: the platform set up before the application
// object exists, and the wait for the next swapped frame after an action.
#pragma once

#include <cstdlib>
#include <functional>
#include <memory>

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>

#include "BenchmarkMain.hpp"

namespace velmora::bench {

// The platform holds every update request back by an idle time of its own
// (5 ms unless QT_QPA_UPDATE_IDLE_TIME says otherwise) before the frame is
// drawn, so a frame timed from an input event would be at least that long
// whatever the view does. Frames are timed without it unless the variable is
// set: QT_QPA_UPDATE_IDLE_TIME=5 times them as the platform schedules them.
inline void prepareOffscreenFrames() {
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME")) qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

// The main function of a program of QML view benchmarks.
inline int runQuickBenchmarks(int argc, char** argv) {
    prepareOffscreenFrames();
    return runBenchmarksIn<QGuiApplication>(argc, argv);
}

// Waits for the window's next swapped frame after `act` ran; seconds.
inline double secondsToNextFrame(QQuickWindow& window, const std::function<void()>& act) {
    QEventLoop loop;
    const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    act();
    window.update();
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// The items below `item` (itself included) whose object name is `name`.
inline int itemsNamed(QQuickItem* item, const QString& name) {
    int count = item->objectName() == name ? 1 : 0;
    for (auto* child : item->childItems()) count += itemsNamed(child, name);
    return count;
}

// Times the first frame of the view `source` makes (QML text) over
// `pageModel`, in a 1000 x 900 window, each iteration a new view; the
// counter "delegates" is how many items named `rowName` the view made.
inline void timeFirstFrames(benchmark::State& state, QQmlEngine& engine, const char* source, QObject* pageModel,
                            const QString& rowName) {
    int delegates = 0;
    for (auto _ : state) {
        QQmlComponent component(&engine);
        component.setData(source, QUrl());
        std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem*>(component.create()));
        if (!view) std::abort();
        view->setProperty("pageModel", QVariant::fromValue(pageModel));
        QQuickWindow window;
        window.resize(1000, 900);
        view->setParentItem(window.contentItem());
        window.show();
        benchmark::DoNotOptimize(window.grabWindow());
        state.PauseTiming();
        delegates = itemsNamed(view.get(), rowName);
        view.reset();
        state.ResumeTiming();
    }
    state.counters["delegates"] = delegates;
}

}  // namespace velmora::bench

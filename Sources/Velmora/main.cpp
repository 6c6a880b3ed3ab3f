// The entry point of Velmora, the desktop application.
#include <clocale>
#include <iostream>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QCoreApplication>

#include "App/VelmoraApp.hpp"
#include "Model/ProductConfig.hpp"
#include "Services/Intents/IntentCommand.hpp"
#include "State/GuiThreadReadCheck.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // "--intent <name>": a plain client of the running copy's bus object, no display needed.
    if (velmora::IntentCommand::requested(arguments)) {
        QCoreApplication client(argc, argv);
        return velmora::IntentCommand::run(arguments, velmora::ProductConfig::bundleIdentifier(), std::cout, std::cerr);
    }
    // A bridge start serves velmora-mcp without a window, also without a display.
    const bool bridge = std::find(arguments.begin(), arguments.end(), "--mcp-bridge") != arguments.end();
    if (bridge && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication application(argc, argv);
#ifndef NDEBUG
    // Debug builds hold the index reads off the GUI thread: one there ends
    // the program with its stack (release builds do not check).
    velmora::GuiThreadReadCheck::install();
#endif
    // Qt sets the C library's locale from the environment; numbers read and
    // written through it (strtod, printf) stay in the C form, as the index,
    // the tools' output and the agents expect. The windows localise on their own.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setDesktopFileName(QString::fromStdString(velmora::ProductConfig::bundleIdentifier()));
    QApplication::setQuitOnLastWindowClosed(false);
    velmora::VelmoraApp app(std::move(arguments));
    return app.run();
}

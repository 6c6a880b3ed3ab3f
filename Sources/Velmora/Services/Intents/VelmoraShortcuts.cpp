/*
 * Builds the list of shortcuts, rewriting the phrases through the given word table, and finds one
 * of them by its bus method. The lookup keeps a list of its own for the life of the process, so
 * the pointers it hands out stay valid. Two helpers derive the object path and the interface name
 * from the application id.
 */
#include "Services/Intents/VelmoraShortcuts.hpp"

#include <algorithm>

namespace velmora::VelmoraShortcuts {

std::vector<VelmoraShortcut> appShortcuts(const PlatformWords& words) {
    std::vector<VelmoraShortcut> list{
        {ShortcutAction::freeSpace,
         "Check Free Space",
         {"How much space is free in ${applicationName}", "Check free space with ${applicationName}",
          "${applicationName} free space"},
         "Free Space",
         "internaldrive",
         "CheckFreeSpace"},
        {ShortcutAction::whatGrew,
         "What Grew This Week",
         {"What grew this week in ${applicationName}", "What filled my disk in ${applicationName}",
          "${applicationName} what grew"},
         "What Grew",
         "chart.line.uptrend.xyaxis",
         "WhatGrew"},
        {ShortcutAction::devCaches,
         "Biggest Dev Caches",
         {"Show the biggest dev caches in ${applicationName}", "${applicationName} dev caches"},
         "Dev Caches",
         "hammer",
         "BiggestDevCaches"},
        {ShortcutAction::startScan,
         "Start a Scan",
         {"Start a scan in ${applicationName}", "Scan my Mac with ${applicationName}"},
         "Start a Scan",
         "magnifyingglass",
         "StartScan"},
    };
    // Titles, short titles, symbols and method names stay as written above.
    for (auto& shortcut : list) {
        for (auto& phrase : shortcut.phrases) phrase = words.adapt(phrase);
    }
    return list;
}

const VelmoraShortcut* forMethod(std::string_view method) {
    // Built on the first call with the default words; words given to appShortcuts elsewhere have
    // no effect here.
    static const auto list = appShortcuts();
    // The match is exact: "WhatGrew" finds the second entry, "whatgrew" gives null.
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& s) { return s.busMethod == method; });
    return found == list.end() ? nullptr : &*found;
}

std::string busPath(const std::string& appId) {
    std::string path = "/" + appId;
    std::replace(path.begin(), path.end(), '.', '/');
    return path;
}

std::string busInterface(const std::string& appId) {
    return appId + ".Shortcuts";
}

}  // namespace velmora::VelmoraShortcuts

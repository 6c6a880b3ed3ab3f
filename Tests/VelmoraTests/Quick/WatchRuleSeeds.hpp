// Watch rules and their measured state written into a defaults file for the
// view tests and the gallery, before a rules model loads them: each entry is
// {source, bytes}, with {currentBytes, secondsAgo, origin ("scan" or "live")}
// when it was measured that long before `now`; the sources of `scanOnly`
// start marked as measured from scans only.
#pragma once

#include <chrono>
#include <cstdint>

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include "DiskWatch/WatchRuleSettings.hpp"
#include "DiskWatch/WatchRuleState.hpp"
#include "Model/Date.hpp"
#include "Platform/UserDefaults.hpp"

namespace velmora::test::WatchRuleSeeds {

// The time the seeded measurements count back from.
inline Date seedNow() {
    return Date{std::chrono::seconds(1'765'000'000)};
}

inline void write(const UserDefaults& defaults, const QVariantList& rules, const QStringList& scanOnly = {},
                  Date now = seedNow()) {
    WatchRuleState state;
    for (const QString& source : scanOnly) {
        auto& measured = state.sources[source.toStdString()];
        measured.measuredAt = now;
        measured.scanOnly = true;
    }
    WatchRuleSettings settings;
    for (const QVariant& rule : rules) {
        const QVariantMap entry = rule.toMap();
        const auto source = entry.value(QStringLiteral("source")).toString().toStdString();
        settings.setLimit(static_cast<std::int64_t>(entry.value(QStringLiteral("bytes")).toDouble()), source);
        if (entry.contains(QStringLiteral("currentBytes"))) {
            auto& measured = state.sources[source];
            measured.currentBytes =
                static_cast<std::int64_t>(entry.value(QStringLiteral("currentBytes")).toDouble());
            measured.measuredAt =
                now - std::chrono::seconds(entry.value(QStringLiteral("secondsAgo")).toLongLong());
            measured.origin = entry.value(QStringLiteral("origin")).toString() == QStringLiteral("live")
                                  ? WatchRuleState::Origin::live
                                  : WatchRuleState::Origin::scan;
        }
    }
    settings.save(defaults);
    state.save(defaults);
}

}  // namespace velmora::test::WatchRuleSeeds

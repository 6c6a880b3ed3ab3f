// The storage trend card over a ToolbarWorld's real application state, its
// scans and reclaim history set directly, with the card's clock and calendar
// fixed: "both" (four scans of the home folder over 80 days, a folder scan
// that is no peer, and two reclaim runs), "recent" (older scans and only one
// in the last 30 days) and "none" (no scan). Registered as "TrendWorld".
#pragma once

#include <QObject>
#include <QString>

#include "ToolbarWorldHolder.hpp"

namespace velmora::test {

class TrendWorld : public ToolbarWorldHolder {
    Q_OBJECT

public:
    explicit TrendWorld(QObject* parent = nullptr);

    Q_INVOKABLE void fill(const QString& scene);
    // Fixes a StorageTrendModel's clock (31 January 2027, 15:40 UTC) and
    // calendar (Europe/Berlin, weeks from Monday).
    Q_INVOKABLE void pin(QObject* trendModel);
};

}  // namespace velmora::test

// The ledger views' texts.
#include "Features/Reclaim/LedgerTexts.hpp"

#include <chrono>

#include "Features/Reclaim/FreeSpaceFigureContent.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

namespace {

// Scaled before the cast, so fractions of a millisecond survive: 1500.25 becomes 1500250
// microseconds. Anything finer is cut off.
Date dateOf(double milliseconds) {
    return Date(std::chrono::microseconds(static_cast<long long>(milliseconds * 1000)));
}

// The system clock may tick finer than Date's microseconds, hence the explicit cast.
Date now() {
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

}  // namespace

// Byte counts arrive as double, the number type of QML; whole numbers are exact up to 2^53, and
// the cast drops a fraction.
QString LedgerTexts::regrowthText(double cameBackBytes, double since, bool compact) const {
    return QString::fromStdString(FreeSpaceFigureContent::regrowthText(
        static_cast<std::int64_t>(cameBackBytes), dateOf(since), compact, now(), Calendar::system()));
}

QString LedgerTexts::regrowthHelp(double cameBackBytes, double since) const {
    return QString::fromStdString(FreeSpaceFigureContent::regrowthHelp(
        static_cast<std::int64_t>(cameBackBytes), dateOf(since), now(), Calendar::system()));
}

QString LedgerTexts::trashHoldText(double bytes) const {
    return QString::fromStdString(FreeSpaceFigureContent::trashHoldText(static_cast<std::int64_t>(bytes)));
}

}  // namespace velmora

// The boot screen's texts.
#include "State/Boot/IndexBootScreen.hpp"

#include <cmath>

#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"

namespace velmora {

IndexBootScreen::IndexBootScreen(QObject* parent) : QObject(parent) {}

std::string IndexBootScreen::updateLine(double estimate,
                                        std::optional<std::chrono::system_clock::time_point> startedAt,
                                        std::chrono::system_clock::time_point now) {
    double remaining = estimate;
    // Without a start time the whole estimate counts as remaining.
    if (startedAt) {
        remaining -= std::chrono::duration<double>(now - *startedAt).count();
    }
    if (remaining > 20) {
        // Rounds to the nearest minute but never below 1. An estimate of 540 s begun 60 s ago
        // leaves 480 s, which gives 8 min; 25 s would round to 0 and is raised to 1.
        const auto minutes = std::max<long long>(1, std::llround(remaining / 60));
        return L10n::tr("One time, about {} min", minutes);
    }
    return L10n::tr("One time, almost done");
}

std::string IndexBootScreen::spaceLine(std::int64_t required, std::int64_t available) {
    return L10n::tr("Needs {} free, {} available", ByteUnits::format(required, " "), ByteUnits::format(available, " "));
}

QString IndexBootScreen::updateLine(double estimate, double startedAtMs, double nowMs) const {
    using namespace std::chrono;
    // Fractions of a millisecond are dropped.
    const auto at = [](double ms) { return system_clock::time_point(milliseconds(static_cast<long long>(ms))); };
    std::optional<system_clock::time_point> started;
    // A start of 0 is a real time, the epoch itself; the -1 from IndexBoot::updateStartedAtMs
    // leaves started empty.
    if (startedAtMs >= 0) started = at(startedAtMs);
    return QString::fromStdString(updateLine(estimate, started, at(nowMs)));
}

QString IndexBootScreen::spaceLine(double required, double available) const {
    // QML numbers are doubles, which hold whole byte counts exactly up to 2^53; a fraction is cut
    // off.
    return QString::fromStdString(
        spaceLine(static_cast<std::int64_t>(required), static_cast<std::int64_t>(available)));
}

}  // namespace velmora

// An under-damped spring from 0 to 1 with natural frequency 2π / response.
#include "Design/Theme/Spring.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora {

namespace SpringCurve {

// Closed-form step response of the spring, so any moment can be computed without stepping through
// earlier ones.
double position(double seconds, double response, double damping) {
    if (seconds <= 0) return 0;
    const double omega = 2 * std::numbers::pi / std::max(response, 1e-3);
    // Damping stays below 1 so the square root is positive and the division by `damped` is
    // defined; pageTurnDamping 1.0 is therefore computed as 0.999.
    const double zeta = std::clamp(damping, 0.01, 0.999);
    const double decay = zeta * omega;
    const double damped = omega * std::sqrt(1 - zeta * zeta);
    return 1 - std::exp(-decay * seconds) * (std::cos(damped * seconds) + decay / damped * std::sin(damped * seconds));
}

double settleSeconds(double response, double damping) {
    const double omega = 2 * std::numbers::pi / std::max(response, 1e-3);
    const double zeta = std::clamp(damping, 0.01, 0.999);
    const double envelope = 1 + zeta / std::sqrt(1 - zeta * zeta);
    // Solves envelope * exp(-zeta * omega * t) = 1/1000 for t. Response 0.25 and damping 0.85 give
    // ln(2613.6) / 21.36, about 0.368 s, so headerMs is 368.
    return std::log(1000 * envelope) / (zeta * omega);
}

}  // namespace SpringCurve

Spring::Spring(QObject* parent) : QObject(parent) {}

// The pair must match the template arguments of header(), <250, 850>; otherwise the curve plays at
// the wrong speed.
int Spring::headerMs() const {
    return static_cast<int>(std::lround(SpringCurve::settleSeconds(0.25, 0.85) * 1000));
}

int Spring::progressMs() const {
    return static_cast<int>(std::lround(SpringCurve::settleSeconds(0.3, 0.85) * 1000));
}

int Spring::stepMs() const {
    return static_cast<int>(std::lround(SpringCurve::settleSeconds(stepResponse, stepDamping) * 1000));
}

int Spring::pageTurnMs() const {
    return static_cast<int>(std::lround(SpringCurve::settleSeconds(pageTurnResponse, pageTurnDamping) * 1000));
}

int Spring::pillMs() const {
    return static_cast<int>(std::lround(SpringCurve::settleSeconds(0.42, 0.82) * 1000));
}

}  // namespace velmora

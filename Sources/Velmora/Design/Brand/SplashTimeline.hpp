// The launch animation as a pure function of the time since it started: the
// mark builds tile by tile, five tiles light up, the two grey tiles drop out,
// the mark pulses over its glow and the words and tagline fade in. 2.2 s in
// all; any later time gives the final picture.
#pragma once

#include "Design/Brand/LedgerMarkState.hpp"

namespace velmora {

struct SplashFrame {
    struct TextPart {
        double opacity = 0;
        double offsetY = 0;
        double blur = 0;

        bool operator==(const TextPart&) const = default;
    };

    LedgerMarkState mark;
    double glowOpacity = 0;
    double glowScale = 0;
    TextPart velWord;
    TextPart moraWord;
    double taglineOpacity = 0;

    bool operator==(const SplashFrame&) const = default;
};

namespace SplashTimeline {

inline constexpr double duration = 2.2;
inline constexpr double reducedMotionWait = 0.4;

SplashFrame frame(double seconds);
// frame(2.2), computed once.
const SplashFrame& finalFrame();

}  // namespace SplashTimeline

}  // namespace velmora

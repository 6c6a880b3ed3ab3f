// The AI drawing's frames.
#include "Features/WhatsNew/Art/AIArtScene.hpp"

#include <algorithm>
#include <cmath>

#include <QTextBoundaryFinder>

#include "Features/Onboarding/Illustrations/SceneTiming.hpp"
#include "Features/WhatsNew/Art/ArtInk.hpp"

namespace velmora::AIArtScene {

using SceneTiming::back;
using SceneTiming::inOut;
using SceneTiming::out;

namespace {

double clamp01(double x) {
    return std::clamp(x, 0.0, 1.0);
}

QPointF quadAt(const Leg& leg, double u) {
    const double v = 1 - u;
    return v * v * leg.from + 2 * v * u * leg.control + u * u * leg.to;
}

}  // namespace

const std::array<Bar, 3>& bars() {
    static const std::array<Bar, 3> all{
        {{"Apps", 0x4A7DFF, 82}, {"Dev caches", 0xAC4BFF, 61}, {"Media", 0xF2557A, 36}}};
    return all;
}

const std::array<Leg, 2>& legs() {
    static const std::array<Leg, 2> all{
        {{{150, 80}, {150, 140}, {164, 150}}, {{220, 150}, {244, 150}, {260, 150}}}};
    return all;
}

QString question() {
    return QStringLiteral("What is filling my disk?");
}

double loopTime(double t) {
    if (!std::isfinite(t) || t <= 0) return 0;
    return std::fmod(t, timing.period);
}

QPainterPath wirePath() {
    QPainterPath path;
    for (const Leg& leg : legs()) {
        path.moveTo(leg.from);
        path.quadTo(leg.control, leg.to);
    }
    return path;
}

std::optional<QPointF> pulsePoint(double pulse) {
    if (!(pulse > 0) || pulse >= 1) return std::nullopt;
    if (pulse < 0.55) return quadAt(legs()[0], pulse / 0.55);
    if (pulse < 0.75) return QPointF(164 + 56 * (pulse - 0.55) / 0.2, 150);
    return quadAt(legs()[1], (pulse - 0.75) * 4);
}

QString typedText(double typed) {
    const QString whole = question();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, whole);
    int characters = 0;
    while (finder.toNextBoundary() != -1) ++characters;
    const int wanted = static_cast<int>(std::floor(characters * clamp01(std::isnan(typed) ? 0 : typed)));
    finder.toStart();
    for (int i = 0; i < wanted; ++i) finder.toNextBoundary();
    return whole.left(finder.position());
}

Frame frame(double t) {
    Frame f;
    const double lt = loopTime(t);
    f.lt = lt;
    const double keep = 1 - inOut(clamp01((lt - 3.45) * 2));
    f.wire = out(clamp01((lt - 0.2) / 0.4)) * keep;
    f.pulse = clamp01((lt - 1.2) / 0.55);
    f.dot = pulsePoint(f.pulse);
    f.glow = out(clamp01((lt - 1.38) / 0.12)) * (1 - out(clamp01((lt - 1.55) / 0.35)));
    const double typed = clamp01((lt - 0.3) / 0.85);
    const bool typing = lt < 1.3;
    const double agentPop = back(clamp01((lt - 0.05) / 0.35)) * keep;
    const double cardPop = back(clamp01((lt - 1.75) / 0.4)) * keep;
    f.avatarScale = 0.6 + 0.4 * agentPop;
    f.avatarOpacity = clamp01(agentPop);
    f.bubbleScale = 0.85 + 0.15 * agentPop;
    f.bubbleOpacity = clamp01(agentPop);
    f.text = typedText(typed);
    f.caret = typing && typed < 1;
    f.cardScale = 0.85 + 0.15 * cardPop;
    f.cardOpacity = clamp01(cardPop);
    double largest = 0;
    for (const Bar& bar : bars()) largest = std::max(largest, bar.gigabytes);
    for (std::size_t i = 0; i < bars().size(); ++i) {
        const Bar& bar = bars()[i];
        BarFrame& b = f.bars[i];
        b.grow = out(clamp01((lt - (1.95 + 0.13 * static_cast<double>(i))) / 0.55));
        b.width = std::max(bar.gigabytes / largest * b.grow * trackWidth, 4.0);
        b.value = static_cast<int>(std::round(bar.gigabytes * b.grow));
        b.color = ArtInk::category(bar.hex, 1).color();
    }
    return f;
}

}  // namespace velmora::AIArtScene

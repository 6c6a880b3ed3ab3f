// One source of an application's disk use (its binary, containers, caches
// ...) with its label and colour, and the split of an application rollup's
// breakdown into those sources, which the application pages draw.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QColor>

#include "Design/Components/BarSegment.hpp"
#include "Model/AppRollup.hpp"
#include "Model/PlatformWords.hpp"

namespace velmora {

struct AppSourceSlice {
    std::string key;
    std::int64_t bytes = 0;

    const std::string& id() const { return key; }
    bool operator==(const AppSourceSlice&) const = default;

    // The known source keys in display order.
    static const std::array<std::string_view, 9> order;
    // The display label of a key in the system's words; any other key is shown as it is.
    static std::string label(std::string_view key, const PlatformWords& words = PlatformWords::system());
    static QColor color(std::string_view key);
    // The fixed legend of the headline bar with its colours: five labels, or
    // three where apps are Flatpak folders.
    static const std::vector<std::pair<std::string, QColor>>& headlineLegend(
        const PlatformWords& words = PlatformWords::system());
};

// Every member of a breakdown JSON object whose value is a number, as whole
// bytes (a fraction cut toward zero), in the object's order; a value that is
// not finite or lies outside the 64-bit range is left out like one that is
// not a number. None when the text is not a JSON object.
std::vector<std::pair<std::string, std::int64_t>> breakdownMembers(const std::string& json);

// The rollup's breakdown as slices: the known keys in order, then the others
// by key, each with more than 0 bytes; none when the breakdown is not a JSON object.
std::vector<AppSourceSlice> sourceSlices(const AppRollup& rollup);
std::vector<BarSegment> barSegments(const AppRollup& rollup);
// The bytes of the application's binary, 0 without one.
std::int64_t binaryBytes(const AppRollup& rollup);

}  // namespace velmora

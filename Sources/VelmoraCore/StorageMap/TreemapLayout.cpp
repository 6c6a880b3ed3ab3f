/*
 * Divides a rectangle into tiles whose areas are proportional to the weights, keeping them close
 * to squares. `squarify` filters and sorts the weights and scales them to areas that together fill
 * the space; `Placer` then cuts off one row after another along the shorter side of what is left.
 * Tiles are written back by original index, so the result lines up with `weights`.
 */
#include "StorageMap/TreemapLayout.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace velmora {

namespace {

TreemapRect standardized(TreemapRect r) {
    // A negative size means the rectangle extends the other way: x 10 with width -4 becomes x 6
    // with width 4.
    if (r.width < 0) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

// How far the row's most elongated rectangle is from a square, for a row
// whose largest area is `first`, smallest `last` and total `sum`.
double worstRatio(double q, double first, double last, double sum) {
    const double sum2 = sum * sum;
    // A row is `sum / side` thick and an item of area a is a * side / sum long, so their ratio is
    // q * a / sum². The largest and smallest items give the two extremes.
    return std::max(q * first / sum2, sum2 / (q * last));
}

// Needs `order` sorted by falling area, because `run` takes a row's first item as its largest and
// the newest as its smallest. It holds references, so the vectors must outlive it.
class Placer {
public:
    Placer(const std::vector<std::size_t>& order, const std::vector<double>& areas, TreemapRect space,
           std::vector<TreemapRect>& out)
        : order_(order), areas_(areas), r_(space), out_(out) {}

    void run() {
        std::size_t start = 0;
        const std::size_t n = order_.size();
        while (start < n) {
            const double side = std::min(r_.width, r_.height);
            const double q = side * side;
            const double first = area(start);
            double sum = first;
            double worst = worstRatio(q, first, first, sum);
            std::size_t end = start + 1;  // one past the row's last item
            while (end < n) {
                const double next = sum + area(end);
                const double candidate = worstRatio(q, first, area(end), next);
                // A tie still joins. In a 6 by 4 space with areas 8, 8, 4, 4, the first 8 has
                // ratio 2, the second keeps it at 2, and a 4 would raise it to 6.25. The row is
                // therefore 8 + 8, 4 wide, with each tile 2 high.
                if (candidate > worst) break;
                sum = next;
                worst = candidate;
                ++end;
            }
            place(start, end, sum, end == n);
            start = end;
        }
    }

private:
    double area(std::size_t sortedIndex) const { return areas_[order_[sortedIndex]]; }

    void place(std::size_t start, std::size_t end, double sum, bool lastRow) {
        if (r_.width >= r_.height) {
            // The last row takes all the remaining thickness, so rounding leaves no strip
            // uncovered.
            const double thickness = lastRow ? r_.width : std::min(sum / r_.height, r_.width);
            double y = r_.y;
            for (std::size_t i = start; i < end; ++i) {
                // The row's last tile takes what is left of the side, for the same reason; the
                // clamp below stops rounding from making it negative.
                const double h = (i + 1 == end) ? (r_.y + r_.height) - y : area(i) / thickness;
                out_[order_[i]] = {r_.x, y, thickness, std::max(h, 0.0)};
                y += h;
            }
            r_ = {r_.x + thickness, r_.y, std::max(r_.width - thickness, 0.0), r_.height};
        } else {
            const double thickness = lastRow ? r_.height : std::min(sum / r_.width, r_.height);
            double x = r_.x;
            for (std::size_t i = start; i < end; ++i) {
                const double w = (i + 1 == end) ? (r_.x + r_.width) - x : area(i) / thickness;
                out_[order_[i]] = {x, r_.y, std::max(w, 0.0), thickness};
                x += w;
            }
            r_ = {r_.x, r_.y + thickness, r_.width, std::max(r_.height - thickness, 0.0)};
        }
    }

    const std::vector<std::size_t>& order_;
    const std::vector<double>& areas_;
    // The space still free, which shrinks with each row.
    TreemapRect r_;
    std::vector<TreemapRect>& out_;
};

}  // namespace

std::vector<TreemapRect> TreemapLayout::squarify(const std::vector<double>& weights, TreemapRect bounds) {
    // Weights that are zero, negative or not finite keep this default rectangle, as all do when
    // the bounds cannot be used.
    std::vector<TreemapRect> result(weights.size());
    if (weights.empty()) return result;
    const TreemapRect space = standardized(bounds);
    // Written as a negated comparison so that NaN is turned away too.
    if (!(space.width > 0) || !(space.height > 0) || !std::isfinite(space.width) ||
        !std::isfinite(space.height)) {
        return result;
    }
    std::vector<std::size_t> order;
    order.reserve(weights.size());
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (std::isfinite(weights[i]) && weights[i] > 0) order.push_back(i);
    }
    if (order.empty()) return result;
    // Stable, so equal weights keep their input order and the layout is repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return weights[a] > weights[b]; });

    // Weights near the largest double can add up to infinity; then they are
    // measured in units of the largest weight, which keeps the proportions.
    double unit = 1.0;
    double total = 0;
    for (const auto i : order) total += weights[i];
    if (!std::isfinite(total)) {
        // Sorted by now, so the front is the largest weight and each quotient is at most 1.
        unit = weights[order.front()];
        total = 0;
        for (const auto i : order) total += weights[i] / unit;
    }
    // Weights 1 and 3 in a 10 by 4 space give a scale of 10 and areas of 10 and 30.
    const double scale = (space.width * space.height) / total;
    std::vector<double> areas(weights.size(), 0.0);
    for (const auto i : order) areas[i] = weights[i] / unit * scale;

    Placer(order, areas, space, result).run();
    return result;
}

}  // namespace velmora

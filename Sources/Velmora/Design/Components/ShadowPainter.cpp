// The painted shadow.
#include "Design/Components/ShadowPainter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace velmora::ShadowPainter {

namespace {

// One box blur along the rows of `from` into `to`: each value becomes the sum
// of the values within `radius` of it on its row (those past the ends count
// as 0) divided by the box's width, rounded down; `quotient` holds that
// division for every sum.
void blurRows(const std::vector<std::uint8_t>& from, std::vector<std::uint8_t>& to, int width, int height,
              int radius, const std::vector<std::uint8_t>& quotient) {
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = from.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        std::uint8_t* out = to.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        int sum = 0;
        // The first box covers index 0 up to `radius`, cut short on a row narrower than that.
        for (int i = 0; i <= std::min(radius, width - 1); ++i) sum += in[i];
        for (int i = 0; i < width; ++i) {
            // The value is written before the box slides on by one. With radius 1, the row 0, 255,
            // 0 has the sum 255 at each place and becomes 85, 85, 85. `from` and `to` must be
            // different buffers, because a value is still read as it leaves the box, after its
            // place in the output was written.
            out[i] = quotient[static_cast<std::size_t>(sum)];
            const int leaving = i - radius;
            const int entering = i + radius + 1;
            if (leaving >= 0) sum -= in[leaving];
            if (entering < width) sum += in[entering];
        }
    }
}

// The same box blur down the columns, every column at once: one running sum
// per column, so the rows are read in memory order.
void blurColumns(const std::vector<std::uint8_t>& from, std::vector<std::uint8_t>& to, int width, int height,
                 int radius, const std::vector<std::uint8_t>& quotient, std::vector<int>& sums) {
    const auto row = [&](int y) {
        return from.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    };
    // The caller reuses `sums` across passes, so what the last pass left must be cleared.
    std::fill(sums.begin(), sums.end(), 0);
    for (int y = 0; y <= std::min(radius, height - 1); ++y) {
        const std::uint8_t* in = row(y);
        for (int x = 0; x < width; ++x) sums[static_cast<std::size_t>(x)] += in[x];
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = to.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x)
            out[x] = quotient[static_cast<std::size_t>(sums[static_cast<std::size_t>(x)])];
        // As in `blurRows`, the box moves after its row is written: the row at its top edge leaves
        // and the one below its bottom edge enters, each skipped when outside the image.
        const int leaving = y - radius;
        const int entering = y + radius + 1;
        if (leaving >= 0) {
            const std::uint8_t* in = row(leaving);
            for (int x = 0; x < width; ++x) sums[static_cast<std::size_t>(x)] -= in[x];
        }
        if (entering < height) {
            const std::uint8_t* in = row(entering);
            for (int x = 0; x < width; ++x) sums[static_cast<std::size_t>(x)] += in[x];
        }
    }
}

}  // namespace

QImage blurredAlpha(const QImage& source, int radius) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Without a blur the converted image goes back with its colours; past this point only the
    // alpha survives, as white.
    if (radius <= 0) return image;
    const int width = image.width();
    const int height = image.height();
    if (width <= 0 || height <= 0) return image;
    // Widened before multiplying, so that a large image can't overflow an `int`.
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<std::uint8_t> alpha(count);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::uint8_t* out = alpha.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) out[x] = static_cast<std::uint8_t>(qAlpha(row[x]));
    }
    // Three passes of a box a third of the radius wide each way. A box's sum
    // is at most 255 times its width, so every division is looked up.
    const int box = std::max(1, static_cast<int>(std::lround(radius / 3.0 * 1.5)));
    // The box reaches `box` values to each side of its centre. A radius of 12 gives a box of 6 and
    // a window of 13, so the table needs the sums 0 to 3315.
    const int window = 2 * box + 1;
    std::vector<std::uint8_t> quotient(static_cast<std::size_t>(255 * window + 1));
    for (std::size_t sum = 0; sum < quotient.size(); ++sum) {
        quotient[sum] = static_cast<std::uint8_t>(static_cast<int>(sum) / window);
    }
    std::vector<std::uint8_t> other(count);
    std::vector<int> sums(static_cast<std::size_t>(width));
    // Each pass goes from `alpha` through `other` and back, so `alpha` holds the result whenever a
    // pass ends.
    for (int pass = 0; pass < 3; ++pass) {
        blurRows(alpha, other, width, height, box, quotient);
        blurColumns(other, alpha, width, height, box, quotient, sums);
    }
    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        const std::uint8_t* in = alpha.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        // Premultiplied white: each colour channel equals the alpha, as the format demands.
        for (int x = 0; x < width; ++x) row[x] = qRgba(in[x], in[x], in[x], in[x]);
    }
    return result;
}

void paint(QPainter& painter, const QPainterPath& shape, const QColor& color, double blurRadius, QPointF offset) {
    if (color.alpha() == 0 || shape.isEmpty()) return;
    // The mask is made in device pixels, so the shadow stays sharp on a high-density screen.
    const double scale = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    // Rounded up to whole pixels: a blur of 5 at scale 1.5 is 7.5, so 8.
    const int radius = static_cast<int>(std::ceil(std::max(blurRadius, 0.0) * scale));
    const QRectF bounds = shape.boundingRect();
    // Room for the blur to fade out before the image ends. At radius 16 the three passes spread 3
    // times 8, or 24 pixels, within the margin of 34.
    const int margin = radius * 2 + 2;
    QImage mask(static_cast<int>(std::ceil(bounds.width() * scale)) + 2 * margin,
                static_cast<int>(std::ceil(bounds.height() * scale)) + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    // An image that can't be allocated leaves the shadow out.
    if (mask.isNull()) return;
    // A new `QImage` holds undefined pixels.
    mask.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the mask is read.
        QPainter shapePainter(&mask);
        shapePainter.setRenderHint(QPainter::Antialiasing);
        // The transforms reach the shape in reverse order: its top-left moves to the origin, it is
        // scaled, then shifted by the margin in mask pixels.
        shapePainter.translate(margin, margin);
        shapePainter.scale(scale, scale);
        shapePainter.translate(-bounds.topLeft());
        shapePainter.fillPath(shape, Qt::white);
    }
    QImage shadow = blurredAlpha(mask, radius);
    {
        QPainter tint(&shadow);
        // Puts the colour in while keeping the blurred alpha, which is multiplied by the colour's
        // own: half of a half-opaque colour gives a quarter.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(shadow.rect(), color);
    }
    // Back from pixels to the painter's units. For a shape 100 wide at scale 2 with margin 34, the
    // image is 268 pixels wide and is drawn 134 wide, starting 17 left of the shape before the
    // offset.
    const QRectF target(bounds.left() + offset.x() - margin / scale, bounds.top() + offset.y() - margin / scale,
                        shadow.width() / scale, shadow.height() / scale);
    painter.drawImage(target, shadow);
}

}  // namespace velmora::ShadowPainter

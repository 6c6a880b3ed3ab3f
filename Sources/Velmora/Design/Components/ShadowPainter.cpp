// The painted shadow.
#include "Design/Components/ShadowPainter.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velmora::ShadowPainter {

namespace {

// One horizontal or vertical box blur of the alpha values, in place.
void boxBlur(std::vector<int>& alpha, int width, int height, int radius, bool horizontal) {
    const int length = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    std::vector<int> line(static_cast<std::size_t>(length));
    const int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        const auto at = [&](int i) -> int& {
            return alpha[static_cast<std::size_t>(horizontal ? l * width + i : i * width + l)];
        };
        for (int i = 0; i < length; ++i) line[static_cast<std::size_t>(i)] = at(i);
        int sum = 0;
        for (int i = -radius; i <= radius; ++i) {
            if (i >= 0 && i < length) sum += line[static_cast<std::size_t>(i)];
        }
        for (int i = 0; i < length; ++i) {
            at(i) = sum / window;
            const int leaving = i - radius;
            const int entering = i + radius + 1;
            if (leaving >= 0) sum -= line[static_cast<std::size_t>(leaving)];
            if (entering < length) sum += line[static_cast<std::size_t>(entering)];
        }
    }
}

}  // namespace

QImage blurredAlpha(const QImage& source, int radius) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (radius <= 0) return image;
    const int width = image.width();
    const int height = image.height();
    std::vector<int> alpha(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) alpha[static_cast<std::size_t>(y * width + x)] = qAlpha(row[x]);
    }
    // Three passes of a box a third of the radius wide each way.
    const int box = std::max(1, static_cast<int>(std::lround(radius / 3.0 * 1.5)));
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(alpha, width, height, box, true);
        boxBlur(alpha, width, height, box, false);
    }
    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int a = alpha[static_cast<std::size_t>(y * width + x)];
            row[x] = qRgba(a, a, a, a);
        }
    }
    return result;
}

void paint(QPainter& painter, const QPainterPath& shape, const QColor& color, double blurRadius, QPointF offset) {
    if (color.alpha() == 0 || shape.isEmpty()) return;
    const double scale = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const int radius = static_cast<int>(std::ceil(std::max(blurRadius, 0.0) * scale));
    const QRectF bounds = shape.boundingRect();
    const int margin = radius * 2 + 2;
    QImage mask(static_cast<int>(std::ceil(bounds.width() * scale)) + 2 * margin,
                static_cast<int>(std::ceil(bounds.height() * scale)) + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    if (mask.isNull()) return;
    mask.fill(Qt::transparent);
    {
        QPainter shapePainter(&mask);
        shapePainter.setRenderHint(QPainter::Antialiasing);
        shapePainter.translate(margin, margin);
        shapePainter.scale(scale, scale);
        shapePainter.translate(-bounds.topLeft());
        shapePainter.fillPath(shape, Qt::white);
    }
    QImage shadow = blurredAlpha(mask, radius);
    {
        QPainter tint(&shadow);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(shadow.rect(), color);
    }
    const QRectF target(bounds.left() + offset.x() - margin / scale, bounds.top() + offset.y() - margin / scale,
                        shadow.width() / scale, shadow.height() / scale);
    painter.drawImage(target, shadow);
}

}  // namespace velmora::ShadowPainter

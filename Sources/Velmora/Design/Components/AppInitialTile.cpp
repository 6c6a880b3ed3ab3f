// The initial tile: ICU finds the first grapheme cluster, so a letter with a
// combining accent stays whole.
#include "Design/Components/AppInitialTile.hpp"

#include <array>
#include <memory>

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include "Design/Theme/Theme.hpp"

namespace velmora {

namespace {

// The order and number of entries fix which colour a seed gets, so reordering them recolours
// existing tiles. The 12 is repeated in tileColor, which must not ask for more entries than there
// are here.
constexpr std::array<std::uint32_t, 12> palette{0x3B82F6, 0x1D9BF0, 0x7C3AED, 0x1DB954, 0xEAB308, 0x22C55E,
                                                0xF24E1E, 0x0EA5E9, 0xA1A1AA, 0x5865F2, 0xF2557A, 0x2DD4BF};

}  // namespace

AppInitialTile::AppInitialTile(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    setImplicitWidth(size_);
    setImplicitHeight(size_);
    connect(this, &AppInitialTile::changed, this, [this] { update(); });
}

void AppInitialTile::setName(const QString& name) {
    if (name == name_) return;
    name_ = name;
    Q_EMIT changed();
}

void AppInitialTile::setSeed(const QString& seed) {
    if (seed == seed_) return;
    seed_ = seed;
    Q_EMIT changed();
}

void AppInitialTile::setSize(double size) {
    if (size == size_) return;
    size_ = size;
    // The implicit size follows before the signal, so a handler of changed sees a layout size that
    // agrees with size_.
    setImplicitWidth(size);
    setImplicitHeight(size);
    Q_EMIT changed();
}

int AppInitialTile::stableIndex(const std::string& text, int count) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    // Bytes are read unsigned so that those above 127 hash alike on platforms where char is
    // signed. The multiplication wraps modulo 2^64, which is well defined for an unsigned type.
    for (const unsigned char byte : text) {
        hash ^= byte;
        hash *= 0x100000001b3ULL;
    }
    // A count of 0, 1 or less becomes a divisor of 1, which yields index 0 and avoids a division
    // by zero.
    const std::uint64_t divisor = count >= 2 ? static_cast<std::uint64_t>(count) : 1;
    return static_cast<int>(hash % divisor);
}

QString AppInitialTile::initial(const QString& name) {
    if (name.isEmpty()) return QStringLiteral("?");
    const icu::UnicodeString text(reinterpret_cast<const char16_t*>(name.utf16()), static_cast<int32_t>(name.size()));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // The end is counted in UTF-16 units and stays at one unit if ICU gives no iterator or no
    // boundary. For "e" followed by a combining accent, next() returns 2 and both units are kept.
    qsizetype end = 1;
    if (U_SUCCESS(status) && breaks) {
        breaks->setText(text);
        const int32_t next = breaks->next();
        if (next != icu::BreakIterator::DONE && next > 0) end = next;
    }
    return name.left(end).toUpper();
}

QColor AppInitialTile::paletteColor(int index) {
    // The index must lie in 0 to 11: at() throws for anything else, and a negative one turns into
    // a huge unsigned value.
    const std::uint32_t value = palette.at(static_cast<std::size_t>(index));
    return QColor::fromRgb(static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                           static_cast<int>(value & 0xFF));
}

void AppInitialTile::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, size_, size_);
    QPainterPath path;
    path.addRoundedRect(box, 0.27 * size_, 0.27 * size_);
    painter->fillPath(path, tileColor());
    QFont font = Theme::applicationFont();
    // Adding 0.5 before the cast rounds to the nearest pixel: a size of 28 gives 16.18, hence 16.
    // The floor of 1 is there because QFont rejects a pixel size of zero or less.
    font.setPixelSize(std::max(1, static_cast<int>(0.56 * size_ + 0.5)));
    font.setWeight(QFont::Bold);
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(box, Qt::AlignCenter, letter());
}

}  // namespace velmora

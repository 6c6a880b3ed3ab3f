// QML's access to the formatting helpers; numbers arrive as JavaScript doubles.
#include "Design/Formatting/Format.hpp"

#include "Design/Formatting/Formatting.hpp"
#include "Model/VisibleName.hpp"
#include "Platform/QtPath.hpp"

namespace velmora {

namespace {

// Lets QML call the C++ formatting helpers. Each method turns its Qt arguments into standard
// types, calls a helper and converts the result back. Numbers for the integer helpers go through
// whole, and paths and names through QtPath::bytes, so the helpers work on a path's bytes.
QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Cuts toward zero: 1536.9 becomes 1536.
std::int64_t whole(double value) {
    return static_cast<std::int64_t>(value);
}

}  // namespace

Format::Format(QObject* parent) : QObject(parent) {}

QString Format::bytes(double bytes) const {
    return q(formatBytes(whole(bytes)));
}

QString Format::figuresHeldToUnits(const QString& text) const {
    // The namespace is needed: the method of the same name hides the free function.
    return q(velmora::figuresHeldToUnits(text.toStdString()));
}

QString Format::bytesCompact(double bytes) const {
    return q(formatBytesCompact(whole(bytes)));
}

QString Format::bytesAxis(double bytes) const {
    return q(formatBytesAxis(whole(bytes)));
}

QVariantList Format::byteTicks(double maxValue, int count) const {
    QVariantList out;
    for (const double tick : niceByteTicks(maxValue, count)) {
        out.push_back(tick);
    }
    return out;
}

QString Format::count(double count) const {
    return q(formatCount(whole(count)));
}

QString Format::path(const QString& path) const {
    return q(abbreviateHome(QtPath::bytes(path)));
}

QString Format::name(const QString& name) const {
    // A name holds no "/", so it never reads as a file URL.
    return q(VisibleName::of(QtPath::bytes(name)));
}

QString Format::fileName(const QString& path) const {
    const std::string bytes = QtPath::bytes(path);
    // Without a "/" rfind gives npos, and adding 1 wraps to 0, so the whole text is kept; "/a/b"
    // gives "b".
    return q(VisibleName::of(bytes.substr(bytes.rfind('/') + 1)));
}

QString Format::shortDate(const QDateTime& date) const {
    // Date is built from microseconds while QDateTime counts milliseconds, hence the factor of
    // 1000.
    const auto micros = std::chrono::microseconds{date.toMSecsSinceEpoch() * 1000};
    return q(formatShortDate(Date{micros}));
}

}  // namespace velmora

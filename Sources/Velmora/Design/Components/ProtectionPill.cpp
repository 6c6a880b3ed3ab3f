// The protection pill's texts.
#include "Design/Components/ProtectionPill.hpp"

#include "Design/Formatting/Formatting.hpp"
#include "Model/L10n.hpp"

namespace velmora {

namespace {

// The one place that builds a visible pill, so both shown states carry the same four keys. The
// texts are read as UTF-8; the symbol is a plain ASCII name.
QVariantMap pill(const std::string& text, const char* symbol, const std::string& help) {
    return {{QStringLiteral("shown"), true},
            {QStringLiteral("text"), QString::fromStdString(text)},
            {QStringLiteral("symbol"), QString::fromLatin1(symbol)},
            {QStringLiteral("help"), QString::fromStdString(help)}};
}

}  // namespace

std::string ProtectionPill::help(const ProtectionVerdict& verdict, const std::string& home) {
    // A verdict without a path gives an empty string here, which the unreadable-list and allowed
    // cases below never use.
    const std::string path = abbreviateHome(verdict.protectedPath().value_or(std::string()), home);
    switch (verdict.kind()) {
        case ProtectionVerdict::Kind::inside:
            return L10n::tr("On your protected list: {}", path);
        case ProtectionVerdict::Kind::holds:
            return L10n::tr("Holds {}, which is protected", path);
        case ProtectionVerdict::Kind::listUnreadable:
            return L10n::tr("The protected list could not be read, so nothing is offered");
        case ProtectionVerdict::Kind::allowed:
            break;
    }
    return {};
}

QVariantMap ProtectionPill::content(const ProtectionRowState& state, const std::string& home) {
    switch (state.kind()) {
        case ProtectionRowState::Kind::locked: {
            // A locked state that carries no verdict falls back to the allowed one, for which
            // `help` returns an empty tooltip.
            const auto verdict = state.verdict().value_or(ProtectionVerdict::allowed());
            return pill(verdict.reason(), "lock.fill", help(verdict, home));
        }
        case ProtectionRowState::Kind::partial: {
            // The formatted count is what both texts print, while the raw number picks the
            // singular or plural sentence: 1 gives "1 item is on your protected list and left
            // out".
            const std::string count = formatCount(state.dropped());
            return pill(L10n::tr("{} protected", count), "lock",
                        L10n::plural(state.dropped(), "{} item is on your protected list and left out",
                                     "{} items are on your protected list and left out", count));
        }
        case ProtectionRowState::Kind::free:
            break;
    }
    // A free row's map holds no other key, so QML must check "shown" before it reads the text,
    // symbol or help.
    return {{QStringLiteral("shown"), false}};
}

}  // namespace velmora

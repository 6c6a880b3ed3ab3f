// The sentences are localised; the support address is a build setting.
#include "Support/SupportSendError.hpp"

#include "Model/L10n.hpp"
#include "Model/ProductConfig.hpp"

namespace velmora {

namespace {

// Shared by the constructor and userMessage(): what() keeps the text made at construction, while
// userMessage() asks for it anew.
std::string sentence(SupportSendError::Kind kind) {
    if (kind == SupportSendError::Kind::rateLimited) return L10n::tr("Too many requests. Try again in a minute.");
    return L10n::tr("Could not send. Email {}.", ProductConfig::supportEmail());
}

}  // namespace

SupportSendError::SupportSendError(Kind kind, int status, std::optional<std::string> code)
    : std::runtime_error(sentence(kind)), kind_(kind), status_(status), code_(std::move(code)) {}

// The status is stored as given. A 429 passed here still has the kind rejected, so the caller has
// to choose rateLimited() itself.
SupportSendError SupportSendError::rejected(int status, std::optional<std::string> code) {
    return SupportSendError(Kind::rejected, status, std::move(code));
}

std::string SupportSendError::userMessage() const {
    return sentence(kind_);
}

}  // namespace velmora

#include "Platform/NaturalOrder.hpp"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <string>

#include "Platform/UnicodeText.hpp"

namespace velmora {

namespace {

int byteOrder(std::string_view a, std::string_view b) {
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

NaturalOrder::NaturalOrder() {
    UErrorCode status = U_ZERO_ERROR;
    // The C locale maps to en_US_POSIX, whose tailoring puts every capital
    // before every small letter; the root order is the natural one there.
    icu::Locale locale = icu::Locale::getDefault();
    if (std::string(locale.getVariant()) == "POSIX") locale = icu::Locale::getRoot();
    collator_.reset(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status)) {
        collator_.reset();
        return;
    }
    collator_->setStrength(icu::Collator::SECONDARY);
    collator_->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
}

NaturalOrder::~NaturalOrder() = default;

int NaturalOrder::compare(std::string_view a, std::string_view b) const {
    if (!collator_) return byteOrder(a, b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = collator_->compare(UnicodeText::unicode(a), UnicodeText::unicode(b), status);
    if (U_FAILURE(status)) return byteOrder(a, b);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

}  // namespace velmora

/*
 * Builds the errors that explain why an index compaction cannot start or has failed. The named
 * factories choose the kind and pass on only the values that kind uses, and the constructor then
 * turns them into a translated message stored with the error.
 */
#include "IndexStore/IndexCompactError.hpp"

#include "IndexStore/IndexMaintenance.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"

namespace velmora {

IndexCompactError::IndexCompactError(Kind kind, std::int64_t needed, std::int64_t available,
                                     std::string reason)
    : kind_(kind), needed_(needed), available_(available), reason_(std::move(reason)) {
    // Must follow the initializers, because errorDescription reads the kind, sizes and reason. The
    // text is fixed here, so a later language change does not alter an existing error.
    description_ = errorDescription();
}

IndexCompactError IndexCompactError::lowSpace(std::int64_t needed, std::int64_t available) {
    return IndexCompactError(Kind::lowSpace, needed, available);
}
IndexCompactError IndexCompactError::failed(std::string reason) {
    // The zeros fill the two size parameters, which the message for this kind does not use.
    return IndexCompactError(Kind::failed, 0, 0, std::move(reason));
}
IndexCompactError IndexCompactError::nothingToCompact() {
    return IndexCompactError(Kind::nothingToCompact);
}
IndexCompactError IndexCompactError::scanRunning() {
    return IndexCompactError(Kind::scanRunning);
}
IndexCompactError IndexCompactError::reclaimRunning() {
    return IndexCompactError(Kind::reclaimRunning);
}
IndexCompactError IndexCompactError::alreadyCompacting() {
    return IndexCompactError(Kind::alreadyCompacting);
}
IndexCompactError IndexCompactError::busy() {
    return IndexCompactError(Kind::busy);
}

std::string IndexCompactError::errorDescription() const {
    switch (kind_) {
        case Kind::lowSpace:
            return L10n::tr("Needs {} free, {} available", ByteUnits::format(needed_, " "),
                            ByteUnits::format(available_, " "));
        case Kind::failed:
            return L10n::tr("Could not compact the index: {}", reason_);
        case Kind::nothingToCompact:
            return L10n::tr("Nothing worth compacting");
        case Kind::scanRunning:
            return L10n::tr("A scan is running. Compact when it finishes.");
        case Kind::reclaimRunning:
            return L10n::tr("A reclaim is updating the index. Compact when it finishes.");
        case Kind::alreadyCompacting:
            // Uses the constant shared with IndexMaintenance, so both places show the same
            // wording.
            return std::string(IndexMaintenance::compactingMessage);
        case Kind::busy:
            return L10n::tr("Another process is writing to the index. Try again soon.");
    }
    // Reached only if the kind holds a value outside the enumeration; each listed kind returns
    // above.
    return {};
}

}  // namespace velmora

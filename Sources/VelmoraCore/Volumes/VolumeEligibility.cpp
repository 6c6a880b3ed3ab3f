#include "Volumes/VolumeEligibility.hpp"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Volumes/TimeMachineDetection.hpp"

namespace velmora::VolumeEligibility {

namespace {

// The file manager's order: case-insensitive, digit runs by value.
class NaturalOrder {
public:
    NaturalOrder() {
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

    bool less(const std::string& a, const std::string& b) const {
        if (!collator_) return a < b;
        UErrorCode status = U_ZERO_ERROR;
        UCollationResult r =
            collator_->compare(icu::UnicodeString::fromUTF8(a), icu::UnicodeString::fromUTF8(b), status);
        return U_SUCCESS(status) ? r == UCOL_LESS : a < b;
    }

private:
    std::unique_ptr<icu::Collator> collator_;
};

}  // namespace

std::optional<VolumeRefusal> refusal(const MountedVolume& volume) {
    if (auto signal = TimeMachineDetection::signal(volume)) return VolumeRefusal::timeMachine(*signal);
    if (volume.timeMachineCheckFailed && !volume.isBootOrSystem()) return VolumeRefusal::unchecked();
    if (volume.isNetwork()) return VolumeRefusal::network();
    if (volume.isBootOrSystem()) return VolumeRefusal::startupDisk();
    return std::nullopt;
}

std::vector<VolumeChoice> choices(const std::vector<MountedVolume>& volumes) {
    std::vector<VolumeChoice> result;
    for (const auto& v : volumes) {
        if (v.isBrowsable && !v.isBootOrSystem()) result.push_back(VolumeChoice{v, refusal(v)});
    }
    NaturalOrder order;
    std::stable_sort(result.begin(), result.end(), [&](const VolumeChoice& a, const VolumeChoice& b) {
        if (a.isEligible() != b.isEligible()) return a.isEligible();
        return order.less(a.volume.name, b.volume.name);
    });
    return result;
}

}  // namespace velmora::VolumeEligibility

// The What's New reduce-motion flag.
#include "Features/WhatsNew/Art/WhatsNewMotion.hpp"

namespace velmora {

void WhatsNewMotion::setWhatsNewReduceMotion(bool on) {
    if (reduceMotion_ == on) return;
    reduceMotion_ = on;
    Q_EMIT whatsNewReduceMotionChanged();
}

}  // namespace velmora

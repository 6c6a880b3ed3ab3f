// Whether the computer runs on battery and whether it is saving power, for
// the work that only runs on mains power. The system one asks UPower's
// OnBattery and power-profiles-daemon's ActiveProfile ("power-saver") on the
// system bus; a service that is missing or does not answer counts as no.
#pragma once

#include <memory>

namespace velmora {

class PowerSource {
public:
    virtual ~PowerSource() = default;
    virtual bool isOnBattery() const = 0;
    virtual bool isLowPowerMode() const = 0;

    static std::shared_ptr<PowerSource> system();
};

}  // namespace velmora

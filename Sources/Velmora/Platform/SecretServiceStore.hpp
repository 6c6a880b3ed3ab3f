// The user's secret as one item of the desktop's Secret Service (the
// keyring), found by its service (the app id) and its account. Only calls
// that never ask the user anything are made: a locked item or collection is
// a failure (-2), no default collection is -3, a service the bus cannot
// start or reach is unreachable (-4), any other Secret Service or bus error
// -1. `isAvailable()` says whether the session bus holds the service now or
// can start it.
#pragma once

#include <string>

#include "Platform/SecretStore.hpp"

namespace velmora {

class SecretServiceStore final : public SecretStore {
public:
    static constexpr int lockedCode = -2;
    static constexpr int noCollectionCode = -3;
    static constexpr int otherCode = -1;
    static constexpr int unreachableCode = SecretStore::unreachableCode;

    SecretServiceStore(std::string service, std::string account, std::string label);

    Read read() const override;
    std::optional<Failure> write(const std::string& secret) const override;
    std::optional<Failure> remove() const override;
    // "In the keyring".
    std::string placeName() const override;

    // Whether a session bus answers and has, or can start, the Secret Service.
    static bool isAvailable();

private:
    std::string service_;
    std::string account_;
    std::string label_;
};

}  // namespace velmora

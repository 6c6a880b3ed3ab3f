// The application as the user's login item. Until the autostart entry lands
// it only counts the reads of its status.
#pragma once

namespace velmora {

class LoginItemManager {
public:
    // Reads the login item's status again.
    void refresh() { ++refreshes; }

    int refreshes = 0;
};

}  // namespace velmora

// The application's update controller. Linux builds carry no update feed
// (distribution packages update the application), so start() does nothing.
#pragma once

namespace velmora {

class UpdaterController {
public:
    static UpdaterController& shared();
    void start() { started_ = true; }
    bool started() const { return started_; }

private:
    bool started_ = false;
};

}  // namespace velmora

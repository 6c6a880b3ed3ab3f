// The idle disk watch.
#include "State/DiskWatching.hpp"

namespace velmora {

namespace {

class IdleDiskWatch final : public DiskWatching {
public:
    // Only the flag is kept: started() turns true on the first call and stays so, and a repeated
    // call changes nothing, as the interface asks.
    void start(VelmoraAppState&) override { started_ = true; }
    bool started() const override { return started_; }
    void scanEnded(std::optional<std::string>, bool) override {}
    void rulesIndexChanged() override {}
    void writeAgentStatus(std::chrono::seconds) override {}
    void bridgedScanStarting() override {}
    void bridgedScanStartAnswered(const std::optional<std::string>&) override {}
    void bridgedScanEnded(const std::string&) override {}
    // No bridged scan is recorded here, so even an id just given to bridgedScanStartAnswered() is
    // answered as not running.
    bool runsBridgedScan(const std::string&) const override { return false; }
    void saveCursor() override {}
    void scanFinished(const ScanWorkflowResult&) override {}

private:
    bool started_ = false;
};

}  // namespace

std::unique_ptr<DiskWatching> DiskWatching::idle() { return std::make_unique<IdleDiskWatch>(); }

}  // namespace velmora

// Why the scan workflow refused a run before writing anything: no usable
// root was left, or a root's path cannot be stored.
#pragma once

#include <stdexcept>
#include <string>

namespace velmora {

class ScanWorkflowError : public std::runtime_error {
public:
    static constexpr const char* domain = "VelmoraCore.ScanWorkflowController";

    enum class Code { noValidRoots = 1, rootWithLineBreak = 2 };

    static ScanWorkflowError noValidRoots() {
        return ScanWorkflowError(Code::noValidRoots, "No valid roots provided");
    }
    static ScanWorkflowError rootWithLineBreak() {
        return ScanWorkflowError(Code::rootWithLineBreak, "A folder to scan has a line break in its path.");
    }

    Code code() const { return code_; }

private:
    ScanWorkflowError(Code code, const std::string& text) : std::runtime_error(text), code_(code) {}
    Code code_;
};

}  // namespace velmora

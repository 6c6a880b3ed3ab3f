/*
 * Switches two capabilities of the calling thread through capget and capset, so the object must be
 * destroyed on the thread that created it.
 */
#include "WithoutFileAccessOverride.hpp"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace velmora::test {

namespace {

bool setFileAccessOverride(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    const unsigned override = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    // Only permitted bits can be raised. Dropping leaves the permitted set alone, which is what
    // lets the destructor restore them.
    if (on)
        data[0].effective |= override & data[0].permitted;
    else
        data[0].effective &= ~override;
    return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

WithoutFileAccessOverride::WithoutFileAccessOverride() {
    if (geteuid() != 0) return;
    dropped_ = setFileAccessOverride(false);
    changed_ = dropped_;
}

WithoutFileAccessOverride::~WithoutFileAccessOverride() {
    if (changed_) setFileAccessOverride(true);
}

}  // namespace velmora::test

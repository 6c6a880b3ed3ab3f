// A mount namespace of the calling process's own, for tests that mount
// without touching the machine's mounts: entered by a forked child, never by
// the test process itself. Without root it comes with a user namespace in
// which the process keeps its own user and group ids (so the files it makes
// are its own) and may mount a tmpfs; the kernel may refuse that (user
// namespaces turned off), and then the caller skips.
#pragma once

namespace velmora::test {

// Unshares the mount namespace (with a user namespace unless root) and makes
// every mount in it private; false where the kernel refuses.
bool enterPrivateMountNamespace();

// The skip message of a test whose child could not enter one.
inline constexpr const char* noPrivateMountNamespace =
    "the kernel refuses a user and mount namespace of its own here (unshare(CLONE_NEWUSER | CLONE_NEWNS))";

}  // namespace velmora::test

/*
 * Stops a program at one of its stat calls until the test lets it go. The child installs a seccomp
 * filter with installIn() and sends the listener over a socket; the parent takes it in watch() and
 * starts a thread that runs serve(). That thread tells the kernel to carry on with each call it
 * receives, but first waits for release() when shouldHold() picks the call. The mutex guards
 * held_, released_ and ended_, through which the thread, holds() and release() talk to each other.
 */
#include "StatGate.hpp"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <vector>

namespace velmora::test {

namespace {

#if defined(__x86_64__)
// The filter compares this first, because the same call number means different calls on different
// architectures.
constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned kArch = 0;  // no filter: the gate is not available
#endif

constexpr unsigned kNumber = offsetof(seccomp_data, nr);
constexpr unsigned kArchAt = offsetof(seccomp_data, arch);
// The low half of an argument (the flags), on a little-endian machine.
constexpr unsigned argument(int i) {
    // Each argument takes 8 bytes: argument(3), the flags of newfstatat, lies 24 bytes into args.
    return static_cast<unsigned>(offsetof(seccomp_data, args) + 8 * i);
}

// newfstatat(folder, path, buffer, flags) and statx(folder, path, flags, ...)
// on a path come to the gate; a stat of an open file (AT_EMPTY_PATH, as
// fstat is made) and every other call go on in the kernel.
const sock_filter kFilter[] = {
    BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArchAt),
    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 0, 8),
    BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kNumber),
    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_newfstatat, 0, 2),
    BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argument(3)),
    BPF_JUMP(BPF_JMP | BPF_JA, 2, 0, 0),
    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_statx, 0, 3),
    BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argument(2)),
    BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, AT_EMPTY_PATH, 1, 0),
    BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF),
    BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
};

// The text at `address` in process `pid`, read a page at a time up to its
// end; empty when it cannot be read.
std::string pathAt(int pid, unsigned long long address) {
    std::string path;
    constexpr std::size_t kPage = 4096;
    char chunk[kPage];
    while (path.size() < 4096) {
        // A read stops at the page's end, so a text that ends just before an unmapped page can
        // still be read. An address 4000 bytes into a page gives 96 bytes first, then whole pages.
        const std::size_t size = kPage - address % kPage;
        iovec local{chunk, size};
        iovec remote{reinterpret_cast<void*>(address), size};
        const ssize_t read = process_vm_readv(pid, &local, 1, &remote, 1, 0);
        // An empty path never starts with the folder, so a call whose path cannot be read is not
        // held.
        if (read <= 0) return {};
        const auto* end = static_cast<const char*>(std::memchr(chunk, '\0', static_cast<std::size_t>(read)));
        if (end != nullptr) return path.append(chunk, static_cast<std::size_t>(end - chunk));
        path.append(chunk, static_cast<std::size_t>(read));
        address += static_cast<unsigned long long>(read);
    }
    return {};
}

// One byte with room for one file descriptor beside it: the listener's way
// from the child to the test.
struct FdMessage {
    // A stream socket passes a descriptor only together with at least one byte of real data.
    char byte = 1;
    iovec data{&byte, 1};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{nullptr, 0, &data, 1, control, sizeof control, 0};

    FdMessage() = default;
    // `message` and `data` point into this object, so a copy would still point at the original's
    // buffers.
    FdMessage(const FdMessage&) = delete;
    FdMessage& operator=(const FdMessage&) = delete;
};

}  // namespace

StatGate::StatGate(std::filesystem::path folder, std::function<bool()> due)
    : folder_(std::move(folder).string()), due_(std::move(due)), stop_(eventfd(0, EFD_CLOEXEC)) {}

StatGate::~StatGate() {
    // Must come first: a server thread that holds a call waits on changed_ and would not notice
    // stop_.
    release();
    if (server_.joinable()) {
        // A counter above zero makes the eventfd readable, which ends the poll in serve().
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(stop_, &one, sizeof one);
        server_.join();
    }
    // Closed only after the join, since the thread polls both descriptors.
    if (listener_ >= 0) ::close(listener_);
    if (stop_ >= 0) ::close(stop_);
}

bool StatGate::installIn(int socket) noexcept {
    // Without extra privileges, the kernel accepts a filter only from a process that has given up
    // gaining new ones.
    if (kArch == 0 || prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
    sock_fprog program{static_cast<unsigned short>(sizeof kFilter / sizeof kFilter[0]),
                       const_cast<sock_filter*>(kFilter)};
    const long listener =
        syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &program);
    if (listener < 0) return false;
    const int fd = static_cast<int>(listener);
    FdMessage sending;
    cmsghdr* header = CMSG_FIRSTHDR(&sending.message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(header), &fd, sizeof fd);
    // The message carries its own reference to the listener, so the child can close its descriptor
    // afterwards.
    const bool sent = sendmsg(socket, &sending.message, MSG_NOSIGNAL) == 1;
    ::close(fd);
    return sent;
}

bool StatGate::watch(int socket) {
    FdMessage received;
    ssize_t got = 0;
    while ((got = recvmsg(socket, &received.message, MSG_CMSG_CLOEXEC)) < 0 && errno == EINTR) {
    }
    // Zero bytes mean the other end closed without sending. listener_ then stays -1 and
    // available() stays false.
    const cmsghdr* header = got == 1 ? CMSG_FIRSTHDR(&received.message) : nullptr;
    if (header == nullptr || header->cmsg_type != SCM_RIGHTS) return false;
    std::memcpy(&listener_, CMSG_DATA(header), sizeof listener_);
    // listener_ is set before the thread starts, so the thread can read it without the lock.
    server_ = std::thread([this] { serve(); });
    return true;
}

bool StatGate::holds() {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::minutes(1), [&] { return held_ || ended_ || !available(); });
    return held_;
}

void StatGate::release() {
    {
        std::lock_guard lock(mutex_);
        released_ = true;
        held_ = false;
    }
    changed_.notify_all();
}

bool StatGate::shouldHold(int pid, unsigned long long pathAddress) {
    // Only the server thread touches used_, so it needs no lock.
    if (used_) return false;
    {
        std::lock_guard lock(mutex_);
        if (released_) return false;
    }
    const std::string path = pathAt(pid, pathAddress);
    // The added slash keeps "/tmp/ab" from matching the folder "/tmp/a". due_() is asked only for
    // paths in the folder, and without the mutex held, so it cannot block holds() or release().
    if (!path.starts_with(folder_ + "/") || !due_()) return false;
    used_ = true;
    return true;
}

void StatGate::serve() {
    seccomp_notif_sizes sizes{};
    // The running kernel's structures may be larger than those of the headers, so the buffers take
    // the larger size; if the kernel does not tell, the headers' sizes are used.
    if (syscall(SYS_seccomp, SECCOMP_GET_NOTIF_SIZES, 0, &sizes) != 0) sizes = {};
    std::vector<std::byte> request(std::max<std::size_t>(sizes.seccomp_notif, sizeof(seccomp_notif)));
    std::vector<std::byte> response(
        std::max<std::size_t>(sizes.seccomp_notif_resp, sizeof(seccomp_notif_resp)));
    auto* call = reinterpret_cast<seccomp_notif*>(request.data());
    auto* answer = reinterpret_cast<seccomp_notif_resp*>(response.data());
    for (;;) {
        pollfd watched[2] = {{listener_, POLLIN, 0}, {stop_, POLLIN, 0}};
        if (poll(watched, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (watched[1].revents != 0) break;
        // Every process under the filter is gone.
        if ((watched[0].revents & POLLIN) == 0) break;
        // The kernel refuses a request buffer that is not zeroed.
        std::fill(request.begin(), request.end(), std::byte{0});
        if (ioctl(listener_, SECCOMP_IOCTL_NOTIF_RECV, call) != 0) {
            // ENOENT here means the caller was killed or interrupted before its call was received.
            if (errno == EINTR || errno == ENOENT) continue;
            break;
        }
        // Argument 1 is the path's address in both newfstatat and statx.
        if (shouldHold(static_cast<int>(call->pid), call->data.args[1])) {
            std::unique_lock lock(mutex_);
            held_ = true;
            changed_.notify_all();
            changed_.wait(lock, [&] { return released_; });
        }
        std::fill(response.begin(), response.end(), std::byte{0});
        answer->id = call->id;
        // The kernel runs the call itself; with this flag the answer's value and error must be
        // zero, as the fill leaves them.
        answer->flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
        // ENOENT: the call is gone (its process was killed).
        ioctl(listener_, SECCOMP_IOCTL_NOTIF_SEND, answer);
    }
    {
        // Lets a waiting holds() return when the program ends without being held.
        std::lock_guard lock(mutex_);
        ended_ = true;
    }
    changed_.notify_all();
}

}  // namespace velmora::test

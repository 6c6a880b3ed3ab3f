/*
 * Checks that a descriptor number has one owner at a time and is closed exactly once. The tests
 * keep the raw number beside the owning object and ask the kernel about it with fcntl, since a
 * closed number can no longer be queried through its owner. They depend on the kernel handing out
 * the lowest free number, which holds while no other thread opens files in between.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include <gtest/gtest.h>

#include "Platform/FileDescriptor.hpp"

using velmora::FileDescriptor;

namespace {

bool isOpen(int fd) {
    return ::fcntl(fd, F_GETFD) != -1;
}

// A fresh descriptor on /dev/null; the lowest free number, so a closed one is reused.
int openNull() {
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

}  // namespace

TEST(FileDescriptor, ClosesWhenItGoes) {
    const int raw = openNull();
    ASSERT_GE(raw, 0);
    {
        const FileDescriptor fd(raw);
        EXPECT_TRUE(fd.valid());
        EXPECT_EQ(fd.get(), raw);
    }
    EXPECT_FALSE(isOpen(raw));
}

TEST(FileDescriptor, EmptyOnesHoldNothing) {
    EXPECT_FALSE(FileDescriptor().valid());
    EXPECT_FALSE(FileDescriptor(-1).valid());
    EXPECT_EQ(FileDescriptor().get(), -1);
}

TEST(FileDescriptor, MoveLeavesTheSourceEmptyAndClosesOnce) {
    FileDescriptor first(openNull());
    const int raw = first.get();
    ASSERT_GE(raw, 0);
    {
        const FileDescriptor second(std::move(first));
        EXPECT_FALSE(first.valid());
        EXPECT_EQ(second.get(), raw);
    }
    EXPECT_FALSE(isOpen(raw));
    // The number is free again; the emptied source must not close whoever gets it next.
    const FileDescriptor reused(openNull());
    // An equal number is the precondition for the next step: a second close by the emptied source
    // would hit this very descriptor.
    ASSERT_EQ(reused.get(), raw);
    first = FileDescriptor();
    EXPECT_TRUE(isOpen(raw));
}

TEST(FileDescriptor, MoveAssignmentClosesWhatItHeld) {
    FileDescriptor kept(openNull());
    FileDescriptor replaced(openNull());
    const int keptRaw = kept.get();
    const int replacedRaw = replaced.get();
    ASSERT_GE(keptRaw, 0);
    ASSERT_GE(replacedRaw, 0);
    replaced = std::move(kept);
    EXPECT_FALSE(isOpen(replacedRaw));
    EXPECT_FALSE(kept.valid());
    EXPECT_EQ(replaced.get(), keptRaw);
    EXPECT_TRUE(isOpen(keptRaw));
}

TEST(FileDescriptor, ClosingLeavesErrnoAlone) {
    {
        const FileDescriptor fd(openNull());
        ASSERT_TRUE(fd.valid());
        // Set inside the scope, so the destructor's close is all that runs between this value and
        // the check.
        errno = ENOENT;
    }
    EXPECT_EQ(errno, ENOENT);
}

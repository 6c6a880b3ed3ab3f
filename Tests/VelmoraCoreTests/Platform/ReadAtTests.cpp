/*
 * Reads slices of a ten-byte file by position: a range that runs past the end comes back short or
 * empty, while an invalid descriptor gives no value at all.
 */
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Platform/FileDescriptor.hpp"
#include "Platform/ReadAt.hpp"
#include "TestSupport.hpp"

using velmora::FileDescriptor;
using velmora::readAt;

TEST(ReadAt, ReadsByPositionAndStopsAtTheEnd) {
    velmora::test::TempDir dir;
    const auto path = dir.path() / "data";
    velmora::test::writeFile(path, "0123456789");
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(fd.valid());
    EXPECT_EQ(readAt(fd.get(), 2, 3), "234");
    EXPECT_EQ(readAt(fd.get(), 0, 3), "012");  // the file's offset played no part
    // Bytes 8 and 9 are what remains of the five asked for.
    EXPECT_EQ(readAt(fd.get(), 8, 5), "89");
    EXPECT_EQ(readAt(fd.get(), 20, 5), "");
    EXPECT_EQ(readAt(-1, 0, 5), std::nullopt);
}

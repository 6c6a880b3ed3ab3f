/*
 * Checks how FSEventsListener passes scripted batches to a callback and manages its stream. A
 * start opens one stream, further starts are ignored until stop, and a start that fails throws and
 * leaves the listener idle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>

#include "ChangeJournal/FSEventsError.hpp"
#include "ChangeJournal/FSEventsListener.hpp"
#include "ScriptedFileEventHistory.hpp"

namespace velmora {
namespace {

TEST(FSEventsListener, DeliversEachBatchAsOneArrayInOrderWithEveryBit) {
    auto history = std::make_shared<ScriptedFileEventHistory>();
    history->batches = {{{"/a/x", 0x1u | 0x100u | 0x80000u, 5}, {"/a/y", 0x200u, 6}}};
    FSEventsListener listener(history);
    std::mutex mutex;
    std::vector<std::vector<FSEvent>> batches;
    listener.start({"/a"}, 4, 0, 0, [&](const std::vector<FSEvent>& events) {
        // The callback may run on another thread, so the collected batches are guarded.
        std::lock_guard guard(mutex);
        batches.push_back(events);
    });
    // Flushing before the stop makes sure the batch has been delivered when the counts are
    // checked.
    listener.flushSync();
    listener.stop();
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].size(), 2u);
    // 0x1, 0x100 and 0x80000 add up to 0x80101: the bits arrive together and unfiltered.
    EXPECT_EQ(batches[0][0], (FSEvent{"/a/x", FSEventFlags(0x80101u), 5}));
    EXPECT_TRUE(
        batches[0][0].flags.contains(FSEventFlags{FSEventFlags::mustScanSubDirs, FSEventFlags::itemCreated}));
    EXPECT_EQ(batches[0][1].path, "/a/y");
}

TEST(FSEventsListener, SecondStartChangesNothingAndRestartOpensANewStream) {
    auto history = std::make_shared<ScriptedFileEventHistory>();
    FSEventsListener listener(history);
    listener.stop();  // idle: nothing
    listener.start({"/a"}, 1, 0, 0, [](const std::vector<FSEvent>&) {});
    // Ignored without an error: the one stream opened still covers /a.
    listener.start({"/b"}, 2, 0, 0, [](const std::vector<FSEvent>&) {});
    ASSERT_EQ(history->opened().size(), 1u);
    EXPECT_EQ(history->opened()[0].paths, std::vector<std::string>{"/a"});
    EXPECT_TRUE(listener.isRunning());
    listener.stop();
    EXPECT_FALSE(listener.isRunning());
    listener.start({"/c"}, 3, 0, 0x4, [](const std::vector<FSEvent>&) {});
    ASSERT_EQ(history->opened().size(), 2u);
    EXPECT_EQ(history->opened()[1].paths, std::vector<std::string>{"/c"});
    // The caller passed only 0x4, so the other bits, 0x13, are the listener's own.
    EXPECT_EQ(history->opened()[1].flags, 0x17u);
}

TEST(FSEventsListener, FailureToOpenDescribesThePaths) {
    auto history = std::make_shared<ScriptedFileEventHistory>();
    history->failsToOpen = true;
    FSEventsListener listener(history);
    // Caught by hand, since both the kind and the text of the error are checked.
    try {
        listener.start({"/a", "/b"}, 1, 0, 0, [](const std::vector<FSEvent>&) {});
        FAIL() << "expected an error";
    } catch (const FSEventsError& error) {
        EXPECT_EQ(error.kind(), FSEventsError::Kind::cannotCreateStream);
        EXPECT_STREQ(error.what(), R"(FSEventStreamCreate failed for ["/a", "/b"])");
    }
    // The start error is built directly, so this covers its wording only.
    EXPECT_STREQ(FSEventsError::cannotStartStream({"/a", "/b"}).what(),
                 R"(FSEventStreamStart failed for ["/a", "/b"])");
    EXPECT_FALSE(listener.isRunning());
}

}  // namespace
}  // namespace velmora

/*
 * Checks that log lines reach a LogCapture formatted, untruncated and complete: each test opens a
 * capture, logs through log or logWithTag, then reads back the lines recorded while that capture
 * was alive.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(Log, FormatsPrintfStyleUnderTheTag) {
    engine::LogCapture capture;
    engine::log("test scale size %f", 0.5);
    engine::logWithTag("main", "GenericPopUpScreen Button Tag = %d", 3);
    engine::logWithTag("main", "nLen %zu and %s", static_cast<size_t>(7), "text");

    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].tag, engine::kDefaultLogTag);
    EXPECT_EQ(lines[0].text, "test scale size 0.500000");
    EXPECT_EQ(lines[1].tag, "main");
    EXPECT_EQ(lines[1].text, "GenericPopUpScreen Button Tag = 3");
    EXPECT_EQ(lines[2].text, "nLen 7 and text");
}

TEST(Log, KeepsLongLinesWhole) {
    engine::LogCapture capture;
    std::string body(5000, 'x');
    engine::log("sending str %s", body.c_str());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].text, "sending str " + body);
}

TEST(Log, NestedCapturesSeeOnlyTheirOwnLifetime) {
    engine::LogCapture outer;
    engine::log("before");
    {
        engine::LogCapture inner;
        engine::log("during");
        EXPECT_FALSE(inner.contains("before"));
        EXPECT_TRUE(inner.contains("during"));
    }
    engine::log("after");
    // All three lines are here: the inner capture records "during" without taking it from the
    // outer one.
    EXPECT_EQ(outer.lines().size(), 3u);
    outer.clear();
    EXPECT_TRUE(outer.lines().empty());
}

TEST(Log, LinesFromManyThreadsAreAllRecorded) {
    engine::LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 250; ++i)
                engine::logWithTag("worker", "thread %d line %d", t, i);
        });
    }
    // Joining first makes sure each worker has finished logging before the counts are read.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(capture.count("thread "), 1000);
    // The loop index stops at 249, so no longer number such as 2490 can match this text as well.
    EXPECT_EQ(capture.count("thread 2 line 249"), 1);
}

}  // namespace

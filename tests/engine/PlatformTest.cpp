/*
 * Checks that a message goes to the installed hook, or to the log when there is none, and that
 * local time follows both the TZ variable and an installed clock source. Hook, clock source and TZ
 * outlive a single test, so they are put back: the hook by passing null, the other two by the
 * destructor of a guard object.
 */
#include "engine/Platform.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace {

TEST(PlatformMessageBox, GoesToTheHookOrElseToTheLog) {
    std::vector<std::pair<std::string, std::string>> shown;
    engine::setMessageBoxHook(
        [&](const std::string& message, const std::string& title) { shown.emplace_back(message, title); });
    engine::messageBox("Welcome Ana", "Hello.");
    engine::setMessageBoxHook(nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "Welcome Ana");
    EXPECT_EQ(shown[0].second, "Hello.");

    engine::LogCapture capture;
    engine::messageBox("message", "title");
    EXPECT_TRUE(capture.contains("title: message"));
    EXPECT_EQ(shown.size(), 1u);
}

// Fixes the time zone for one test and puts the old one back.
class FixedZone {
public:
    explicit FixedZone(const char* zone) {
        if (const char* old = std::getenv("TZ"))
            saved_ = old, hadZone_ = true;
        setenv("TZ", zone, 1);
        // The C library rereads TZ here; setting the variable alone need not change the zone in
        // use.
        tzset();
    }
    ~FixedZone() {
        if (hadZone_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        // The installed clock refers to the caller's loop variable, so it must go before that
        // variable does.
        engine::setClockSource(nullptr);
    }

private:
    std::string saved_;
    bool hadZone_ = false;
};

TEST(PlatformLocalTime, BreaksTheClockDownInTheLocalZone) {
    // POSIX zone strings count westwards, so "IST-5:30" is ahead of UTC: 22:13 plus 5:30 gives
    // 3:43 the next day.
    struct Case {
        const char* zone;
        std::time_t instant;
        int hour;
        int minute;
    };
    // 1700000000 is 2023-11-14 22:13:20 UTC.
    const Case cases[] = {
        {"UTC0", 1700000000, 22, 13},
        {"CET-1", 1700000000, 23, 13},
        {"IST-5:30", 1700000000, 3, 43},
        {"UTC0", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        FixedZone zone(c.zone);
        engine::setClockSource([&] { return c.instant; });
        std::tm now = engine::localTime();
        EXPECT_EQ(now.tm_hour, c.hour);
        EXPECT_EQ(now.tm_min, c.minute);
    }
}

TEST(PlatformLocalTime, ReadsTheSystemClockByDefault) {
    engine::setClockSource(nullptr);
    std::tm now = engine::localTime();
    // tm_year counts from 1900, so 120 means 2020.
    EXPECT_GE(now.tm_year, 120);
    EXPECT_GE(now.tm_hour, 0);
    EXPECT_LE(now.tm_hour, 23);
}

}  // namespace

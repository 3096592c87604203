// The system clock's local time: the same as the C library's conversion at
// every second, across minutes, hours and a change of the zone's offset,
// though it converts only once a minute.
#include "framework/platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// A zone for the test's length, with its daylight-saving rule written out
// (no zone files needed); the one before is put back.
class ZoneScope {
public:
    explicit ZoneScope(const char* tz) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~ZoneScope() {
        if (old_) ::setenv("TZ", old_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> old_;
};

void expectSame(const LocalTime& t, std::time_t at) {
    tm want{};
    localtime_r(&at, &want);
    EXPECT_EQ(t.year, want.tm_year + 1900) << at;
    EXPECT_EQ(t.month, want.tm_mon + 1) << at;
    EXPECT_EQ(t.day, want.tm_mday) << at;
    EXPECT_EQ(t.dayOfWeek, want.tm_wday) << at;
    EXPECT_EQ(t.hour, want.tm_hour) << at;
    EXPECT_EQ(t.minute, want.tm_min) << at;
    EXPECT_EQ(t.second, want.tm_sec) << at;
}

TEST(SystemClock, LocalTimeAtEverySecondAsTheLibraryHasIt) {
    const ZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    // 29 March 2026, 01:00 UTC: local time jumps from 01:59:59 to 03:00:00.
    constexpr std::time_t kSpring = 1774746000;
    struct Walk {
        const char* name;
        std::time_t from, to, step;
    };
    const Walk walks[] = {
        {"second by second over the jump", kSpring - 130, kSpring + 130, 1},
        {"a wake every five seconds", kSpring - 600, kSpring + 600, 5},
        {"a wake every 59 seconds", kSpring - 3600, kSpring + 3600, 59},
        {"back in time", kSpring + 65, kSpring - 65, -13},
        {"over the new year", 1798758000 - 100, 1798758000 + 100, 7},  // 1 January 2027, 00:00 local
    };
    for (const Walk& w : walks) {
        SCOPED_TRACE(w.name);
        SystemClock clock;
        for (std::time_t s = w.from; w.step > 0 ? s <= w.to : s >= w.to; s += w.step) {
            const LocalTime t = clock.at(timespec{s, 730'000'000});
            expectSame(t, s);
            EXPECT_EQ(t.hundredths, 73);
        }
    }
}

} // namespace

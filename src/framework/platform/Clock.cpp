#include "framework/platform/Clock.h"

#include <ctime>

LocalTime SystemClock::now() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return at(ts);
}

LocalTime SystemClock::at(const timespec& ts) const {
    // Within the local minute last converted only the seconds move, whatever
    // the zone's offset: a wake from a long sleep (a figure's reading every
    // few seconds) then spares the conversion, which is dear when cold.
    const std::int64_t later = static_cast<std::int64_t>(ts.tv_sec) - cachedSecond_;
    if (cachedSecond_ >= 0 && later >= 0 && later < 60 - cached_.second) {
        LocalTime t = cached_;
        t.second += static_cast<int>(later);
        t.hundredths = static_cast<int>(ts.tv_nsec / 10'000'000);
        return t;
    }
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    LocalTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.dayOfWeek = local.tm_wday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    t.hundredths = static_cast<int>(ts.tv_nsec / 10'000'000);
    cachedSecond_ = ts.tv_sec;
    cached_ = t;
    return t;
}

std::int64_t SystemClock::monotonicMs() const {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

#pragma once
// The local date and time, behind an interface tests replace.
#include <cstdint>
#include <ctime>

struct LocalTime {
    int year = 1996, month = 12, day = 20, dayOfWeek = 5;
    int hour = 0, minute = 0, second = 0, hundredths = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime now() const = 0;
    // Milliseconds since an arbitrary start, never going back.
    virtual std::int64_t monotonicMs() const = 0;
};

class SystemClock final : public Clock {
public:
    LocalTime now() const override;
    std::int64_t monotonicMs() const override;
    // The local time at a moment of the real-time clock; now() is at(the clock).
    LocalTime at(const timespec& ts) const;

private:
    // The broken-down time last converted, and its second: the date and the
    // time views ask on every idle pass, and the conversion is not free.
    mutable std::int64_t cachedSecond_ = -1;
    mutable LocalTime cached_{};
};

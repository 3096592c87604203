#pragma once
// Memory still available to the program, behind an interface tests replace.
#include <cstdint>
#include <string>

class MemoryProbe {
public:
    virtual ~MemoryProbe() = default;
    virtual std::uint64_t availableBytes() const = 0;
    // The same figure for a caller to whom an error below `tolerance` bytes
    // makes no difference (a figure shown rounded): a probe may then spare
    // itself a dear reading.
    virtual std::uint64_t availableBytesWithin(std::uint64_t tolerance) const {
        (void)tolerance;
        return availableBytes();
    }
};

// MemAvailable of the system, bounded by the cgroup's limit and RLIMIT_AS.
// It is asked on every idle pass, so the files it reads are found and
// opened once and re-read in place.
class SystemMemoryProbe final : public MemoryProbe {
public:
    // `root` is prefixed to every path read (/proc, the cgroup mounts): a
    // test's made-up system.
    explicit SystemMemoryProbe(const std::string& root = "");
    ~SystemMemoryProbe() override;
    SystemMemoryProbe(const SystemMemoryProbe&) = delete;
    SystemMemoryProbe& operator=(const SystemMemoryProbe&) = delete;

    std::uint64_t availableBytes() const override;
    std::uint64_t availableBytesWithin(std::uint64_t tolerance) const override;

    // The last MemAvailable read, and the free memory sysinfo() saw then.
    struct Meminfo {
        std::uint64_t available = 0;
        std::uint64_t free = 0;
        std::int64_t ms = -1;  // monotonic; -1: none read
    };
    // Whether `last` still holds (to within `tolerance` bytes, or about a
    // thousandth of the figure) with this much memory free of `total` at
    // `nowMs`, so that /proc/meminfo need not be read again.
    static bool meminfoHolds(const Meminfo& last, std::uint64_t free, std::uint64_t total, std::int64_t nowMs,
                             std::uint64_t tolerance = 0);

private:
    std::uint64_t measure(std::int64_t nowMs, std::uint64_t tolerance) const;
    std::uint64_t systemAvailable(std::int64_t nowMs, std::uint64_t tolerance) const;
    void fixLimits();

    static constexpr std::uint64_t kNoLimit = ~std::uint64_t{0};
    // Below this every reading is fresh.
    static constexpr std::uint64_t kFreshBelow = 16ull << 20;
    int meminfo_ = -1;
    int cgroupUsage_ = -1;    // memory.current (v2) or memory.usage_in_bytes (v1), of the tightest limit
    int statm_ = -1;
    std::uint64_t cgroupLimit_ = kNoLimit;
    std::uint64_t addressLimit_ = kNoLimit;  // RLIMIT_AS
    // A reading is reused for a quarter of a second: loading a lesson asks
    // before every line and every key is followed by an idle pass, while
    // the figure is shown once a second.
    mutable std::uint64_t lastBytes_ = 0;
    mutable std::int64_t lastMs_ = -1;
    mutable Meminfo lastMeminfo_;
};

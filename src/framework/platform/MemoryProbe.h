#pragma once
// Memory still available to the program, behind an interface tests replace.
#include <cstdint>
#include <string>

class MemoryProbe {
public:
    virtual ~MemoryProbe() = default;
    virtual std::uint64_t availableBytes() const = 0;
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

private:
    std::uint64_t measure(std::int64_t nowMs) const;
    std::uint64_t systemAvailable(std::int64_t nowMs) const;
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
    // The last MemAvailable read, and the free memory sysinfo() saw then.
    mutable std::uint64_t meminfoAvailable_ = 0;
    mutable std::uint64_t meminfoFree_ = 0;
    mutable std::int64_t meminfoMs_ = -1;
};

#pragma once
// Memory still available to the program, behind an interface tests replace.
#include <cstdint>

class MemoryProbe {
public:
    virtual ~MemoryProbe() = default;
    virtual std::uint64_t availableBytes() const = 0;
};

// MemAvailable of the system, bounded by the cgroup's limit and RLIMIT_AS.
class SystemMemoryProbe final : public MemoryProbe {
public:
    std::uint64_t availableBytes() const override;
};

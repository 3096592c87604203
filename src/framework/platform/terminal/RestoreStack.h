#pragma once
// The steps that give the terminal back, newest first. Built while the
// platform starts (and may allocate then); unwinding only writes bytes and
// calls tcsetattr (with SIGTTOU held), all async-signal-safe, so a signal
// handler can run it at any moment.
#include <array>
#include <csignal>
#include <cstddef>
#include <memory>
#include <string_view>
#include <termios.h>

class RestoreStack {
public:
    // Steps marked EmergencyOnly matter only when the program was cut short
    // (ending an escape sequence it was half-way through writing).
    enum class When { Always, EmergencyOnly };
    // Emergency: a signal handler's. It must not wait on a terminal that has
    // stopped reading: the bytes go out without blocking, for at most a
    // moment, and the modes are set without waiting for the output to drain.
    enum class Path { Orderly, Emergency };

    // Returns false when full; nothing is pushed then. The bytes are kept
    // whatever their length.
    bool pushBytes(int fd, std::string_view bytes, When when = When::Always);
    bool pushTermios(int fd, const termios& saved, When when = When::Always);

    // Undoes every step, newest first; the steps stay, so suspending and
    // resuming unwind the same ones again.
    void unwind(Path path) const noexcept;
    void clear() noexcept;
    std::size_t size() const noexcept { return static_cast<std::size_t>(count_); }

    // While the terminal is lent to another program (the shell escape) its
    // modes are that program's: an emergency leaves them alone.
    void setLent(bool lent) noexcept { lent_ = lent ? 1 : 0; }

private:
    static constexpr std::size_t kMaxSteps = 8;
    static constexpr long kEmergencyBudgetMs = 300;
    struct Step {
        enum class Kind { Bytes, Termios } kind = Kind::Bytes;
        When when = When::Always;
        int fd = -1;
        std::size_t length = 0;
        std::unique_ptr<char[]> bytes;
        termios tio = {};
    };
    bool push(Step step);
    std::array<Step, kMaxSteps> steps_{};
    volatile std::sig_atomic_t count_ = 0;
    volatile std::sig_atomic_t lent_ = 0;
};

#include "framework/platform/terminal/RestoreStack.h"

#include "framework/platform/terminal/TerminalSignals.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// The monotonic clock keeps a deadline right when the system time is changed.
long nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

void writeOrderly(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;  // the terminal is gone; go on with the rest
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

// Without blocking, until the deadline: a terminal that stopped reading (a
// stalled link) must not keep the program from ending.
void writeEmergency(int fd, const char* p, std::size_t n, long deadline) {
    // Writing is tried before the clock is looked at, so a step reached after the deadline still
    // sends what the terminal takes at once.
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w > 0) {
            p += w;
            n -= static_cast<std::size_t>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && errno == EAGAIN) {
            const long left = deadline - nowMs();
            if (left <= 0) return;
            pollfd pfd{fd, POLLOUT, 0};
            if (::poll(&pfd, 1, static_cast<int>(left)) <= 0) return;
            continue;
        }
        return;
    }
}

} // namespace

bool RestoreStack::push(Step step) {
    if (static_cast<std::size_t>(count_) >= kMaxSteps) return false;
    steps_[static_cast<std::size_t>(count_)] = std::move(step);
    // The step must be complete before the count admits it: a handler interrupting between the two
    // sees the old count and ignores the new slot.
    std::atomic_signal_fence(std::memory_order_release);
    count_ = count_ + 1;
    return true;
}

bool RestoreStack::pushBytes(int fd, std::string_view bytes, When when) {
    // Checked here as well as in push, so that a full stack costs no allocation.
    if (static_cast<std::size_t>(count_) >= kMaxSteps) return false;
    Step s;
    s.kind = Step::Kind::Bytes;
    s.when = when;
    s.fd = fd;
    s.length = bytes.size();
    s.bytes = std::make_unique<char[]>(bytes.size() + 1);
    std::memcpy(s.bytes.get(), bytes.data(), bytes.size());
    return push(std::move(s));
}

bool RestoreStack::pushTermios(int fd, const termios& saved, When when) {
    Step s;
    s.kind = Step::Kind::Termios;
    s.when = when;
    s.fd = fd;
    s.tio = saved;
    return push(std::move(s));
}

void RestoreStack::unwind(Path path) const noexcept {
    // Only the emergency path heeds the loan; an orderly unwind goes ahead regardless.
    if (path == Path::Emergency && lent_) return;
    // A handler may interrupt code that has yet to read errno after a failed call, so the value is
    // put back at the end.
    const int savedErrno = errno;
    // Put back even when another process group has taken the terminal
    // meanwhile (a shell child killed while in the foreground).
    TerminalSignals::HoldTtou hold;
    // Set once for the whole unwind: if the first write uses 200 of the 300 ms, the later ones
    // have 100 left between them.
    const long deadline = nowMs() + kEmergencyBudgetMs;
    for (std::size_t i = static_cast<std::size_t>(count_); i-- > 0;) {
        const Step& s = steps_[i];
        if (s.when == When::EmergencyOnly && path == Path::Orderly) continue;
        if (s.kind == Step::Kind::Termios) {
            // Draining lets output already queued go out under the old modes, but could wait
            // forever on a stalled terminal.
            const int how = path == Path::Emergency ? TCSANOW : TCSADRAIN;
            while (tcsetattr(s.fd, how, &s.tio) < 0 && errno == EINTR) {}
            continue;
        }
        if (path == Path::Orderly) {
            writeOrderly(s.fd, s.bytes.get(), s.length);
            continue;
        }
        // The descriptor's flags are shared with the shell that started us:
        // non-blocking only for these writes.
        const int flags = ::fcntl(s.fd, F_GETFL);
        if (flags >= 0 && !(flags & O_NONBLOCK)) ::fcntl(s.fd, F_SETFL, flags | O_NONBLOCK);
        writeEmergency(s.fd, s.bytes.get(), s.length, deadline);
        // Undone only if it was changed above; a descriptor that was already non-blocking stays
        // so.
        if (flags >= 0 && !(flags & O_NONBLOCK)) ::fcntl(s.fd, F_SETFL, flags);
    }
    errno = savedErrno;
}

// The slots keep their buffers until a later push overwrites them; a count of 0 is enough to make
// unwind skip them.
void RestoreStack::clear() noexcept { count_ = 0; }

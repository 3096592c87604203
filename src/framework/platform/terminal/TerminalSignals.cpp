#include "framework/platform/terminal/TerminalSignals.h"

#include "framework/platform/terminal/RestoreStack.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int kEnding[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kFaults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kRelayed[] = {SIGWINCH, SIGTSTP, SIGCONT};

volatile std::sig_atomic_t gPipeWrite = -1;
volatile std::sig_atomic_t gContinued = 0;
volatile std::sig_atomic_t gEndRequest = 0;
// How long an orderly end may take before the ending signal acts as the
// others do: a loop blocked (in the shell escape, or writing to a terminal
// that reads nothing) cannot hear it.
constexpr long kEndDeadlineNs = 500'000'000;
timer_t gDeadline{};
volatile std::sig_atomic_t gDeadlineMade = 0;
// What the handlers unwind; built before any handler is installed.
RestoreStack gRestore;

void setDefault(int sig) {
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
}

// The terminal first, then die of the same signal: it is blocked while the
// handler runs, so it is delivered, with the default action, on return. A
// fault re-executes the faulting instruction and ends there just the same.
// The default action, not the handler found before: that one may be a library's
// (which exits with status 1) or a sanitizer's, and the shell must see the
// signal.
void onEnding(int sig) {
    gRestore.unwind(RestoreStack::Path::Emergency);
    setDefault(sig);
    raise(sig);
}

// An interrupt the terminal driver sent (not kill) while the terminal is in
// raw mode, where Ctrl+C is a key, was typed while the terminal was lent to
// the shell escape: the driver decides on the signal and sends it a moment
// later, after the escape may have ended. It was the interpreter's.
void onInterrupt(int sig, siginfo_t* info, void*) {
    if (info && info->si_code == SI_KERNEL) {
        const int savedErrno = errno;
        termios t {};
        const bool raw = ::tcgetattr(STDIN_FILENO, &t) == 0 && !(t.c_lflag & ISIG);
        errno = savedErrno;
        if (raw) return;
    }
    onEnding(sig);
}

void onRelayed(int sig);

// TERM and HUP ask for an orderly end: the loop ends and the program puts
// its things away outside the handler, then dies of the signal. A second
// one while that is under way (or with no loop to hear it) ends at once.
void onEndRequest(int sig) {
    if (gEndRequest != 0 || gPipeWrite < 0) {
        onEnding(sig);
        return;
    }
    gEndRequest = sig;
    if (gDeadlineMade) {
        itimerspec t{};
        t.it_value.tv_nsec = kEndDeadlineNs;
        timer_settime(gDeadline, 0, &t, nullptr);
    }
    onRelayed(sig);
}

// The orderly end did not come in time: the end the signal would have had.
void onDeadline(int) {
    if (const int sig = gEndRequest) onEnding(sig);
}

void onRelayed(int sig) {
    const int savedErrno = errno;
    if (sig == SIGCONT) gContinued = gContinued + 1;
    if (gPipeWrite >= 0) {
        const unsigned char b = static_cast<unsigned char>(sig);
        [[maybe_unused]] ssize_t n = ::write(gPipeWrite, &b, 1);
    }
    errno = savedErrno;
}

void install(int sig, void (*handler)(int), std::vector<std::pair<int, struct sigaction>>& previous) {
    struct sigaction sa {}, old {};
    // An ending signal ignored when we started stays so (nohup; SIGINT of a
    // background job).
    if ((handler == onEnding || handler == onEndRequest) && sigaction(sig, nullptr, &old) == 0 &&
        old.sa_handler == SIG_IGN)
        return;
    if (handler == onEnding && (sig == SIGINT || sig == SIGQUIT)) {
        sa.sa_sigaction = onInterrupt;
        sa.sa_flags = SA_SIGINFO;
    } else {
        sa.sa_handler = handler;
        sa.sa_flags = handler == onRelayed ? SA_RESTART : 0;
    }
    sigemptyset(&sa.sa_mask);
    // Ending signals block each other, so two of them cannot interleave the
    // restore. The relayed ones too, so that the pipe has them in the order
    // they came (a SIGCONT must never overtake the SIGTSTP before it).
    for (int s : kEnding) sigaddset(&sa.sa_mask, s);
    for (int s : kRelayed) sigaddset(&sa.sa_mask, s);
    if (sigaction(sig, &sa, &old) == 0) previous.emplace_back(sig, old);
}

} // namespace

TerminalSignals::TerminalSignals() {
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipe_[0] = pipe_[1] = -1;
        return;
    }
    gPipeWrite = pipe_[1];
    for (int s : kEnding) install(s, s == SIGTERM || s == SIGHUP ? onEndRequest : onEnding, previous_);
    for (int s : kFaults) install(s, onEnding, previous_);
    for (int s : kRelayed) install(s, onRelayed, previous_);
    sigevent ev{};
    ev.sigev_notify = SIGEV_SIGNAL;
    ev.sigev_signo = SIGALRM;
    if (timer_create(CLOCK_MONOTONIC, &ev, &gDeadline) == 0) {
        gDeadlineMade = 1;
        install(SIGALRM, onDeadline, previous_);
    }
}

TerminalSignals::~TerminalSignals() {
    if (gDeadlineMade) {
        gDeadlineMade = 0;
        timer_delete(gDeadline);
    }
    for (auto it = previous_.rbegin(); it != previous_.rend(); ++it) sigaction(it->first, &it->second, nullptr);
    gPipeWrite = -1;
    if (pipe_[0] >= 0) {
        ::close(pipe_[0]);
        ::close(pipe_[1]);
    }
}

std::vector<int> TerminalSignals::take() {
    std::vector<int> got;
    unsigned char buf[64];
    for (;;) {
        ssize_t n = ::read(pipe_[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got.insert(got.end(), buf, buf + n);
    }
    return got;
}

RestoreStack& TerminalSignals::restoreStack() { return gRestore; }

int TerminalSignals::endRequested() { return static_cast<int>(gEndRequest); }

unsigned long TerminalSignals::continued() { return static_cast<unsigned long>(gContinued); }

void TerminalSignals::stopSelf(unsigned long continuedBefore) {
    // A SIGCONT since the request answers it already: stopping after it
    // would wait for one that never comes. Generating a stop signal discards
    // a pending SIGCONT (and the other way round), so both are held while
    // we look: a SIGCONT that comes later discards our own stop instead.
    sigset_t both, old, pending;
    sigemptyset(&both);
    sigaddset(&both, SIGTSTP);
    sigaddset(&both, SIGCONT);
    sigprocmask(SIG_BLOCK, &both, &old);
    struct sigaction sa {}, mine {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTSTP, &sa, &mine);
    sigpending(&pending);
    if (continued() == continuedBefore && !sigismember(&pending, SIGCONT)) {
        // What the shells expect of a job. With nothing above us to
        // continue us (an orphaned process group: no shell with job
        // control, as under `xterm -e` or `ssh -t`) the kernel drops it and
        // we go on at once.
        raise(SIGTSTP);
        sigpending(&pending);
        if (sigismember(&pending, SIGTSTP)) {
            sigset_t stop;
            sigemptyset(&stop);
            sigaddset(&stop, SIGTSTP);
            sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // stopped here until continued
            sigprocmask(SIG_BLOCK, &stop, nullptr);
        }
    }
    sigaction(SIGTSTP, &mine, nullptr);
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

TerminalSignals::IgnoreInterrupts::IgnoreInterrupts() {
    struct sigaction ign {};
    ign.sa_handler = SIG_IGN;
    sigemptyset(&ign.sa_mask);
    sigaction(SIGINT, &ign, &int_);
    sigaction(SIGQUIT, &ign, &quit_);
}

TerminalSignals::IgnoreInterrupts::~IgnoreInterrupts() {
    sigaction(SIGINT, &int_, nullptr);
    sigaction(SIGQUIT, &quit_, nullptr);
}

TerminalSignals::HoldTtou::HoldTtou() noexcept {
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGTTOU);
    sigprocmask(SIG_BLOCK, &s, &old_);
}

TerminalSignals::HoldTtou::~HoldTtou() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

void TerminalSignals::dieOf(int sig) {
    setDefault(sig);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    std::_Exit(128 + sig);
}

void TerminalSignals::resetForChild() {
    for (int s : kEnding) setDefault(s);
    for (int s : kFaults) setDefault(s);
    for (int s : kRelayed) setDefault(s);
    setDefault(SIGALRM);
    setDefault(SIGPIPE);
    setDefault(SIGCHLD);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

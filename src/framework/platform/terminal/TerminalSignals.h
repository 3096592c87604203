#pragma once
// Signal handling while the terminal is ours. Signals that end the program
// at once (INT, QUIT) and faults (SEGV, BUS, FPE, ILL, ABRT) unwind the
// RestoreStack and re-raise with the default action, so the exit status is
// the one a shell expects. TERM and HUP ask for an orderly end: the first
// one is relayed like WINCH, TSTP and CONT, whose number is written to a
// self-pipe (the event loop wakes from poll() and acts outside the handler);
// the program ends its loop and then dies of it (dieOf). A second one ends
// at once, and so does the first if the orderly end has not come within
// half a second (a loop blocked in the shell escape or on a terminal that
// reads nothing cannot hear it).
#include <csignal>
#include <vector>

class RestoreStack;

class TerminalSignals {
public:
    TerminalSignals();  // installs
    ~TerminalSignals(); // gives back the dispositions found
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    bool ok() const { return pipe_[0] >= 0; }
    int fd() const { return pipe_[0]; }  // readable when a signal is pending

    // Signals that arrived since the last call, oldest first.
    std::vector<int> take();
    // The TERM or HUP that asked for an orderly end, or 0.
    static int endRequested();
    // Dies of the signal with its default action, as a shell expects.
    [[noreturn]] static void dieOf(int sig);

    // How many SIGCONTs arrived so far.
    static unsigned long continued();
    // Stops the process as a shell's job and returns once it is continued,
    // or at once when no shell does job control above it or a SIGCONT came
    // since continued() said `continuedBefore`.
    void stopSelf(unsigned long continuedBefore);

    // While the interpreter runs: SIGINT and SIGQUIT belong to it.
    class IgnoreInterrupts {
    public:
        IgnoreInterrupts();
        ~IgnoreInterrupts();
        IgnoreInterrupts(const IgnoreInterrupts&) = delete;
        IgnoreInterrupts& operator=(const IgnoreInterrupts&) = delete;

    private:
        struct sigaction int_ {}, quit_ {};
    };

    // SIGTTOU blocked, as shells do it: the modes and the foreground can be
    // set from a process group the terminal does not have in the foreground.
    // Async-signal-safe.
    class HoldTtou {
    public:
        HoldTtou() noexcept;
        ~HoldTtou();
        HoldTtou(const HoldTtou&) = delete;
        HoldTtou& operator=(const HoldTtou&) = delete;

    private:
        sigset_t old_;
    };

    // What the handlers give back to the terminal when the program is cut
    // short (and what the program gives back on its orderly ways out): one
    // for the process, as its terminal is.
    static RestoreStack& restoreStack();

    // In a forked child before exec: every signal handled here back to default.
    static void resetForChild();

private:
    int pipe_[2] = {-1, -1};
    std::vector<std::pair<int, struct sigaction>> previous_;
};

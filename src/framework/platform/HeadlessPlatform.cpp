/*
 * Plays scripted events to the program and records what it draws and runs. The push methods queue
 * events that waitEvent hands out in order; a wait that finds none calls onIdleWait and moves the
 * manual clock instead of sleeping. Shell escapes and jobs start no process here: they return the
 * preset outcome and call the hooks on the way.
 */
#include "framework/platform/HeadlessPlatform.h"

HeadlessPlatform::HeadlessPlatform(TPoint size, PaletteKind kind) : size_(size), kind_(kind) {
    screen.resize(size.x, size.y);
}

void HeadlessPlatform::pushKey(TKeyCode code, std::uint8_t shift) {
    PlatformEvent ev;
    ev.kind = PlatformEvent::Kind::Key;
    ev.keyCode = code;
    ev.shiftState = shift;
    input_.push_back(ev);
}

void HeadlessPlatform::pushMouse(PlatformEvent::MouseAction action, TPoint where, std::uint8_t buttons) {
    PlatformEvent ev;
    ev.kind = PlatformEvent::Kind::Mouse;
    ev.action = action;
    ev.where = where;
    ev.buttons = buttons;
    input_.push_back(ev);
}

void HeadlessPlatform::pushResize(TPoint size) {
    PlatformEvent ev;
    ev.kind = PlatformEvent::Kind::Resize;
    ev.size = size;
    input_.push_back(ev);
}

void HeadlessPlatform::pushHangup() {
    PlatformEvent ev;
    ev.kind = PlatformEvent::Kind::Hangup;
    input_.push_back(ev);
}

bool HeadlessPlatform::waitEvent(PlatformEvent& ev, int timeoutMs) {
    // A timeout of 0 only polls: no count, no hook, no clock change.
    if (input_.empty() && timeoutMs != 0) {
        ++waits;
        if (onIdleWait) onIdleWait();
        // A wait without end stands for the user's pause: a second of it.
        clock_.ms += timeoutMs > 0 ? timeoutMs : 1000;
    }
    // Looked at again because onIdleWait may have queued something.
    if (input_.empty()) return false;
    ev = input_.front();
    input_.pop_front();
    // The size changes when the event is taken, not when it is pushed, and screen keeps its old
    // size until the next flush.
    if (ev.kind == PlatformEvent::Kind::Resize) size_ = ev.size;
    return true;
}

void HeadlessPlatform::flush(const ScreenBuffer& s, TPoint c, bool visible, const ScreenChanges& described) {
    if (onFlush) onFlush(screen, s, described);
    screen = s;
    changes = described;
    cursor = c;
    cursorVisible = visible;
    ++flushes;
}

ShellOutcome HeadlessPlatform::runShell(const std::function<void()>& beforeStart) {
    // As the terminal does: an unusable interpreter suspends nothing.
    if (shellOutcome.failure != ShellFailure::None && shellOutcome.failure != ShellFailure::ExecFailed)
        return shellOutcome;
    if (beforeStart) beforeStart();
    ++shellRuns;
    return shellOutcome;
}

ShellOutcome HeadlessPlatform::runJob(const JobRequest& job) {
    // A copy, so naming the program leaves the preset outcome as it was.
    ShellOutcome outcome = jobOutcome;
    outcome.program = job.program;
    if (outcome.failure != ShellFailure::None && outcome.failure != ShellFailure::ExecFailed) return outcome;
    if (job.beforeStart) job.beforeStart();
    if (onJob) onJob(job);
    Job done{job, {}};
    // A job with ExecFailed is recorded too, but afterEnd is not called and shownAtEnd stays
    // empty.
    if (outcome.failure == ShellFailure::None && job.afterEnd) done.shownAtEnd = job.afterEnd(outcome);
    jobs.push_back(std::move(done));
    return outcome;
}

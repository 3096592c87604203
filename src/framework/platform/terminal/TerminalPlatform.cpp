#include "framework/platform/terminal/TerminalPlatform.h"

#include "framework/base/Cp437.h"
#include "framework/platform/terminal/CellStyle.h"
#include "framework/platform/terminal/ClipboardSequence.h"
#include "framework/platform/terminal/GlyphMap.h"
#include "framework/platform/terminal/InputParser.h"
#include "framework/platform/terminal/KeyTable.h"
#include "framework/platform/terminal/Pen.h"
#include "framework/platform/terminal/RestoreStack.h"
#include "framework/platform/terminal/ScreenWriter.h"
#include "framework/platform/terminal/ShellLauncher.h"
#include "framework/platform/terminal/TerminalKind.h"
#include "framework/platform/terminal/TerminalProtocol.h"
#include "framework/platform/terminal/TerminalSignals.h"
#include "framework/platform/terminal/Terminfo.h"
#include "messages/Messages.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <optional>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A lone Esc must act at once to the eye, yet a sequence's bytes must not be
// taken apart under load.
constexpr int kEscapeDelayMs = 25;
// The terminal's answers to the questions asked at start are waited for at
// most this long: one that answers nothing is the most basic of its kind.
constexpr int kAnswerWaitMs = 100;

// False when the terminal refused them (gone, or no longer ours).
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            // Someone left the terminal non-blocking: wait as a blocking write would.
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, -1) < 0 && errno != EINTR) return false;
            continue;
        }
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Why descriptors 0 and 1 cannot be the one terminal we read and draw on, if so.
std::optional<std::string> terminalRefusal() {
    if (!::isatty(STDIN_FILENO)) return std::string(messages::kStdinNotTerminal);
    if (!::isatty(STDOUT_FILENO)) return std::string(messages::kStdoutNotTerminal);
    if ((::fcntl(STDIN_FILENO, F_GETFL) & O_ACCMODE) == O_WRONLY) return std::string(messages::kStdinNotReadable);
    struct stat in {}, out {};
    if (::fstat(STDIN_FILENO, &in) == 0 && ::fstat(STDOUT_FILENO, &out) == 0 && in.st_rdev != out.st_rdev)
        return std::string(messages::kDifferentTerminals);
    // What running needs at once: the terminal's own descriptor, the signal
    // pipe and the terminfo file. Short of them every later step would fail
    // with a wrong reason.
    constexpr int kNeeded = 4;
    int got[kNeeded];
    int n = 0;
    while (n < kNeeded && (got[n] = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3)) >= 0) ++n;
    const int err = errno;
    for (int i = 0; i < n; ++i) ::close(got[i]);
    if (n < kNeeded) {
        rlimit files{};
        ::getrlimit(RLIMIT_NOFILE, &files);
        if (err == EMFILE)
            return messages::noFreeDescriptors(files.rlim_cur);
        return messages::cannotUseTerminal(err);
    }
    return std::nullopt;
}

// What a program run meanwhile (the shell escape's, or the shell's while
// we were stopped) may have left set, put back to what the screen writer
// assumes, before the screen's own modes and a full repaint: attributes,
// origin mode (with a scroll region it moves every row), insert mode (every
// cell written would push the rest of its row on), new-line mode, reversed
// screen, the character sets, the cursor and keypad keys, every mouse and
// paste report. The scroll region is reset where it is known to the size.
// The private modes only for terminals that speak ANSI.
std::string modesOthersLeave(const TerminalCapabilities& caps) {
    std::string out = caps.sgr0 + caps.rmacs;
    if (!caps.ansiControls()) return out + terminfo::string("rmir");
    out += protocol::kOthersModesOff;
    if (caps.smkx.empty()) out += protocol::kNormalKeys;  // the cursor and keypad keys as terminfo names them
    out += protocol::kReportsOff;
    return out;
}

termios rawModes(termios t) {
    t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    t.c_cflag |= CS8;
    // A read takes what is there and never waits: poll does the waiting,
    // and a byte another reader of the terminal took first cannot block us.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return t;
}

} // namespace

TPoint TerminalPlatform::bounded(int cols, int rows) { return {std::min(cols, kMaxCols), std::min(rows, kMaxRows)}; }

std::unique_ptr<Platform> openTerminalPlatform(std::string& error) {
    std::unique_ptr<TerminalPlatform> p(new TerminalPlatform());
    if (!p->start(error)) return nullptr;
    return p;
}

TerminalPlatform::TerminalPlatform() = default;

bool TerminalPlatform::start(std::string& error) {
    if (auto why = terminalRefusal()) {
        error = *why;
        return false;
    }
    const char* term = std::getenv("TERM");
    if (auto why = terminfo::refusal(term)) {
        error = *why;
        return false;
    }
    std::setlocale(LC_CTYPE, "");
    unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

    ttyFd_ = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (ttyFd_ < 0 || ::tcgetattr(ttyFd_, &saved_) != 0) {
        error = messages::cannotUseTerminal(errno);
        return false;
    }
    terminfo_ = std::make_unique<terminfo::ScopedEntry>(term);
    if (!terminfo_->ok()) {
        error = messages::cannotStartTerminal(term);
        return false;
    }
    caps_ = TerminalCapabilities::fromTerminfo();

    const char* noColor = std::getenv("NO_COLOR");
    if (caps_.colors < 8 || caps_.setaf.empty() || caps_.setab.empty()) {
        palette_ = PaletteKind::Monochrome;
    } else if (noColor && *noColor) {
        palette_ = PaletteKind::BlackWhite;
    } else {
        palette_ = PaletteKind::Color;
        depth_ = caps_.colors >= 16 ? ColorDepth::Sixteen : ColorDepth::Eight;
    }
    const TerminalEnvironment env = TerminalEnvironment::fromProcess();
    mouse_ = TerminalKind::wantsMouse(env, !terminfo::string("kmous").empty());
    const bool ask = caps_.ansiControls();

    raw_ = rawModes(saved_);
    // Line drawing is switched to by SO on some terminals: enacs names the set first.
    enterBytes_ = caps_.smcup + caps_.smkx + caps_.civis + (unicode_ ? "" : caps_.enacs);
    if (mouse_) enterBytes_ += protocol::kMouseOn;
    enterBytes_ += protocol::kPasteOn;
    resetBytes_ = modesOthersLeave(caps_);
    std::string leaveBytes(protocol::kPasteOff);
    if (mouse_) leaveBytes += protocol::kMouseOff;
    leaveBytes += caps_.sgr0 + caps_.cnorm + caps_.rmkx + caps_.rmcup;

    // Until the stack below is built nothing of the terminal has changed: a
    // signal unwinding it meanwhile has nothing to undo.
    signals_ = std::make_unique<TerminalSignals>();
    if (!signals_->ok()) {
        error = messages::cannotHandleSignals(errno);
        signals_.reset();
        return false;
    }
    input_ = std::make_unique<InputParser>(KeyTable::fromTerminfo(), unicode_, kEscapeDelayMs);

    // Undone newest first. CAN ends any sequence we were half-way through
    // writing when a signal came.
    RestoreStack& stack = TerminalSignals::restoreStack();
    stack.clear();
    stack.pushTermios(ttyFd_, saved_);
    stack.pushBytes(ttyFd_, leaveBytes);
    stack.pushBytes(ttyFd_, protocol::kCancel, RestoreStack::When::EmergencyOnly);

    winsize ws{};
    if (::ioctl(ttyFd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        size_ = bounded(ws.ws_col, ws.ws_row);
    } else {
        size_ = bounded(caps_.sizeCols > 0 ? caps_.sizeCols : 80, caps_.sizeRows > 0 ? caps_.sizeRows : 24);
    }
    state_ = State::Active;
    // The questions go out with the modes: one write.
    std::string questions;
    if (ask) {
        questions = protocol::kAskModesAndName;
        // Its reports need the rows below the first (there, on a screen too
        // short, they would read as keys) and room for the repeat.
        if (size_.y > protocol::kRepeatWideRow && size_.x > protocol::kRepeatedColumn) {
            questions += protocol::kTryRepeat;
            if (unicode_) questions += protocol::kTryRepeatWide;
        }
        questions += protocol::kAskAttributes;
    }
    enterModes(false, questions);
    if (ask) awaitAnswers();
    identified(env);
    return true;
}

void TerminalPlatform::awaitAnswers() {
    const std::int64_t until = clock_.monotonicMs() + kAnswerWaitMs;
    // DA1 comes last: once it is there every answer that will come has.
    while (!hungUp_ && !input_->answers().deviceClass) {
        const std::int64_t left = until - clock_.monotonicMs();
        if (left <= 0) break;
        pollfd p{STDIN_FILENO, POLLIN, 0};
        const int n = ::poll(&p, 1, static_cast<int>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (p.revents & (POLLERR | POLLNVAL | POLLHUP)) break;  // the wait for events finds out
        readInput();
    }
}

void TerminalPlatform::identified(const TerminalEnvironment& env) {
    const TerminalAnswers& answers = input_->answers();
    const TerminalKind& kind = TerminalKind::identify(env, answers);
    kind.amend(caps_, answers);
    // Each mode in a sequence of its own: some terminals take only the
    // first of several parameters.
    std::string now, undo;
    if (!caps_.rmam.empty()) {
        // Autowrap off: the bottom right cell can be written without scrolling.
        now += caps_.rmam;
        undo += caps_.smam;
    }
    if (answers.has(protocol::kMarginsMode)) {
        margins_ = true;
        now += protocol::kMarginsOn;
        undo += protocol::kMarginsOff;
    }
    sync_ = answers.switchable(protocol::kSyncMode);
    if (sync_) undo += protocol::kSyncEnd;
    // The screen writer may leave a scroll region set between frames.
    undo += caps_.anySizeFullRegion();
    enterBytes_ += now;
    RestoreStack& stack = TerminalSignals::restoreStack();
    stack.pushBytes(ttyFd_, undo);
    stack.pushBytes(ttyFd_, protocol::kCancel, RestoreStack::When::EmergencyOnly);
    output_ = std::make_unique<ScreenWriter>(caps_, ScreenWriter::Options{depth_, unicode_, !caps_.rmam.empty()});
    output_->useMargins(margins_);
    if (!caps_.civis.empty()) output_->cursorHidden();
    send(now);
}

TerminalPlatform::~TerminalPlatform() {
    shutdown();
    if (ttyFd_ >= 0) ::close(ttyFd_);
}

void TerminalPlatform::enterModes(bool afterAnother, std::string_view then) {
    // Raw mode not taken is a terminal no longer ours: keys would echo over the screen.
    while (::tcsetattr(ttyFd_, TCSANOW, &raw_) != 0) {
        if (errno == EINTR) continue;
        hangup();
        return;
    }
    std::string bytes;
    if (afterAnother) {
        bytes = resetBytes_;
        if (!caps_.csr.empty()) bytes += caps_.fullScrollRegion(size_.y);
        // Turning the mode off forgets the margins another program set.
        if (margins_) bytes += protocol::kMarginsOff;
    }
    bytes += enterBytes_;
    bytes += then;
    send(bytes);
    if (output_ && !caps_.civis.empty()) output_->cursorHidden();
}

bool TerminalPlatform::waitEvent(PlatformEvent& ev, int timeoutMs) {
    const std::int64_t startMs = clock_.monotonicMs();
    std::int64_t now = startMs;  // read again after a poll that waited
    int emptyReads = 0;
    bool polled = false;
    for (;;) {
        // Only what poll() said is there, or what may be left from before,
        // is read: an idle pass then costs a single poll().
        if (state_ == State::Active && !hungUp_) {
            if (signalsReady_) {
                signalsReady_ = false;
                handleSignals();  // it may have stopped us a while
                now = clock_.monotonicMs();
            }
            if (inputReady_) {
                inputReady_ = false;
                readInput();
            }
        }
        while (!pending_.empty()) {
            ev = pending_.front();
            pending_.pop_front();
            // Ctrl+Z is not the program's: in raw mode it is our job to suspend.
            if (ev.kind == PlatformEvent::Kind::Key && ev.keyCode == kbCtrlZ && state_ == State::Active) {
                suspend(TerminalSignals::continued());
                now = clock_.monotonicMs();
                continue;
            }
            return true;
        }
        if (hungUp_ || state_ == State::Closed) {
            ev = {};
            ev.kind = PlatformEvent::Kind::Hangup;
            return true;
        }
        int wait = -1;
        if (timeoutMs >= 0) {
            const std::int64_t left = timeoutMs - (now - startMs);
            if (left <= 0 && polled) return false;
            wait = static_cast<int>(std::max<std::int64_t>(left, 0));
        }
        // Bytes waiting for the rest of a sequence are decided at their deadline.
        if (const auto deadline = input_->deadlineMs()) {
            const int untilDeadline = static_cast<int>(std::max<std::int64_t>(*deadline - now, 0));
            wait = wait < 0 ? untilDeadline : std::min(wait, untilDeadline);
        }
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals_->fd(), POLLIN, 0}};
        const int n = ::poll(fds, 2, wait);
        polled = true;
        if (wait != 0) now = clock_.monotonicMs();
        if (n < 0) {
            if (errno == EINTR) continue;
            hangup();
            continue;
        }
        if (n == 0) {
            if (input_->deadlineMs()) input_->expire(now, pending_);
            continue;
        }
        if (fds[1].revents & POLLIN) signalsReady_ = true;
        if (fds[0].revents & (POLLERR | POLLNVAL)) {
            hangup();
        } else if (fds[0].revents & POLLIN) {
            // End of file: readable with no byte to read, twice over (a
            // read that finds nothing says 0 either way).
            if (readInput() == 0) {
                if (++emptyReads >= 2) hangup();
            } else {
                emptyReads = 0;
            }
        } else if (fds[0].revents & POLLHUP) {
            hangup();
        }
    }
}

std::size_t TerminalPlatform::readInput() {
    char buf[4096];
    std::size_t total = 0;
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        // Nothing there (0 in raw mode; EAGAIN if someone left the terminal
        // non-blocking): what comes meanwhile wakes the next poll.
        if (n == 0 || (n < 0 && errno == EAGAIN)) break;
        if (n < 0) {
            // EIO (the terminal gone, or taken by another process group for
            // good), any other error: poll would report the same input
            // again and again.
            hangup();
            break;
        }
        input_->feed(std::string_view(buf, static_cast<std::size_t>(n)), clock_.monotonicMs(), pending_);
        total += static_cast<std::size_t>(n);
        if (static_cast<std::size_t>(n) < sizeof buf) break;  // all there was
    }
    return total;
}

// The terminal is gone: every later wait answers Hangup at once, and nothing
// more is drawn.
void TerminalPlatform::hangup() { hungUp_ = true; }

void TerminalPlatform::send(std::string_view bytes) {
    if (!hungUp_ && !writeAll(ttyFd_, bytes)) hangup();
}

void TerminalPlatform::handleSignals() {
    // Stop requests count as one, and only when no SIGCONT came after them:
    // a storm of TSTP and CONT that queued while we were busy ends running.
    bool resized = false, stop = false, continued = false, ending = false;
    const unsigned long seen = TerminalSignals::continued();  // every one counted here is taken below
    for (int sig : signals_->take()) {
        // TERM and HUP ask for an orderly end: the loop ends as if the
        // terminal were gone; the program saves what it keeps and dies of
        // the signal afterwards.
        if (sig == SIGTERM || sig == SIGHUP) ending = true;
        else if (sig == SIGWINCH) resized = true;
        else if (sig == SIGTSTP) stop = true;
        else if (sig == SIGCONT) stop = false, continued = true;
    }
    if (ending) {
        hangup();
    } else if (stop) {
        suspend(seen);  // it re-enters, checks the size and repaints
    } else if (continued) {
        // Stopped and continued by someone else: the shell may have
        // changed the modes meanwhile.
        checkSize();
        enterModes(true);
        repaint();
    } else if (resized) {
        checkSize();
    }
}

void TerminalPlatform::checkSize() {
    winsize ws{};
    if (::ioctl(ttyFd_, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return;
    const TPoint now = bounded(ws.ws_col, ws.ws_row);
    if (now == size_) return;
    size_ = now;
    PlatformEvent ev;
    ev.kind = PlatformEvent::Kind::Resize;
    ev.size = now;
    pending_.push_back(ev);
    output_->invalidate();
}

void TerminalPlatform::flush(const ScreenBuffer& screen, TPoint cursor, bool cursorVisible,
                             const ScreenChanges& changes) {
    if (state_ != State::Active || hungUp_) return;
    lastCursor_ = cursor;
    lastCursorVisible_ = cursorVisible;
    // With synchronized output the terminal shows the frame whole or not at all.
    frame_.assign(sync_ ? protocol::kSyncBegin : std::string_view());
    const std::size_t start = frame_.size();
    output_->frame(screen, cursor, cursorVisible, frame_, changes);
    if (frame_.size() == start) return;
    if (sync_) frame_ += protocol::kSyncEnd;
    send(frame_);
}

void TerminalPlatform::repaint() {
    output_->invalidate();
    const ScreenBuffer copy = output_->last();
    if (copy.width() > 0) flush(copy, lastCursor_, lastCursorVisible_, ScreenChanges{});
}

void TerminalPlatform::leave() {
    if (state_ != State::Active) return;
    TerminalSignals::restoreStack().unwind(RestoreStack::Path::Orderly);
    state_ = State::Suspended;
}

void TerminalPlatform::leaveForJob() {
    const bool wasActive = state_ == State::Active;
    leave();
    // Without an alternate screen our screen stays where the interpreter or
    // the job shell writes next: clear it first.
    if (wasActive && caps_.rmcup.empty() && !caps_.clear.empty()) writeAll(ttyFd_, caps_.clear);
}

void TerminalPlatform::reenter() {
    signalsReady_ = inputReady_ = true;
    if (state_ != State::Suspended) return;
    state_ = State::Active;
    checkSize();
    enterModes(true);
    repaint();
}

void TerminalPlatform::suspend(unsigned long continuedBefore) {
    leaveForJob();
    signals_->stopSelf(continuedBefore);
    signals_->take();  // the SIGCONT that woke us; the size is checked anyway
    reenter();
}

ShellOutcome TerminalPlatform::runShell(const std::function<void()>& beforeStart) {
    auto path = shell::interpreterFromEnvironment();
    if (!path) {
        ShellOutcome outcome;
        outcome.failure = ShellFailure::NoneNamed;
        return outcome;
    }
    JobRequest job;
    job.program = *path;
    job.beforeStart = beforeStart;
    return runJob(job);
}

ShellOutcome TerminalPlatform::runJob(const JobRequest& job) {
    ShellOutcome outcome;
    outcome.program = job.program;
    // Checked before the screen is left, so that a failure leaves nothing
    // behind on the terminal's normal screen.
    outcome.failure = shell::check(job.program);
    if (outcome.failure != ShellFailure::None) return outcome;
    const bool wasActive = state_ == State::Active;
    const bool foreground = ::tcgetpgrp(ttyFd_) == ::getpgrp();
    // The terminal is in its normal modes from here until reenter(): a
    // Ctrl+C typed then belongs to the program, never to us.
    TerminalSignals::IgnoreInterrupts ignore;
    leaveForJob();
    TerminalSignals::restoreStack().setLent(true);
    if (job.beforeStart) job.beforeStart();
    const shell::Ended ended = shell::run({job.program, job.arguments, job.folder, foreground ? ttyFd_ : -1});
    outcome.error = ended.error;
    outcome.exitCode = ended.exitCode;
    outcome.signal = ended.signal;
    if (outcome.error != 0) {
        // The file would not run after all: take the message back off the line.
        outcome.failure = ShellFailure::ExecFailed;
        std::string takeBack = "\r";
        takeBack += caps_.el.empty() ? protocol::kEraseLine : std::string_view(caps_.el);
        writeAll(STDOUT_FILENO, takeBack);
    }
    // A program killed while its own process group had the terminal
    // leaves it to nobody: reads would fail and modes could not be set.
    if (foreground) {
        TerminalSignals::HoldTtou hold;
        ::tcsetpgrp(ttyFd_, ::getpgrp());
    }
    {
        // Its terminal modes (raw, no echo) are not the reader's to keep.
        TerminalSignals::HoldTtou hold;
        ::tcsetattr(ttyFd_, TCSADRAIN, &saved_);
    }
    if (outcome.error == 0 && job.afterEnd) {
        const std::string text = job.afterEnd(outcome);
        if (!text.empty()) showAndWaitForKey(text);
    }
    TerminalSignals::restoreStack().setLent(false);
    // Stop requests made meanwhile were the program's (a Ctrl+Z typed to
    // one in our process group reaches us too).
    signals_->take();
    if (wasActive) reenter();
    return outcome;
}

void TerminalPlatform::showAndWaitForKey(std::string_view cp437Text) {
    // Plain colours and a cursor, whatever the program left, on a row of its own.
    std::string bytes = caps_.sgr0 + caps_.cnorm + "\r\n";
    std::string_view rest = cp437Text;
    while (!rest.empty()) {
        const auto nl = rest.find('\n');
        bytes += toTerminalText(rest.substr(0, nl));
        if (nl == std::string_view::npos) break;
        bytes += "\r\n";
        rest.remove_prefix(nl + 1);
    }
    termios key = saved_;
    key.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    key.c_cc[VMIN] = 1;
    key.c_cc[VTIME] = 0;
    if (::tcsetattr(ttyFd_, TCSANOW, &key) != 0) return;
    // Keys typed while the program ran were its own; the key that brings
    // us back is one typed once the text is there.
    ::tcflush(ttyFd_, TCIFLUSH);
    if (!writeAll(ttyFd_, bytes)) return;
    char buf[64];
    for (;;) {
        if (TerminalSignals::endRequested()) break;
        pollfd p{ttyFd_, POLLIN, 0};
        const int r = ::poll(&p, 1, 200);
        if (r < 0 && errno != EINTR) break;
        if (r <= 0) continue;
        if (::read(ttyFd_, buf, sizeof buf) <= 0) break;
        // The rest of a key's sequence (an arrow, a function key) goes with it.
        while (::poll(&p, 1, kEscapeDelayMs) > 0 && ::read(ttyFd_, buf, sizeof buf) > 0) {}
        break;
    }
    writeAll(ttyFd_, "\r\n");
    ::tcsetattr(ttyFd_, TCSANOW, &saved_);
}

bool TerminalPlatform::copyToClipboard(std::string_view utf8) {
    // A terminal without a second screen (the Linux console, a VT100) is
    // one that may show the sequence's text instead of taking it.
    if (state_ != State::Active || hungUp_ || caps_.rmcup.empty()) return false;
    send(clipboard::osc52(utf8));
    return !hungUp_;
}

std::string TerminalPlatform::toTerminalText(std::string_view cp437Text) const {
    if (unicode_) return cp437::toUtf8(cp437Text);
    std::string out;
    for (unsigned char c : cp437Text) out += asciiStandIn(c);
    return out;
}

void TerminalPlatform::writeStdout(std::string_view cp437Text) {
    writeAll(STDOUT_FILENO, toTerminalText(cp437Text));
}

void TerminalPlatform::shutdown() {
    if (state_ == State::Closed) return;
    RestoreStack& stack = TerminalSignals::restoreStack();
    if (state_ == State::Active) stack.unwind(RestoreStack::Path::Orderly);
    stack.clear();
    signals_.reset();
    input_.reset();
    output_.reset();
    terminfo_.reset();
    state_ = State::Closed;
}

void TerminalPlatform::writeBanner(const std::vector<BannerLine>& lines) {
    shutdown();
    std::string out = caps_.clear;
    Pen pen(caps_);
    for (const BannerLine& line : lines) {
        const CellStyle style = styleFor(line.attr, depth_);
        std::string text = toTerminalText(line.text);
        if (style.blank) text.assign(line.text.size(), ' ');
        pen.set(style, false, out);
        out += text;
        pen.reset(out);
        out += "\r\n";
    }
    writeAll(ttyFd_, out);
}

#include "framework/platform/terminal/TerminalPlatform.h"

#include "framework/Cp437.h"
#include "framework/platform/terminal/CellStyle.h"
#include "framework/platform/terminal/CursesInput.h"
#include "framework/platform/terminal/CursesScreen.h"
#include "framework/platform/terminal/GlyphMap.h"
#include "framework/platform/terminal/RestoreStack.h"
#include "framework/platform/terminal/ShellLauncher.h"
#include "framework/platform/terminal/TerminalSignals.h"
#include "framework/platform/terminal/Terminfo.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Press, release and motion while a button is held, in the SGR encoding
// (the old one stops at column 223). curses' mousemask is not used: it
// would ask only for presses, and tmux's terminfo names the old encoding.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

// A lone Esc must act at once to the eye, yet a sequence's bytes must not be
// taken apart under load.
constexpr int kEscapeDelayMs = 25;

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

} // namespace

std::unique_ptr<Platform> openTerminalPlatform(std::string& error) {
    std::unique_ptr<TerminalPlatform> p(new TerminalPlatform());
    if (!p->start(error)) return nullptr;
    return p;
}

bool TerminalPlatform::start(std::string& error) {
    if (!::isatty(STDIN_FILENO)) {
        error = "standard input is not a terminal";
        return false;
    }
    if (!::isatty(STDOUT_FILENO)) {
        error = "standard output is not a terminal";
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
        error = std::string("cannot use the terminal: ") + std::strerror(errno);
        return false;
    }
    screen_ = newterm(term, stdout, stdin);
    if (!screen_) {
        error = std::string("cannot start the terminal TERM=") + term;
        return false;
    }
    set_term(screen_);
    state_ = State::Active;
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    idlok(stdscr, TRUE);
    scrollok(stdscr, FALSE);
    set_escdelay(kEscapeDelayMs);
    // The screen is flushed only once all input has been read, so curses
    // need not look for typeahead while it writes.
    typeahead(-1);
    // Until a screen has been through endwin once, this curses writes its
    // output in pieces, one write at every cursor jump; after it, a frame
    // goes out in one write. Nothing has been drawn yet, so nothing shows.
    def_prog_mode();
    endwin();
    reset_prog_mode();  // raw at once: typed-ahead keys are not echoed

    const char* noColor = std::getenv("NO_COLOR");
    ColorDepth depth = ColorDepth::None;
    if (!has_colors()) {
        palette_ = PaletteKind::Monochrome;
    } else if (noColor && *noColor) {
        palette_ = PaletteKind::BlackWhite;
    } else {
        palette_ = PaletteKind::Color;
        start_color();
        colors_ = COLORS;
        depth = colors_ >= 16 ? ColorDepth::Sixteen : ColorDepth::Eight;
    }
    mouse_ = !terminfo::string("kmous").empty() || std::strstr(term, "xterm") != nullptr;

    clearScreen_ = terminfo::string("clear");
    normalAttrs_ = terminfo::string("sgr0");
    if (normalAttrs_.empty()) normalAttrs_ = "\x1b[0m";
    keypadOn_ = terminfo::string("smkx");

    // Undone newest first. CAN ends any sequence curses was half-way through
    // writing when a signal came.
    RestoreStack& stack = RestoreStack::instance();
    stack.clear();
    stack.pushTermios(ttyFd_, saved_);
    const std::string emergency = "\x18" + normalAttrs_ + terminfo::string("cnorm") + terminfo::string("rmkx") +
                                  terminfo::string("rmcup");
    stack.pushBytes(ttyFd_, emergency, RestoreStack::When::EmergencyOnly);
    if (mouse_) stack.pushBytes(ttyFd_, kMouseOff);

    output_ = std::make_unique<CursesScreen>(depth, unicode_);
    input_ = std::make_unique<CursesInput>(unicode_);
    signals_ = std::make_unique<TerminalSignals>();
    if (!signals_->ok()) {
        error = std::string("cannot set up signal handling: ") + std::strerror(errno);
        shutdown();
        return false;
    }
    size_ = {COLS, LINES};
    if (mouse_) writeAll(ttyFd_, kMouseOn);
    return true;
}

TerminalPlatform::~TerminalPlatform() {
    shutdown();
    if (ttyFd_ >= 0) ::close(ttyFd_);
}

bool TerminalPlatform::waitEvent(PlatformEvent& ev, int timeoutMs) {
    const std::int64_t startMs = clock_.monotonicMs();
    int emptyReads = 0;
    for (;;) {
        // Only what poll() said is there, or what may be left from before,
        // is read: an idle pass then costs a single poll().
        if (state_ == State::Active && !hungUp_) {
            if (signalsReady_) {
                signalsReady_ = false;
                handleSignals();
            }
            if (inputReady_) {
                inputReady_ = false;
                input_->readAvailable(pending_);
            }
            if (input_->resizeSeen) {
                input_->resizeSeen = false;
                checkSize();
            }
        }
        while (!pending_.empty()) {
            ev = pending_.front();
            pending_.pop_front();
            // Ctrl+Z is not the program's: in raw mode it is our job to suspend.
            if (ev.kind == PlatformEvent::Kind::Key && ev.keyCode == kbCtrlZ && state_ == State::Active) {
                suspend();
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
            const std::int64_t left = timeoutMs - (clock_.monotonicMs() - startMs);
            if (left <= 0 && timeoutMs > 0) return false;
            wait = static_cast<int>(left < 0 ? 0 : left);
        }
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals_->fd(), POLLIN, 0}};
        const int n = ::poll(fds, 2, wait);
        if (n < 0) {
            if (errno == EINTR) continue;
            hangup();
            continue;
        }
        if (n == 0) return false;
        if (fds[1].revents & POLLIN) signalsReady_ = true;
        if (fds[0].revents & (POLLERR | POLLNVAL)) {
            hangup();
        } else if (fds[0].revents & POLLIN) {
            // End of file is judged before reading: readable with no byte to
            // read, twice over. Bytes that decode to nothing (a lone 0xFF, a
            // broken UTF-8 sequence) are input all the same.
            int avail = 0;
            if (::ioctl(STDIN_FILENO, FIONREAD, &avail) != 0 || avail == 0) {
                if (++emptyReads >= 2) hangup();
                else input_->readAvailable(pending_);
            } else {
                emptyReads = 0;
                input_->readAvailable(pending_);
            }
        } else if (fds[0].revents & POLLHUP) {
            hangup();
        }
    }
}

// The terminal is gone: every later wait answers Hangup at once, and nothing
// more is drawn.
void TerminalPlatform::hangup() { hungUp_ = true; }

void TerminalPlatform::handleSignals() {
    for (int sig : signals_->take()) {
        if (sig == SIGWINCH) {
            checkSize();
        } else if (sig == SIGTSTP) {
            if (state_ == State::Active) suspend();
        } else if (sig == SIGCONT && state_ == State::Active) {
            // Stopped and continued by someone else: the shell may have
            // changed the modes meanwhile.
            reset_prog_mode();
            if (mouse_) writeAll(ttyFd_, kMouseOn);
            writeAll(ttyFd_, keypadOn_);
            checkSize();
            output_->repaint();
        }
    }
}

void TerminalPlatform::checkSize() {
    winsize ws{};
    if (::ioctl(ttyFd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
        (ws.ws_row != LINES || ws.ws_col != COLS))
        resizeterm(ws.ws_row, ws.ws_col);
    const TPoint now{COLS, LINES};
    if (now == size_) return;
    size_ = now;
    PlatformEvent ev;
    ev.kind = PlatformEvent::Kind::Resize;
    ev.size = now;
    pending_.push_back(ev);
    output_->invalidate();
}

void TerminalPlatform::flush(const ScreenBuffer& screen, TPoint cursor, bool cursorVisible) {
    if (state_ != State::Active || hungUp_) return;
    output_->draw(screen, cursor, cursorVisible);
}

void TerminalPlatform::leave() {
    if (state_ != State::Active) return;
    def_prog_mode();
    endwin();
    RestoreStack::instance().unwind(RestoreStack::Path::Orderly);
    state_ = State::Suspended;
}

void TerminalPlatform::reenter() {
    signalsReady_ = inputReady_ = true;
    if (state_ != State::Suspended) return;
    reset_prog_mode();
    state_ = State::Active;
    if (mouse_) writeAll(ttyFd_, kMouseOn);
    checkSize();
    output_->repaint();
}

void TerminalPlatform::suspend() {
    leave();
    signals_->stopSelf();
    signals_->take();  // the SIGCONT that woke us; the size is checked anyway
    reenter();
}

void TerminalPlatform::runShell(const std::function<void()>& beforeStart) {
    const bool wasActive = state_ == State::Active;
    // The terminal is in its normal modes from here until reenter(): a
    // Ctrl+C typed then belongs to the interpreter, never to us.
    TerminalSignals::IgnoreInterrupts ignore;
    leave();
    if (beforeStart) beforeStart();
    if (auto path = shell::interpreterFromEnvironment()) shell::run(*path);
    if (wasActive) reenter();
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
    if (state_ == State::Active) endwin();
    RestoreStack& stack = RestoreStack::instance();
    stack.unwind(RestoreStack::Path::Orderly);
    stack.clear();
    signals_.reset();
    input_.reset();
    output_.reset();
    if (screen_) {
        delscreen(screen_);
        screen_ = nullptr;
    }
    state_ = State::Closed;
}

std::string TerminalPlatform::sgrFor(std::uint8_t attr) const {
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x07;
    std::string s = "\x1b[0";
    if (palette_ == PaletteKind::Color) {
        if (fg & 8) s += colors_ >= 16 ? ";9" : ";1;3";
        else s += ";3";
        s += std::to_string(cursesColor(fg & 7));
        s += ";4" + std::to_string(cursesColor(bg));
    } else {
        const CellStyle style = styleFor(attr, ColorDepth::None);
        if (style.bold) s += ";1";
        if (style.reverse) s += ";7";
    }
    return s + "m";
}

void TerminalPlatform::writeBanner(const std::vector<BannerLine>& lines) {
    shutdown();
    std::string out = clearScreen_;
    for (const BannerLine& line : lines) {
        std::string text = toTerminalText(line.text);
        if (palette_ != PaletteKind::Color && styleFor(line.attr, ColorDepth::None).blank)
            text.assign(line.text.size(), ' ');
        out += sgrFor(line.attr) + text + normalAttrs_ + "\r\n";
    }
    writeAll(ttyFd_, out);
}

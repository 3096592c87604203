/*
 * Plays the terminal for a program started by spawnInPty: it sends keys, reads the output and lets
 * a test wait for text, silence, a stop or the end. Output is read only while pump runs, and pump
 * passes it to feed, which keeps the raw bytes, follows the terminal modes and updates the screen.
 * The waiting methods repeat pump and look at that state between rounds. pump also calls reap,
 * which records the end in exit_; once that is set, no signal is sent to the pid any more.
 */
#include "support/PtyTerminal.h"

#include "support/PtySpawn.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative timeout as waiting without limit.
int msLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

} // namespace

// Gives the modes still on, separated by commas, or an empty string when none is.
std::string TerminalModes::leftOn() const {
    std::string s;
    auto add = [&](bool on, const char* name) {
        if (!on) return;
        if (!s.empty()) s += ", ";
        s += name;
    };
    add(altScreen, "alternate screen");
    add(cursorHidden, "hidden cursor");
    add(cursorKeysApp, "application cursor keys");
    add(keypadApp, "application keypad");
    add(bracketedPaste, "bracketed paste");
    for (int m : mouseModes) add(true, ("mouse mode " + std::to_string(m)).c_str());
    return s;
}

std::string termiosDifference(const termios& a, const termios& b) {
    std::ostringstream out;
    auto field = [&](const char* name, unsigned long x, unsigned long y) {
        if (x != y) out << name << " " << std::hex << x << " != " << y << std::dec << "; ";
    };
    field("c_iflag", a.c_iflag, b.c_iflag);
    field("c_oflag", a.c_oflag, b.c_oflag);
    field("c_cflag", a.c_cflag, b.c_cflag);
    field("c_lflag", a.c_lflag, b.c_lflag);
    field("ispeed", cfgetispeed(&a), cfgetispeed(&b));
    field("ospeed", cfgetospeed(&a), cfgetospeed(&b));
    for (std::size_t i = 0; i < NCCS; ++i) {
        std::string name = "c_cc[" + std::to_string(i) + "]";
        field(name.c_str(), a.c_cc[i], b.c_cc[i]);
    }
    return out.str();
}

std::string testBinary(const std::string& name) {
#ifdef TIVEL_BIN_DIR
    const std::string root = TIVEL_BIN_DIR;
#else
    const std::string root = ".";
#endif
    for (const std::string& candidate : {root + "/tests/" + name, root + "/" + name}) {
        struct stat st {};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return candidate;
    }
    // With no such file in either place the first candidate is still returned, so the caller has a
    // path to name.
    return root + "/tests/" + name;
}

PtyTerminal::PtyTerminal(const PtyOptions& options) : cols_(options.cols), rows_(options.rows) {
    screen_ = std::make_unique<VtScreen>(cols_, rows_);
    // Answers to the program's queries (cursor position, device attributes).
    if (!options.silent)
        screen_->onAnswer([this](std::string_view s) {
            if (master_ >= 0) [[maybe_unused]] ssize_t n = ::write(master_, s.data(), s.size());
        });
    SpawnOptions spawn = options;
    int outPipe[2] = {-1, -1}, errPipe[2] = {-1, -1};
    if (options.capture) {
        // Close-on-exec keeps the pipes themselves out of the program; the dup2 copies made in
        // spawnInPty do not carry the flag and stay open.
        if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) return;
        spawn.stdoutFd = outPipe[1];
        spawn.stderrFd = errPipe[1];
    }
    const PtyChild child = spawnInPty(spawn);
    master_ = child.master;
    pid_ = child.pid;
    waited_ = child.waited;
    initial_ = child.initial;
    otherMaster_ = child.otherMaster;
    otherInitial_ = child.otherInitial;
    if (options.capture) {
        ::close(outPipe[1]);
        ::close(errPipe[1]);
        outPipe_ = outPipe[0];
        errPipe_ = errPipe[0];
        ::fcntl(outPipe_, F_SETFL, O_NONBLOCK);
        ::fcntl(errPipe_, F_SETFL, O_NONBLOCK);
    }
}

PtyTerminal::~PtyTerminal() {
    // Under job control, killing pid_ also ends its parent, which waits for it, so waiting for
    // waited_ finishes in both settings. After exit_ is set the pid may belong to another process
    // and is left alone.
    if (pid_ > 0 && !exit_) {
        ::kill(pid_, SIGKILL);
        ::kill(pid_, SIGCONT);
        int status = 0;
        while (::waitpid(waited_, &status, 0) < 0 && errno == EINTR) {}
    }
    if (master_ >= 0) ::close(master_);
    if (otherMaster_ >= 0) ::close(otherMaster_);
    if (outPipe_ >= 0) ::close(outPipe_);
    if (errPipe_ >= 0) ::close(errPipe_);
}

void PtyTerminal::drainCaptured() {
    char buf[4096];
    // The pipes are non-blocking, so each read loop ends when a pipe is empty, not only when its
    // writers are gone.
    for (auto [fd, text] : {std::pair{outPipe_, &capturedOut_}, std::pair{errPipe_, &capturedErr_}}) {
        if (fd < 0) continue;
        ssize_t n;
        while ((n = ::read(fd, buf, sizeof buf)) > 0) text->append(buf, static_cast<std::size_t>(n));
    }
}

// Writes only what the pty takes at once and returns that count, whereas send goes on until all is
// written or an error comes. The descriptor's flags are put back afterwards.
std::size_t PtyTerminal::offer(std::string_view bytes) {
    if (master_ < 0) return 0;
    const int flags = ::fcntl(master_, F_GETFL);
    ::fcntl(master_, F_SETFL, flags | O_NONBLOCK);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::fcntl(master_, F_SETFL, flags);
    return done;
}

int PtyTerminal::unread() const {
    int n = 0;
    if (master_ < 0 || ::ioctl(master_, FIONREAD, &n) != 0) return 0;
    return n;
}

void PtyTerminal::send(std::string_view bytes) {
    while (!bytes.empty() && master_ >= 0) {
        ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            // Reading output here lets a program that is stuck writing to a full pty go on and
            // come back to its input.
            pump(10);
            continue;
        }
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void PtyTerminal::feed(const char* data, std::size_t n) {
    output_.append(data, n);
    track(data, n);
    screen_->feed(std::string_view(data, n));
}

// Follows the mode-setting sequences: ESC [ ? n ; n h|l, ESC =, ESC >, ESC c.
void PtyTerminal::track(const char* data, std::size_t n) {
    // pendingEscape_ lives across calls, so a sequence cut by a read is still recognised: ESC [ ?
    // 10 in one call and 49h in the next make mode 1049.
    for (std::size_t i = 0; i < n; ++i) {
        const char c = data[i];
        if (pendingEscape_.empty()) {
            if (c == '\x1b') pendingEscape_ = c;
            continue;
        }
        pendingEscape_ += c;
        if (c == '\x18' || c == '\x1a') {  // CAN and SUB abort a sequence
            pendingEscape_.clear();
            continue;
        }
        if (pendingEscape_.size() == 2) {
            // The bracket is itself within the range of final bytes tested below, so it must be
            // passed over here or each CSI sequence would end at once.
            if (c == '[') continue;
            if (c == '=') modes_.keypadApp = true;
            if (c == '>') modes_.keypadApp = false;
            if (c == 'c') modes_ = {};
            if (c == '\x1b') {
                pendingEscape_ = c;
                continue;
            }
            pendingEscape_.clear();
            continue;
        }
        // Parameter bytes lie below 0x40, so they are only collected. Past 64 bytes the sequence
        // is given up, which bounds the buffer.
        if (c < 0x40 || c > 0x7E) {
            if (pendingEscape_.size() > 64) pendingEscape_.clear();
            continue;
        }
        // A complete CSI sequence.
        const std::string seq = pendingEscape_;
        pendingEscape_.clear();
        if (seq.size() < 4 || seq[2] != '?' || (c != 'h' && c != 'l')) continue;
        const bool on = c == 'h';
        // Drops the three leading bytes and the final letter: ESC [ ? 1049;25h has 11 bytes, so 7
        // remain, "1049;25", and both modes are switched on.
        std::istringstream params(seq.substr(3, seq.size() - 4));
        std::string p;
        while (std::getline(params, p, ';')) {
            const int mode = std::atoi(p.c_str());
            switch (mode) {
            case 1: modes_.cursorKeysApp = on; break;
            case 25: modes_.cursorHidden = !on; break;
            case 47: case 1047: case 1049: modes_.altScreen = on; break;
            case 2004: modes_.bracketedPaste = on; break;
            case 9: case 1000: case 1002: case 1003: case 1005: case 1006: case 1015:
                if (on) modes_.mouseModes.insert(mode);
                else modes_.mouseModes.erase(mode);
                break;
            default: break;
            }
        }
    }
}

void PtyTerminal::pump(int ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    char buf[8192];
    // Without a master there is nothing to poll, and this short sleep keeps waitUntil from
    // spinning.
    if (master_ < 0 && ms > 0) ::usleep(static_cast<useconds_t>(std::min(ms, 5)) * 1000);
    while (master_ >= 0) {
        pollfd p{master_, POLLIN, 0};
        // The deadline limits only the waiting. With no time left poll still reports bytes that
        // are ready, so pump(0) takes in what has already arrived.
        const int r = ::poll(&p, 1, msLeft(deadline));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) {
            feed(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // EIO: every holder of the slave side closed it. Wait for the time left.
        reap(WNOHANG);
        if (exit_) break;
        ::usleep(2000);
        if (msLeft(deadline) == 0) break;
    }
    drainCaptured();
    reap(WNOHANG);
}

bool PtyTerminal::waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Tested before the clock, so the condition is checked at least once even with a timeout
        // of 0, and once more after the last pump.
        if (condition()) return true;
        if (msLeft(deadline) == 0) return false;
        pump(std::min(20, msLeft(deadline)));
    }
}

bool PtyTerminal::waitForText(std::string_view text, int timeoutMs) {
    return waitUntil([&] { return screenText().find(text) != std::string::npos; }, timeoutMs);
}

bool PtyTerminal::waitForRow(int row, std::string_view text, int timeoutMs) {
    return waitUntil([&] { return rowText(row).find(text) != std::string::npos; }, timeoutMs);
}

bool PtyTerminal::waitQuiet(int quietMs, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (msLeft(deadline) > 0) {
        // Counts raw bytes, so output that leaves the screen looking the same still breaks the
        // silence.
        const std::size_t before = output_.size();
        pump(std::min(quietMs, msLeft(deadline)));
        if (output_.size() == before) return true;
    }
    return false;
}

std::string PtyTerminal::rowText(int row) const {
    std::string out;
    for (int col = 0; col < cols_; ++col) out += cell(col, row).text;
    const auto end = out.find_last_not_of(' ');
    // Trailing spaces go, and a blank row becomes empty. A text sought with a space at its end is
    // therefore not found where only blanks follow it in the row.
    out.erase(end == std::string::npos ? 0 : end + 1);
    return out;
}

std::string PtyTerminal::screenText() const {
    std::string out;
    for (int row = 0; row < rows_; ++row) {
        out += rowText(row);
        // The line break keeps a text that runs over two rows from matching in waitForText.
        out += '\n';
    }
    return out;
}

CellInfo PtyTerminal::cell(int col, int row) const { return screen_->cell(col, row); }

PtyTerminal::Cursor PtyTerminal::cursor() const {
    const VtScreen::Position p = screen_->cursor();
    return {p.col, p.row, !modes_.cursorHidden};
}

void PtyTerminal::resize(int cols, int rows) {
    cols_ = cols;
    rows_ = rows;
    // The screen changes size before the kernel is told, so the program's repaint lands in a grid
    // of the new size.
    screen_->resize(cols, rows);
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ::ioctl(master_, TIOCSWINSZ, &ws);  // the kernel sends SIGWINCH to the foreground group
}

// Changes only the size the kernel reports; cols_, rows_ and the screen keep theirs, so the two
// can be made to disagree.
void PtyTerminal::claimSize(int cols, int rows) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ::ioctl(master_, TIOCSWINSZ, &ws);
}

// Reads one figure of the program itself, not of its job control parent: for the line "VmRSS: 1234
// kB" the field "VmRSS" gives 1234. A missing field or process gives 0.
long PtyTerminal::statusKb(const std::string& field) const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    for (std::string name; in >> name;) {
        if (name == field + ":") {
            long kb = 0;
            in >> kb;
            return kb;
        }
        in.ignore(4096, '\n');
    }
    return 0;
}

void PtyTerminal::hangup() {
    if (master_ < 0) return;
    ::close(master_);
    // Marks the terminal as gone, so later sends, reads and the destructor leave the closed
    // descriptor number alone.
    master_ = -1;
}

void PtyTerminal::signal(int sig) {
    if (pid_ > 0 && !exit_) ::kill(pid_, sig);
}

void PtyTerminal::reap(int options) {
    if (pid_ <= 0 || exit_) return;
    if (waited_ != pid_ && (options & WUNTRACED)) {
        // A grandchild: its stops are read from /proc.
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string content((std::istreambuf_iterator<char>(stat)), {});
        // The command name stands in parentheses and may hold some itself, so the last one is
        // sought; the state letter is two characters further on.
        const auto close = content.rfind(')');
        if (close != std::string::npos && close + 2 < content.size() && content[close + 2] == 'T') {
            stopped_ = true;
            return;
        }
        // From here waitpid concerns the middle parent, and a stop of that process must not pass
        // for a stop of the program.
        options &= ~WUNTRACED;
    }
    int status = 0;
    pid_t r;
    while ((r = ::waitpid(waited_, &status, options)) < 0 && errno == EINTR) {}
    // With WNOHANG a result of 0 means that nothing has changed yet.
    if (r != waited_) return;
    if (WIFSTOPPED(status)) {
        stopped_ = true;
        return;
    }
    if (WIFEXITED(status)) exit_ = ExitStatus{true, WEXITSTATUS(status), 0};
    else if (WIFSIGNALED(status)) exit_ = ExitStatus{false, 0, WTERMSIG(status)};
}

std::optional<ExitStatus> PtyTerminal::waitExit(int timeoutMs, bool readOutput) {
    // Here the output stays unread in the pty, so a program that fills it can block and not end in
    // time.
    if (!readOutput) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            reap(WNOHANG);
            if (exit_ || msLeft(deadline) == 0) return exit_;
            ::usleep(2000);
        }
    }
    waitUntil([&] { return exit_.has_value(); }, timeoutMs);
    // Takes in the last output still waiting in the pty after the end was seen.
    pump(0);
    drainCaptured();  // after the end: everything it wrote is in the pipes
    return exit_;
}

bool PtyTerminal::waitStopped(int timeoutMs) {
    // Forgets a stop recorded by an earlier wait.
    stopped_ = false;
    return waitUntil(
        [&] {
            reap(WNOHANG | WUNTRACED);
            return stopped_;
        },
        timeoutMs);
}

termios PtyTerminal::currentTermios() const {
    termios t{};
    if (master_ < 0) return t;
    ::tcgetattr(master_, &t);  // Linux: a pty's modes, read through either side
    return t;
}

termios PtyTerminal::otherTermios() const {
    termios t{};
    if (otherMaster_ >= 0) ::tcgetattr(otherMaster_, &t);
    return t;
}

std::uint64_t PtyTerminal::cpuNanoseconds() const {
    // schedstat counts in nanoseconds; stat only in clock ticks.
    std::ifstream sched("/proc/" + std::to_string(pid_) + "/schedstat");
    std::uint64_t ns = 0;
    if (sched >> ns) return ns;
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), {});
    const auto close = content.rfind(')');
    if (close == std::string::npos) return 0;
    // Starts at the state letter, the first of the 11 fields to skip, which leaves utime and stime
    // next.
    std::istringstream fields(content.substr(close + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
    std::uint64_t utime = 0, stime = 0;
    fields >> utime >> stime;
    // At 100 ticks a second a tick is 10,000,000 ns, so 3 user and 2 system ticks give 50,000,000.
    return (utime + stime) * (1'000'000'000ull / static_cast<std::uint64_t>(::sysconf(_SC_CLK_TCK)));
}

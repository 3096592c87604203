/*
 * Runs one program in a pseudo-terminal through the phases of a measured run and leaves the
 * numbers in figures_. start() has to come first, since it creates process_ and settles whose
 * counters are read; the later phases return at once, their figures left empty, when there is no
 * process or it has exited. Keys other than the quit key go through press(), which waits until the
 * output falls quiet. CPU time, wakeups and writes per key are differences between two
 * ProcessStats readings. Idling is split in three so that a caller can idle several sessions
 * together.
 */
#include "Session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace {

double ms(std::int64_t ns) { return static_cast<double>(ns) / 1e6; }
double mb(std::uint64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

std::size_t bytesOf(const std::vector<OutputChunk>& chunks) {
    std::size_t n = 0;
    for (const OutputChunk& c : chunks) n += c.bytes;
    return n;
}

// Needs at least one value, which the callers check first. The copy is sorted, so the caller's
// order stays; {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Minutes since local midnight, 0 to 1439. Callers compare for inequality, so 1439 turning to 0 at
// midnight counts as a change too.
int wallMinute() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&t, &local);
    return local.tm_hour * 60 + local.tm_min;
}

} // namespace

Session::Session(const Contestant& contestant, const ShownLines& text, const Timing& timing)
    : contestant_(contestant), text_(text), timing_(timing) {}

Session::~Session() {
    if (contestant_.tmuxSocket.empty()) return;
    // The -L name limits kill-server to the server started for this contestant; other tmux servers
    // of the user keep running.
    const std::string cmd = "'" + contestant_.tmux + "' -L " + contestant_.tmuxSocket + " kill-server 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) {}  // already gone with its last pane
}

void Session::findPane() {
    if (contestant_.tmuxSocket.empty()) return;
    const std::string cmd =
        "'" + contestant_.tmux + "' -L " + contestant_.tmuxSocket + " list-panes -a -F '#{pane_pid}' 2>/dev/null";
    // The server may need a moment before it lists its pane, so up to 50 tries are made with 20 ms
    // between them. The first pid listed is taken, and from then on statsPid() means the program
    // in the pane instead of the tmux client.
    for (int attempt = 0; attempt < 50 && panePid_ <= 0; ++attempt) {
        if (FILE* p = ::popen(cmd.c_str(), "r")) {
            int pid = 0;
            if (std::fscanf(p, "%d", &pid) == 1) panePid_ = pid;
            ::pclose(p);
        }
        if (panePid_ <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (panePid_ <= 0) problem("no pane found in tmux");
}

std::uint64_t Session::writeCalls() const { return ProcessStats::read(statsPid()).writeCalls; }

std::optional<int> Session::top() const { return text_.topLine(process_->screen(), contestant_.area); }

// The latency ends at the last chunk of the response, so the quiet time waited afterwards is not
// in it: sent at 1,000,000 ns with the last chunk at 4,500,000 ns gives 3.5 ms. A key without any
// output gives 0 bytes and no latency.
Session::Response Session::press(const Key& key, int settleMs) {
    Response r;
    const std::int64_t sent = process_->send(key.bytesFor(*process_));
    const auto chunks = process_->readUntilQuiet(settleMs);
    r.bytes = bytesOf(chunks);
    if (!chunks.empty()) r.latencyMs = ms(chunks.back().ns - sent);
    return r;
}

void Session::start() {
    process_ = std::make_unique<PtyProcess>(contestant_.launch);
    if (!process_->started()) return problem("did not start");
    const auto chunks = process_->readUntilQuiet(timing_.settleMs * 2);
    if (chunks.empty()) return problem("wrote nothing");
    // The last chunk's screen is the finished one, and the first chunk with the same hash marks
    // when it was reached. With hashes A, B, C, C the third chunk gives the time, while the bytes
    // of all four count. The search cannot fail, as the last chunk matches itself.
    const std::uint64_t settled = chunks.back().screenHash;
    const auto complete =
        std::find_if(chunks.begin(), chunks.end(), [&](const OutputChunk& c) { return c.screenHash == settled; });
    figures_.firstFrameMs = ms(complete->ns - process_->launchNs());
    figures_.firstFrameBytes = static_cast<double>(bytesOf(chunks));
    // Must come before the counters are read, or under tmux they would be those of the process
    // started here and not of the program in the pane.
    findPane();
    const ProcessStats stats = ProcessStats::read(statsPid());
    figures_.startPeakMb = mb(stats.peakRssBytes);
    figures_.firstFrameWrites = static_cast<double>(stats.writeCalls);
}

void Session::openLesson() {
    if (!process_ || process_->exited()) return;
    for (const Key& k : contestant_.openLesson) press(k, timing_.settleMs);
    // An empty optional also differs from 0, so a screen on which the text is not recognised is
    // reported as well.
    if (top() != 0) problem("the lesson's first row is not at the top after opening it");
}

void Session::scroll() {
    if (!process_ || process_->exited()) return;
    // One line at a time, several times over, so that the rows brought in
    // are much the same lines of the text in every program.
    const auto before = top();
    const int scrollsBefore = process_->screen().scrolls();
    std::size_t lineBytes = 0;
    std::vector<double> latencies;
    // These two readings are taken before the first key and their counterparts after the last, so
    // the differences cover exactly the line presses and are then divided by their number.
    const std::uint64_t writesBefore = writeCalls();
    const std::uint64_t cpuBefore = ProcessStats::read(statsPid()).cpuNs;
    for (int i = 0; i < timing_.lines; ++i) {
        const Response line = press(contestant_.lineDown, timing_.settleMs);
        lineBytes += line.bytes;
        if (line.latencyMs) latencies.push_back(*line.latencyMs);
    }
    const auto afterLines = top();
    const std::uint64_t writesAfterLines = writeCalls();
    const std::uint64_t cpuAfterLines = ProcessStats::read(statsPid()).cpuNs;
    figures_.lineCpuMs = ms(static_cast<std::int64_t>(cpuAfterLines - cpuBefore)) / timing_.lines;
    figures_.lineWrites = static_cast<double>(writesAfterLines - writesBefore) / timing_.lines;
    figures_.lineBytes = static_cast<double>(lineBytes) / timing_.lines;
    if (!latencies.empty()) figures_.lineLatencyMs = median(latencies);
    // Asks for at least one terminal scroll per press: 9 scrolls in 10 presses already count as
    // repainting.
    figures_.lineScrolled = process_->screen().scrolls() - scrollsBefore >= timing_.lines;
    // The test is whether both positions are known, so a top row of 0 is valid. Moving from row 0
    // to row 10 in 10 presses gives 1 row per press.
    if (before && afterLines) figures_.lineRows = static_cast<double>(*afterLines - *before) / timing_.lines;
    else problem("cannot tell the lesson's rows on screen around one line down");

    std::size_t pageBytes = 0;
    latencies.clear();
    for (int i = 0; i < timing_.pages; ++i) {
        const Response page = press(contestant_.pageDown, timing_.settleMs);
        pageBytes += page.bytes;
        if (page.latencyMs) latencies.push_back(*page.latencyMs);
    }
    const auto afterPages = top();
    // The readings made after the line presses serve as the start of the page presses, so no key
    // may be sent between the two loops.
    figures_.pageWrites = static_cast<double>(writeCalls() - writesAfterLines) / timing_.pages;
    figures_.pageCpuMs = ms(static_cast<std::int64_t>(ProcessStats::read(statsPid()).cpuNs - cpuAfterLines)) /
                         timing_.pages;
    figures_.pageBytes = static_cast<double>(pageBytes) / timing_.pages;
    if (!latencies.empty()) figures_.pageLatencyMs = median(latencies);
    if (afterLines && afterPages) figures_.pageRows = static_cast<double>(*afterPages - *afterLines) / timing_.pages;
    else problem("cannot tell the lesson's rows on screen after ten pages down");
}

void Session::idleBegin() {
    if (!process_ || process_->exited()) return;
    // Output left from the scrolling is taken in before the starting values are noted, so that it
    // is not charged to the idle time.
    process_->drain();
    idleStart_ = ProcessStats::read(statsPid());
    idleStartBytes_ = process_->totalBytes();
    idleStartMinute_ = wallMinute();
    idleStartNs_ = nowNs();
    idleSwitches_ = idleStart_.contextSwitches;
}

void Session::idlePoll() {
    if (!process_ || process_->exited()) return;
    process_->drain();
    const std::uint64_t switches = ProcessStats::read(statsPid()).contextSwitches;
    // A changed switch count means the program ran since the last poll. Several wakes between two
    // polls make one entry, timed at the poll, so the caller's interval sets the precision.
    if (switches != idleSwitches_)
        figures_.idleWakeTimes.push_back(static_cast<double>(nowNs() - idleStartNs_) / 1e9);
    idleSwitches_ = switches;
}

void Session::idleEnd() {
    if (!process_ || process_->exited()) return;
    process_->drain();
    const ProcessStats now = ProcessStats::read(statsPid());
    figures_.idleCpuMs = ms(static_cast<std::int64_t>(now.cpuNs - idleStart_.cpuNs));
    figures_.idleCpuExact = now.cpuExact;
    // Counted from idleBegin() and not from idleWakeTimes, so wakes that fell between the same two
    // polls are all included.
    figures_.idleWakeups = static_cast<double>(now.contextSwitches - idleStart_.contextSwitches);
    figures_.idleBytes = static_cast<double>(process_->totalBytes() - idleStartBytes_);
    figures_.idleMinuteChanged = wallMinute() != idleStartMinute_;
}

void Session::openAll() {
    if (!process_ || process_->exited() || contestant_.openAll.empty()) return;
    int missing = 0;
    for (const Contestant::Step& step : contestant_.openAll) {
        for (const Key& k : step.keys) press(k, timing_.menuSettleMs);
        if (step.shows.empty()) continue;
        // Takes in output that came after the last key had already been judged quiet, before the
        // rows are searched for the expected text.
        process_->readUntilQuiet(timing_.menuSettleMs);
        bool shown = false;
        for (int r = 0; r < process_->screen().rows() && !shown; ++r)
            shown = process_->screen().rowText(r).find(step.shows) != std::string::npos;
        // A missing window does not stop the sequence; the misses are summed and reported as one
        // problem.
        if (!shown) ++missing;
    }
    process_->readUntilQuiet(timing_.settleMs);
    if (missing) problem(std::to_string(missing) + " of the lessons did not show their window");
    figures_.allOpenPeakMb = mb(ProcessStats::read(statsPid()).peakRssBytes);
}

void Session::quit() {
    if (!process_ || process_->exited()) return;
    process_->drain();
    const std::int64_t sent = process_->send(contestant_.quit.bytesFor(*process_));
    // On a timeout quitMs stays empty, so the wait limit does not enter the table as a
    // measurement.
    if (const auto end = process_->waitExit(5000)) figures_.quitMs = ms(*end - sent);
    else problem("did not quit within 5 s");
}

/*
 * Turns the measured runs of the programs into a table that sets tivel against less and mc. For
 * each figure, lines() takes the median over a program's runs, formats it and judges tivel's value
 * against a target; print() lays the rows out and adds notes, and allMet() builds the same rows
 * again to look for a missed target. Figures stay optional all the way: a missing one shows as "-"
 * and leaves the verdict empty, which is not a failure.
 */
#include "ResultTable.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iomanip>

namespace {

using Getter = std::function<std::optional<double>(const RunFigures&)>;

// Runs that lack the figure are left out and not counted as zero, so the median may rest on fewer
// runs than were made.
std::optional<double> median(const std::vector<RunFigures>& runs, const Getter& get) {
    std::vector<double> v;
    for (const RunFigures& r : runs)
        if (auto x = get(r)) v.push_back(*x);
    if (v.empty()) return std::nullopt;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    // An even count takes the mean of the middle two: 1, 2, 4, 9 gives 3.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string number(std::optional<double> v, int decimals) {
    if (!v) return "-";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, *v);
    return buf;
}

std::string ratioText(std::optional<double> a, std::optional<double> b) {
    if (!a || !b) return "-";
    // Two zeros count as equal; anything else over zero has no finite ratio.
    if (*b == 0) return *a == 0 ? "1.00" : "inf";
    return number(*a / *b, 2);
}

// allMet() compares with this exact "NO", so the two must change together.
std::string yesNo(std::optional<bool> met) {
    if (!met) return "";
    return *met ? "yes" : "NO";
}

// Ratios of sub-millisecond figures carry the harness's own jitter; a
// difference under this is a tie.
constexpr double kTimeToleranceMs = 0.05;

} // namespace

std::vector<ResultTable::Line> ResultTable::lines() const {
    // Static, because runsOf returns a reference to it for a program without runs.
    static const std::vector<RunFigures> none;
    auto runsOf = [&](const std::string& p) -> const std::vector<RunFigures>& {
        auto it = runs_.find(p);
        return it == runs_.end() ? none : it->second;
    };
    // These names are the keys of runs_; a name that doesn't match yields an empty list and a
    // column of dashes, not an error.
    const auto& tivel = runsOf("tivel");
    const auto& less = runsOf("less");
    const auto& mc = runsOf("mc -v");

    std::vector<Line> out;
    struct Fig {
        std::optional<double> t, l, m;
    };
    auto fig = [&](const Getter& g) { return Fig{median(tivel, g), median(less, g), median(mc, g)}; };
    // The ratio comes from the unrounded medians, so it can differ slightly from the quotient of
    // the printed cells. mcText replaces only what the mc column shows and plays no part in the
    // verdict.
    auto add = [&](std::string name, const Fig& f, int decimals, std::string target, std::optional<bool> met,
                   std::string mcText = {}) {
        out.push_back({std::move(name), number(f.t, decimals), number(f.l, decimals), ratioText(f.t, f.l),
                       mcText.empty() ? number(f.m, decimals) : mcText, std::move(target), yesNo(met)});
    };
    auto noMoreThan = [](std::optional<double> a, std::optional<double> b, double factor, double tolerance = 0)
        -> std::optional<bool> {
        if (!a || !b) return std::nullopt;
        // With factor 1.0 and tolerance 0.05, a figure of 2.00 for less lets 2.04 pass and 2.06
        // fail.
        return *a <= *b * factor + tolerance;
    };
    auto perRow = [](std::optional<double> bytes, std::optional<double> rows) -> std::optional<double> {
        if (!bytes || !rows || *rows <= 0) return std::nullopt;
        return *bytes / *rows;
    };

    // First frame, with mc's reference figure when mc was not run here.
    Fig first = fig([](const RunFigures& r) { return r.firstFrameMs; });
    std::string mcFirst;
    // The star marks a figure taken from the reference; print() names its source below the table.
    if (!first.m && mcReference_) mcFirst = number(mcReference_->firstFrameMs, 2) + "*";
    add("first frame: exec to complete (ms)", first, 2, "<= less",
        noMoreThan(first.t, first.l, 1.0, kTimeToleranceMs), mcFirst);
    Fig firstBytes = fig([](const RunFigures& r) { return r.firstFrameBytes; });
    add("first frame: bytes", firstBytes, 0, "<= 1.2 x less", noMoreThan(firstBytes.t, firstBytes.l, 1.2));
    add("first frame: write calls", fig([](const RunFigures& r) { return r.firstFrameWrites; }), 0, "", std::nullopt);

    Fig lineBytes = fig([](const RunFigures& r) { return r.lineBytes; });
    Fig lineRows = fig([](const RunFigures& r) { return r.lineRows; });
    add("line down: bytes per press", lineBytes, 0, "", std::nullopt);
    add("line down: rows brought into view", lineRows, 0, "", std::nullopt);
    add("line down: write calls per press", fig([](const RunFigures& r) { return r.lineWrites; }), 1, "",
        std::nullopt);
    // Divided within each run before the median is taken, so bytes and rows belong to the same
    // run. The result need not equal the quotient of the two medians listed above.
    Fig linePerRow = fig([&](const RunFigures& r) { return perRow(r.lineBytes, r.lineRows); });
    add("line down: bytes per row", linePerRow, 1, "<= less", noMoreThan(linePerRow.t, linePerRow.l, 1.0));
    // Yes and no become 1 and 0, which makes the median a majority vote: yes, yes, no gives 1. An
    // even split gives 0.5, which counts as yes below.
    Fig scrolled = fig([](const RunFigures& r) -> std::optional<double> {
        if (!r.lineScrolled) return std::nullopt;
        return *r.lineScrolled ? 1.0 : 0.0;
    });
    // Built by hand because add would print the vote as a number and work out a ratio, which means
    // nothing here.
    out.push_back({"line down: terminal scrolls the rows", scrolled.t ? (*scrolled.t >= 0.5 ? "yes" : "no") : "-",
                   scrolled.l ? (*scrolled.l >= 0.5 ? "yes" : "no") : "-", "",
                   scrolled.m ? (*scrolled.m >= 0.5 ? "yes" : "no") : "-", "yes",
                   yesNo(scrolled.t ? std::optional<bool>(*scrolled.t >= 0.5) : std::nullopt)});
    Fig lineLatency = fig([](const RunFigures& r) { return r.lineLatencyMs; });
    // Stricter than a tie: if less takes 1.000 ms, tivel may take 0.950 at most.
    add("line down: key to last byte (ms)", lineLatency, 3, "<= 0.95 x less",
        noMoreThan(lineLatency.t, lineLatency.l, 0.95));
    Fig lineCpu = fig([](const RunFigures& r) { return r.lineCpuMs; });
    add("line down: CPU per press (ms)", lineCpu, 3, "<= less", noMoreThan(lineCpu.t, lineCpu.l, 1.0));

    add("page down: bytes per press", fig([](const RunFigures& r) { return r.pageBytes; }), 0, "", std::nullopt);
    add("page down: rows brought into view", fig([](const RunFigures& r) { return r.pageRows; }), 0, "",
        std::nullopt);
    add("page down: write calls per press", fig([](const RunFigures& r) { return r.pageWrites; }), 1, "",
        std::nullopt);
    Fig pagePerRow = fig([&](const RunFigures& r) { return perRow(r.pageBytes, r.pageRows); });
    add("page down: bytes per row", pagePerRow, 1, "<= 1.2 x less", noMoreThan(pagePerRow.t, pagePerRow.l, 1.2));
    Fig pageLatency = fig([](const RunFigures& r) { return r.pageLatencyMs; });
    add("page down: key to last byte (ms)", pageLatency, 3, "<= 0.95 x less",
        noMoreThan(pageLatency.t, pageLatency.l, 0.95));
    Fig pageCpu = fig([](const RunFigures& r) { return r.pageCpuMs; });
    add("page down: CPU per press (ms)", pageCpu, 3, "<= less", noMoreThan(pageCpu.t, pageCpu.l, 1.0));

    // The targets are given for ten seconds: 0.2 ms, and a wake-up for each
    // reading of the free memory (every 5 s) plus the minute's turn.
    const std::string idle = "idle " + std::to_string(idleSeconds_) + " s: ";
    // The limit grows with the idle time: 10 s allow 0.2 ms, 60 s allow 1.2 ms. The verdict uses
    // the unrounded limit, while the target column shows one decimal.
    const double cpuLimit = idleSeconds_ / 50.0;
    Fig cpu = fig([](const RunFigures& r) { return r.idleCpuMs; });
    add(idle + "CPU (ms)", cpu, 3, "< " + number(cpuLimit, 1),
        cpu.t ? std::optional<bool>(*cpu.t < cpuLimit) : std::nullopt);
    Fig wake = fig([](const RunFigures& r) { return r.idleWakeups; });
    // A single tivel run that crossed a minute is enough to relax the zero-bytes target for the
    // whole row, since the clock then has to be redrawn.
    const bool minuteTurned =
        std::any_of(tivel.begin(), tivel.end(), [](const RunFigures& r) { return r.idleMinuteChanged; });
    // Ten seconds allow 10 / 5 + 1 = 3 wake-ups.
    const double allowed = idleSeconds_ / 5 + 1;
    add(idle + "wake-ups (context switches)", wake, 0, "<= " + number(allowed, 0),
        wake.t ? std::optional<bool>(*wake.t <= allowed) : std::nullopt);
    Fig idleBytes = fig([](const RunFigures& r) { return r.idleBytes; });
    add(idle + "bytes written", idleBytes, 0, minuteTurned ? "0 (but the clock's minute)" : "0",
        idleBytes.t ? std::optional<bool>(*idleBytes.t == 0 || minuteTurned) : std::nullopt);

    Fig start = fig([](const RunFigures& r) { return r.startPeakMb; });
    std::string mcPeak;
    // mc's peak with one file open, measured or else from the reference. It is kept for the row on
    // all lessons, whose target is this figure and not the one in its own mc column.
    std::optional<double> mcOne = start.m;
    if (!start.m && mcReference_) {
        mcPeak = number(mcReference_->peakMb, 1) + "*";
        mcOne = mcReference_->peakMb;
    }
    add("peak RSS at start (MiB)", start, 1, "<= 2 x less", noMoreThan(start.t, start.l, 2.0), mcPeak);
    Fig all = fig([](const RunFigures& r) { return r.allOpenPeakMb; });
    add("peak RSS, all 51 lessons (MiB)", all, 1, "<= mc -v, one file", noMoreThan(all.t, mcOne, 1.0));

    Fig quit = fig([](const RunFigures& r) { return r.quitMs; });
    // No tolerance here, unlike the first frame: any excess over less misses the target.
    add("quit: key to exit (ms)", quit, 2, "<= less", noMoreThan(quit.t, quit.l, 1.0));
    return out;
}

void ResultTable::print(std::ostream& out) const {
    std::vector<Line> rows = lines();
    const Line head{"figure (median)", "tivel", "less", "tivel/less", "mc -v", "target", "met"};
    // The heading goes in as an ordinary row, so its cells count towards the column widths.
    rows.insert(rows.begin(), head);
    std::size_t w[7] = {};
    for (const Line& l : rows) {
        const std::string* cells[7] = {&l.figure, &l.tivel, &l.less, &l.ratio, &l.mc, &l.target, &l.met};
        for (int i = 0; i < 7; ++i) w[i] = std::max(w[i], cells[i]->size());
    }
    bool first = true;
    for (const Line& l : rows) {
        const std::string* cells[7] = {&l.figure, &l.tivel, &l.less, &l.ratio, &l.mc, &l.target, &l.met};
        out << std::left << std::setw(static_cast<int>(w[0])) << *cells[0];
        for (int i = 1; i < 7; ++i) {
            out << "  ";
            if (i == 5 || i == 6) out << std::left;
            else out << std::right;
            out << std::setw(static_cast<int>(w[i])) << *cells[i];
        }
        out << "\n";
        if (first) {
            // Each column adds its width and a gap of two; the last column has no gap after it,
            // hence the 2 taken off.
            std::size_t total = 0;
            for (std::size_t x : w) total += x + 2;
            out << std::string(total - 2, '-') << "\n";
            first = false;
        }
    }
    std::size_t n = 0;
    // The largest number of runs of any program; one with fewer runs is not pointed out.
    for (const auto& [name, runs] : runs_) n = std::max(n, runs.size());
    out << "Medians of " << n << " runs. ";
    if (mcReference_ && runs_.find("mc -v") == runs_.end()) out << "* " << mcReference_->source << ". ";
    out << "\n";
    for (const auto& [name, runs] : runs_) {
        bool rough = false;
        // One run without the exact figure is enough for the note on that program.
        for (const RunFigures& r : runs) rough = rough || !r.idleCpuExact;
        if (rough) out << name << ": idle CPU from clock ticks (no schedstat), not nanoseconds.\n";
        for (std::size_t i = 0; i < runs.size(); ++i)
            for (const std::string& p : runs[i].problems) out << "run " << i + 1 << ": " << p << "\n";
        if (name != "tivel") continue;
        out << name << " woke, seconds into the idle time:";
        for (std::size_t i = 0; i < runs.size(); ++i) {
            // Gives, for example, " run 1: 5.0 10.0; run 2: never".
            out << (i ? ";" : "") << " run " << i + 1 << ":";
            if (runs[i].idleWakeTimes.empty()) out << " never";
            for (double t : runs[i].idleWakeTimes) out << " " << number(t, 1);
        }
        out << "\n";
    }
}

// Rows without a verdict pass, so a table with no runs at all returns true.
bool ResultTable::allMet() const {
    for (const Line& l : lines())
        if (l.met == "NO") return false;
    return true;
}

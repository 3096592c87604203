// Side by side in pseudo-terminals: the built tivel, less and, when
// installed, Midnight Commander's viewer, on the same lesson text; at 80x25,
// at 200x60 and at 80x25 inside tmux.
//
//   tivel_bench_pty <path to tivel> [--runs N] [--idle SECONDS] [--less PATH] [--mc PATH|none]
//                   [--sizes 80x25,200x60] [--tmux PATH|none]
#include "Contestant.h"
#include "ResultTable.h"
#include "Session.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every program reads this lesson: the largest of the first 47 blocks (the
// figures measured before stay comparable), opened in tivel with
// Alt+B, G, V.
constexpr const char* kLesson = "234";
// mc -v's figures measured on a machine like ours, used when mc is not installed.
constexpr double kMcFirstFrameMs = 37;
constexpr double kMcPeakMb = 10;

// The defaults hold for whatever the command line leaves out; only tivel has none and must be
// given. less, mc and tmux are either names to look up in PATH or paths, and for mc and tmux the
// word "none" leaves the program out.
struct Options {
    std::string tivel;
    int runs = 5;
    int idleSeconds = 10;
    std::string less = "less";
    std::string mc = "mc";
    std::vector<std::pair<int, int>> sizes = {{80, 25}, {200, 60}};
    std::string tmux = "tmux";
};

// One table: the terminal's size, and whether the programs run inside tmux.
struct Setup {
    int cols, rows;
    bool tmux;
};

// Reads "80x25,200x60" into {80, 25} and {200, 60}. The list is cleared first, so sizes given by
// the user replace the defaults instead of adding to them. An empty text is refused, and after a
// refusal out may hold the sizes read before the bad one, so it must not be used then.
bool parseSizes(const std::string& text, std::vector<std::pair<int, int>>& out) {
    out.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        int cols = 0, rows = 0;
        // Both numbers have to be read, so "80" alone fails, as does a screen under 40 columns or
        // 12 rows.
        if (std::sscanf(text.substr(start, end - start).c_str(), "%dx%d", &cols, &rows) != 2 || cols < 40 || rows < 12)
            return false;
        out.emplace_back(cols, rows);
        start = end + 1;
    }
    return !out.empty();
}

// Returns the path to run, or an empty string when nothing executable is found. A name with a
// slash is tested as it stands and not searched for. With PATH "/usr/bin:/bin", less is tried as
// /usr/bin/less and then /bin/less, and the first hit wins.
std::string onPath(const std::string& name) {
    if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : "";
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

// An argument that does not begin with "--" is the path to tivel, the last one winning; an unknown
// option makes the whole parse fail, which main answers with the usage text.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i on, so the value is not read again as an argument of its own. At the end of the
        // line it gives "", which atoi turns into 0 and the lower bound into 1 for --runs and
        // --idle.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--runs") o.runs = std::max(1, std::atoi(value().c_str()));
        else if (a == "--idle") o.idleSeconds = std::max(1, std::atoi(value().c_str()));
        else if (a == "--less") o.less = value();
        else if (a == "--mc") o.mc = value();
        else if (a == "--tmux") o.tmux = value();
        else if (a == "--sizes") {
            if (!parseSizes(value(), o.sizes)) return false;
        }
        else if (a.rfind("--", 0) == 0) return false;
        else o.tivel = a;
    }
    return !o.tivel.empty();
}

// The lessons as a reader sees them, one UTF-8 file each, the benchmark's
// lesson first.
std::vector<std::string> plainLessons(const fs::path& dir) {
    std::vector<fs::path> sources;
    for (const auto& e : fs::directory_iterator(fs::path(TIVEL_DATA_DIR) / "lessons"))
        if (e.path().extension() == ".txt") sources.push_back(e.path());
    // Directory iteration has no fixed order; sorting gives the programs the same sequence of
    // lessons every time.
    std::sort(sources.begin(), sources.end());
    std::vector<std::string> out;
    for (const fs::path& src : sources) {
        const fs::path plain = dir / src.filename();
        // The command runs through the shell for the sake of the redirection; the quotes keep a
        // path with spaces in one piece.
        const std::string cmd =
            std::string("'") + TIVEL_LESSONGEN + "' plain '" + src.string() + "' > '" + plain.string() + "'";
        if (std::system(cmd.c_str()) != 0) throw std::runtime_error("lessongen plain failed for " + src.string());
        // main takes the front entry as the text to look for on the screens. Sources 233, 234, 235
        // come out as 234, 233, 235.
        if (src.stem() == kLesson) out.insert(out.begin(), plain.string());
        else out.push_back(plain.string());
    }
    // The front entry is some other lesson if the wanted source was not found, and every row
    // comparison would then be made against the wrong text.
    if (out.empty() || fs::path(out.front()).stem() != kLesson)
        throw std::runtime_error(std::string("no lesson ") + kLesson + " in " + TIVEL_DATA_DIR);
    return out;
}

std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Removes the scratch directory on every way out.
struct ScratchDir {
    fs::path path;
    // mkdtemp replaces the X's inside tmpl itself, so path can be set only afterwards. If it
    // fails, the exception leaves no object behind and the destructor has nothing to remove.
    ScratchDir() {
        std::string tmpl = (fs::temp_directory_path() / "tivel-bench-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a scratch directory");
        path = tmpl;
    }
    ~ScratchDir() {
        // The overload with an error code does not throw on a failed removal; an exception leaving
        // a destructor would end the program.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

} // namespace

// Prepares the texts and programs once, then measures and prints one table per setup. Returns 2
// for a bad command line, 1 after an exception and 0 otherwise, even when the table shows targets
// that were not met.
int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::cerr << "usage: tivel_bench_pty <path to tivel> [--runs N] [--idle SECONDS] [--less PATH]"
                     " [--mc PATH|none] [--sizes COLSxROWS,...] [--tmux PATH|none]\n";
        return 2;
    }
    try {
        // Declared before everything that uses its files, so it is destroyed last, after the
        // sessions have ended, and also when an exception is on its way to the handler below.
        ScratchDir scratch;
        const auto lessons = plainLessons(scratch.path);
        const ShownLines text(readLines(lessons.front()));
        const fs::path home = scratch.path / "home";
        fs::create_directories(home);

        const std::string less = onPath(o.less);
        // Without less there is nothing to compare with, so the benchmark stops. A missing mc is
        // replaced by reference figures, and a missing tmux just drops its table.
        if (less.empty()) throw std::runtime_error("less not found: " + o.less);
        const std::string mc = o.mc == "none" ? "" : onPath(o.mc);
        const std::string tmux = o.tmux == "none" ? "" : onPath(o.tmux);
        const fs::path tmuxConfig = scratch.path / "tmux.conf";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // tmux reads it. Without the status line the program gets all the rows, and an escape time
        // of 0 keeps tmux from holding back an Escape key, which would lengthen the latencies.
        std::ofstream(tmuxConfig) << "set -g status off\nset -g default-terminal tmux-256color\nset -sg escape-time 0\n";

        std::vector<Setup> setups;
        for (const auto& [cols, rows] : o.sizes) setups.push_back({cols, rows, false});
        // With the default sizes this makes three tables: 80x25, 200x60 and 80x25 in tmux.
        if (!tmux.empty()) setups.push_back({80, 25, true});
        for (const Setup& setup : setups) {
            std::vector<Contestant> contestants{tivelContestant(o.tivel, setup.cols, setup.rows),
                                                lessContestant(less, lessons, setup.cols, setup.rows)};
            // mc is the reference of the first table only.
            const bool withMc = !mc.empty() && &setup == &setups.front();
            if (withMc) contestants.push_back(mcContestant(mc, lessons.front(), home.string()));
            if (setup.tmux) {
                int n = 0;
                // The process id and n give each contestant a name of its own, such as
                // tivel-bench-4711-0 and tivel-bench-4711-1, also when two benchmarks run at once.
                for (Contestant& c : contestants)
                    c = inTmux(c, tmux, "tivel-bench-" + std::to_string(::getpid()) + "-" + std::to_string(n++),
                               tmuxConfig.string());
            }

            // A new table for each setup keeps figures of different screen sizes out of the same
            // median.
            ResultTable table;
            table.setIdleSeconds(o.idleSeconds);
            if (!withMc)
                table.setMcReference({kMcFirstFrameMs, kMcPeakMb,
                                      mc.empty() ? "mc -v not installed: reference figures"
                                                 : "mc -v measured at 80x25 only: reference figures"});

            const Timing timing;
            {
                // Once unmeasured, so that every measured run finds the binaries
                // and files in the page cache and mc its settings made.
                for (const Contestant& c : contestants) {
                    // The figures of this session are dropped with it at the end of the loop body.
                    Session warm(c, text, timing);
                    warm.start();
                    warm.quit();
                }
            }
            const std::string where = std::to_string(setup.cols) + "x" + std::to_string(setup.rows) +
                                      (setup.tmux ? " in tmux" : "");
            for (int run = 1; run <= o.runs; ++run) {
                std::cerr << where << ": run " << run << "/" << o.runs << "\n";
                // Keeps every program of the run alive until the end of the run, which the shared
                // idle time needs.
                std::vector<std::unique_ptr<Session>> sessions;
                for (const Contestant& c : contestants) {
                    sessions.push_back(std::make_unique<Session>(c, text, timing));
                    Session& s = *sessions.back();
                    // One program goes through these phases before the next is started, so two
                    // programs are not being sent keys at the same time. The order matters:
                    // scroll() measures from the row where openLesson() left the text.
                    s.start();
                    s.openLesson();
                    s.scroll();
                }
                // All idle over the same seconds.
                for (auto& s : sessions) s->idleBegin();
                // A steady clock, so that setting the system time during the wait does not change
                // its length.
                const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(o.idleSeconds);
                while (std::chrono::steady_clock::now() < end) {
                    // Polling every 100 ms gives the wake times their precision and also keeps
                    // emptying the terminals, so a program that writes while idle does not block
                    // on a full one.
                    for (auto& s : sessions) s->idlePoll();
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
                for (auto& s : sessions) s->idleEnd();
                for (auto& s : sessions) {
                    // Comes after the idle phase, since the extra windows would change what the
                    // program does while idle and how much memory it holds.
                    s->openAll();
                    s->quit();
                    // Added after quit(), the last phase to fill a figure; the table stores a
                    // copy, so the session may go away afterwards.
                    table.add(s->contestant().name, s->figures());
                }
            }
            std::cout << "TIVEL against less" << (withMc ? " and mc -v" : "") << ", " << where
                      << ", TERM=" << (setup.tmux ? "tmux-256color in tmux on xterm-256color" : "xterm-256color")
                      << ", lesson " << kLesson << " (" << text.size() << " rows), " << o.idleSeconds
                      << " s idle;\n"
                      << "line and page down are each pressed " << timing.lines << " and " << timing.pages
                      << " times a run; figures are per press"
                      << (setup.tmux ? "; bytes are tmux's to the terminal, the rest the program's" : "")
                      << ".\n\n";
            // Printed after the last run, because the medians need the figures of all of them.
            table.print(std::cout);
            std::cout << "\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "tivel_bench_pty: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

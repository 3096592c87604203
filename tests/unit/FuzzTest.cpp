// The whole program under a seeded random stream of keys, mouse reports and
// resizes on the headless platform. The stream is fed whenever the program
// waits for input, so it flows into every modal loop (menus, help pages,
// message boxes, window dragging) as well as the main one. Every batch must
// be answered within a bound (a watchdog ends a hang), the program may quit
// and start anew along the way, and at the end it must quit on Esc and
// Alt-X and shut down like main does.
//
// TIVEL_FUZZ_SEED=n and TIVEL_FUZZ_EVENTS=n replay a run.
#include "Harness.h"
#include "RandomInput.h"
#include "Watchdog.h"
#include "app/CourseStart.h"
#include "course/HelpContexts.h"
#include "framework/program/TDeskTop.h"
#include "framework/dialogs/TDialog.h"
#include "framework/menus/TMenuView.h"
#include "info/ExitBanner.h"
#include "lessons/TLessonWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>

namespace {

#if defined(TIVEL_SANITIZED)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Unoptimised and instrumented, the sanitizer build is about ten times
// slower; it runs a shorter stream to stay well under a minute.
constexpr long kEventsPerRun = kSanitized ? 200'000 : 1'000'000;
constexpr auto kHangBound = std::chrono::seconds(kSanitized ? 60 : 20);

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

std::optional<unsigned long long> envNumber(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    return std::strtoull(v, nullptr, 0);
}

struct FuzzReport {
    std::uint64_t seed = 0;
    PaletteKind palette = PaletteKind::Color;
    RandomInput::Counts counts;
    long batches = 0;
    long endEvents = 0;        // Esc, Alt-X and releases needed to quit at the end
    int programs = 0;          // programs built: 1 + quits and hang-ups along the way
    int hangups = 0;
    int leftovers = 0;         // programs that outlived their run
    int shells = 0;
    int lowMemorySpells = 0;
    int mostWindows = 0;
    std::set<std::pair<int, int>> sizes;
    TPoint smallest, largest;
    double slowestBatchMs = 0;
    long slowestBatch = -1;
    double totalMs = 0;
    bool bannerWritten = false;
    int flushes = 0;
    std::map<std::string, long> waitsIn;  // which modal view was on top when input ran out
};

// Where a wait for input happened: the kind of view running modally.
std::string modalKind(TProgram& app) {
    TView* top = app.context().topView;
    if (!top || top == &app) return "desktop";
    if (dynamic_cast<TMenuView*>(top)) return "menu";
    if (auto* d = dynamic_cast<TDialog*>(top)) return d->helpCtx == hcHelpWindow ? "help page" : "message box";
    return "other";
}

// One seeded run: at least `events` events, then the end.
FuzzReport fuzz(std::uint64_t seed, long events) {
    FuzzReport report;
    report.seed = seed;
    // Colour, black-and-white and monochrome screens take turns by seed.
    report.palette = static_cast<PaletteKind>(seed % 3);
    HeadlessScope scope({80, 25}, report.palette);
    HeadlessPlatform& platform = *scope.platform;
    RandomInput input(seed);

    std::deque<std::string> recent;  // what the program was given last, for a hang report
    long sent = 0;
    bool ending = false;
    int lowLeft = 0;  // batches left in a spell of low memory
    auto batchStart = Clock::now();
    const auto runStart = Clock::now();

    Watchdog watchdog(kHangBound, [&] {
        std::fprintf(stderr, "fuzz seed %llu hangs after %ld events (batch %ld); the last events:\n",
                     static_cast<unsigned long long>(seed), sent, report.batches);
        for (const std::string& e : recent) std::fprintf(stderr, "  %s\n", e.c_str());
    });

    auto give = [&](const PlatformEvent& ev) {
        platform.push(ev);
        recent.push_back(RandomInput::describe(ev));
        if (recent.size() > 40) recent.pop_front();
        if (ev.kind == PlatformEvent::Kind::Resize) report.sizes.insert({ev.size.x, ev.size.y});
    };

    // As main builds it, each program in turn, and runs it.
    const Credits credits = UnscrambleCredits();
    std::optional<TCourseApp> app;
    platform.onIdleWait = [&] {
        watchdog.beat();
        if (report.batches > 0) {
            const double ms = msSince(batchStart);
            if (ms > report.slowestBatchMs) report.slowestBatchMs = ms, report.slowestBatch = report.batches;
        }
        if (!app) return;
        ++report.waitsIn[app->context().dragDepth > 0 ? "keyboard drag" : modalKind(*app)];
        if (app->Desktop) {
            int windows = 0;
            app->Desktop->ForEach([&](TView* p) { windows += dynamic_cast<TLessonWindow*>(p) != nullptr; });
            report.mostWindows = std::max(report.mostWindows, windows);
        }
        batchStart = Clock::now();
        ++report.batches;
        if (sent < events) {
            const int n = input.between(1, 12);
            for (int i = 0; i < n && sent < events; ++i, ++sent) give(input.next(platform.screenSize()));
            // Now and then the terminal goes away, wherever the program is.
            if (input.chance(1.0 / 1500)) {
                PlatformEvent hangup;
                hangup.kind = PlatformEvent::Kind::Hangup;
                give(hangup);
                ++report.hangups;
            }
            // Time runs on between batches: double clicks, mouse repeat, the gadgets.
            platform.manualClock().ms += input.between(0, 700);
            LocalTime& t = platform.manualClock().time;
            t.hundredths = input.between(0, 99);
            t.second = (t.second + input.between(0, 2)) % 60;
            // Now and then memory runs short for a while.
            if (lowLeft > 0 && --lowLeft == 0) platform.memoryProbe().bytes = 64ull << 20;
            if (lowLeft == 0 && input.chance(0.002)) {
                lowLeft = input.between(1, 40);
                platform.memoryProbe().bytes = static_cast<std::uint64_t>(input.between(0, 8191));
                ++report.lowMemorySpells;
            }
            return;
        }
        // The end: every button up, memory back, then Esc closes menus,
        // dialogs and drags one level at a time until Alt-X is heard.
        ending = true;
        platform.memoryProbe().bytes = 64ull << 20;
        PlatformEvent up;
        up.kind = PlatformEvent::Kind::Mouse;
        up.action = PlatformEvent::MouseAction::Release;
        up.buttons = mbLeftButton | mbRightButton | mbMiddleButton;
        give(up);
        for (int i = 0; i < 3; ++i) {
            PlatformEvent esc;
            esc.kind = PlatformEvent::Kind::Key;
            esc.keyCode = kbEsc;
            give(esc);
        }
        PlatformEvent quit;
        quit.kind = PlatformEvent::Kind::Key;
        quit.keyCode = kbAltX;
        quit.shiftState = kbAltShift;
        give(quit);
        report.endEvents += 5;
        if (report.endEvents > 2000) throw std::runtime_error("the program does not quit on Esc and Alt-X");
    };

    for (;;) {
        // A hang-up ends it as it would end main's.
        ++report.programs;
        const bool hungUp = runCourseOnce(app, platform, credits);
        // An ended program is gone, whatever ended it.
        if (app) ++report.leftovers;
        if (ending && !hungUp) break;
    }
    platform.shutdown();
    platform.writeBanner(exitBannerLines(credits));
    report.bannerWritten = !platform.banner.empty();
    report.counts = input.counts();
    report.shells = platform.shellRuns;
    report.flushes = platform.flushes;
    report.smallest = input.smallest;
    report.largest = input.largest;
    report.totalMs = msSince(runStart);
    return report;
}

void print(const FuzzReport& r) {
    const auto& c = r.counts;
    static constexpr const char* kPalettes[] = {"colour", "black-and-white", "monochrome"};
    std::printf("fuzz seed %llu, %s screen: %ld events (%ld keys: %ld known, %ld random, %ld quit; %ld presses, %ld drags, "
                "%ld moves, %ld releases, %ld wheel steps; %ld resizes) in %ld batches, %.0f ms\n",
                static_cast<unsigned long long>(r.seed), kPalettes[static_cast<int>(r.palette)], c.total(), c.keys, c.knownKeys, c.randomKeys, c.quitKeys,
                c.presses, c.drags, c.moves, c.releases, c.wheels, c.resizes, r.batches, r.totalMs);
    std::printf("  %zu screen sizes, smallest %dx%d, largest %dx%d; %d programs run, %d ended by a hang-up, %d "
                "shells, %d spells of low memory, at most %d lesson windows open\n",
                r.sizes.size(), r.smallest.x, r.smallest.y, r.largest.x, r.largest.y, r.programs, r.hangups, r.shells,
                r.lowMemorySpells, r.mostWindows);
    std::printf("  %d screens flushed; input ran out in:", r.flushes);
    for (const auto& [where, n] : r.waitsIn) std::printf(" %s %ld,", where.c_str(), n);
    std::printf("\n");
    std::printf("  slowest batch %.1f ms (batch %ld); %ld events to quit at the end\n", r.slowestBatchMs,
                r.slowestBatch, r.endEvents);
    std::fflush(stdout);
}

void expectHealthy(const FuzzReport& r, long events) {
    EXPECT_GE(r.counts.total(), events);
    EXPECT_TRUE(r.bannerWritten);
    EXPECT_EQ(r.leftovers, 0) << "an ended program outlived its run";
    EXPECT_LE(r.endEvents, 50) << "took long to quit";
    EXPECT_LT(r.slowestBatchMs, kSanitized ? 5000.0 : 1000.0) << "batch " << r.slowestBatch;
}

TEST(Fuzz, RandomStreamThroughTheWholeProgram) {
    const std::uint64_t seed = envNumber("TIVEL_FUZZ_SEED").value_or(std::random_device{}());
    const long events = static_cast<long>(envNumber("TIVEL_FUZZ_EVENTS").value_or(kEventsPerRun));
    std::printf("fuzz seed %llu, %ld events (replay with TIVEL_FUZZ_SEED=%llu)\n",
                static_cast<unsigned long long>(seed), events, static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    RecordProperty("seed", std::to_string(seed));
    const FuzzReport r = fuzz(seed, events);
    print(r);
    expectHealthy(r, events);
    if (events >= 100'000) {
        EXPECT_GE(r.sizes.size(), 100u);
    }
}

// Seeds that once found a fault, replayed for ever after.
struct Regression {
    std::uint64_t seed;
    long events;
    const char* fault;
};

const Regression kRegressions[] = {
    {1, 20'000,
     "a hang-up inside a help page or message box destroyed the dialog twice: ExecView, unwound, left it on "
     "the desktop that then owned it too"},
    {3, 20'000, "a hang-up inside a menu left the menu as the framework's modal view for the next program"},
    {8, 30'000,
     "a hang-up while a window was moved by keys left the keyboard-drag count up, so the next program's "
     "status line ignored every key"},
};

class FuzzRegression : public ::testing::TestWithParam<Regression> {};

TEST_P(FuzzRegression, StillPasses) {
    const Regression& c = GetParam();
    SCOPED_TRACE(c.fault);
    const FuzzReport r = fuzz(c.seed, c.events);
    print(r);
    expectHealthy(r, c.events);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FuzzRegression, ::testing::ValuesIn(kRegressions),
                         [](const ::testing::TestParamInfo<Regression>& p) {
                             return "seed" + std::to_string(p.param.seed);
                         });

} // namespace
